/*
 * Checks the text of the tray tip: the line with both rates, the whole tip put together from its
 * parts, and the fitting to a maximum length. AppendRatesLine adds to the string it is given,
 * while AssignPlainTip replaces the old content and keeps the result within the limit by giving up
 * lines from the end, as FitTipLines does. The last test reuses one string with room reserved and
 * expects no heap allocation.
 */
#include "allocation_counter.h"
#include "core/text/tray_tip_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pg::AppendRatesLine;
using pg::AssignPlainTip;
using pg::PlainTip;

// Binary units, as the byte texts use. MB * 6 / 5 is whole-number arithmetic and gives 1258291,
// which reads 1.20 MB.
constexpr uint64_t KB = 1024, MB = 1024 * KB;

TEST(TrayTipTexts, TheRatesLineSaysBothDirectionsPerSecond) {
    struct Case {
        uint64_t received, sent;
        char sep;
        const char* line;
    } cases[] = {
        {MB * 6 / 5, 56 * KB, '.', "Received: 1.20 MB/s, sent: 56.00 KB/s"},
        {0, 1023, '.', "Received: 0 B/s, sent: 1023 B/s"},
        {MB - 1, 3 * MB / 2, ',', "Received: 1024,00 KB/s, sent: 1,50 MB/s"},
    };
    for (const Case& c : cases) {
        // The leading "x" must survive, which shows that the line is appended.
        std::string line = "x";
        AppendRatesLine(line, c.received, c.sent, c.sep);
        EXPECT_EQ(line, std::string("x") + c.line);
    }
    // In bits per second, decimal.
    std::string bits;
    // The same rates in bits use steps of 1000: 1258291 * 8 = 10066328, so 10.07 Mb/s, and 57344 *
    // 8 = 458752, so 458.75 kb/s.
    AppendRatesLine(bits, MB * 6 / 5, 56 * KB, '.', true);
    EXPECT_EQ(bits, "Received: 10.07 Mb/s, sent: 458.75 kb/s");
}

// The tip reads: title, the summed rates, Today, the cap's period line; with
// no adapter shown the count line stands for the rates and Today.
TEST(TrayTipTexts, ThePlainTipTellsRatesTodayAndThePeriod) {
    // The cases below hold views into this string, so it has to outlive them.
    const std::string cap = "This period: 12.34 GB of 50.00 GB (25 %)";
    struct Case {
        const char* name;
        bool anyShown;
        std::string_view capLine;
        const char* tip;
        std::string_view quality = "";
    } cases[] = {
        {"shown, cap off", true, "",
         "Orvel Pulsegauge\rReceived: 1.20 MB/s, sent: 56.00 KB/s\rToday: 1.40 GB"},
        {"shown, cap on", true, cap,
         "Orvel Pulsegauge\rReceived: 1.20 MB/s, sent: 56.00 KB/s\rToday: 1.40 GB\r"
         "This period: 12.34 GB of 50.00 GB (25 %)"},
        {"shown, latency, cap on", true, cap,
         "Orvel Pulsegauge\rReceived: 1.20 MB/s, sent: 56.00 KB/s\rToday: 1.40 GB\r"
         "Latency: 12 ms, loss 0 %\rThis period: 12.34 GB of 50.00 GB (25 %)",
         "Latency: 12 ms, loss 0 %"},
        {"none shown, cap off", false, "", "Orvel Pulsegauge\r2 network adapter(s) found"},
        {"none shown, cap on", false, cap,
         "Orvel Pulsegauge\r2 network adapter(s) found\rThis period: 12.34 GB of 50.00 GB (25 %)"},
    };
    for (const Case& c : cases) {
        // Every case fills in the rates, Today and the count, whether they are wanted or not. So
        // the cases also show that AnyShown alone picks between them, and that an empty Quality or
        // Cap adds no blank line.
        PlainTip tip{.Title = "Orvel Pulsegauge",
                     .AnyShown = c.anyShown,
                     .Received = MB * 6 / 5,
                     .Sent = 56 * KB,
                     .Today = "Today: 1.40 GB",
                     .Quality = c.quality,
                     .Count = "2 network adapter(s) found",
                     .Cap = c.capLine};
        std::string out = "old text";
        // The longest tip here has 135 characters, so a limit of 200 drops nothing.
        AssignPlainTip(out, tip, 200);
        EXPECT_EQ(out, c.tip) << c.name;
    }
}

