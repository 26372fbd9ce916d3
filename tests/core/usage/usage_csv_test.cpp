/*
 * Checks that a usage history survives being written as CSV text and read back, and how much of a
 * damaged text is still kept. Small histories are built by numbering adapters and adding bytes per
 * day, written to a string, then compared with literal text or parsed into a second history.
 * Adapter numbers depend on the order in which adapters are first met, so two histories are
 * compared through Lines, which puts names in place of numbers. Other tests cut, reorder or
 * convert the text between writing and reading, and one measures the pieces and the allocations of
 * a save.
 */
#include "core/usage/usage_csv.h"

#include "allocation_counter.h"

#include "csv_damage_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using pg::UsageBytes;
using pg::UsageHistory;

// The writer ends its lines with CR LF, and the first line must hold exactly these columns: the
// damage cases count an absent, renamed, quoted or longer header as one damage.
constexpr char kHeader[] = "date,adapter,description,received,sent\r\n";

// Descriptions holding what CSV must quote, and bytes beyond ASCII.
UsageHistory Awkward() {
    // The records go in newest day first, and neither the adapter numbers nor the order of adding
    // match the order by date and description that the file must have. One count is 2^64 - 1, the
    // largest a uint64_t holds, so a reader going through a signed or floating-point type would
    // lose it.
    UsageHistory h;
    const uint32_t a = h.AdapterNumber("{A1}", "Intel(R) Ethernet, \"fast\"");
    const uint32_t b = h.AdapterNumber("{B2}", "Caf\xC3\xA9 Wi-Fi\r\nline two");
    const uint32_t c =
        h.AdapterNumber("Loopback Pseudo-Interface 1", "Loopback Pseudo-Interface 1");
    h.Add(b, {2026, 12, 21}, {123456789012345ull, 1});
    h.Add(a, {2026, 12, 21}, {0, 18446744073709551615ull});
    h.Add(c, {2026, 12, 20}, {42, 42});
    h.Add(a, {2026, 12, 20}, {5, 6});
    return h;
}

// Gives the records of a history as sorted tuples of date text, adapter name, description and
// bytes. Adapter numbers are left out because they differ between histories with the same records:
// Awkward gives {B2} the number 1, but reading its file back meets {B2} third and numbers it 2.
std::vector<std::tuple<std::string, std::string, std::string, UsageBytes>>
Lines(const UsageHistory& h) {
    std::vector<std::tuple<std::string, std::string, std::string, UsageBytes>> out;
    for (const auto& d : h.Days()) {
        // d.Adapter is an index into the Adapters of the same history, so it must not be looked up
        // in another one.
        const auto& a = h.Adapters()[d.Adapter];
        out.emplace_back(pg::DateText(d.Date), a.Name, a.Description, d.Bytes);
    }
    // Sorting hides the order in which a history stores its records; a test that cares about that
    // order has to look at Days itself.
    std::sort(out.begin(), out.end());
    return out;
}

// Within a day the order is by description, not by adapter name or number: on 21 December {B2}
// comes before {A1} because "Caf" sorts before "Intel". A field is quoted here when it holds a
// comma, a quote or a line break, and a quote inside it is doubled. Bytes beyond ASCII go out
// unchanged, and a line break inside a description stays in the file, so one record can span two
// lines.
TEST(UsageCsv, WritesSortedByDateAndDescriptionQuotingWhatNeedsIt) {
    std::string text;
    pg::WriteUsageCsv(Awkward(), text);
    EXPECT_EQ(text,
              std::string(kHeader) +
                  "2026-12-20,{A1},\"Intel(R) Ethernet, \"\"fast\"\"\",5,6\r\n"
                  "2026-12-20,Loopback Pseudo-Interface 1,Loopback Pseudo-Interface 1,42,42\r\n"
                  "2026-12-21,{B2},\"Caf\xC3\xA9 Wi-Fi\r\nline two\",123456789012345,1\r\n"
                  "2026-12-21,{A1},\"Intel(R) Ethernet, \"\"fast\"\"\",0,18446744073709551615\r\n");
}

