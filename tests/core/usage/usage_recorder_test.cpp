/*
 * Checks how byte increments of interface table rows end up as daily usage per adapter. Machine
 * ties a recorder to a history and holds a table of two rows with one adapter record; Tick hands
 * Count one increment per row, by position, together with a moment. The recorder matches a row to
 * an adapter by its record or else by its description, keeps that match between ticks, and adds
 * the bytes to the day of the moment. A match is renewed when the index at a position changes or
 * after AdaptersChanged, so a test that alters just the records or a description must call it.
 */
#include "core/usage/usage_recorder.h"

#include "allocation_counter.h"
#include "wall_clock_moment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using pg::UsageBytes;
using pg::UsageDate;

// The bytes that one tick adds to one row: In ends up as Received, Out as Sent.
struct Increment {
    uint64_t In = 0;
    uint64_t Out = 0;
};

// Gives a moment of the wall clock as a count of days, so one second is 1/86400, which the
// steady-tick test adds by hand.
double At(int y, int mo, int d, int h, int mi, int s) {
    return pg::testing::DayCountAt(y, mo, d, h, mi, s);
}

// The description is copied without its terminating zero, so dwDescrLen tells where it ends; the
// text has to fit bDescr. Type 24 makes the row a loopback.
pg::IfRow Row(uint32_t index, const char* description, uint32_t type = 6) {
    pg::IfRow r;
    r.dwIndex = index;
    r.dwType = type;
    r.dwDescrLen = static_cast<uint32_t>(std::strlen(description));
    std::memcpy(r.bDescr.data(), description, r.dwDescrLen);
    return r;
}

// The index normally links a record to its row, so both must be given the same one; the GUID test
// covers the case where they differ.
pg::AdapterInfo Record(uint32_t index, const char* name, const char* description) {
    pg::AdapterInfo a;
    a.Index = index;
    a.AdapterName = name;
    a.Description = description;
    return a;
}

// One Ethernet adapter with its record, and the loopback row without one.
struct Machine {
    // Declared before recorder, which is constructed from it and writes into it. A test may assign
    // new content to history, and the recorder goes on counting into this same object.
    pg::UsageHistory history;
    pg::UsageRecorder recorder{history};
    pg::IfTable table;
    std::vector<pg::AdapterInfo> adapters;
    Machine(uint32_t lanIndex = 7) {
        // Row 0 is the loopback and row 1 the LAN adapter, the order that Tick relies on.
        // dwNumEntries says how many rows count, whatever the vector holds.
        table.rows = {Row(1, "Software Loopback Interface 1", 24), Row(lanIndex, "Ethernet row")};
        table.dwNumEntries = 2;
        adapters = {
            Record(lanIndex, "{1F4E0C44-7D4B-4F1E-A0C6-5A1C2E3D4B5A}", "Intel(R) Ethernet")};
    }
    void Tick(double when, uint64_t lanIn, uint64_t lanOut = 0, uint64_t loIn = 0) {
        // The loopback gets the same number in both directions, so loIn = 5 adds 10 bytes in all.
        const Increment inc[] = {{loIn, loIn}, {lanIn, lanOut}};
        recorder.Count(table, adapters, std::span<const Increment>(inc), when);
    }
    UsageBytes Lan(const UsageDate& d) const {
        return history.Sum("{1F4E0C44-7D4B-4F1E-A0C6-5A1C2E3D4B5A}", d, d);
    }
    // An empty name sums the adapters that are not marked as loopback, here over all dates from
    // year 1 to 9999.
    uint64_t All() const { return history.Total("", {1, 1, 1}, {9999, 12, 31}); }
};