// Too long for the shell: the last lines go first, whole, so that no figure
// is cut in half; only a first line too long on its own is cut.
TEST(TrayTipTexts, ATipTooLongLosesItsLastLinesWhole) {
    // With the \r counted, the tip is 5, 43, 58 or 62 characters long after its first, second,
    // third and last line. Hence 58 still keeps Today and 57 does not. At 57 "End" would fit after
    // the rates, yet it goes too: lines are dropped strictly from the end, with none skipped.
    const std::string tip = "Title\rReceived: 1.20 MB/s, sent: 56.00 KB/s\rToday: 1.40 GB\rEnd";
    struct Case {
        std::size_t max;
        std::string fitted;
    } cases[] = {
        {tip.size(), tip},
        {tip.size() + 10, tip},
        {tip.size() - 1, "Title\rReceived: 1.20 MB/s, sent: 56.00 KB/s\rToday: 1.40 GB"},
        {58, "Title\rReceived: 1.20 MB/s, sent: 56.00 KB/s\rToday: 1.40 GB"},
        {57, "Title\rReceived: 1.20 MB/s, sent: 56.00 KB/s"},
        {43, "Title\rReceived: 1.20 MB/s, sent: 56.00 KB/s"},
        {42, "Title"},
        {5, "Title"},
        {3, "Tit"},
        {0, ""},
    };
    for (const Case& c : cases) {
        std::string s = tip;
        pg::FitTipLines(s, c.max);
        EXPECT_EQ(s, c.fitted) << c.max;
        EXPECT_LE(s.size(), c.max);
    }
    // At the first record form's 63 characters the plain tip keeps its rates.
    std::string plain;
    // Title, \r and rates take 16 + 1 + 42 = 59 characters. Today would need 18 more, which is
    // past 63, so it goes with everything after it.
    AssignPlainTip(plain,
                   {.Title = "Orvel Pulsegauge",
                    .AnyShown = true,
                    .Received = 1023 * KB,
                    .Sent = 1023 * KB,
                    .Today = "Today: 1023.99 GB",
                    .Quality = "Latency: 1500 ms, loss 100 %",
                    .Count = "",
                    .Cap = "This period: 1023.99 GB of 1023.99 GB (100 %)"},
                   63);
    EXPECT_EQ(plain, "Orvel Pulsegauge\rReceived: 1023.00 KB/s, sent: 1023.00 KB/s");
}

TEST(TrayTipTexts, ComposingIntoAKeptStringAllocatesNothing) {
    std::string out;
    // The whole tip has 130 characters, so this leaves room for it even before any line is
    // dropped. It has to come before the first count.
    out.reserve(224);
    const PlainTip tip{.Title = "Orvel Pulsegauge",
                       .AnyShown = true,
                       .Received = 5 * MB,
                       .Sent = 7,
                       .Today = "Today: 1.40 GB",
                       .Quality = "Latency: 12 ms, loss 0 %",
                       .Count = "",
                       .Cap = "This period: 12.34 GB of 50.00 GB (25 %)"};
    const std::size_t before = pg::testing::AllocationCount();
    // The limits alternate, so the string shrinks to the title at 40 and must grow again at 127
    // within the memory it kept. The last pass, i = 99, uses 127: the text checked below has 89
    // characters, and the cap line would make it 130.
    for (int i = 0; i < 100; ++i)
        AssignPlainTip(out, tip, i % 2 ? 127 : 40);
    EXPECT_EQ(pg::testing::AllocationCount() - before, 0u);
    EXPECT_EQ(out, "Orvel Pulsegauge\rReceived: 5.00 MB/s, sent: 7 B/s\rToday: 1.40 GB\r"
                   "Latency: 12 ms, loss 0 %");
}

} // namespace
