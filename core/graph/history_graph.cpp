/*
 * Turns one adapter's counter samples into a picture and the texts beside it. Column values and
 * their maxima come first because the scale depends on them; then grid, break columns, series and
 * silence marks are painted in that order, later ones covering earlier ones. GraphCanvas keeps the
 * pixels and scratch vectors between calls, so each drawing overwrites the last. The overload for
 * a TrafficHistory picks the source and hands over to the other one.
 */
#include "core/graph/history_graph.h"

#include "core/common/rounding.h"
#include "core/graph/graph_text.h"
#include "core/graph/raster.h"

#include <algorithm>

namespace pg {

namespace {

void DottedLine(PixelBuffer& px, const GraphPalette& colours, int x0, int y0, int x1, int y1) {
    DrawStyledLine(px, x0, y0, x1, y1, colours.Grid, colours.Background, kGridDotOn, kGridDotOff);
}

// Height above the bottom in rows. The scale maps the top value to h - 1, so with h = 101 and top
// 1000 a value of 500 gives 50.
int Row(uint64_t value, double scale) {
    return RoundToI32(static_cast<double>(value) * scale);
}

// The increase between two samples of a counter.
uint64_t Increase(uint64_t older, uint64_t newer, bool counters64) {
    if (counters64)
        return newer >= older ? newer - older : 0;
    // 32-bit counters: the unsigned difference keeps a wrap's true increase.
    return static_cast<uint32_t>(newer - older);
}

// Bytes per second over the column: a 32-bit counter going from 4294967290 to 10 rose by 16, which
// with b = 4 reads 4.
uint64_t ColumnValue(uint64_t older, uint64_t newer, bool counters64, uint32_t b) {
    return RoundedQuotient(Increase(older, newer, counters64), b);
}

} // namespace

void DrawHistoryGraph(GraphCanvas& canvas, const CounterSource* source, const GraphRequest& request,
                      GraphResult& result) {
    const int w = std::max(request.Width, 0);
    const int h = std::max(request.Height, 0);
    // A step below 1 would divide by 0; it draws like the icon style.
    const int step = std::max(request.GraphStep, 1);
    const bool icon = step == 1;
    const uint32_t b = request.PeriodSeconds == 0 ? 1 : request.PeriodSeconds;

    PixelBuffer& px = canvas.pixels_;
    px.Resize(w, h);
    const GraphPalette& colours = request.Colours;
    px.Fill(colours.Background);

    // Column values; a column needs slots i*b and (i+1)*b, both inside the history.
    const int columns = w / step + 2;
    // The oldest column needs slot readable * b, which must not pass the last slot: with b = 60,
    // 10799 / 60 gives 179 columns.
    const uint32_t readable = source ? (HistorySlots - 1) / b : 0; // columns with data
    const int dataColumns = static_cast<int>(std::min<uint32_t>(readable, columns));
    // The three vectors grow together, so the size of one stands for all. They never shrink, and
    // entries from dataColumns on may be left from an earlier drawing; the loops below must stop
    // there.
    if (canvas.in_.size() < static_cast<std::size_t>(columns)) {
        canvas.in_.resize(columns);
        canvas.out_.resize(columns);
        canvas.breaks_.resize(columns);
    }
    uint64_t maxIn = 0;
    uint64_t maxOut = 0;
    if (dataColumns > 0) {
        // Neighbouring columns share a sample: the older one of column i is the newer one of
        // column i + 1, so each slot is fetched once.
        TOctetCounters newer = source->At(0);
        for (int i = 0; i < dataColumns; ++i) {
            const TOctetCounters older = source->At(static_cast<uint32_t>(i + 1) * b);
            bool broken = false;
            // A break at slot s parts it from slot s + 1, so the column's newest slot is tested
            // and its oldest is not; that one's flag belongs to the next column.
            for (uint32_t s = static_cast<uint32_t>(i) * b; s < static_cast<uint32_t>(i + 1) * b;
                 ++s)
                broken = broken || source->Break(s);
            canvas.breaks_[i] = broken;
            const bool wide = request.Counters64;
            canvas.in_[i] = broken ? 0 : ColumnValue(older.InOctets, newer.InOctets, wide, b);
            canvas.out_[i] = broken ? 0 : ColumnValue(older.OutOctets, newer.OutOctets, wide, b);
            maxIn = std::max(maxIn, canvas.in_[i]);
            maxOut = std::max(maxOut, canvas.out_[i]);
            newer = older;
        }
    }

    // Grid: vertical lines 0, 75, 150, ... pixels left of x = W.
    for (int k = w / kGridSpacing; k >= 0; --k) {
        // For w = 200 the lines fall at 200, 125 and 50; the one at x = w lies outside the picture
        // and Set drops it.
        const int x = w % kGridSpacing + kGridSpacing * k;
        DottedLine(px, colours, x, 0, x, h - 1);
    }
    DottedLine(px, colours, 0, h / 2 - 1, w - 1, h / 2 - 1);
    if (request.Detailed || icon) {
        DottedLine(px, colours, 0, h / 4 - 1, w - 1, h / 4 - 1);
        DottedLine(px, colours, 0, h / 4 + h / 2 - 1, w - 1, h / 4 + h / 2 - 1);
    }

    // Icon style scales to the one series it shows; the panel's two lines share a scale so that
    // their heights can be compared.
    uint64_t top = icon ? (request.ShowInput ? maxIn : maxOut) : std::max(maxIn, maxOut);
    if (request.MinimumRange > top)
        top = request.MinimumRange;
    const double scale = top == 0 ? 0.0 : static_cast<double>(h - 1) / static_cast<double>(top);

    canvas.inPoints_.clear();
    canvas.outPoints_.clear();
    // Break columns first: the lines around them stay on top.
    for (int i = 0; i < dataColumns; ++i) {
        if (!canvas.breaks_[i])
            continue;
        // Column i takes the step pixels ending here: with w = 100 and step 5, column 0 covers x =
        // 95 to 99. The oldest columns may run past the left edge, hence the bound at 0.
        const int right = w - 1 - i * step;
        for (int x = std::max(right - step + 1, 0); x <= right && x < w; ++x) {
            for (int y = 0; y < h; ++y)
                px.Set(x, y, colours.Break);
        }
    }
    if (icon) {
        const std::vector<uint64_t>& series = request.ShowInput ? canvas.in_ : canvas.out_;
        const Pixel colour = request.ShowInput ? colours.Received : colours.Sent;
        // There are two more columns than pixels in this style, so i is held below w too.
        for (int i = 0; i < dataColumns && i < w; ++i) {
            if (canvas.breaks_[i])
                continue;
            const int r = Row(series[i], scale);
            const int x = w - 1 - i;
            // Fills exactly r rows up from the bottom, so a value of 0 draws nothing.
            for (int y = h - r; y <= h - 1; ++y)
                px.Set(x, y, colour);
        }
    } else {
        // Sent first, received on top; the points reserve was made with the columns.
        for (int pass = 0; pass < 2; ++pass) {
            const bool received = pass == 1;
            const std::vector<uint64_t>& series = received ? canvas.in_ : canvas.out_;
            std::vector<int>& points = received ? canvas.inPoints_ : canvas.outPoints_;
            if (points.capacity() < static_cast<std::size_t>(2 * columns))
                points.reserve(2 * columns);
            // Broken columns add a point as well, so that point p / 2 is always column p / 2 and
            // breaks_ can be looked up by it.
            for (int i = 0; i < dataColumns; ++i) {
                points.push_back(w - 1 - i * step);
                // The top value lands on row 0 and a value of 0 on row h - 1.
                points.push_back(h - Row(series[i], scale) - 1);
            }
            const Pixel colour = received ? colours.Received : colours.Sent;
            for (std::size_t p = 2; p < points.size(); p += 2) {
                // A segment joins two neighbouring columns and is left out when either is broken.
                if (canvas.breaks_[p / 2 - 1] || canvas.breaks_[p / 2])
                    continue;
                // DrawLine leaves out its end point; the next segment, if drawn, starts there and
                // sets it.
                DrawLine(px, points[p - 2], points[p - 1], points[p], points[p + 1], colour);
            }
        }
    }

    if (!icon && request.Silence) {
        for (int i = 0; i < dataColumns; ++i) {
            const uint32_t first = static_cast<uint32_t>(i) * b;
            // Covers the column's b seconds, the end excluded. Broken columns are not skipped, so
            // they can carry the mark too.
            if (h == 0 || !request.Silence->AnyIn(first, first + b))
                continue;
            const int right = w - 1 - i * step;
            for (int x = std::max(right - step + 1, 0); x <= right && x < w; ++x)
                px.Set(x, h - 1, colours.Silence);
        }
    }

    result.MaxIn = maxIn;
    result.MaxOut = maxOut;
    result.ScaleTop = top;
    result.Columns = columns;
    result.DataColumns = dataColumns;
    // The append functions only add, so the hint of the last drawing must go first.
    result.Hint.clear();
    if (!icon || request.ShowInput)
        AppendMaxLine(result.Hint, true, b, maxIn, request.DecimalSeparator, request.Bits);
    if (!icon)
        result.Hint += '\r';
    if (!icon || !request.ShowInput)
        AppendMaxLine(result.Hint, false, b, maxOut, request.DecimalSeparator, request.Bits);
    if (!icon) {
        result.Hint += '\r';
        AppendGridText(result.Hint, b);
        AssignScaleLabel(result.ScaleLabel, top, request.DecimalSeparator, request.Bits);
    } else {
        // A result used before for a panel would otherwise keep its label.
        result.ScaleLabel.clear();
    }
}

void DrawHistoryGraph(GraphCanvas& canvas, const TrafficHistory& history, std::size_t adapterSlot,
                      const GraphRequest& request, GraphResult& result) {
    // Without a source there are no data columns, but background, grid and texts are still made.
    if (adapterSlot >= history.Adapters()) {
        DrawHistoryGraph(canvas, nullptr, request, result);
        return;
    }
    // Lives only for this call, which is enough as the canvas and result keep no pointer to it.
    HistoryColumn column(history, adapterSlot);
    DrawHistoryGraph(canvas, &column, request, result);
}

} // namespace pg