TEST(UsageRecorder, AdaptersAreKnownByNameOrDescriptionWhateverTheirIndex) {
    Machine first(7);
    first.Tick(At(2026, 12, 21, 10, 0, 0), 1000, 10, 5);
    // The next start: the adapter got another index, its row another position.
    Machine second(12);
    std::swap(second.table.rows[0], second.table.rows[1]);
    second.history = first.history;
    // The history was replaced after the recorder was set up, so the rows have to be matched to
    // the adapter numbers it now holds.
    second.recorder.AdaptersChanged();
    const Increment inc[] = {{500, 5}, {3, 3}};
    second.recorder.Count(second.table, second.adapters, std::span<const Increment>(inc),
                          At(2026, 12, 21, 11, 0, 0));

    const auto& adapters = second.history.Adapters();
    ASSERT_EQ(adapters.size(), 2u);
    EXPECT_EQ(adapters[0].Name, "Software Loopback Interface 1");
    EXPECT_EQ(adapters[0].Description, "Software Loopback Interface 1");
    EXPECT_EQ(adapters[1].Name, "{1F4E0C44-7D4B-4F1E-A0C6-5A1C2E3D4B5A}");
    EXPECT_EQ(adapters[1].Description, "Intel(R) Ethernet");
    // 1000 + 500 and 10 + 5 land on the same adapter, and the loopback has 5 + 3 each way. Had the
    // rows been told apart by their old positions, the LAN adapter would have got the 3.
    EXPECT_EQ(second.Lan({2026, 12, 21}), (UsageBytes{1500, 15}));
    EXPECT_EQ(second.history.OnDay(0, {2026, 12, 21}), (UsageBytes{8, 8}));
    // The numbers come from the first history, where the loopback in row 0 was matched first. A
    // row past the end of the table has no number.
    EXPECT_EQ(second.recorder.AdapterOfRow(0), 1u);
    EXPECT_EQ(second.recorder.AdapterOfRow(1), 0u);
    EXPECT_FALSE(second.recorder.AdapterOfRow(2).has_value());
}

// The loopback carries no metered traffic: kept under its own name, but no
// total of every adapter (a cap on all, the Usage window's "All adapters")
// counts it, from the first match on, also of a history read from a file.
TEST(UsageRecorder, TheLoopbackIsKeptButCountsTowardNoTotalOfEveryAdapter) {
    const UsageDate day{2026, 12, 21};
    Machine m;
    m.Tick(At(2026, 12, 21, 10, 0, 0), 1000, 10, 5);
    m.Tick(At(2026, 12, 21, 10, 0, 1), 0, 0, 70);
    // 5 + 70 bytes counted in both directions make 150; the totals below show just the 1000 + 10
    // of the LAN adapter.
    EXPECT_EQ(m.history.Total("Software Loopback Interface 1", day, day), 150u);
    EXPECT_EQ(m.All(), 1010u);
    EXPECT_EQ(m.history.Sum("", day, day), (UsageBytes{1000, 10}));
    std::vector<UsageBytes> totals;
    m.history.DailyTotals("", 2026, 12, totals);
    // Index 0 is the 1st of the month, so 20 is the 21st; in the monthly totals 11 is December.
    EXPECT_EQ(totals[20], (UsageBytes{1000, 10}));
    m.history.MonthlyTotals("", 2026, totals);
    EXPECT_EQ(totals[11], (UsageBytes{1000, 10}));
    EXPECT_TRUE(m.history.Adapters()[0].Loopback);
    EXPECT_FALSE(m.history.Adapters()[1].Loopback);

    // The next start reads the file (no mark in it), then matches the rows.
    pg::UsageHistory file;
    // Adapters are entered in the order of their numbers in the source, so that d.Adapter below
    // means the same adapter in both histories.
    for (const pg::UsageAdapter& a : m.history.Adapters())
        file.AdapterNumber(a.Name, a.Description);
    for (const pg::UsageDay& d : m.history.Days())
        file.Add(d.Adapter, d.Date, d.Bytes);
    Machine next;
    next.history = file;
    // 1010 + 150: without the mark the loopback counts like another adapter. Match then sets the
    // mark without counting a byte.
    EXPECT_EQ(next.All(), 1160u) << "unknown until matched";
    next.recorder.Match(next.table, next.adapters);
    EXPECT_EQ(next.All(), 1010u);
    // Known by its type, whatever it is called (Wine calls it "lo").
    next.table.rows[0] = Row(1, "lo", 24);
    // Row 0 keeps index 1, so the index alone would not show that its description has changed.
    next.recorder.AdaptersChanged();
    next.Tick(At(2026, 12, 21, 10, 0, 2), 0, 0, 9);
    EXPECT_EQ(next.history.Total("lo", day, day), 18u);
    // Neither the 18 bytes of "lo" nor the 150 under the former name appear: an adapter stays
    // marked when no row matches it any more.
    EXPECT_EQ(next.All(), 1010u);
}

