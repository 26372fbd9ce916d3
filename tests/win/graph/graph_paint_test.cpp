// The panel graph on real GDI: the core's rasteriser against GDI's own pens,
// and the picture that reaches a real window on the desktop.
#include "app/graph/graph_painter.h"
#include "graph_surface.h"
#include "ui/app.h"
#include "ui/bitmap.h"
#include "ui/fonts.h"
#include "ui/theme.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace {

using pg::GraphRequest;

GraphRequest Request(int w, int h, uint32_t b, bool detailed) {
    GraphRequest r;
    r.Width = w;
    r.Height = h;
    r.GraphStep = 5;
    r.PeriodSeconds = b;
    r.Detailed = detailed;
    r.MinimumRange = 262144;
    r.Colours = pg::ui::CurrentTheme().Graph;
    return r;
}

// Draws what the program's drawing does with GDI pens (dotted grey grid over
// the black brush, then the sent and received polylines), from the points
// the core computed, and counts where the core's picture differs.
int DifferencesFromGdi(const pg::GraphCanvas& canvas, const GraphRequest& req, std::string& where) {
    // The reference takes its points from the canvas, so this checks how lines become pixels, not
    // whether the points are right. The canvas must already hold the graph for the same request,
    // or sizes and points will not match.
    const int w = req.Width, h = req.Height;
    pg::test::DibSurface gdi(w, h);
    EXPECT_TRUE(gdi.Ok());
    HDC dc = gdi.Dc();
    pg::ui::UniqueBrush black(CreateSolidBrush(RGB(0, 0, 0)));
    RECT all{0, 0, w, h};
    FillRect(dc, &all, black.Get());
    // With an opaque background GDI paints the gaps of a dotted pen too, here in black. A later
    // grid line therefore overwrites an earlier one at their crossing, gaps included, so the order
    // of the line calls below affects the result.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(0, 0, 0));
    {
        pg::ui::UniquePen dot(CreatePen(PS_DOT, 1, RGB(64, 64, 64)));
        pg::ui::SelectGuard sel(dc, dot.Get());
        // LineTo leaves out its end point, so a vertical line to h - 1 does not touch the bottom
        // row, and a horizontal one to w - 1 does not touch the last column.
        auto line = [dc](int x0, int y0, int x1, int y1) {
            MoveToEx(dc, x0, y0, nullptr);
            LineTo(dc, x1, y1);
        };
        // Vertical lines stand 75 pixels apart, counted back from the right edge. For w = 700 they
        // fall at x = 700, 625, down to 25; the first is always at x = w, outside the bitmap, and
        // gets clipped. A graph 3 pixels wide thus shows no vertical line.
        for (int k = w / 75; k >= 0; --k)
            line(w % 75 + 75 * k, 0, w % 75 + 75 * k, h - 1);
        // For h = 100 the middle line is row 49, and the detailed grid adds rows 24 and 74.
        line(0, h / 2 - 1, w - 1, h / 2 - 1);
        if (req.Detailed) {
            line(0, h / 4 - 1, w - 1, h / 4 - 1);
            line(0, h / 4 + h / 2 - 1, w - 1, h / 4 + h / 2 - 1);
        }
    }
    // Sent goes first and received second, so green covers red where the two lines share a pixel.
    for (bool received : {false, true}) {
        const std::vector<int>& p = canvas.SeriesPoints(received);
        std::vector<POINT> pts;
        // The points are a flat list of x and y in turn. Testing i + 1 against the size keeps an
        // empty list from underflowing and ignores an unpaired last value.
        for (std::size_t i = 0; i + 1 < p.size(); i += 2)
            pts.push_back(POINT{p[i], p[i + 1]});
        pg::ui::UniquePen pen(CreatePen(PS_SOLID, 1, received ? RGB(0, 255, 0) : RGB(255, 0, 0)));
        // Declared after the pen, so destroyed before it: GDI does not delete a pen that is still
        // selected into a DC.
        pg::ui::SelectGuard sel(dc, pen.Get());
        Polyline(dc, pts.data(), static_cast<int>(pts.size()));
    }
    int diffs = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (gdi.At(x, y) != canvas.Pixels().At(x, y)) {
                // Every difference is counted, but only the first five positions are written out,
                // to keep the failure message short.
                if (diffs++ < 5)
                    where += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
            }
    return diffs;
}

