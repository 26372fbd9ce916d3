// The repaint floor: the plain floor plus what showing four detailed panels
// at High speed costs every second, done with the program's own pieces
// (statistics texts into real labels and their hints, four 700 x 100 panel
// graphs drawn by the program's renderer and copied to their windows). Its cost beside the
// plain floor is the cost of the repaint itself.
#include "app/graph/graph_painter.h"
#include "core/text/statistics_texts.h"
#include "core/traffic/traffic_store.h"
#include "floor_extra.h"
#include "ui/app.h"
#include "ui/handle.h"
#include "ui/theme.h"
#include "ui/window.h"

#include <commctrl.h>

#include <array>
#include <vector>

namespace {

constexpr int kPanels = 4;
constexpr int kGraphWidth = 700;
constexpr int kGraphHeight = 100;
constexpr int kLabelHeight = 16;
// Three label rows of 16, the graph's 100 and 24 around them make 172, so the panels start at 8,
// 180, 352 and 524.
constexpr int kPanelHeight = 3 * kLabelHeight + kGraphHeight + 24;

// A graph image: shows its bitmap.
class GraphView : public pg::ui::Window {
  public:
    pg::ui::UniqueBitmap picture;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg != WM_PAINT)
            return Default(msg, wp, lp);
        // Made even when there is no picture: the paint has to validate the window, or WM_PAINT
        // would come again at once.
        pg::ui::PaintDc paint(Handle());
        pg::ui::UniqueMemDc mem(CreateCompatibleDC(paint.Get()));
        if (mem && picture) {
            // Taken out again at the end of the scope, since a bitmap can be selected into one
            // device context at a time and the painter is given this same bitmap at the next tick.
            pg::ui::SelectGuard sel(mem.Get(), picture.Get());
            BitBlt(paint.Get(), 0, 0, kGraphWidth, kGraphHeight, mem.Get(), 0, 0, SRCCOPY);
        }
        return 0;
    }
};

struct Panel {
    // Indexed by statistics tag minus 1.
    HWND labels[pg::kLastStatisticsTag]{};
    GraphView graph;
    pg::StatisticsTexts texts;
};