TEST(UsageRecorder, ARowThatChangesIndexAtItsPositionIsMatchedAgain) {
    // The increments 1, 2 and 4 show which adapter each tick went to. AdaptersChanged is not
    // called here: the new index at the position, 7 to 40 to 41, is enough.
    Machine m;
    m.Tick(At(2026, 12, 21, 10, 0, 0), 1);
    // Position 1 now holds another interface, one without a record.
    m.table.rows[1] = Row(40, "Teredo Tunneling Pseudo-Interface");
    m.Tick(At(2026, 12, 21, 10, 0, 1), 2);
    // With neither a record nor a description the bytes are kept under a fixed name, not dropped.
    m.table.rows[1] = Row(41, "");
    m.Tick(At(2026, 12, 21, 10, 0, 2), 4);
    const auto& h = m.history;
    EXPECT_EQ(h.Total("{1F4E0C44-7D4B-4F1E-A0C6-5A1C2E3D4B5A}", {2026, 12, 21}, {2026, 12, 21}),
              1u);
    EXPECT_EQ(h.Total("Teredo Tunneling Pseudo-Interface", {2026, 12, 21}, {2026, 12, 21}), 2u);
    EXPECT_EQ(h.Total("Unnamed interface", {2026, 12, 21}, {2026, 12, 21}), 4u);
}

TEST(UsageRecorder, ARebuildMatchesTheRowsAgain) {
    Machine m;
    const std::vector<pg::AdapterInfo> records = m.adapters;
    m.adapters.clear(); // the records could not be read at first
    m.Tick(At(2026, 12, 21, 10, 0, 0), 1);
    m.adapters = records;
    m.Tick(At(2026, 12, 21, 10, 0, 1), 2); // no rebuild yet: still the description
    m.recorder.AdaptersChanged();
    m.Tick(At(2026, 12, 21, 10, 0, 2), 4);
    // 1 + 2 stay under the description: bytes counted before the rebuild are not moved to the
    // adapter found later by its record.
    EXPECT_EQ(m.history.Total("Ethernet row", {2026, 12, 21}, {2026, 12, 21}), 3u);
    EXPECT_EQ(m.Lan({2026, 12, 21}).Received, 4u);
}

TEST(UsageRecorder, EachTickCountsOnItsOwnLocalDay) {
    struct Step {
        double when;
        uint64_t bytes;
    };
    // Within a case the ticks are powers of two, so the sum of a day tells which ticks it holds:
    // 15 is 1 + 2 + 4 + 8. The day comes from the wall clock of each moment, not from elapsed
    // time, so a repeated hour stays on its day, and a clock set back a day counts 2 + 4 on the
    // earlier one. A moment too large to be a date is dropped with its bytes.
    struct Case {
        const char* name;
        std::vector<Step> ticks;
        std::vector<std::pair<UsageDate, uint64_t>> days;
    } cases[] = {
        {"midnight",
         {{At(2026, 12, 21, 23, 59, 58), 1},
          {At(2026, 12, 21, 23, 59, 59), 2},
          {At(2026, 12, 22, 0, 0, 0), 4},
          {At(2026, 12, 22, 0, 0, 1), 8}},
         {{{2026, 12, 21}, 3}, {{2026, 12, 22}, 12}}},
        {"new year",
         {{At(2026, 12, 31, 23, 59, 59), 1}, {At(2027, 1, 1, 0, 0, 0), 2}},
         {{{2026, 12, 31}, 1}, {{2027, 1, 1}, 2}}},
        // Spring: the wall clock jumps from 02:00 to 03:00, a day of 23 hours.
        {"clocks go forward",
         {{At(2026, 3, 29, 1, 59, 59), 1},
          {At(2026, 3, 29, 3, 0, 0), 2},
          {At(2026, 3, 29, 23, 59, 59), 4},
          {At(2026, 3, 30, 0, 0, 0), 8}},
         {{{2026, 3, 29}, 7}, {{2026, 3, 30}, 8}}},
        // Autumn: 02:00 to 03:00 comes twice, a day of 25 hours.
        {"clocks go back",
         {{At(2026, 10, 25, 2, 59, 59), 1},
          {At(2026, 10, 25, 2, 0, 0), 2},
          {At(2026, 10, 25, 2, 59, 59), 4},
          {At(2026, 10, 25, 23, 59, 59), 8},
          {At(2026, 10, 26, 0, 0, 0), 16}},
         {{{2026, 10, 25}, 15}, {{2026, 10, 26}, 16}}},
        {"clock set back a day and forward again",
         {{At(2026, 12, 21, 12, 0, 0), 1},
          {At(2026, 12, 20, 12, 0, 1), 2},
          {At(2026, 12, 20, 12, 0, 2), 4},
          {At(2026, 12, 21, 12, 0, 3), 8}},
         {{{2026, 12, 20}, 6}, {{2026, 12, 21}, 9}}},
        {"clock set forward a month",
         {{At(2026, 12, 21, 12, 0, 0), 1}, {At(2027, 1, 21, 12, 0, 1), 2}},
         {{{2026, 12, 21}, 1}, {{2027, 1, 21}, 2}}},
        {"a moment that is no day",
         {{1e300, 1}, {At(2026, 12, 21, 0, 0, 0), 2}},
         {{{2026, 12, 21}, 2}}},
    };
    for (const Case& c : cases) {
        Machine m;
        uint64_t sum = 0;
        for (const Step& s : c.ticks) {
            m.Tick(s.when, s.bytes);
            sum += s.bytes;
        }
        uint64_t counted = 0;
        for (const auto& [day, bytes] : c.days) {
            EXPECT_EQ(m.Lan(day).Received, bytes) << c.name << " " << pg::DateText(day);
            counted += bytes;
        }
        EXPECT_EQ(m.All(), counted) << c.name << ": bytes on other days";
        // The name is a char pointer, so it is made a string to compare the text. This case alone
        // loses a byte, 1 of 3.
        if (std::string(c.name) != "a moment that is no day") {
            EXPECT_EQ(counted, sum) << c.name << ": bytes lost or doubled";
        }
    }
}

