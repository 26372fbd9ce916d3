#include "core/settings/options_dialog_rules.h"

#include "options_printer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Shows a record in the dialog, accepts it untouched and stores it back.
struct Accepted {
    pg::OptionsDialogState shown;
    pg::TOptions stored;
};
Accepted AcceptUnchanged(const pg::TOptions& o) {
    Accepted a{pg::DialogStateFromOptions(o), o};
    pg::OptionsDialogState s = a.shown;
    pg::ApplyMinimums(s);
    pg::StoreDialogState(s, a.stored);
    return a;
}

TEST(OptionsDialogRules, NumbersShownAndStoredOnUnchangedOk) {
    struct Case {
        int32_t height, detailed, range, speed;
        int32_t shownHeight, shownDetailed, shownKb, shownSpeed;
        int32_t storedHeight, storedDetailed, storedRange, storedSpeed;
    } cases[] = {
        // defaults survive unchanged
        {50, 100, 262144, 0, 50, 100, 256, 0, 50, 100, 262144, 0},
        // below a KB shows 0 and is raised to 1 KB/s
        {50, 100, 1000, 1, 50, 100, 0, 1, 50, 100, 1024, 1},
        // heights below their minimums are shown as stored, raised on OK
        {20, 59, 2048, 2, 20, 59, 2, 2, 35, 60, 2048, 2},
        {35, 60, 1024, 3, 35, 60, 1, 3, 35, 60, 1024, 3},
        // speeds beyond the four items clamp to "Very low" / none
        {50, 100, 262144, 7, 50, 100, 256, 3, 50, 100, 262144, 3},
        {50, 100, 262144, -5, 50, 100, 256, -1, 50, 100, 262144, -1},
        // a range with the top bit set is shifted as unsigned and kept
        {999, 999, -1024, 0, 999, 999, 4194303, 0, 999, 999, -1024, 0},
        // rounded down to whole KB/s
        {50, 100, 263167, 0, 50, 100, 256, 0, 50, 100, 262144, 0},
    };
    for (const auto& c : cases) {
        pg::TOptions o;
        o.GraphHeight = c.height;
        o.GraphHeightDetailed = c.detailed;
        o.GraphMinimumRange = c.range;
        o.UpdateSpeed = c.speed;
        auto a = AcceptUnchanged(o);
        SCOPED_TRACE(testing::Message()
                     << c.height << "/" << c.detailed << "/" << c.range << "/" << c.speed);
        EXPECT_EQ(a.shown.edGraphHeight, c.shownHeight);
        EXPECT_EQ(a.shown.edGraphHeightDetailed, c.shownDetailed);
        EXPECT_EQ(a.shown.edGraphMinimumRange, c.shownKb);
        EXPECT_EQ(a.shown.rgUpdateSpeed, c.shownSpeed);
        EXPECT_EQ(a.stored.GraphHeight, c.storedHeight);
        EXPECT_EQ(a.stored.GraphHeightDetailed, c.storedDetailed);
        EXPECT_EQ(a.stored.GraphMinimumRange, c.storedRange);
        EXPECT_EQ(a.stored.UpdateSpeed, c.storedSpeed);
    }
}

TEST(OptionsDialogRules, EmptyOrSmallBoxesRiseToTheirMinimums) {
    pg::OptionsDialogState s; // boxes start empty (-1)
    pg::ApplyMinimums(s);
    EXPECT_EQ(s.edGraphHeight, 35);
    EXPECT_EQ(s.edGraphHeightDetailed, 60);
    EXPECT_EQ(s.edGraphMinimumRange, 1);
    EXPECT_EQ(s.edDataCapGB, 1);
    EXPECT_EQ(s.edDataCapStartDay, 1);

    s.edGraphHeightDetailed = 10; // typed, then OK while the box has the focus
    pg::ApplyMinimums(s);
    EXPECT_EQ(s.edGraphHeightDetailed, 60);
    EXPECT_EQ(pg::RaiseToMinimum(0, 1), 1);
    EXPECT_EQ(pg::RaiseToMinimum(99999, 1), 99999);
}