TEST(GraphOnGdi, CorePictureEqualsGdiPens) {
    pg::TrafficHistory history;
    pg::test::FillHistory(history, 3, 12345);
    struct Case {
        int w, h;
        uint32_t b;
        bool detailed;
        std::size_t slot;
    } cases[] = {
        {700, 100, 1, true, 0},  {700, 50, 4, false, 1},
        {433, 100, 12, true, 2}, {1500, 100, 40, true, 0}, // ends before the history does
        {3, 20, 1, false, 0},
    };
    // One canvas serves all cases. The sizes both grow and shrink, so pixels or points left over
    // from an earlier case would show up as differences.
    pg::GraphCanvas canvas;
    pg::GraphResult result;
    for (const auto& c : cases) {
        GraphRequest req = Request(c.w, c.h, c.b, c.detailed);
        pg::DrawHistoryGraph(canvas, history, c.slot, req, result);
        std::string where;
        EXPECT_EQ(DifferencesFromGdi(canvas, req, where), 0)
            << c.w << "x" << c.h << " b=" << c.b << " first at" << where;
    }
}

// A plain top-level window that paints one panel graph.
class GraphWindow : public pg::ui::Window {
  public:
    // The history is held by reference and must outlive the window; the request is copied.
    GraphWindow(const pg::TrafficHistory& history, GraphRequest req)
        : history_(history), req_(req) {}
    // Public so that the test can read the canvas and the label rectangles after the window has
    // painted.
    pg::app::GraphPainter painter{pg::ui::ScreenDpi()};

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == WM_PAINT) {
            pg::ui::PaintDc paint(Handle());
            painter.PaintAdapterGraph(paint.Get(), history_, 1, req_);
            return 0;
        }
        return Default(msg, wp, lp);
    }

  private:
    const pg::TrafficHistory& history_;
    GraphRequest req_;
};

// Right and bottom are exclusive, as is usual for a RECT, so an empty rectangle contains no pixel.
bool InRect(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

TEST(GraphOnScreen, WindowShowsTheCorePictureAndTwoLabels) {
    pg::TrafficHistory history;
    pg::test::FillHistory(history, 2, 777);
    const GraphRequest req = Request(700, 100, 4, true);
    GraphWindow window(history, req);
    pg::ui::EnsureWindowClass({.name = "PgGraphTestWindow", .style = 0, .background = nullptr});
    // The pixels are read back from the screen, so the window is topmost to keep ordinary windows
    // from covering it. A popup without a border has a client area of exactly the requested size,
    // which lets window and canvas coordinates match one to one.
    ASSERT_TRUE(window.CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "PgGraphTestWindow", "graph",
                                WS_POPUP | WS_VISIBLE, 40, 40, req.Width, req.Height, nullptr));
    // UpdateWindow sends WM_PAINT straight to the window procedure instead of waiting for the
    // queue; the loop then handles whatever else is pending. Both must come before the screen is
    // copied.
    UpdateWindow(window.Handle());
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);

    pg::test::DibSurface shot(req.Width, req.Height);
    ASSERT_TRUE(shot.Ok());
    {
        pg::ui::WindowDc wdc(window.Handle());
        ASSERT_TRUE(BitBlt(shot.Dc(), 0, 0, req.Width, req.Height, wdc.Get(), 0, 0, SRCCOPY));
    }
    const pg::PixelBuffer& px = window.painter.Canvas().Pixels();
    ASSERT_EQ(px.Width(), req.Width);
    const RECT top = window.painter.TopLabelRect();
    const RECT zero = window.painter.ZeroLabelRect();
    EXPECT_EQ(window.painter.Result().ScaleLabel.empty(), false);
    EXPECT_EQ(top.left, 3);
    EXPECT_EQ(top.top, 2);
    EXPECT_EQ(zero.left, 3);
    EXPECT_EQ(zero.bottom, req.Height - 2);

    int diffs = 0, whiteTop = 0, whiteZero = 0;
    for (int y = 0; y < req.Height; ++y)
        for (int x = 0; x < req.Width; ++x) {
            const uint32_t got = shot.At(x, y);
            // Text lies over the graph inside the label rectangles, so those pixels are not
            // compared with the canvas. They are searched for white instead, a colour that neither
            // grid nor polylines use, so a hit can only come from the text.
            if (InRect(top, x, y))
                whiteTop += got == 0xFFFFFF;
            else if (InRect(zero, x, y))
                whiteZero += got == 0xFFFFFF;
            else if (got != px.At(x, y) && diffs++ < 5)
                ADD_FAILURE() << "pixel (" << x << "," << y << ") is " << std::hex << got
                              << ", the graph has " << px.At(x, y);
        }
    EXPECT_EQ(diffs, 0);
    EXPECT_GT(whiteTop, 0) << "no scale label text";
    EXPECT_GT(whiteZero, 0) << "no 0 label text";
    window.Destroy();
}