TEST(UsageRecorder, IncrementsBeyondTheRowsAndZeroIncrementsAddNothing) {
    Machine m;
    // Three increments meet a table of two rows, and the third is ignored. The zeros of the
    // loopback create no record, which leaves one entry in Days.
    const Increment inc[] = {{0, 0}, {10, 0}, {99, 99}};
    m.recorder.Count(m.table, m.adapters, std::span<const Increment>(inc),
                     At(2026, 12, 21, 1, 0, 0));
    EXPECT_EQ(m.All(), 10u);
    EXPECT_EQ(m.history.Days().size(), 1u);
    // The vector still holds both rows, so going by its size would count the 10 bytes of row 1
    // again and give 20.
    m.table.dwNumEntries = 1; // the table shrank: only its first row counts
    m.recorder.Count(m.table, m.adapters, std::span<const Increment>(inc),
                     At(2026, 12, 21, 1, 0, 1));
    EXPECT_EQ(m.All(), 10u);
}

TEST(UsageRecorder, ASteadyTickAllocatesNothing) {
    Machine m;
    m.Tick(At(2026, 12, 21, 10, 0, 0), 1, 1, 1);
    // The first tick matches the rows and creates the records of the day, so it may allocate;
    // counting starts after it.
    const std::size_t before = pg::testing::AllocationCount();
    // 499 ticks one second apart end at 10:08:19, still on the same day; a new day would need new
    // records. Tick keeps its increments in a local array, so it adds no allocation of its own.
    for (int s = 1; s < 500; ++s)
        m.Tick(At(2026, 12, 21, 10, 0, 0) + s / 86400.0, 1500, 60, 3);
    EXPECT_EQ(pg::testing::AllocationCount() - before, 0u);
    EXPECT_EQ(m.Lan({2026, 12, 21}), (UsageBytes{1 + 499 * 1500, 1 + 499 * 60}));
}

TEST(UsageRecorder, ARowFindsItsRecordByGuidWhenTheIndexesDiffer) {
    Machine m;
    // The record lists the adapter under another index; the row's GUID names it.
    m.adapters[0].Index = 99;
    // The first three groups of a GUID are stored with the low byte first and the last eight bytes
    // in written order: 44 0C 4E 1F reads as 1F4E0C44.
    m.table.rows[1].InterfaceGuid = {0x44, 0x0C, 0x4E, 0x1F, 0x4B, 0x7D, 0x1E, 0x4F,
                                     0xA0, 0xC6, 0x5A, 0x1C, 0x2E, 0x3D, 0x4B, 0x5A};
    m.Tick(At(2026, 12, 21, 10, 0, 0), 7);
    EXPECT_EQ(m.Lan({2026, 12, 21}).Received, 7u);
    // Without any record the GUID alone does not name it: its description does.
    Machine bare;
    bare.adapters.clear();
    bare.table.rows[1].InterfaceGuid = m.table.rows[1].InterfaceGuid;
    bare.Tick(At(2026, 12, 21, 10, 0, 0), 9);
    EXPECT_EQ(bare.history.Total("Ethernet row", {2026, 12, 21}, {2026, 12, 21}), 9u);
    std::string text;
    pg::AssignGuidText(text, m.table.rows[1].InterfaceGuid);
    EXPECT_EQ(text, "{1F4E0C44-7D4B-4F1E-A0C6-5A1C2E3D4B5A}");
}

} // namespace
