/*
 * Checks the rules between the stored options and the options dialog: what is shown, what bounds
 * apply and what is written back. The path is DialogStateFromOptions, then the user's edits, then
 * ApplyMinimums, then StoreDialogState, and the tests walk it by hand or through RunOptionsDialog
 * with a scripted dialog. Fields are named by pointers to members of TOptions, which also find
 * their row in the settings table. Several tests loop over that table, so a new row with a box
 * needs a case here.
 */
#include "core/settings/options_dialog_rules.h"
#include "core/settings/setting_table.h"

#include "options_printer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using O = pg::TOptions;

// Shows a record in the dialog, accepts it untouched and stores it back.
struct Accepted {
    // The state before any minimum is applied, so a test can see a value that is too low as the
    // user would.
    pg::OptionsDialogState shown;
    pg::TOptions stored;
};
// The stored record starts as a copy of the input, because StoreDialogState writes only the
// dialog's fields and the rest must come from somewhere. Minimums are applied to a copy of the
// state, and before storing, or values that are too low would reach the record.
Accepted AcceptUnchanged(const pg::TOptions& o) {
    Accepted a{pg::DialogStateFromOptions(o), o};
    pg::OptionsDialogState s = a.shown;
    pg::ApplyMinimums(s);
    pg::StoreDialogState(s, a.stored);
    return a;
}

TEST(OptionsDialogRules, NumbersShownAndStoredOnUnchangedOk) {
    struct Case {
        // The range is stored in bytes and shown in KB: 262144 / 1024 is 256. 1000 shows as 0, is
        // raised to 1 and stored as 1024. 263167 is one byte short of 257 KB, so it shows 256.
        // -1024 read as unsigned is 4294966272, which shows as 4194303 and is then cut to 99999.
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
        // a range with the top bit set (no loading keeps one) is shifted as
        // unsigned and kept within the box's five digits
        {999, 999, -1024, 0, 999, 999, 4194303, 0, 999, 999, 99999 * 1024, 0},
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
        EXPECT_EQ(a.shown.Number(&O::GraphHeight), c.shownHeight);
        EXPECT_EQ(a.shown.Number(&O::GraphHeightDetailed), c.shownDetailed);
        EXPECT_EQ(a.shown.Number(&O::GraphMinimumRange), c.shownKb);
        EXPECT_EQ(a.shown.Number(&O::UpdateSpeed), c.shownSpeed);
        EXPECT_EQ(a.stored.GraphHeight, c.storedHeight);
        EXPECT_EQ(a.stored.GraphHeightDetailed, c.storedDetailed);
        EXPECT_EQ(a.stored.GraphMinimumRange, c.storedRange);
        EXPECT_EQ(a.stored.UpdateSpeed, c.storedSpeed);
    }
}

// Each number box keeps its least and its most when left or on OK; an empty
// box (-1) takes the least. The digits are those of the most.
TEST(OptionsDialogRules, NumberBoxesKeepTheirBoundsAndDigits) {
    struct Case {
        // The member pointer serves as the box's identity, both for finding its settings row and
        // for reading and writing the dialog state.
        int32_t O::*box;
        int32_t least, most;
        int digits;
    } cases[] = {
        {&O::GraphHeight, 35, 999, 3},        {&O::GraphHeightDetailed, 60, 999, 3},
        {&O::GraphMinimumRange, 1, 99999, 5}, // KB/s
        {&O::DataCapGB, 1, 99999, 5},         {&O::DataCapStartDay, 1, 31, 2},
    };
    // Counts the number boxes in the table, so that one added there without bounds listed here
    // makes the test fail.
    std::size_t boxes = 0;
    for (const pg::Setting& row : pg::Settings())
        boxes += row.control == pg::Control::NumberBox;
    EXPECT_EQ(boxes, std::size(cases)) << "every number box has its case";

    for (const auto& c : cases) {
        const pg::Setting& row = pg::SettingOf(c.box);
        SCOPED_TRACE(row.name);
        EXPECT_EQ(pg::BoxDigits(row), c.digits);
        // Covers an empty box, both bounds, one step outside each, and the extremes of the type,
        // where arithmetic before the comparison could overflow.
        struct Typed {
            int32_t number, kept;
        } typed[] = {{-1, c.least},       {0, c.least},        {c.least - 1, c.least},
                     {c.least, c.least},  {c.most, c.most},    {c.most + 1, c.most},
                     {INT32_MAX, c.most}, {INT32_MIN, c.least}};
        for (const Typed& t : typed) {
            pg::OptionsDialogState s; // every box starts empty (-1)
            EXPECT_EQ(s.Number(c.box), -1);
            s.SetNumber(c.box, t.number);
            pg::ApplyMinimums(s);
            EXPECT_EQ(s.Number(c.box), t.kept) << t.number;
            // The rule for leaving a box and the one for OK must agree, or a number would change
            // again when the dialog closes.
            EXPECT_EQ(pg::KeptInBox(row, t.number), t.kept) << t.number;
        }
    }
}