TEST(OptionsDialogRules, EachCheckBoxMapsToItsOwnFieldAndHiddenFieldsStay) {
    bool pg::TOptions::*fields[] = {
        &pg::TOptions::AlwaysOnTop,       &pg::TOptions::StartWithWindows,
        &pg::TOptions::ShowHistoryGraphs, &pg::TOptions::ShowGraphInTaskbar,
        &pg::TOptions::ShowDetails,       &pg::TOptions::ShowAllAdapters,
        &pg::TOptions::ShowToolbar,       &pg::TOptions::ShowRatesInBits};
    bool pg::OptionsDialogState::*boxes[] = {
        &pg::OptionsDialogState::cbAlwaysOnTop,       &pg::OptionsDialogState::cbStartWithWindows,
        &pg::OptionsDialogState::cbShowHistoryGraphs, &pg::OptionsDialogState::cbShowGraphInTaskbar,
        &pg::OptionsDialogState::cbShowDetails,       &pg::OptionsDialogState::cbShowAll,
        &pg::OptionsDialogState::cbShowToolbar,       &pg::OptionsDialogState::cbShowRatesInBits};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        pg::TOptions o = pg::StoredDefaults(false);
        o.*fields[i] = !(o.*fields[i]);
        auto s = pg::DialogStateFromOptions(o);
        for (std::size_t j = 0; j < std::size(boxes); ++j)
            EXPECT_EQ(s.*boxes[j], o.*fields[j]) << i << "," << j;

        // Toggle only this box back; only this field changes, view fields stay.
        pg::TOptions back = o;
        back.SimpleViewTop = 12;
        back.DetailedViewWidth = 640;
        back.TaskbarGraphIndex = 103;
        back.VisibleAdapters = {false, true};
        pg::TOptions expected = back;
        expected.*fields[i] = !(o.*fields[i]);
        s.*boxes[i] = !(s.*boxes[i]);
        pg::StoreDialogState(s, back);
        EXPECT_EQ(back, expected) << i;
    }
}

TEST(OptionsDialogRules, DataCapShownAndStoredWithTheBoxesBounds) {
    struct Case {
        int32_t gb, day; // typed into the boxes (-1 empty)
        int32_t storedGB, storedDay;
    } cases[] = {{50, 1, 50, 1}, {1, 31, 1, 31}, {99999, 15, 99999, 15}, {0, 0, 1, 1},
                 {-1, -1, 1, 1}, {7, 32, 7, 31}, {7, 99, 7, 31}};
    for (const auto& c : cases) {
        pg::TOptions o = pg::StoredDefaults(false);
        o.DataCapWarned = "2026-12-01 80"; // not the dialog's
        pg::OptionsDialogState s = pg::DialogStateFromOptions(o);
        s.cbDataCap = true;
        s.edDataCapGB = c.gb;
        s.edDataCapStartDay = c.day;
        s.cbxDataCapAdapter = "{GUID}";
        pg::ApplyMinimums(s);
        pg::StoreDialogState(s, o);
        EXPECT_TRUE(o.DataCapOn) << c.gb << "/" << c.day;
        EXPECT_EQ(o.DataCapGB, c.storedGB) << c.gb;
        EXPECT_EQ(o.DataCapStartDay, c.storedDay) << c.day;
        EXPECT_EQ(o.DataCapAdapter, "{GUID}");
        EXPECT_EQ(o.DataCapWarned, "2026-12-01 80");
    }

    pg::TOptions o = pg::StoredDefaults(false);
    o.DataCapOn = true;
    o.DataCapGB = 123;
    o.DataCapAdapter = "{A}";
    o.DataCapStartDay = 28;
    auto a = AcceptUnchanged(o);
    EXPECT_TRUE(a.shown.cbDataCap);
    EXPECT_EQ(a.shown.edDataCapGB, 123);
    EXPECT_EQ(a.shown.cbxDataCapAdapter, "{A}");
    EXPECT_EQ(a.shown.edDataCapStartDay, 28);
    EXPECT_EQ(a.stored, o);
}

