// "Show rates in bits per second": the panels' rates, averages, lows and
// peaks, the graph's hint and the tip read decimal bit units; the totals and
// the adapter speed line stay as they were.
#include "main_fixture.h"

namespace pg::maintest {
namespace {

// Both cases feed the same traffic, so only the unit setting can account for a different text:
// 5000 bytes a tick read as 5000 * 8 = 40.00 kb/s or 5000 / 1024 = 4.88 KB.
TEST_F(MainWindowTest, RatesInBitsPerSecondWhereChosen) {
    struct Case {
        bool bits;
        const char *received, *average, *peak, *graphMax, *tipRates;
    } cases[] = {
        {true, "Data received last second: 40.00 kb/s", "Avg. input transfer: 40.00 kb/s",
         "Peak value: 40.00 kb/s", "Max. input value: 40.00 kb/s",
         "Received: 40.00 kb/s, sent: 8.00 kb/s"},
        {false, "Data received last second: 4.88 KB", "Avg. input transfer: 4.88 KB",
         "Peak value: 4.88 KB", "Max. input value: 4.88 KB/s",
         "Received: 4.88 KB/s, sent: 1000 B/s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits ? "bits" : "bytes");
        // On the first pass no window has been built yet; later passes must drop the previous
        // case's before storing settings.
        if (form)
            StartAfresh();
        StoreDword("Show details", 1);
        StoreDword("Show rates in bits per second", c.bits);
        AddAdapter({.index = 4, .description = "Measured", .speed = 100000000, .in = 2000000});
        Build();
        const HWND panel = PanelOf("Measured");
        ASSERT_NE(panel, nullptr);
        // Equal periods make the last rate, average, peak and graph maximum one figure; the 1000
        // bytes sent stay below 1024 and so read as plain B/s.
        for (int t = 0; t < 3; ++t) {
            ip.Count(4, 5000, 1000);
            Tick();
        }
        EXPECT_EQ(LabelStarting(panel, "Data received").text, c.received);
        EXPECT_EQ(LabelStarting(panel, "Avg. input").text, c.average);
        EXPECT_NE(Hint(LabelStarting(panel, "Avg. input").hwnd).find(c.peak), std::string::npos);
        // Expected as a literal for both cases: 2000000 counted at the start plus 3 * 5000 is
        // 2015000 bytes, over 1048576 gives 1.92 MB.
        EXPECT_EQ(LabelStarting(panel, "Total data received").text, "Total data received: 1.92 MB");
        EXPECT_EQ(LabelStarting(panel, "Adapter speed").text,
                  "Adapter speed: 100 Mb/s (12.50 MB/s)");
        EXPECT_NE(Hint(GraphImage(panel)).find(c.graphMax), std::string::npos)
            << Hint(GraphImage(panel));
        const RecordedShellCall* tip = LastTipCall();
        // The tip is dereferenced next, so a missing call has to end the test here.
        ASSERT_NE(tip, nullptr);
        EXPECT_NE(std::string(tip->data.szTip).find(c.tipRates), std::string::npos)
            << tip->data.szTip;
    }
}

} // namespace
} // namespace pg::maintest