TEST(OptionsDialogRules, EachCheckBoxMapsToItsOwnFieldAndHiddenFieldsStay) {
    // The order matters: it must be that of the settings table, as the two lists are compared
    // element by element.
    const std::vector<bool O::*> fields = {
        &O::AlwaysOnTop, &O::StartWithWindows, &O::ShowHistoryGraphs,  &O::ShowGraphInTaskbar,
        &O::ShowDetails, &O::ShowAllAdapters,  &O::ShowToolbar,        &O::ShowRatesInBits,
        &O::DataCapOn,   &O::MeasureLatency,   &O::WarnConnectionDrops};
    std::vector<bool O::*> boxes;
    for (const pg::Setting& row : pg::Settings())
        if (row.control == pg::Control::CheckBox)
            boxes.push_back(row.flag);
    EXPECT_TRUE(boxes == fields) << "the check boxes, in stored order";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        pg::TOptions o = pg::StoredDefaults(false);
        // Flips one field away from its default. The inner loop then reads every box, so two boxes
        // tied to the same field would show up.
        o.*fields[i] = !(o.*fields[i]);
        auto s = pg::DialogStateFromOptions(o);
        for (std::size_t j = 0; j < fields.size(); ++j)
            EXPECT_EQ(s.Checked(fields[j]), o.*fields[j]) << i << "," << j;

        // Toggle only this box back; only this field changes, view fields stay.
        pg::TOptions back = o;
        // These are set after the state was taken from the options, so the state knows nothing of
        // them. They survive only if StoreDialogState leaves fields without a control alone.
        back.SimpleViewTop = 12;
        back.DetailedViewWidth = 640;
        back.TaskbarGraphIndex = 103;
        back.VisibleAdapters = {false, true};
        back.UsageViewLeft = 300;
        back.DataCapWarned = "2026-12-01 80";
        back.UsageExportFolder = "D:\\Traffic";
        pg::TOptions expected = back;
        // Toggling the box back means the field returns to its default, while everything else
        // equals the record before storing.
        expected.*fields[i] = !(o.*fields[i]);
        s.SetChecked(fields[i], !s.Checked(fields[i]));
        pg::StoreDialogState(s, back);
        EXPECT_EQ(back, expected) << i;
    }
}

TEST(OptionsDialogRules, DataCapShownAndStoredWithTheBoxesBounds) {
    struct Case {
        // Both ends are covered: 0 and an empty box become 1, and days 32 and 99 become 31.
        int32_t gb, day; // typed into the boxes (-1 empty)
        int32_t storedGB, storedDay;
    } cases[] = {{50, 1, 50, 1}, {1, 31, 1, 31}, {99999, 15, 99999, 15}, {0, 0, 1, 1},
                 {-1, -1, 1, 1}, {7, 32, 7, 31}, {7, 99, 7, 31}};
    for (const auto& c : cases) {
        pg::TOptions o = pg::StoredDefaults(false);
        o.DataCapWarned = "2026-12-01 80"; // not the dialog's
        pg::OptionsDialogState s = pg::DialogStateFromOptions(o);
        s.SetChecked(&O::DataCapOn, true);
        s.SetNumber(&O::DataCapGB, c.gb);
        s.SetNumber(&O::DataCapStartDay, c.day);
        s.SetText(&O::DataCapAdapter, "{GUID}");
        pg::ApplyMinimums(s);
        pg::StoreDialogState(s, o);
        EXPECT_TRUE(o.DataCapOn) << c.gb << "/" << c.day;
        EXPECT_EQ(o.DataCapGB, c.storedGB) << c.gb;
        EXPECT_EQ(o.DataCapStartDay, c.storedDay) << c.day;
        EXPECT_EQ(o.DataCapAdapter, "{GUID}");
        EXPECT_EQ(o.DataCapWarned, "2026-12-01 80");
    }

    // Values already within bounds must come back exactly, so here the whole record is compared
    // and not just the cap's fields.
    pg::TOptions o = pg::StoredDefaults(false);
    o.DataCapOn = true;
    o.DataCapGB = 123;
    o.DataCapAdapter = "{A}";
    o.DataCapStartDay = 28;
    auto a = AcceptUnchanged(o);
    EXPECT_TRUE(a.shown.Checked(&O::DataCapOn));
    EXPECT_EQ(a.shown.Number(&O::DataCapGB), 123);
    EXPECT_EQ(a.shown.Text(&O::DataCapAdapter), "{A}");
    EXPECT_EQ(a.shown.Number(&O::DataCapStartDay), 28);
    EXPECT_EQ(a.stored, o);
}

