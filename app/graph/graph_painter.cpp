#include "app/graph/graph_painter.h"

#include "core/graph/graph_text.h"
#include "core/graph/tray_graph.h"

#include <array>
#include <cstdint>

namespace pg::app {

namespace {

constexpr Pixel kTransparent = Rgb(255, 0, 255);
constexpr COLORREF kLabelText = RGB(255, 255, 255);
constexpr COLORREF kLabelBack = RGB(0, 0, 0);

constexpr COLORREF ToColorRef(Pixel p) {
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

constexpr std::array<COLORREF, 5> kPanelColours{ToColorRef(kGraphBackground),
                                                ToColorRef(kGraphGrid), ToColorRef(kGraphSent),
                                                ToColorRef(kGraphReceived), kLabelText};
static_assert(kPanelColours[0] == kLabelBack, "the labels' background is the graph's");

BITMAPINFO TopDownInfo(int w, int h) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h; // rows top first, as PixelBuffer keeps them
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    return bi;
}

ui::UniqueFont CreateLabelFont() {
    ui::WindowDc screen(nullptr);
    LOGFONTA lf{};
    lf.lfHeight = -MulDiv(7, GetDeviceCaps(screen.Get(), LOGPIXELSY), 72);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(lf.lfFaceName, "Tahoma", LF_FACESIZE);
    return ui::UniqueFont(CreateFontIndirectA(&lf));
}

RECT TextAt(HDC dc, int x, int y, const char* text, int len) {
    SIZE size{};
    GetTextExtentPoint32A(dc, text, len, &size);
    TextOutA(dc, x, y, text, len);
    return RECT{x, y, x + size.cx, y + size.cy};
}

} // namespace

std::span<const COLORREF> PanelGraphColours() {
    return kPanelColours;
}

void BlitPixels(HDC dc, int x, int y, const PixelBuffer& pixels) {
    if (pixels.Width() == 0 || pixels.Height() == 0)
        return;
    BITMAPINFO bi = TopDownInfo(pixels.Width(), pixels.Height());
    SetDIBitsToDevice(dc, x, y, pixels.Width(), pixels.Height(), 0, 0, 0, pixels.Height(),
                      pixels.Data(), &bi, DIB_RGB_COLORS);
}

ui::UniqueIcon CreateGraphIcon(const PixelBuffer& pixels) {
    if (pixels.Width() != kTrayGraphSize || pixels.Height() != kTrayGraphSize)
        return {};
    // Monochrome rows are padded to 16 bits: two bytes per row here. Where the
    // mask is set the colour must be black, or the icon would show the
    // background inverted instead of letting it through.
    std::array<uint8_t, kTrayGraphSize * 2> mask{};
    std::array<Pixel, kTrayGraphSize * kTrayGraphSize> bits;
    for (int y = 0; y < kTrayGraphSize; ++y)
        for (int x = 0; x < kTrayGraphSize; ++x) {
            const Pixel p = pixels.At(x, y);
            const bool clear = p == kTransparent;
            if (clear)
                mask[y * 2 + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            bits[y * kTrayGraphSize + x] = clear ? 0 : p;
        }
    ui::UniqueBitmap maskBitmap(CreateBitmap(kTrayGraphSize, kTrayGraphSize, 1, 1, mask.data()));
    ui::UniqueBitmap colour(CreateBitmap(kTrayGraphSize, kTrayGraphSize, 1, 32, bits.data()));
    if (!maskBitmap || !colour)
        return {};
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = maskBitmap.Get();
    info.hbmColor = colour.Get();
    // The icon keeps copies; both bitmaps go when this scope ends.
    return ui::UniqueIcon(CreateIconIndirect(&info));
}

GraphPainter::GraphPainter() : font_(CreateLabelFont()) {}

void GraphPainter::DrawLabels(HDC dc, int height) {
    HGDIOBJ font = font_ ? static_cast<HGDIOBJ>(font_.Get()) : GetStockObject(DEFAULT_GUI_FONT);
    ui::SelectGuard select(dc, font);
    const COLORREF oldText = SetTextColor(dc, kLabelText);
    const COLORREF oldBack = SetBkColor(dc, kLabelBack);
    const int oldMode = SetBkMode(dc, OPAQUE);
    const std::string& label = result_.ScaleLabel;
    topLabel_ = TextAt(dc, 3, 2, label.c_str(), static_cast<int>(label.size()));
    SIZE zero{};
    GetTextExtentPoint32A(dc, "0", 1, &zero);
    zeroLabel_ = TextAt(dc, 3, height - zero.cy - 2, "0", 1);
    SetBkMode(dc, oldMode);
    SetBkColor(dc, oldBack);
    SetTextColor(dc, oldText);
}

const GraphResult& GraphPainter::PaintAdapterGraph(HDC dc, const TrafficHistory& history,
                                                   std::size_t slot, const GraphRequest& request) {
    DrawHistoryGraph(canvas_, history, slot, request, result_);
    BlitPixels(dc, 0, 0, canvas_.Pixels());
    DrawLabels(dc, canvas_.Pixels().Height());
    return result_;
}

const GraphResult& GraphPainter::PaintAdapterGraph(HBITMAP target, const TrafficHistory& history,
                                                   std::size_t slot, const GraphRequest& request) {
    ui::UniqueMemDc dc(CreateCompatibleDC(nullptr));
    if (!dc) {
        DrawHistoryGraph(canvas_, history, slot, request, result_);
        return result_;
    }
    ui::SelectGuard select(dc.Get(), target);
    return PaintAdapterGraph(dc.Get(), history, slot, request);
}

ui::UniqueIcon GraphPainter::DrawTrayGraph(const TrafficStore& store, int taskbarGraphIndex,
                                           GraphRequest base, std::string_view title,
                                           std::string& toolTip) {
    const TrayGraphSelection sel = DecodeTaskbarGraphIndex(taskbarGraphIndex);
    if (!sel.Shown)
        return {};
    base.Width = base.Height = kTrayGraphSize;
    base.GraphStep = 1;
    base.ShowInput = sel.Received;
    DrawHistoryGraph(canvas_, store.History, static_cast<std::size_t>(sel.Slot), base, result_);
    const IfTable& table = store.InterfaceTable;
    const bool hasRow = static_cast<uint32_t>(sel.Slot) < table.dwNumEntries &&
                        static_cast<std::size_t>(sel.Slot) < table.rows.size();
    BuildTrayToolTip(toolTip, title, hasRow ? &table.Row(sel.Slot) : nullptr, result_.Hint);
    return CreateGraphIcon(canvas_.Pixels());
}

} // namespace pg::app