TEST(UsageCsv, WritesTheSelectedAdapterAndDates) {
    // Zeta is numbered before Alpha, so putting Alpha first on 2026-12-01 takes sorting by
    // description.
    UsageHistory h;
    const uint32_t z = h.AdapterNumber("{Z}", "Zeta");
    const uint32_t a = h.AdapterNumber("{A}", "Alpha");
    h.Add(z, {2026, 11, 30}, {1, 1});
    h.Add(z, {2026, 12, 1}, {2, 2});
    h.Add(a, {2026, 12, 1}, {3, 3});
    h.Add(a, {2027, 1, 1}, {4, 4});
    // An empty adapter name selects every adapter. Both ends of the date range are included: the
    // range from 2 December to 1 January keeps the {A} record of 2027-01-01. An adapter that does
    // not exist, or a month without records, still gives a file with just the header.
    struct Case {
        const char* adapter;
        pg::UsageDate first, last;
        std::string lines;
    } cases[] = {
        {"",
         {1, 1, 1},
         {9999, 12, 31},
         "2026-11-30,{Z},Zeta,1,1\r\n2026-12-01,{A},Alpha,3,3\r\n2026-12-01,{Z},Zeta,2,2\r\n"
         "2027-01-01,{A},Alpha,4,4\r\n"},
        {"",
         {2026, 12, 1},
         {2026, 12, 31},
         "2026-12-01,{A},Alpha,3,3\r\n2026-12-01,{Z},Zeta,2,2\r\n"},
        {"{Z}",
         {1, 1, 1},
         {9999, 12, 31},
         "2026-11-30,{Z},Zeta,1,1\r\n2026-12-01,{Z},Zeta,2,2\r\n"},
        {"{A}", {2026, 12, 2}, {2027, 1, 1}, "2027-01-01,{A},Alpha,4,4\r\n"},
        {"{NONE}", {1, 1, 1}, {9999, 12, 31}, ""},
        {"", {2027, 2, 1}, {2027, 2, 28}, ""},
    };
    for (const Case& c : cases) {
        std::string text;
        // The empty third argument leaves the texts unconverted; the fourth holds the adapter
        // name, the first day and the last day in that order.
        pg::WriteUsageCsv(h, text, {}, {c.adapter, c.first, c.last});
        EXPECT_EQ(text, kHeader + c.lines) << c.adapter << " " << pg::DateText(c.first);
    }
}

TEST(UsageCsv, RoundTripKeepsEveryByteOfEveryField) {
    const UsageHistory original = Awkward();
    std::string text;
    pg::WriteUsageCsv(original, text);
    UsageHistory read;
    const pg::UsageParseResult r = pg::ParseUsageCsv(text, read);
    EXPECT_TRUE(r.Complete);
    // Kept counts records, not lines of text: the four records take up five lines after the
    // header, as one description holds a line break.
    EXPECT_EQ(r.Kept, 4u);
    EXPECT_EQ(r.Damaged, 0u);
    EXPECT_EQ(Lines(read), Lines(original));
    std::string again;
    // Writing the read history must give the same text although its adapters were numbered in file
    // order, since the writer sorts by description and not by number.
    pg::WriteUsageCsv(read, again);
    EXPECT_EQ(again, text);
}

