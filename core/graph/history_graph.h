#pragma once
// The history graph of one adapter: newest data at the right edge, received
// data over sent data on the background, with a dotted grid, in the
// request's colours. Panel
// style (GraphStep > 1): two polylines; icon style (GraphStep 1): one series
// as bars. Drawn into one shared PixelBuffer; the Win32 side copies it out
// and adds the two scale labels.
#include "core/graph/graph_palette.h"
#include "core/graph/pixel_buffer.h"
#include "core/graph/silent_seconds.h"
#include "core/traffic/traffic_store.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pg {

inline constexpr int kGridSpacing = 75; // pixels, in either style
// A grid line sets three pixels and leaves three, starting with its first
// point: the pattern of GDI's cosmetic PS_DOT pen (checked against GDI under Wine).
inline constexpr int kGridDotOn = 3;
inline constexpr int kGridDotOff = 3;

// The counters of one adapter slot, newest first. The graph reads history
// only through this, so what it reads can be checked.
class CounterSource {
  public:
    virtual ~CounterSource() = default;
    virtual TOctetCounters At(uint32_t slot) const = 0;
    // Slot `slot` follows a break: it is not to be compared with the slot older.
    virtual bool Break(uint32_t /*slot*/) const { return false; }
};

// One column of a TrafficHistory.
class HistoryColumn final : public CounterSource {
  public:
    HistoryColumn(const TrafficHistory& history, std::size_t adapter)
        : history_(history), adapter_(adapter) {}
    TOctetCounters At(uint32_t slot) const override { return history_.At(slot, adapter_); }
    bool Break(uint32_t slot) const override { return history_.Break(slot); }

  private:
    const TrafficHistory& history_;
    std::size_t adapter_;
};

struct GraphRequest {
    int Width = 0;
    int Height = 0;
    int GraphStep = 5;          // pixels per column; 1 selects the icon style
    bool ShowInput = true;      // icon style: received (true) or sent series
    bool Detailed = false;      // panel style: the quarter lines too
    uint32_t PeriodSeconds = 1; // seconds per column (0 counts as 1)
    uint32_t MinimumRange = 0;  // smallest ScaleTop, bytes per second
    char DecimalSeparator = '.';
    // The counters are 64-bit (IfTable::Counters64): one that went down was
    // reset and its column reads 0. Otherwise a fall is a wrap at 2^32 and
    // the column shows the increase modulo 2^32.
    bool Counters64 = false;
    bool Bits = false; // the hint's and the scale label's rates in bits per second
    GraphPalette Colours;
    // Panel style: the seconds without an echo answer; a column with any of
    // them gets its bottom row in Colours.Silence. Null: nothing is marked.
    const SilentSeconds* Silence = nullptr;
};

struct GraphResult {
    uint64_t MaxIn = 0;  // largest received column value, bytes per second
    uint64_t MaxOut = 0; // largest sent column value
    uint64_t ScaleTop = 0;
    int Columns = 0;        // W div GraphStep + 2
    int DataColumns = 0;    // columns whose slots lie inside the history
    std::string Hint;       // panel: in CR out CR grid text; icon: one line
    std::string ScaleLabel; // panel style: ScaleTop with 1 decimal and "/s"
};

// The shared picture and scratch space of every graph; sized by the largest
// graph drawn so far, so that redrawing allocates nothing.
class GraphCanvas {
  public:
    const PixelBuffer& Pixels() const { return pixels_; }
    // The points of the last panel polyline of each series (x, y pairs),
    // column 0 first; only the columns that had data.
    const std::vector<int>& SeriesPoints(bool received) const {
        return received ? inPoints_ : outPoints_;
    }

  private:
    friend void DrawHistoryGraph(GraphCanvas&, const CounterSource*, const GraphRequest&,
                                 GraphResult&);
    PixelBuffer pixels_;
    std::vector<uint64_t> in_, out_;
    std::vector<uint8_t> breaks_; // by column: it spans a break
    std::vector<int> inPoints_, outPoints_;
};

// Draws the graph of `source` (null: a slot without history, nothing is read
// and no series drawn) and fills `result`, reusing its strings' storage.
// Column i stands for slots (i+1)*b .. i*b; a column whose older slot lies
// beyond the history (slot 10799) has no data: it is not read, counts for no
// maximum and draws nothing, so the line ends at the oldest complete column.
// A ScaleTop of 0 (no traffic, minimum range 0) puts every value on the
// bottom row instead of dividing by it. A column whose span holds a break is
// that break's own column: no value, no maximum, filled with Colours.Break from
// top to bottom; the panel lines stop on either side of it. A column of
// request.Silence's silent seconds (any one of its b) is marked over the lines.
void DrawHistoryGraph(GraphCanvas& canvas, const CounterSource* source, const GraphRequest& request,
                      GraphResult& result);

// The same for slot `adapterSlot` of `history`; a slot beyond its adapter
// columns has no history and is not read.
void DrawHistoryGraph(GraphCanvas& canvas, const TrafficHistory& history, std::size_t adapterSlot,
                      const GraphRequest& request, GraphResult& result);

} // namespace pg
