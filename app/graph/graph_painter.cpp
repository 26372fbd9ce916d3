#include "app/graph/graph_painter.h"

#include "core/graph/graph_text.h"
#include "core/graph/tray_graph.h"
#include "ui/fonts.h"
#include "ui/graph_labels.h"
#include "ui/theme.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace pg::app {

namespace {

constexpr Pixel kTransparent = Rgb(255, 0, 255);
using ui::ColorRefOf;

// The picture's colours in their table order.
std::array<Pixel, kPanelColourCount> PanelPixels(const GraphPalette& c) {
    return {c.Background, c.Grid, c.Sent, c.Received, c.Labels, c.Silence};
}

// A picture of 4 bits per pixel with the panel colours as its colour table.
struct IndexedInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colours[kPanelColourCount];
};

constexpr int kIndexBandRows = 16;

// Whether `dc` draws on a 4-bit picture whose colour table starts with the panel colours.
bool HasPanelColourTable(HDC dc, const std::array<COLORREF, kPanelColourCount>& colours) {
    DIBSECTION ds{};
    HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    if (!bitmap || GetObjectA(bitmap, sizeof ds, &ds) != sizeof ds || ds.dsBmih.biBitCount != 4)
        return false;
    std::array<RGBQUAD, kPanelColourCount> table{};
    if (GetDIBColorTable(dc, 0, static_cast<UINT>(table.size()), table.data()) != table.size())
        return false;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (RGB(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue) != colours[i])
            return false;
    return true;
}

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

} // namespace

std::array<COLORREF, kPanelColourCount> PanelGraphColours(const GraphPalette& colours) {
    const std::array<Pixel, kPanelColourCount> pixels = PanelPixels(colours);
    std::array<COLORREF, kPanelColourCount> table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = ColorRefOf(pixels[i]);
    return table;
}

void BlitPixels(HDC dc, int x, int y, const PixelBuffer& pixels) {
    if (pixels.Width() == 0 || pixels.Height() == 0)
        return;
    BITMAPINFO bi = TopDownInfo(pixels.Width(), pixels.Height());
    SetDIBitsToDevice(dc, x, y, pixels.Width(), pixels.Height(), 0, 0, 0, pixels.Height(),
                      pixels.Data(), &bi, DIB_RGB_COLORS);
}