// The constructor makes the windows, tips and bitmaps once; Tick then replaces their contents, so
// a second's cost is that of updating and not of creating. history_, stats_ and panels_ share one
// index per panel.
class PanelRepaint : public pg::floor::Extra, public pg::ui::Window {
  public:
    PanelRepaint() {
        pg::ui::EnsureWindowClass({.name = "PgFloorPanels", .background = pg::ui::FaceBrush()});
        pg::ui::EnsureWindowClass({.name = "PgFloorGraph",
                                   .style = 0,
                                   .background = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))});
        CreateEx(0, "PgFloorPanels", "Pulsegauge repaint floor",
                 WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kGraphWidth + 40,
                 kPanels * kPanelHeight + 40, nullptr);
        history_.SetAdapters(kPanels);
        stats_.resize(kPanels);
        request_.Width = kGraphWidth;
        request_.Height = kGraphHeight;
        request_.GraphStep = 5;
        request_.Detailed = true;
        request_.PeriodSeconds = 1;
        request_.MinimumRange = 262144;
        request_.Counters64 = true;
        request_.Colours = pg::ui::CurrentTheme().Graph;
        // Registers the tool-tip class, which has to exist before the window below is created.
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
        InitCommonControlsEx(&icc);
        tips_ = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                Handle(), nullptr, nullptr, nullptr);
        // Setting a maximum width is also what lets a tip run over several lines.
        SendMessageA(tips_, TTM_SETMAXTIPWIDTH, 0, 400);
        // Bitmaps made for the screen's context have its colours; a fresh memory context would
        // yield monochrome ones.
        HDC screen = GetDC(nullptr);
        for (int p = 0; p < kPanels; ++p) {
            Panel& panel = panels_[p];
            const int top = 8 + p * kPanelHeight;
            HWND box = CreateWindowExA(0, "BUTTON", "Adapter", WS_CHILD | WS_VISIBLE | BS_GROUPBOX,
                                       8, top, kGraphWidth + 16, kPanelHeight - 4, Handle(),
                                       nullptr, nullptr, nullptr);
            (void)box;
            // Two columns, filled row by row: t = 3 lands at x 366, top + 32. SS_NOTIFY lets a
            // static control receive the mouse, without which its tip would not show.
            for (int t = 0; t < pg::kLastStatisticsTag; ++t)
                panel.labels[t] =
                    CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_NOTIFY,
                                    16 + (t % 2) * 350, top + 16 + (t / 2) * kLabelHeight, 340,
                                    kLabelHeight, Handle(), nullptr, nullptr, nullptr);
            // Each label is registered once with an empty text; the ticks then replace only the
            // text.
            for (HWND label : panel.labels)
                SendMessageA(tips_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&Tool(label, "")));
            panel.graph.picture.Reset(CreateCompatibleBitmap(screen, kGraphWidth, kGraphHeight));
            panel.graph.CreateEx(0, "PgFloorGraph", "", WS_CHILD | WS_VISIBLE, 16,
                                 top + 16 + 3 * kLabelHeight, kGraphWidth, kGraphHeight, Handle());
        }
        ReleaseDC(nullptr, screen);
    }

    void Tick(const MIB_IF_TABLE2& table) override {
        // Frees slot 0 for this read and leaves the previous one in slot 1, where the rates below
        // look for it.
        history_.Shift();
        // Rows 1 to 4: the four interfaces after loopback.
        for (int a = 0; a < kPanels; ++a) {
            // A table of 3 rows fills panels 0 and 1 and stops at 2; the remaining panels keep
            // their earlier statistics.
            if (static_cast<ULONG>(a + 1) >= table.NumEntries)
                break;
            const MIB_IF_ROW2& row = table.Table[a + 1];
            pg::TAdapterStats& st = stats_[a];
            // The counters are running totals: 5000 at the last tick and 8500 now give 3500.
            st.RateIn = row.InOctets - history_.At(1, a).InOctets;
            st.RateOut = row.OutOctets - history_.At(1, a).OutOctets;
            history_.At(0, a) = {row.InOctets, row.OutOctets};
        }
        if (first_) {
            // A history that starts at the first read, not at zero.
            history_.FillFromNewest();
            // The first differences were taken against an empty history and amount to whole
            // counters, so they are not shown as rates.
            for (pg::TAdapterStats& st : stats_)
                st = {};
            first_ = false;
        }
        for (int a = 0; a < kPanels; ++a) {
            Panel& panel = panels_[a];
            // Comes before the captions and hints are read, so that they belong to this tick.
            panel.texts.Update({stats_[a], history_.At(0, a), 1000, '.', "21.12.2026 09:00:00"});
            for (int t = pg::kFirstStatisticsTag; t <= pg::kLastStatisticsTag; ++t) {
                HWND label = panel.labels[t - 1];
                SetWindowTextA(label, panel.texts.Caption(t)->c_str());
                // A tag without a hint returns null, and its tip is left as it was.
                if (const std::string* hint = panel.texts.Hint(t))
                    SendMessageA(tips_, TTM_UPDATETIPTEXTA, 0,
                                 reinterpret_cast<LPARAM>(&Tool(label, hint->c_str())));
            }
            painter_.PaintAdapterGraph(panel.graph.picture.Get(), history_, a, request_);
            // No erasing, because the blit covers the whole graph window and a background drawn
            // first would flicker.
            InvalidateRect(panel.graph.Handle(), nullptr, FALSE);
        }
    }

  private:
    // The tool of one label in the tool-tip window (kept in one member, so
    // that a tick builds no record on the heap).
    TTTOOLINFOA& Tool(HWND label, const char* text) {
        // Each call overwrites the record of the one before. That works because SendMessageA
        // returns only after the tip window has handled it; do not keep the reference or post it.
        tool_ = {};
        tool_.cbSize = sizeof tool_;
        // The first flag makes uId a window handle; the second has the tip window watch that
        // label's mouse messages itself.
        tool_.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool_.hwnd = Handle();
        tool_.uId = reinterpret_cast<UINT_PTR>(label);
        tool_.lpszText = const_cast<char*>(text);
        return tool_;
    }

    HWND tips_ = nullptr; // owned by the window, destroyed with it
    TTTOOLINFOA tool_{};
    bool first_ = true;
    pg::TrafficHistory history_;
    std::vector<pg::TAdapterStats> stats_;
    pg::GraphRequest request_;
    pg::app::GraphPainter painter_{pg::ui::ScreenDpi()};
    std::array<Panel, kPanels> panels_;
};

} // namespace

std::unique_ptr<pg::floor::Extra> pg::floor::MakeExtra() {
    // Construction already shows the window, before the first tick has anything to put in it.
    return std::make_unique<PanelRepaint>();
}