TEST(GraphOnScreen, PaintsIntoAGraphImageBitmap) {
    pg::TrafficHistory history;
    pg::test::FillHistory(history, 1, 4242);
    const GraphRequest req = Request(300, 60, 1, false);
    pg::test::DibSurface image(req.Width, req.Height);
    ASSERT_TRUE(image.Ok());
    // Deselect from the helper's DC is not possible, so paint into a second bitmap.
    pg::ui::UniqueBitmap target(CreateBitmap(req.Width, req.Height, 1, 32, nullptr));
    ASSERT_TRUE(target);
    pg::app::GraphPainter painter{pg::ui::ScreenDpi()};
    const pg::GraphResult& result = painter.PaintAdapterGraph(target.Get(), history, 0, req);
    // Grid lines are 75 pixels apart and a step is 5 pixels, so one grid cell spans 15 periods,
    // here of 1 second each.
    EXPECT_NE(result.Hint.find("\rGrid: 15 second(s)"), std::string::npos);
    {
        pg::ui::UniqueMemDc src(CreateCompatibleDC(nullptr));
        // A bitmap can be selected into only one DC at a time, so this has to wait until the
        // painter is done with it.
        pg::ui::SelectGuard sel(src.Get(), target.Get());
        BitBlt(image.Dc(), 0, 0, req.Width, req.Height, src.Get(), 0, 0, SRCCOPY);
    }
    const pg::PixelBuffer& px = painter.Canvas().Pixels();
    const RECT top = painter.TopLabelRect(), zero = painter.ZeroLabelRect();
    int diffs = 0;
    for (int y = 0; y < req.Height; ++y)
        for (int x = 0; x < req.Width; ++x)
            if (!InRect(top, x, y) && !InRect(zero, x, y))
                diffs += image.At(x, y) != px.At(x, y);
    EXPECT_EQ(diffs, 0);
}

// The graph images keep their pictures with PanelGraphColours as colour
// table: every pixel, labels included, must come out as on a 32-bit picture,
// whether the painter writes the indices itself (that table) or leaves the
// picture to GDI (the same colours in another order).
TEST(GraphOnScreen, ColourTablePictureEqualsThe32BitOne) {
    pg::TrafficHistory history;
    pg::test::FillHistory(history, 2, 9001);
    const auto table = pg::app::PanelGraphColours(pg::ui::CurrentTheme().Graph);
    const std::span<const COLORREF> own = table;
    const std::vector<COLORREF> reordered(own.rbegin(), own.rend());
    const struct {
        int w, h;
        uint32_t b;
        bool detailed;
    } cases[] = {{862, 100, 1, true}, {433, 50, 12, false}, {40, 100, 40, true}};
    pg::app::GraphPainter painter{pg::ui::ScreenDpi()};
    for (const std::span<const COLORREF> colours : {own, std::span<const COLORREF>(reordered)})
        for (const auto& c : cases) {
            const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) +
                                     (colours.data() == own.data() ? "" : ", reordered table");
            const GraphRequest req = Request(c.w, c.h, c.b, c.detailed);
            pg::ui::Bitmap full, table;
            ASSERT_TRUE(full.Create(c.w, c.h));
            ASSERT_TRUE(table.Create(c.w, c.h, colours));
            ASSERT_EQ(table.BitsPerPixel(), 4);
            table.Fill(RGB(255, 255, 255)); // an old picture, to be covered whole
            painter.PaintAdapterGraph(full.Dc(), history, 1, req);
            painter.PaintAdapterGraph(table.Dc(), history, 1, req);
            // The table picture read back through a 32-bit copy, as the screen gets it.
            pg::test::DibSurface shown(c.w, c.h);
            ASSERT_TRUE(BitBlt(shown.Dc(), 0, 0, c.w, c.h, table.Dc(), 0, 0, SRCCOPY));
            GdiFlush();
            int diffs = 0, white = 0;
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x) {
                    const uint32_t want = full.Pixels()[y * c.w + x] & 0xFFFFFF;
                    white += want == 0xFFFFFF;
                    if (shown.At(x, y) != want && diffs++ < 5)
                        ADD_FAILURE() << what << ": pixel (" << x << "," << y << ") is " << std::hex
                                      << shown.At(x, y) << ", 32-bit has " << want;
                }
            EXPECT_EQ(diffs, 0) << what;
            EXPECT_GT(white, 0) << what << ": no label text to compare";
        }
}