TEST(UsageCsv, ConvertsTextsOnTheWayOutAndIn) {
    // Stand-ins for the code-page conversions: one byte each way.
    auto out = [](std::string_view s) {
        std::string r;
        for (char c : s)
            r += c == '\xE9' ? std::string("\xC3\xA9") : std::string(1, c);
        return r;
    };
    auto in = [](std::string_view s) {
        std::string r(s);
        // Each pass replaces two bytes with one that cannot form the pair again, so the search
        // reaches npos and the loop ends.
        for (std::size_t p; (p = r.find("\xC3\xA9")) != std::string::npos;)
            r.replace(p, 2, "\xE9");
        return r;
    };
    UsageHistory h;
    // The history itself holds the one-byte form and the file the two-byte form, which is why the
    // check on the text expects C3 A9 and the one on the read history expects E9.
    h.Add(h.AdapterNumber("{E}", "Carte r\xE9seau"), {2026, 1, 2}, {1, 2});
    std::string text;
    pg::WriteUsageCsv(h, text, out);
    EXPECT_EQ(text, std::string(kHeader) + "2026-01-02,{E},Carte r\xC3\xA9seau,1,2\r\n");
    UsageHistory read;
    pg::ParseUsageCsv(text, read, in);
    EXPECT_EQ(read.Adapters()[0].Description, "Carte r\xE9seau");
}

