/*
 * Tests writing a usage history as CSV text and reading it back into another history. The expected
 * texts fix the header, the sort order, the quoting and the CRLF line ends. The reader is then
 * held to restore the same days and to go on past most lines it can't parse. Its result tells how
 * many lines were kept and damaged and where the first damaged one stands, while the history
 * passed in receives the bytes.
 */
#include "core/usage/usage_csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pg::UsageBytes;
using pg::UsageHistory;

// Written even when no day is selected. The reader also takes it with a bare LF, or behind a
// byte-order mark.
constexpr char kHeader[] = "date,adapter,description,received,sent\r\n";

// Descriptions holding what CSV must quote, and bytes beyond ASCII.
UsageHistory Awkward() {
    // Adapters are registered first, because a day is added under the number that AdapterNumber
    // returns.
    UsageHistory h;
    const uint32_t a = h.AdapterNumber("{A1}", "Intel(R) Ethernet, \"fast\"");
    const uint32_t b = h.AdapterNumber("{B2}", "Caf\xC3\xA9 Wi-Fi\r\nline two");
    const uint32_t c =
        h.AdapterNumber("Loopback Pseudo-Interface 1", "Loopback Pseudo-Interface 1");
    // Days go in out of order, the later date first, so that sorted output can't come from
    // insertion order. The counts include 18446744073709551615, the largest that 64 bits hold.
    h.Add(b, {2026, 12, 21}, {123456789012345ull, 1});
    h.Add(a, {2026, 12, 21}, {0, 18446744073709551615ull});
    h.Add(c, {2026, 12, 20}, {42, 42});
    h.Add(a, {2026, 12, 20}, {5, 6});
    return h;
}

// Flattens a history to sorted texts and bytes, so that two histories compare equal even if they
// number their adapters differently. A reader meets the adapters in file order, here {A1} first
// and {B2} last, which is not the order Awkward registers them in.
std::vector<std::tuple<std::string, std::string, std::string, UsageBytes>>
Lines(const UsageHistory& h) {
    std::vector<std::tuple<std::string, std::string, std::string, UsageBytes>> out;
    for (const auto& d : h.Days()) {
        const auto& a = h.Adapters()[d.Adapter];
        out.emplace_back(pg::DateText(d.Date), a.Name, a.Description, d.Bytes);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// On 2026-12-21 {B2} comes before {A1}, because "Caf" sorts before "Intel": the description
// decides, not the adapter's name. Quotes inside a quoted field are doubled, and a line break
// inside one is written as it is.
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

// Both dates of the range are inclusive: the range from 2026-12-02 to 2027-01-01 still gives the
// line of January 1. An adapter is selected by its name, such as {Z}, not by its description, and
// a selection that matches nothing leaves the header alone.
TEST(UsageCsv, WritesTheSelectedAdapterAndDates) {
    UsageHistory h;
    const uint32_t z = h.AdapterNumber("{Z}", "Zeta");
    const uint32_t a = h.AdapterNumber("{A}", "Alpha");
    h.Add(z, {2026, 11, 30}, {1, 1});
    h.Add(z, {2026, 12, 1}, {2, 2});
    h.Add(a, {2026, 12, 1}, {3, 3});
    h.Add(a, {2027, 1, 1}, {4, 4});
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
    EXPECT_EQ(r.Kept, 4u);
    EXPECT_EQ(r.Damaged, 0u);
    EXPECT_EQ(Lines(read), Lines(original));
    // Writing what was read must give the same text, which also covers the order of the lines and
    // the quoting.
    std::string again;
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
    // The reverse of the conversion above. The loop ends because each replacement removes one
    // two-byte pair and the byte put in can't form a new one.
    auto in = [](std::string_view s) {
        std::string r(s);
        for (std::size_t p; (p = r.find("\xC3\xA9")) != std::string::npos;)
            r.replace(p, 2, "\xE9");
        return r;
    };
    // The history holds the one-byte form and the file the two-byte form, so a conversion left out
    // or applied twice on either side would show.
    UsageHistory h;
    h.Add(h.AdapterNumber("{E}", "Carte r\xE9seau"), {2026, 1, 2}, {1, 2});
    std::string text;
    pg::WriteUsageCsv(h, text, out);
    EXPECT_EQ(text, std::string(kHeader) + "2026-01-02,{E},Carte r\xC3\xA9seau,1,2\r\n");
    UsageHistory read;
    pg::ParseUsageCsv(text, read, in);
    EXPECT_EQ(read.Adapters()[0].Description, "Carte r\xE9seau");
}

// A missing or different header counts as one damaged line, yet the lines after it are still read,
// and a first line that is data is kept as well. A quote left open is the costly case: it takes in
// the rest of the text, so the good line of 2026-12-23 is lost with it and the two count as one
// damaged entry.
TEST(UsageCsv, KeepsTheLinesThatParseAndCountTheOthers) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t kept, damaged, first;
        UsageBytes total; // of every adapter and day kept
    } cases[] = {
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
        {"same day twice adds up",
         std::string(kHeader) + "2026-12-21,{A},A,1,2\r\n2026-12-21,{A},A,10,20\r\n",
         2,
         0,
         0,
         {11, 22}},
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
    for (const Case& c : cases) {
        UsageHistory h;
        const pg::UsageParseResult r = pg::ParseUsageCsv(c.text, h);
        EXPECT_EQ(r.Complete, c.damaged == 0) << c.name;
        EXPECT_EQ(r.Kept, c.kept) << c.name;
        EXPECT_EQ(r.Damaged, c.damaged) << c.name;
        EXPECT_EQ(r.FirstDamagedLine, c.first) << c.name;
        // The sum shows that a damaged line added nothing, not even its good half: in the case
        // beyond 64 bits the 2 bytes sent must not appear.
        EXPECT_EQ(h.Sum("", {1, 1, 1}, {9999, 12, 31}), c.total) << c.name;
    }
}

TEST(UsageCsv, ATruncatedFileKeepsItsWholeLinesAndNeverMore) {
    std::string text;
    pg::WriteUsageCsv(Awkward(), text);
    // Line ends outside quotes: after them a cut leaves only whole lines.
    std::vector<std::size_t> ends;
    bool quoted = false;
    // A doubled quote flips the state twice and so leaves it unchanged, which lets this simple
    // toggle follow the quoting of the written text.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"')
            quoted = !quoted;
        if (!quoted && text[i] == '\n')
            ends.push_back(i + 1);
    }
    // The header and four data lines. The text has a sixth newline, inside the description of
    // {B2}, which must not count as a line end.
    ASSERT_EQ(ends.size(), 5u);
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        UsageHistory h;
        const pg::UsageParseResult r = pg::ParseUsageCsv(std::string_view(text).substr(0, cut), h);
        std::size_t whole = 0;
        // Each end is the offset just past its newline, so a cut at exactly that offset still
        // includes the line.
        while (whole < ends.size() && ends[whole] <= cut)
            ++whole;
        // The first whole line is the header, which is never among the kept: three whole lines
        // mean two of data.
        const std::size_t wholeData = whole == 0 ? 0 : whole - 1;
        EXPECT_GE(r.Kept, wholeData) << cut;
        EXPECT_LE(r.Kept, wholeData + 1) << cut; // the cut line may still parse (a shorter count)
        // Complete is checked only at the two extremes. A cut between them may leave text that
        // parses to its end, such as 42,42 shortened to 42,4, since a last line needs no line end.
        if (cut == text.size()) {
            EXPECT_TRUE(r.Complete);
        }
        if (cut == 0) {
            EXPECT_FALSE(r.Complete);
        }
    }
}

} // namespace