TEST(OptionsDialogRules, TheCountBoxOffersAllThenEveryAdapterAndKeepsAnUnknownOne) {
    using pg::AdapterChoice;
    const std::vector<AdapterChoice> known = {{"{A}", "Ethernet adapter"}, {"{B}", "Wi-Fi"}};
    const AdapterChoice all{"", "All adapters"};
    struct Case {
        std::vector<AdapterChoice> known;
        std::string stored;
        std::vector<AdapterChoice> items;
    } cases[] = {
        {known, "", {all, known[0], known[1]}},
        {known, "{B}", {all, known[0], known[1]}},
        {known, "{gone}", {all, known[0], known[1], {"{gone}", "{gone}"}}},
        {{}, "", {all}},
        {{}, "{gone}", {all, {"{gone}", "{gone}"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pg::DataCapChoices(c.known, c.stored), c.items) << c.stored;
}

TEST(OptionsDialogRules, RadioIndexIsLimitedToItsItems) {
    struct Case {
        int32_t in, out;
    } cases[] = {{-1, -1}, {-2, -1}, {INT32_MIN, -1}, {0, 0}, {3, 3}, {4, 3}, {INT32_MAX, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(pg::ClampRadioIndex(c.in, 4), c.out) << c.in;
}

} // namespace

namespace {

// A dialog whose user edits the shown state, then closes with OK or not.
class ScriptedDialog : public pg::OptionsDialogView {
  public:
    std::function<void(pg::OptionsDialogState&)> edit;
    bool ok = true;
    pg::OptionsDialogState shown, current;
    void Load(const pg::OptionsDialogState& s) override { shown = current = s; }
    bool RunModal() override {
        if (edit)
            edit(current);
        return ok;
    }
    pg::OptionsDialogState Read() const override { return current; }
};

TEST(OptionsDialogFlow, OkStoresEditsWithMinimumsAndAnythingElseKeepsTheRecord) {
    struct Case {
        bool ok;
        std::function<void(pg::OptionsDialogState&)> edit;
        std::function<void(pg::TOptions&)> expect; // applied to the original
    } cases[] = {
        {true, [](auto& s) { s.edGraphHeightDetailed = 10; },
         [](auto& o) { o.GraphHeightDetailed = 60; }},
        {true, [](auto& s) { s.edGraphHeight = -1; }, [](auto& o) { o.GraphHeight = 35; }},
        {true,
         [](auto& s) {
             s.cbShowAll = true;
             s.rgUpdateSpeed = 1;
             s.edGraphMinimumRange = 99999;
         },
         [](auto& o) {
             o.ShowAllAdapters = true;
             o.UpdateSpeed = 1;
             o.GraphMinimumRange = 99999 * 1024;
         }},
        {false,
         [](auto& s) {
             s.cbAlwaysOnTop = !s.cbAlwaysOnTop;
             s.edGraphHeight = 5;
             s.rgUpdateSpeed = -1;
         },
         [](auto&) {}},
    };
    for (const auto& c : cases) {
        pg::TOptions original = pg::StoredDefaults(false);
        original.GraphHeight = 20; // below its minimum: only OK raises it
        original.VisibleAdapters = {true, false};
        pg::TOptions o = original;
        ScriptedDialog d;
        d.ok = c.ok;
        d.edit = c.edit;
        EXPECT_EQ(pg::RunOptionsDialog(o, d), c.ok);
        EXPECT_EQ(d.shown, pg::DialogStateFromOptions(original));
        pg::TOptions expected = original;
        if (c.ok)
            expected.GraphHeight = 35;
        c.expect(expected);
        EXPECT_EQ(o, expected) << "ok " << c.ok;
    }
}

} // namespace