TEST(UsageCsv, KeepsTheLinesThatParseAndCountTheOthers) {
    const pg::testing::CsvDamageCase<UsageBytes> cases[] = {
        {"whole", std::string(kHeader) + "2026-12-21,{A},A,1,2\r\n", 1, 0, 0, {1, 2}},
        {"LF ends and no last end",
         "date,adapter,description,received,sent\n2026-12-21,{A},A,1,2\n2026-12-22,{A},A,3,4",
         2,
         0,
         0,
         {4, 6}},
        {"byte-order mark",
         "\xEF\xBB\xBF" + std::string(kHeader) + "2026-12-21,{A},A,1,2\r\n",
         1,
         0,
         0,
         {1, 2}},
        {"empty lines", std::string(kHeader) + "\r\n2026-12-21,{A},A,1,2\r\n\r\n", 1, 0, 0, {1, 2}},
        {"CR ends (an old Mac editor)",
         "date,adapter,description,received,sent\r2026-12-21,{A},A,1,2\r2026-12-22,{A},A,3,4\r",
         2,
         0,
         0,
         {4, 6}},
        {"CR, LF and CR LF mixed, empty lines of each",
         "date,adapter,description,received,sent\r\r2026-12-21,{A},A,1,2\n\n2026-12-22,{A},A,3,"
         "4\r\n\r\n2026-12-23,{A},A,5,6",
         3,
         0,
         0,
         {9, 12}},
        {"text after a closing quote ends at a CR",
         "date,adapter,description,received,sent\r2026-12-21,{A},\"A\"B,1,2\r2026-12-22,{A},A,5,"
         "5\r",
         1,
         1,
         2,
         {5, 5}},
        {"same day twice adds up",
         std::string(kHeader) + "2026-12-21,{A},A,1,2\r\n2026-12-21,{A},A,10,20\r\n",
         2,
         0,
         0,
         {11, 22}},
        {"same day twice stops at the largest count",
         std::string(kHeader) +
             "2026-12-21,{A},A,18446744073709551615,1\r\n2026-12-21,{A},A,1,2\r\n",
         2,
         0,
         0,
         {18446744073709551615ull, 3}},
        {"empty file", "", 0, 1, 1, {}},
        {"no header", "2026-12-21,{A},A,1,2\r\n", 1, 1, 1, {1, 2}},
        {"other header",
         "day,adapter,description,received,sent\r\n2026-12-21,{A},A,1,2\r\n",
         1,
         1,
         1,
         {1, 2}},
        {"bad date",
         std::string(kHeader) + "2026-02-30,{A},A,1,2\r\n2026-12-21,{A},A,1,2\r\n",
         1,
         1,
         2,
         {1, 2}},
        {"negative count", std::string(kHeader) + "2026-12-21,{A},A,-1,2\r\n", 0, 1, 2, {}},
        {"count beyond 64 bits",
         std::string(kHeader) + "2026-12-21,{A},A,18446744073709551616,2\r\n2026-12-22,{A},A,"
                                "18446744073709551615,0\r\n",
         1,
         1,
         2,
         {18446744073709551615ull, 0}},
        {"empty count", std::string(kHeader) + "2026-12-21,{A},A,,2\r\n", 0, 1, 2, {}},
        {"spaces in count", std::string(kHeader) + "2026-12-21,{A},A, 1,2\r\n", 0, 1, 2, {}},
        {"four fields", std::string(kHeader) + "2026-12-21,{A},1,2\r\n", 0, 1, 2, {}},
        {"six fields", std::string(kHeader) + "2026-12-21,{A},A,1,2,3\r\n", 0, 1, 2, {}},
        {"no adapter", std::string(kHeader) + "2026-12-21,,A,1,2\r\n", 0, 1, 2, {}},
        {"quote inside a plain field",
         std::string(kHeader) + "2026-12-21,{A},A\"B,1,2\r\n2026-12-22,{A},A,5,5\r\n",
         1,
         1,
         2,
         {5, 5}},
        {"text after a closing quote",
         std::string(kHeader) + "2026-12-21,{A},\"A\"B,1,2\r\n2026-12-22,{A},A,5,5\r\n",
         1,
         1,
         2,
         {5, 5}},
        {"quote left open",
         std::string(kHeader) +
             "2026-12-21,{A},A,1,2\r\n2026-12-22,{A},\"A,5,5\r\n2026-12-23,{A},A,5,5\r\n",
         1,
         1,
         3,
         {1, 2}},
        {"quote left open in the last field",
         std::string(kHeader) + "2026-12-21,{A},A,1,2\r\n2026-12-22,{A},A,5,\"5",
         1,
         1,
         3,
         {1, 2}},
        {"quote left open after an empty line",
         std::string(kHeader) + "2026-12-21,{A},A,1,2\r\n\r\n\"2026-12-22,{A},A,5,5\r\n",
         1,
         1,
         4,
         {1, 2}},
        {"header as one quoted field",
         "\"date,adapter,description,received,sent\"\r\n2026-12-21,{A},A,1,2\r\n",
         1,
         1,
         1,
         {1, 2}},
        {"header with a sixth field",
         "date,adapter,description,received,sent,x\r\n2026-12-21,{A},A,1,2\r\n",
         1,
         1,
         1,
         {1, 2}},
        {"quoted newline",
         std::string(kHeader) + "2026-12-21,{A},\"two\r\nlines\",1,2\r\n2026-12-22,{A},A,5,5\r\n",
         2,
         0,
         0,
         {6, 7}},
        {"binary junk",
         std::string(kHeader) + std::string("\0\x01\xFF,,\r\n", 7) + "2026-12-22,{A},A,5,5\r\n",
         1,
         1,
         2,
         {5, 5}},
    };
    // The parser comes in as a function that fills the history it is given. The string_view
    // carries its length, which the binary case needs: its text contains a zero byte and would end
    // early as a plain C string.
    pg::testing::ExpectCsvDamage<UsageHistory>(
        cases, [](std::string_view text, UsageHistory& h) { return pg::ParseUsageCsv(text, h); });
}

