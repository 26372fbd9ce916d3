/*
 * Checks how a look at the cap adds up the usage history over the period that holds the given
 * moment, and when it asks for a balloon. LookAtCap reports its findings in a CapLook, but also
 * writes the period and the thresholds already warned of into the options' DataCapWarned. The next
 * look reads that record, so the order of looks on one set of options matters, and a test that
 * wants a clean start builds new options. WarnedChanged tells the caller that the record has to be
 * stored again.
 */
#include "core/datacap/cap_texts.h"
#include "core/datacap/cap_watch.h"

#include "allocation_counter.h"
#include "wall_clock_moment.h"

#include <gtest/gtest.h>

#include <optional>

namespace pg {
namespace {

using testing::DayCountAt;
constexpr uint64_t GB = uint64_t{1} << 30;
constexpr uint64_t MB = uint64_t{1} << 20;
constexpr char Wired[] = "{11111111-0000-0000-0000-000000000001}";
constexpr char Wireless[] = "{22222222-0000-0000-0000-000000000002}";

// Switches the cap on over the stored defaults. Whatever is not set here, the record of warnings
// included, stays as StoredDefaults gives it.
TOptions CapOn(int32_t gigabytes, int32_t startDay, const char* adapter = "") {
    TOptions o = StoredDefaults(false);
    o.DataCapOn = true;
    o.DataCapGB = gigabytes;
    o.DataCapStartDay = startDay;
    o.DataCapAdapter = adapter;
    return o;
}

// Two adapters: the wired one carried 300 MB in, 100 MB out on 14 and on 15
// December, the wireless one 2 GB on 15 December; both some in November.
UsageHistory TwoAdapters() {
    UsageHistory h;
    const uint32_t wired = h.AdapterNumber(Wired, "Ethernet");
    const uint32_t wireless = h.AdapterNumber(Wireless, "Wi-Fi");
    // This lies outside a period that starts on 1 December but inside the one from 15 November to
    // 14 December, so a wrong period start shows as 5 GB too many or too few.
    h.Add(wired, {2026, 11, 30}, {5 * GB, 0});
    h.Add(wired, {2026, 12, 14}, {300 * MB, 100 * MB});
    h.Add(wired, {2026, 12, 15}, {300 * MB, 100 * MB});
    // Both directions count towards the cap, so this day adds 2 GB.
    h.Add(wireless, {2026, 12, 15}, {GB, GB});
    return h;
}

TEST(CapWatch, CountsThePeriodOfTheNamedAdapterOrOfAll) {
    const UsageHistory h = TwoAdapters();
    struct Case {
        const char* adapter;
        int32_t startDay;
        uint64_t volume;
    } cases[] = {
        {"", 1, 800 * MB + 2 * GB},  {Wired, 1, 800 * MB},  {Wireless, 1, 2 * GB},
        {"", 15, 400 * MB + 2 * GB}, // 14 December belongs to the period before
        {Wired, 15, 400 * MB},       {"{not known}", 1, 0},
    };
    for (const Case& c : cases) {
        // Built anew for each case because the look writes its record into the options. The
        // largest volume here is below 3 GB, far from 80 % of 50 GB, so no balloon is due.
        TOptions o = CapOn(50, c.startDay, c.adapter);
        const CapLook look = LookAtCap(o, h, DayCountAt(2026, 12, 15, 18, 30));
        EXPECT_TRUE(look.On);
        EXPECT_EQ(look.Volume, c.volume) << c.adapter << " from day " << c.startDay;
        EXPECT_EQ(look.Cap, 50 * GB);
        EXPECT_EQ(look.Balloon, std::nullopt);
    }
    // On 14 December with a start day of 15 the period began on 15 November.
    TOptions o = CapOn(50, 15, Wired);
    // 30 November and 14 December count; the traffic of 15 December is in the history too, but
    // falls after the period's last day.
    EXPECT_EQ(LookAtCap(o, h, DayCountAt(2026, 12, 14, 23, 59, 59)).Volume, 5 * GB + 400 * MB);
}

TEST(CapWatch, WarnsOncePerThresholdAndKeepsTheWarningsInTheRecord) {
    UsageHistory h;
    const uint32_t wired = h.AdapterNumber(Wired, "Ethernet");
    const double now = DayCountAt(2026, 12, 21, 12, 0);
    // 900 of 1024 MB is 87.9 %: past the first threshold, short of the second.
    h.Add(wired, {2026, 12, 21}, {900 * MB, 0}); // 0.9 GB of a 1 GB cap
    TOptions o = CapOn(1, 1);

    CapLook look = LookAtCap(o, h, now);
    EXPECT_EQ(look.Balloon, CapThreshold::Eighty);
    EXPECT_TRUE(look.WarnedChanged);
    // The record is the first day of the period followed by the thresholds already warned of.
    EXPECT_EQ(o.DataCapWarned, "2026-12-01 80");
    look = LookAtCap(o, h, now);
    EXPECT_EQ(look.Balloon, std::nullopt);
    EXPECT_FALSE(look.WarnedChanged) << "stored again with nothing new";

    // Started again with what was stored: no second 80 % balloon.
    TOptions restarted = CapOn(1, 1);
    // The record is all that carries over from the earlier options, so it alone must keep the
    // balloon from coming back.
    restarted.DataCapWarned = o.DataCapWarned;
    EXPECT_EQ(LookAtCap(restarted, h, now).Balloon, std::nullopt);

    // Added to the same day: 900 + 150 = 1050 MB, now above the 1024 MB of the cap.
    h.Add(wired, {2026, 12, 21}, {150 * MB, 0});
    look = LookAtCap(restarted, h, now);
    EXPECT_EQ(look.Balloon, CapThreshold::Full);
    EXPECT_EQ(look.Volume, 1050 * MB);
    EXPECT_EQ(restarted.DataCapWarned, "2026-12-01 80 100");
    EXPECT_EQ(LookAtCap(restarted, h, now).Balloon, std::nullopt);

    // January: a new period, nothing used yet; its first look stores it.
    look = LookAtCap(restarted, h, DayCountAt(2027, 1, 1, 0, 0));
    EXPECT_EQ(look.Balloon, std::nullopt);
    EXPECT_EQ(look.Volume, 0u);
    // The new date drops December's thresholds, so both can warn again in January.
    EXPECT_EQ(restarted.DataCapWarned, "2027-01-01");
    EXPECT_TRUE(look.WarnedChanged) << "a change without a balloon is stored too";

    // The cap raised above the volume: the thresholds no longer reached are
    // forgotten, and that is stored as well.
    TOptions raised = CapOn(1, 1);
    raised.DataCapWarned = "2026-12-01 80 100";
    raised.DataCapGB = 2;
    look = LookAtCap(raised, h, now);
    EXPECT_EQ(look.Balloon, std::nullopt);
    EXPECT_TRUE(look.WarnedChanged);
    // 1050 of 2048 MB is 51 %, below both thresholds. The date stays because the period is the
    // same.
    EXPECT_EQ(raised.DataCapWarned, "2026-12-01");
}

TEST(CapWatch, OffOrWithoutADateItWarnsAndChangesNothing) {
    UsageHistory h;
    // Twice the cap of 1 GB, so a balloon would be due in both halves of this test if the look
    // went ahead.
    h.Add(h.AdapterNumber(Wired, "Ethernet"), {2026, 12, 21}, {2 * GB, 0});
    TOptions off = CapOn(1, 1);
    off.DataCapOn = false;
    off.DataCapWarned = "2026-11-01 80";
    CapLook look = LookAtCap(off, h, DayCountAt(2026, 12, 21, 12, 0));
    EXPECT_FALSE(look.On);
    EXPECT_EQ(look.Balloon, std::nullopt);
    EXPECT_FALSE(look.WarnedChanged);
    // Even a record of an earlier period is left alone while the cap is off.
    EXPECT_EQ(off.DataCapWarned, "2026-11-01 80");

    TOptions on = CapOn(1, 1);
    look = LookAtCap(on, h, 1e12); // a clock far outside the calendar
    EXPECT_FALSE(look.On);
    EXPECT_EQ(look.Balloon, std::nullopt);
    EXPECT_EQ(on.DataCapWarned, "");
}

TEST(CapWatch, ABadStoredWarningCountsAsNoneAndIsReplaced) {
    UsageHistory h;
    h.Add(h.AdapterNumber(Wired, "Ethernet"), {2026, 12, 21}, {GB, 0});
    TOptions o = CapOn(1, 1);
    o.DataCapWarned = "garbage";
    const CapLook look = LookAtCap(o, h, DayCountAt(2026, 12, 21, 12, 0));
    // A volume equal to the cap counts as reached. One look passes both thresholds here: only the
    // higher one gets a balloon, but both are recorded, so the 80 % balloon does not follow later.
    EXPECT_EQ(look.Balloon, CapThreshold::Full);
    EXPECT_EQ(o.DataCapWarned, "2026-12-01 80 100");
}

TEST(CapWatch, ASteadyLookAllocatesNothing) {
    UsageHistory h = TwoAdapters();
    TOptions o = CapOn(3, 15, Wired);
    const double now = DayCountAt(2026, 12, 15, 18, 30);
    // This look changes the record and may allocate for it, so it has to come before the count is
    // taken.
    LookAtCap(o, h, now); // stores the period once
    std::string line;
    // Clearing a string keeps its capacity, so with this room the line can be rebuilt in the loop
    // without allocating.
    line.reserve(64);
    const std::size_t before = testing::AllocationCount();
    for (int i = 0; i < 10; ++i) {
        const CapLook look = LookAtCap(o, h, now);
        line.clear();
        AppendCapPeriodText(line, look.Volume, look.Cap, '.');
    }
    EXPECT_EQ(testing::AllocationCount() - before, 0u);
    EXPECT_EQ(line, "This period: 400.00 MB of 3.00 GB (13 %)");
}

} // namespace
} // namespace pg
