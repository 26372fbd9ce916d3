// Every picture is drawn in the colours it is given and in no other: the same
// picture in a second palette is the first with each colour swapped for its
// counterpart, pixel for pixel.
#include "core/datacap/cap_chart.h"
#include "core/graph/history_graph.h"
#include "core/usage/usage_chart.h"
#include "graph_colours.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using pg::GraphPalette;
using pg::Pixel;
using pg::PixelBuffer;
using pg::Rgb;

// The colours differ from one another, so one used in place of another shows up in the comparison.
// Labels takes no part in it: Drawn leaves it out.
constexpr GraphPalette kOther{
    .Background = Rgb(32, 32, 32),
    .Grid = Rgb(90, 80, 70),
    .Received = Rgb(10, 20, 250),
    .Sent = Rgb(250, 120, 0),
    .Break = Rgb(200, 0, 200),
    .CapLine = Rgb(1, 200, 200),
    .Labels = Rgb(7, 7, 7),
};

// The order is what pairs the colours: entry i of one palette is the counterpart of entry i of the
// other.
std::array<Pixel, 6> Drawn(const GraphPalette& p) {
    return {p.Background, p.Grid, p.Received, p.Sent, p.Break, p.CapLine};
}

// Quiet for the newest 6 s (the grid shows), rising traffic before, and two
// breaks: lines, bars and break columns in either style.
class Traffic final : public pg::CounterSource {
  public:
    // Counters are running totals and slot 0 is the newest, so a higher slot must give a lower
    // value. Slots 0 to 6 are equal, which means no traffic; from slot 6 to 7 the input differs by
    // 1000 + 3 * (49 - 36) = 1039 bytes. The input total reaches 0 at slot 1000 and would wrap
    // beyond it.
    pg::TOctetCounters At(uint32_t slot) const override {
        const uint32_t s = slot < 6 ? 6 : slot;
        const uint32_t older = s * 1000 + s * s * 3;
        return {4000000 - older, 2000000 - older / 3};
    }
    // A single slot and a run of five, 40 to 44.
    bool Break(uint32_t slot) const override { return slot == 20 || (slot >= 40 && slot < 45); }
};

// Step 1 stands for the small square icon, any other step for the wide panel.
PixelBuffer HistoryPicture(const GraphPalette& colours, int step, bool detailed) {
    pg::GraphCanvas canvas;
    pg::GraphResult result;
    pg::GraphRequest request;
    request.Width = step == 1 ? 32 : 300;
    request.Height = step == 1 ? 32 : 60;
    request.GraphStep = step;
    request.Detailed = detailed;
    request.Colours = colours;
    const Traffic source;
    pg::DrawHistoryGraph(canvas, &source, request, result);
    PixelBuffer copy;
    // The canvas holds the pixels and ends with this function, so the picture is copied out.
    copy.CopyFrom(canvas.Pixels());
    return copy;
}

PixelBuffer UsagePicture(const GraphPalette& colours) {
    const std::vector<pg::UsageBytes> bars{{100, 40}, {0, 0}, {300, 10}, {5, 200}, {80, 80}};
    PixelBuffer px;
    const uint64_t top = pg::DrawUsageChart(px, colours, 60, 40, bars, 0, 6);
    // The tallest bar is 300 + 10 = 310, so the line at 150 runs across bars as well as
    // background.
    pg::DrawCapMark(px, top, 150, colours.CapLine);
    return px;
}

// Comparing the two pictures would prove little if a colour never appeared, so each case also
// lists the colours that must be there. The icon's list has no Sent, as the icon graph is asked
// for one direction only.
TEST(GraphPalette, EveryPictureIsDrawnInTheColoursGivenOnly) {
    const struct {
        std::string what;
        std::function<PixelBuffer(const GraphPalette&)> draw;
        std::vector<Pixel GraphPalette::*> shown; // colours the picture must hold
    } cases[] = {
        {"panel graph",
         [](const GraphPalette& c) { return HistoryPicture(c, 5, true); },
         {&GraphPalette::Background, &GraphPalette::Grid, &GraphPalette::Received,
          &GraphPalette::Sent, &GraphPalette::Break}},
        {"icon graph",
         [](const GraphPalette& c) { return HistoryPicture(c, 1, false); },
         {&GraphPalette::Background, &GraphPalette::Grid, &GraphPalette::Received,
          &GraphPalette::Break}},
        {"usage chart with the cap",
         UsagePicture,
         {&GraphPalette::Background, &GraphPalette::Grid, &GraphPalette::Received,
          &GraphPalette::Sent, &GraphPalette::CapLine}},
    };
    const auto from = Drawn(pg::kTestGraphColours), to = Drawn(kOther);
    // Keyed by the first palette's colours, which must therefore differ: two equal ones would
    // share an entry and the later counterpart would win.
    std::map<Pixel, Pixel> swap;
    for (std::size_t i = 0; i < from.size(); ++i)
        swap[from[i]] = to[i];
    for (const auto& c : cases) {
        const PixelBuffer a = c.draw(pg::kTestGraphColours);
        const PixelBuffer b = c.draw(kOther);
        // The loops below use the first picture's size to read both, so a difference has to end
        // the test here.
        ASSERT_EQ(a.Width(), b.Width()) << c.what;
        ASSERT_EQ(a.Height(), b.Height()) << c.what;
        std::map<Pixel, int> seen;
        int wrong = 0;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x) {
                ++seen[a.At(x, y)];
                // A colour missing from the map is one the palette did not supply, which is as
                // wrong as a bad counterpart.
                const auto s = swap.find(a.At(x, y));
                const bool ok = s != swap.end() && b.At(x, y) == s->second;
                // Every wrong pixel is counted, but only the first three are described, so a badly
                // drawn picture does not flood the output.
                if (!ok && wrong++ < 3)
                    ADD_FAILURE() << c.what << ": pixel (" << x << "," << y << ") is " << std::hex
                                  << a.At(x, y) << " in the first palette, " << b.At(x, y)
                                  << " in the second";
            }
        EXPECT_EQ(wrong, 0) << c.what;
        // Looking up a colour that was never seen adds it with a count of 0, which then fails the
        // check.
        for (Pixel GraphPalette::*m : c.shown)
            EXPECT_GT(seen[pg::kTestGraphColours.*m], 0)
                << c.what << ": colour " << std::hex << pg::kTestGraphColours.*m << " not drawn";
    }
}

} // namespace