// A history re-sorted in a spreadsheet (newest first, or by adapter) reads
// to the same records as the file the program wrote; lines of the same day
// still add up, and an adapter keeps its newest day's description.
TEST(UsageCsv, AFileInAnyOrderLoadsToTheSameHistory) {
    // Builds 60 lines: 28 days for each of two adapters, plus a second {B} line on days 7, 14, 21
    // and 28. {A} is renamed from day 20 on, so a reader that simply took the description of the
    // last line read would end with "Old name" when the newest day comes first.
    std::vector<std::string> lines;
    for (int day = 1; day <= 28; ++day) {
        // The zero in front keeps the date at ten characters, which the substr(11, 3) below needs
        // to find the adapter name.
        const std::string date =
            "2026-02-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
        lines.push_back(date + ",{A}," + (day < 20 ? "Old name" : "New name") + "," +
                        std::to_string(day) + ",1\r\n");
        lines.push_back(date + ",{B},Wireless," + std::to_string(100 * day) + ",2\r\n");
        if (day % 7 == 0) // a second line of the same day and adapter
            lines.push_back(date + ",{B},Wireless,1000,0\r\n");
    }
    auto load = [](const std::vector<std::string>& order) {
        std::string text = kHeader;
        for (const std::string& l : order)
            text += l;
        UsageHistory h;
        const pg::UsageParseResult r = pg::ParseUsageCsv(text, h);
        EXPECT_TRUE(r.Complete);
        return h;
    };
    const UsageHistory oldestFirst = load(lines);
    // 60 lines give 56 records, as the four second lines merge into the record of their day. {B}
    // is number 1 because its first line follows the first {A} line; on the 14th it has 1400 +
    // 1000 received and 2 + 0 sent.
    ASSERT_EQ(oldestFirst.Days().size(), 56u);
    EXPECT_EQ(oldestFirst.OnDay(1, {2026, 2, 14}), (UsageBytes{2400, 2}));

    std::vector<std::string> newestFirst(lines.rbegin(), lines.rend());
    std::vector<std::string> byAdapter = lines;
    // A line starts with a ten-character date and a comma, so the three characters from position
    // 11 are the adapter name. The whole line as second key puts the days in order within an
    // adapter.
    std::sort(byAdapter.begin(), byAdapter.end(), [](const auto& a, const auto& b) {
        return std::make_pair(a.substr(11, 3), a) < std::make_pair(b.substr(11, 3), b);
    });
    std::vector<std::string> shuffled = lines;
    // The fixed seed gives the same sequence of random numbers on each run, so a failure can be
    // repeated.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    struct Case {
        const char* what;
        const std::vector<std::string>& order;
    } cases[] = {{"newest first", newestFirst}, {"by adapter", byAdapter}, {"shuffled", shuffled}};
    for (const Case& c : cases) {
        const UsageHistory h = load(c.order);
        EXPECT_EQ(Lines(h), Lines(oldestFirst)) << c.what;
        // Checks the stored order, which Lines cannot show: by date, then by adapter number in
        // this history's own numbering. With the newest day first, {B} is met before {A} and
        // becomes number 0.
        EXPECT_TRUE(std::is_sorted(h.Days().begin(), h.Days().end(),
                                   [](const pg::UsageDay& a, const pg::UsageDay& b) {
                                       return std::tie(a.Date, a.Adapter) <
                                              std::tie(b.Date, b.Adapter);
                                   }))
            << c.what;
        // The number of {A} depends on the order of the lines, so it is looked up by name; the
        // assert has to come before the dereference, which needs a value.
        const auto a = h.FindAdapter("{A}");
        ASSERT_TRUE(a) << c.what;
        EXPECT_EQ(h.Adapters()[*a].Description, "New name") << c.what;
        // 100 times the days 1 to 28, four second lines of 1000, 2 sent a day.
        EXPECT_EQ(h.Total("{B}", {2026, 2, 1}, {2026, 2, 28}), 40600u + 4000 + 56) << c.what;
    }
}

