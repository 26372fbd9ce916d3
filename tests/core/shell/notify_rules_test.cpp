/*
 * Table-driven checks of two rules that turn on the Windows version: which notification record
 * form is used, and where a tooltip text is cut. Both functions take the version as plain
 * arguments, so one run covers old and new systems alike.
 */
#include "core/shell/notify_rules.h"

#include <gtest/gtest.h>

namespace {

// The minor number decides only within major 5: 5.0 is Win2000 while 5.1 is already Later, and
// 4.90 stays First.
TEST(NotifyRecordForm, ChosenByWindowsVersion) {
    struct Case {
        unsigned major, minor;
        pg::NotifyRecordForm form;
    } cases[] = {
        {4, 0, pg::NotifyRecordForm::First},   {4, 90, pg::NotifyRecordForm::First},
        {5, 0, pg::NotifyRecordForm::Win2000}, {5, 1, pg::NotifyRecordForm::Later},
        {5, 2, pg::NotifyRecordForm::Later},   {6, 0, pg::NotifyRecordForm::Later},
        {10, 0, pg::NotifyRecordForm::Later},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pg::NotifyRecordFormFor(c.major, c.minor), c.form) << c.major << "." << c.minor;
}

// A text at the limit is kept whole and one character more is dropped: 64 characters at major 4
// come back as 63, and 128 at major 6 as 127.
TEST(ClipToolTip, CutsAt127OrAt63BeforeVersion5) {
    const std::string long200(200, 'x');
    const std::string exact127(127, 'y');
    const std::string lines = "Pulsegauge\rAdapter\rMax";
    struct Case {
        std::string in;
        unsigned major;
        std::string out;
    } cases[] = {
        {long200, 6, std::string(127, 'x')},
        {long200, 5, std::string(127, 'x')},
        {long200, 4, std::string(63, 'x')},
        {exact127, 6, exact127},
        {exact127 + "z", 6, exact127},
        {std::string(63, 'a'), 4, std::string(63, 'a')},
        {std::string(64, 'a'), 4, std::string(63, 'a')},
        {"", 6, ""},
        {lines, 6, lines},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pg::ClipToolTip(c.in, c.major), c.out)
            << c.in.size() << " chars, major " << c.major;
}

} // namespace