ui::UniqueIcon CreateGraphIcon(const PixelBuffer& pixels) {
    const int size = pixels.Width();
    if (size != pixels.Height() || size != TrayGraphSize(size))
        return {};
    // Monochrome rows are padded to 16 bits. Where the mask is set the colour
    // must be black, or the icon would show the background inverted instead
    // of letting it through. Kept from one icon to the next: redrawing
    // allocates nothing once the largest size was made.
    static std::vector<uint8_t> mask;
    static std::vector<Pixel> bits;
    const int maskRow = (size + 15) / 16 * 2;
    mask.assign(static_cast<std::size_t>(maskRow) * size, 0);
    bits.resize(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Pixel p = pixels.At(x, y);
            const bool clear = p == kTransparent;
            if (clear)
                mask[y * maskRow + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            bits[y * size + x] = clear ? 0 : p;
        }
    ui::UniqueBitmap maskBitmap(CreateBitmap(size, size, 1, 1, mask.data()));
    ui::UniqueBitmap colour(CreateBitmap(size, size, 1, 32, bits.data()));
    if (!maskBitmap || !colour)
        return {};
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = maskBitmap.Get();
    info.hbmColor = colour.Get();
    // The icon keeps copies; both bitmaps go when this scope ends.
    return ui::UniqueIcon(CreateIconIndirect(&info));
}

GraphPainter::GraphPainter(int dpi) : font_(ui::Tahoma7(dpi)) {}

void GraphPainter::SetDpi(int dpi) {
    font_ = ui::Tahoma7(dpi);
}

void GraphPainter::DrawLabels(HDC dc, int height) {
    HGDIOBJ font = font_ ? static_cast<HGDIOBJ>(font_) : GetStockObject(DEFAULT_GUI_FONT);
    const ui::GraphLabelPen pen(dc, font);
    const ui::ScaleLabelRects labels = ui::DrawScaleLabels(pen, result_.ScaleLabel, height);
    topLabel_ = labels.top;
    zeroLabel_ = labels.zero;
}

// Onto a graph image's picture (PanelGraphColours of `palette` as its 4-bit colour table)
// the pixels go as their indices, made here, band by band, which GDI copies as
// they are; from 32 bits it would look up each pixel's nearest colour, 40 times
// as long (0.3 ms at 862 x 100 under Wine). False, and the picture left to
// GDI, for another target or a colour outside the table.
bool GraphPainter::CopyAsIndices(HDC dc, const GraphPalette& palette) {
    const PixelBuffer& px = canvas_.Pixels();
    const int w = px.Width(), h = px.Height();
    const std::array<COLORREF, kPanelColourCount> table = PanelGraphColours(palette);
    if (w == 0 || h == 0 || !HasPanelColourTable(dc, table))
        return false;
    const std::size_t stride = static_cast<std::size_t>((w * 4 + 31) / 32 * 4);
    if (indices_.size() < stride * kIndexBandRows)
        indices_.resize(stride * kIndexBandRows);
    IndexedInfo info{};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = w;
    info.header.biPlanes = 1;
    info.header.biBitCount = 4;
    info.header.biCompression = BI_RGB;
    info.header.biClrUsed = static_cast<DWORD>(table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const COLORREF c = table[i];
        info.colours[i] = RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0};
    }
    const std::array<Pixel, kPanelColourCount> colours = PanelPixels(palette);
    Pixel last = colours[0];
    uint8_t index = 0;
    for (int top = 0; top < h; top += kIndexBandRows) {
        const int rows = std::min(kIndexBandRows, h - top);
        for (int r = 0; r < rows; ++r) {
            uint8_t* out = indices_.data() + static_cast<std::size_t>(r) * stride;
            for (int x = 0; x < w; ++x) {
                const Pixel p = px.At(x, top + r);
                if (p != last) {
                    const auto found = std::find(colours.begin(), colours.end(), p);
                    if (found == colours.end())
                        return false;
                    index = static_cast<uint8_t>(found - colours.begin());
                    last = p;
                }
                // Two pixels a byte, the left one in the high half.
                if (x % 2 == 0)
                    out[x / 2] = static_cast<uint8_t>(index << 4);
                else
                    out[x / 2] = static_cast<uint8_t>(out[x / 2] | index);
            }
        }
        info.header.biHeight = -rows; // rows top first
        SetDIBitsToDevice(dc, 0, top, w, rows, 0, 0, 0, rows, indices_.data(),
                          reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS);
    }
    return true;
}

const GraphResult& GraphPainter::PaintAdapterGraph(HDC dc, const TrafficHistory& history,
                                                   std::size_t slot, const GraphRequest& request) {
    DrawHistoryGraph(canvas_, history, slot, request, result_);
    if (!CopyAsIndices(dc, request.Colours))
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

bool GraphPainter::DrawTrayGraph(const TrafficStore& store, int taskbarGraphIndex,
                                 GraphRequest base, std::string_view title,
                                 const TrayLimits& limits, std::string& toolTip,
                                 std::string_view tipLastLine) {
    const TrayGraphSelection sel = DecodeTaskbarGraphIndex(taskbarGraphIndex);
    if (!sel.Shown)
        return false;
    base.Width = base.Height = TrayGraphSize(limits.IconSize);
    base.GraphStep = 1;
    base.ShowInput = sel.Received;
    DrawHistoryGraph(canvas_, store.History, static_cast<std::size_t>(sel.Slot), base, result_);
    const IfTable& table = store.InterfaceTable;
    const bool hasRow = static_cast<uint32_t>(sel.Slot) < table.dwNumEntries &&
                        static_cast<std::size_t>(sel.Slot) < table.rows.size();
    BuildTrayToolTip(toolTip, title, hasRow ? &table.Row(sel.Slot) : nullptr, result_.Hint,
                     limits.MaxTipLength, tipLastLine);
    return true;
}

} // namespace pg::app