// A file read into a history that already holds days adds to them.
TEST(UsageCsv, ReadingAddsToWhatTheHistoryHolds) {
    UsageHistory h;
    const uint32_t a = h.AdapterNumber("{A}", "Ethernet");
    h.Add(a, {2026, 2, 2}, {5, 5});
    h.Add(a, {2026, 2, 9}, {1, 1});
    // The file brings 10 bytes to a day the history already has and 7 to a day before all it
    // holds. The first must add up, 1 + 10 = 11, and the second needs a new record in front of the
    // other two.
    const std::string text =
        std::string(kHeader) + "2026-02-09,{A},Ethernet,10,0\r\n2026-02-01,{A},,7,0\r\n";
    EXPECT_TRUE(pg::ParseUsageCsv(text, h).Complete);
    EXPECT_EQ(h.Days().size(), 3u);
    EXPECT_EQ(h.OnDay(a, {2026, 2, 1}), (UsageBytes{7, 0}));
    EXPECT_EQ(h.OnDay(a, {2026, 2, 2}), (UsageBytes{5, 5}));
    EXPECT_EQ(h.OnDay(a, {2026, 2, 9}), (UsageBytes{11, 1}));
    EXPECT_EQ(h.Adapters()[a].Description, "Ethernet") << "an empty description changes nothing";
    // Adding to the day added last before the read still finds its record,
    // which the read moved.
    h.Add(a, {2026, 2, 9}, {1, 0});
    EXPECT_EQ(h.OnDay(a, {2026, 2, 9}), (UsageBytes{12, 1}));
    // After the read, 2 February sits where 9 February was before it, so an add at a remembered
    // position would show up here as 6 received instead of 5.
    EXPECT_EQ(h.OnDay(a, {2026, 2, 2}), (UsageBytes{5, 5}));
}

// In an exported file a text field that a spreadsheet would take for a
// formula gets a leading apostrophe inside its quotes; the history's own
// file keeps every text exactly.
TEST(UsageCsv, ExportsGuardFieldsThatLookLikeFormulas) {
    // The first character decides: =, +, - or @ there brings the apostrophe, while "a=b", "Wi-Fi"
    // and a text starting with a space stay as they are. A guarded field is put in quotes even if
    // it holds nothing else that needs them, and quotes inside it are still doubled.
    struct Case {
        const char* text;
        const char* exported;
    } cases[] = {
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"+1", "\"'+1\""},
        {"-1+2", "\"'-1+2\""},
        {"@SUM(A1)", "\"'@SUM(A1)\""},
        {"=a,b", "\"'=a,b\""},
        {"a=b", "a=b"},
        {"Wi-Fi", "Wi-Fi"},
        {" =1", " =1"},
    };
    for (const Case& c : cases) {
        UsageHistory h;
        // The text serves as name and as description, so each case checks both text columns.
        h.Add(h.AdapterNumber(c.text, c.text), {2026, 1, 2}, {1, 2});
        std::string exported, own;
        pg::WriteUsageCsv(h, exported, {}, {}, pg::CsvUse::Export);
        pg::WriteUsageCsv(h, own, {}, {}, pg::CsvUse::History);
        EXPECT_EQ(exported,
                  std::string(kHeader) + "2026-01-02," + c.exported + "," + c.exported + ",1,2\r\n")
            << c.text;
        UsageHistory back;
        ASSERT_TRUE(pg::ParseUsageCsv(own, back).Complete) << c.text;
        EXPECT_EQ(back.Adapters()[0].Name, c.text);
        EXPECT_EQ(back.Adapters()[0].Description, c.text);
    }
}

// A history of N days times 20 adapters.
UsageHistory Days(int n) {
    // Descriptions count down while the numbers count up, so the writer's order by description
    // differs from the order of the records. The received bytes, i * 1000 + a with a below 20,
    // differ for every record, so a lost or swapped record shows in a comparison.
    UsageHistory h;
    std::vector<uint32_t> adapters;
    for (int a = 0; a < 20; ++a) {
        std::string name = std::to_string(a), description = "Adapter ";
        name.insert(0, 1, '{');
        name += '}';
        description += std::to_string(19 - a);
        adapters.push_back(h.AdapterNumber(name, description));
    }
    pg::UsageDate d{2000, 1, 1};
    // The date moves on after the inner loop has added all 20 adapters, so the records go in by
    // date.
    for (int i = 0; i < n; ++i, d = pg::NextDay(d))
        for (uint32_t a : adapters)
            h.Add(a, d, {static_cast<uint64_t>(i) * 1000 + a, a});
    return h;
}