TEST(OptionsDialogRules, TheCountBoxOffersAllThenEveryAdapterAndKeepsAnUnknownOne) {
    using pg::AdapterChoice;
    // Each choice pairs the stored id with the text shown. An empty id stands for all adapters,
    // and a stored id that is not among the known ones is added last with the id itself as its
    // text.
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

// The host box shows the stored host and stores what was typed without the
// blanks around it; a text no host can be stores none (each gateway).
TEST(OptionsDialogRules, TheHostBoxStoresTheTypedHostTrimmed) {
    // A blank inside the text makes it unusable, and 254 letters are more than the 253 a DNS name
    // may have. Both store an empty host.
    struct Case {
        std::string typed, stored;
    } cases[] = {
        {"probe.example", "probe.example"},
        {"  198.18.9.9 ", "198.18.9.9"},
        {"", ""},
        {"   ", ""},
        {"probe example", ""},
        {std::string(254, 'h'), ""},
    };
    pg::TOptions o = pg::StoredDefaults(false);
    // Starting from a host that is set shows that a refused text clears it: the old host is not
    // kept.
    o.QualityHost = "stored.example";
    EXPECT_EQ(pg::DialogStateFromOptions(o).Text(&O::QualityHost), "stored.example");
    for (const Case& c : cases) {
        pg::OptionsDialogState s = pg::DialogStateFromOptions(o);
        s.SetText(&O::QualityHost, c.typed);
        pg::TOptions back = o;
        pg::StoreDialogState(s, back);
        EXPECT_EQ(back.QualityHost, c.stored) << c.typed;
    }
}

TEST(OptionsDialogRules, RadioIndexIsLimitedToItsItems) {
    // With four items the valid range is 0 to 3, and -1 means none selected. Anything lower
    // becomes -1 and anything higher becomes 3.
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
    // Stands in for the user and works on the current state while the dialog is open. It may be
    // left empty, which means that nothing is touched.
    std::function<void(pg::OptionsDialogState&)> edit;
    bool ok = true;
    // Both are set on loading, but only the second is edited, so a test can still compare what the
    // dialog was first given.
    pg::OptionsDialogState shown, current;
    void Load(const pg::OptionsDialogState& s) override { shown = current = s; }
    // The edit runs even when the dialog is to be cancelled, like a user who types first and then
    // backs out.
    bool RunModal() override {
        if (edit)
            edit(current);
        return ok;
    }
    // Hands back the numbers as typed. Bringing them within bounds is left to RunOptionsDialog.
    pg::OptionsDialogState Read() const override { return current; }
};

TEST(OptionsDialogFlow, OkStoresEditsWithMinimumsAndAnythingElseKeepsTheRecord) {
    struct Case {
        bool ok;
        std::function<void(pg::OptionsDialogState&)> edit;
        // Describes only the change the edit should cause. It is empty for the cancelled dialog,
        // where three edits must leave no trace.
        std::function<void(pg::TOptions&)> expect; // applied to the original
    } cases[] = {
        {true, [](auto& s) { s.SetNumber(&O::GraphHeightDetailed, 10); },
         [](auto& o) { o.GraphHeightDetailed = 60; }},
        {true, [](auto& s) { s.SetNumber(&O::GraphHeight, -1); },
         [](auto& o) { o.GraphHeight = 35; }},
        {true,
         [](auto& s) {
             s.SetChecked(&O::ShowAllAdapters, true);
             s.SetNumber(&O::UpdateSpeed, 1);
             s.SetNumber(&O::GraphMinimumRange, 99999);
         },
         [](auto& o) {
             o.ShowAllAdapters = true;
             o.UpdateSpeed = 1;
             o.GraphMinimumRange = 99999 * 1024;
         }},
        {false,
         [](auto& s) {
             s.SetChecked(&O::AlwaysOnTop, !s.Checked(&O::AlwaysOnTop));
             s.SetNumber(&O::GraphHeight, 5);
             s.SetNumber(&O::UpdateSpeed, -1);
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
        // The dialog must have been loaded with the height of 20 as stored, not already raised.
        EXPECT_EQ(d.shown, pg::DialogStateFromOptions(original));
        pg::TOptions expected = original;
        // OK raises the untouched height from 20 to 35 whichever box was edited. The case's own
        // change is applied after this.
        if (c.ok)
            expected.GraphHeight = 35;
        c.expect(expected);
        EXPECT_EQ(o, expected) << "ok " << c.ok;
    }
}

} // namespace
