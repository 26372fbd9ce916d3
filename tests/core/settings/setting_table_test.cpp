/*
 * Checks the setting table against the code that depends on it. The rows are compared with the
 * record's members, with the speeds that have a command, and with what ApplySettings does to a
 * recording window. The tests loop over the table itself, so a new row is covered without being
 * named here.
 */
#include "core/settings/setting_table.h"
#include "core/settings/settings_target.h"
#include "recording_target.h"

#include "options_printer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using O = pg::TOptions;

TEST(SettingTable, EachRowHasOneMemberAndEachMemberAndNameOneRow) {
    std::set<std::string> names;
    // Addresses inside a single record identify members whatever their type, so two rows pointing
    // at the same member collide in the set.
    std::set<const void*> members; // the member's place in one record
    const O record;
    for (const pg::Setting& row : pg::Settings()) {
        SCOPED_TRACE(row.name);
        // Each double negation turns a member pointer into 0 or 1, so the sum counts how many the
        // row has.
        EXPECT_EQ(!!row.flag + !!row.number + !!row.text + !!row.adapters, 1);
        EXPECT_TRUE(names.insert(row.name).second) << "a name stored twice";
        const void* place = row.flag     ? static_cast<const void*>(&(record.*row.flag))
                            : row.number ? static_cast<const void*>(&(record.*row.number))
                            : row.text   ? static_cast<const void*>(&(record.*row.text))
                                         : static_cast<const void*>(&(record.*row.adapters));
        EXPECT_TRUE(members.insert(place).second) << "a member stored twice";
    }
}

// Loading keeps exactly the speeds a command runs for; any other reads as High.
TEST(SettingTable, TheStoredSpeedsAreThoseOfTheSpeedCommands) {
    const pg::Setting& row = pg::SettingOf(&O::UpdateSpeed);
    // Runs past both ends of the valid speeds 0 to 3.
    for (int32_t speed = -3; speed <= 7; ++speed) {
        const bool runs = pg::SpeedCommandFor(speed).has_value();
        EXPECT_EQ(pg::BoundedOnLoading(row, speed), runs ? speed : 0) << speed;
    }
    // The row's largest value is an index, so the item count is one more: index 99 among 4 items
    // becomes 3.
    EXPECT_EQ(pg::ClampRadioIndex(99, row.max + 1), 3) << "four items, High to Very low";
}

// A row marked followed is one whose change changes what applying the
// settings does to the window; a change of any other changes nothing there.
TEST(SettingTable, FollowedRowsAreThoseApplyingShowsInTheWindow) {
    // Takes the record by value and returns it, because applying may alter its list of adapters.
    const auto apply = [](O o) {
        pg::testing::RecordingTarget t;
        pg::ApplySettings(o, t);
        return std::make_pair(t.calls, o);
    };
    O base = pg::StoredDefaults(false);
    // The list must not be empty, or applying that empties it would go unnoticed.
    base.VisibleAdapters = {true, false};
    const auto before = apply(base);
    for (const pg::Setting& row : pg::Settings()) {
        O changed = base;
        if (row.flag)
            changed.*row.flag = !(changed.*row.flag);
        else if (row.number)
            changed.*row.number += 1;
        else if (row.text)
            changed.*row.text = "x";
        else
            changed.*row.adapters = {false, true};
        const auto after = apply(changed);
        // The list is compared with the changed record's own, not the base's, so only a change
        // made by applying counts.
        const bool windowChanged =
            after.first != before.first || after.second.VisibleAdapters != changed.VisibleAdapters;
        EXPECT_EQ(windowChanged, row.followed) << row.name;
    }
}

} // namespace