// A save goes out in pieces of some kilobytes: the memory it needs does not
// grow with the history's length.
TEST(UsageCsv, WritesInPiecesWhateverTheHistorysLength) {
    struct Written {
        std::size_t allocations = 0, bytes = 0, largestPiece = 0;
    };
    auto write = [](const UsageHistory& h) {
        Written w;
        // The history is built before the count is read and the sink only adds up numbers, so the
        // difference covers the writer's own allocations and those for passing it the sink.
        const std::size_t before = pg::testing::AllocationCount();
        pg::WriteUsageCsv(h, [&w](std::string_view piece) {
            w.bytes += piece.size();
            w.largestPiece = std::max(w.largestPiece, piece.size());
        });
        w.allocations = pg::testing::AllocationCount() - before;
        return w;
    };
    // These hold 2,000 and 60,000 records. A string per record, or a buffer that grows with the
    // text, would allocate more often for the larger one.
    const UsageHistory small = Days(100), large = Days(3000);
    const Written a = write(small), b = write(large);
    std::string whole;
    pg::WriteUsageCsv(large, whole);
    EXPECT_EQ(b.bytes, whole.size());
    // A total above 20 times the largest piece cannot have come in 20 pieces or fewer.
    EXPECT_GT(b.bytes, 20 * b.largestPiece) << "in pieces";
    EXPECT_LE(b.largestPiece, 65 * 1024u);
    EXPECT_EQ(b.allocations, a.allocations) << "30 times the records, the same allocations";
    // The pieces put together are the file.
    std::string joined;
    pg::WriteUsageCsv(large, [&joined](std::string_view piece) { joined += piece; });
    EXPECT_EQ(joined, whole);
    UsageHistory back;
    EXPECT_TRUE(pg::ParseUsageCsv(joined, back).Complete);
    EXPECT_EQ(Lines(back), Lines(large));
}

TEST(UsageCsv, ATruncatedFileKeepsItsWholeLinesAndNeverMore) {
    std::string text;
    pg::WriteUsageCsv(Awkward(), text);
    // Line ends outside quotes: after them a cut leaves only whole lines.
    std::vector<std::size_t> ends;
    // A doubled quote inside a quoted field flips the flag twice and leaves it as it was, so a
    // plain toggle follows the quoting. The line feed in the {B2} description lies inside quotes
    // and is skipped, which leaves five ends: the header's and those of the four records.
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"')
            quoted = !quoted;
        if (!quoted && text[i] == '\n')
            ends.push_back(i + 1);
    }
    ASSERT_EQ(ends.size(), 5u);
    // Tries every length from nothing to the full text, so cuts also fall inside the header,
    // inside quoted fields and between CR and LF.
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        UsageHistory h;
        const pg::UsageParseResult r = pg::ParseUsageCsv(std::string_view(text).substr(0, cut), h);
        // Counts the lines that lie wholly before the cut. An entry of ends is the position after
        // a line feed, so an end equal to the cut still counts.
        std::size_t whole = 0;
        while (whole < ends.size() && ends[whole] <= cut)
            ++whole;
        // The header is a whole line but no record. Without the test for 0 the subtraction would
        // wrap around, as size_t has no negative values.
        const std::size_t wholeData = whole == 0 ? 0 : whole - 1;
        // One record more than the whole lines is possible: if the Loopback line is cut after the
        // first digit of its last 42, what remains still parses, as a record with 4 bytes sent.
        EXPECT_GE(r.Kept, wholeData) << cut;
        EXPECT_LE(r.Kept, wholeData + 1) << cut; // the cut line may still parse (a shorter count)
        if (cut == text.size()) {
            EXPECT_TRUE(r.Complete);
        }
        // An empty text lacks the header, which counts as damage. Other cuts are not judged, since
        // one that falls on a line end leaves a file that looks whole.
        if (cut == 0) {
            EXPECT_FALSE(r.Complete);
        }
    }
}

} // namespace