// The labels are as high as 7-point Tahoma at the resolution of the window
// the graph is drawn in, given at construction or set when the window moves.
TEST(GraphOnScreen, LabelsFollowTheWindowsResolution) {
    pg::TrafficHistory history;
    pg::test::FillHistory(history, 1, 4242);
    const GraphRequest req = Request(300, 60, 1, false);
    pg::ui::Bitmap picture;
    ASSERT_TRUE(picture.Create(req.Width, req.Height));
    pg::ui::UniqueMemDc measure(CreateCompatibleDC(nullptr));
    for (int ppi : {96, 120, 144}) {
        pg::ui::SelectGuard font(measure.Get(), pg::ui::Tahoma7(ppi));
        SIZE zero{};
        // The expected size is measured with GDI itself instead of being written down as numbers.
        // The "0" label suits this because its text does not depend on the traffic.
        GetTextExtentPoint32A(measure.Get(), "0", 1, &zero);
        // Two painters per resolution: one built with it, one built for 96 and switched over. A
        // font kept from construction would give the second one the wrong label size at 120 and
        // 144.
        pg::app::GraphPainter made(ppi), moved(96);
        moved.SetDpi(ppi);
        for (pg::app::GraphPainter* painter : {&made, &moved}) {
            const std::string what =
                std::to_string(ppi) + " dpi" + (painter == &moved ? ", set after 96" : "");
            painter->PaintAdapterGraph(picture.Dc(), history, 0, req);
            const RECT r = painter->ZeroLabelRect();
            EXPECT_EQ(r.bottom - r.top, zero.cy) << what;
            EXPECT_EQ(r.right - r.left, zero.cx) << what;
        }
    }
}

// Why nothing is lost: the labels' Tahoma at 7 points is drawn unsmoothed
// even on a 32-bit picture at 96, 120 and 144 dpi (9, 12 and 14 pixels per
// em; the font's own table smooths from 17 on), so white and black are all
// it sets.
TEST(GraphOnScreen, LabelTextIsUnsmoothedAtTheTestedResolutions) {
    for (int ppi : {96, 120, 144}) {
        const HFONT font = pg::ui::Tahoma7(ppi);
        ASSERT_TRUE(font);
        pg::test::DibSurface s(200, 30);
        ASSERT_TRUE(s.Ok());
        pg::ui::SelectGuard sel(s.Dc(), font);
        SetTextColor(s.Dc(), RGB(255, 255, 255));
        SetBkColor(s.Dc(), RGB(0, 0, 0));
        SetBkMode(s.Dc(), OPAQUE);
        const char text[] = "256.0 KB/s 1.5 MB/s 0";
        TextOutA(s.Dc(), 2, 2, text, static_cast<int>(sizeof text - 1));
        int white = 0, other = 0;
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x) {
                const uint32_t p = s.At(x, y);
                white += p == 0xFFFFFF;
                other += p != 0xFFFFFF && p != 0;
            }
        EXPECT_GT(white, 0) << ppi << " dpi";
        EXPECT_EQ(other, 0) << ppi << " dpi: smoothed pixels";
    }
}

} // namespace
