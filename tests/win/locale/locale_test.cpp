// The user's locale settings of this Wine session's prefix, changed through
// the system's own SetLocaleInfoA and put back afterwards.
#include "core/common/datetime.h"
#include "ui/handle.h"
#include "ui/locale.h"
#include "wall_clock_moment.h"

#include <windows.h>

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// Registry key of the current user whose named string values back the locale settings;
// SetLocaleInfoA writes to it, so LocaleSetting checks and cleans up there.
constexpr char kIntlKey[] = "Control Panel\\International";

// Sets one user locale value for the lifetime of the object; restores the
// value the locale had and the registry entry as it was (present or absent).
class LocaleSetting {
  public:
    // Both the effective value and the presence of the registry entry must be read before
    // SetLocaleInfoA changes them. valueName has to be the registry name of the same setting as
    // type, and it is kept as a bare pointer, so pass a literal.
    LocaleSetting(LCTYPE type, const char* valueName, const char* value)
        : type_(type), valueName_(valueName) {
        char buf[256] = {};
        GetLocaleInfoA(LOCALE_USER_DEFAULT, type_, buf, sizeof buf);
        previous_ = buf;
        HKEY raw = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kIntlKey, 0, KEY_QUERY_VALUE, &raw) == ERROR_SUCCESS) {
            pg::ui::UniqueKey key(raw);
            DWORD size = sizeof buf;
            // An absent value makes the query fail and leaves rawBefore_ empty, which is the
            // destructor's sign to delete the entry.
            if (RegQueryValueExA(key.Get(), valueName_, nullptr, nullptr,
                                 reinterpret_cast<BYTE*>(buf), &size) == ERROR_SUCCESS)
                rawBefore_ = std::string(buf);
        }
        applied_ = SetLocaleInfoA(LOCALE_USER_DEFAULT, type_, value) != FALSE;
    }
    ~LocaleSetting() {
        // Restoring through the API writes a registry entry even where there was none, so the
        // deletion below has to come after it.
        SetLocaleInfoA(LOCALE_USER_DEFAULT, type_, previous_.c_str());
        if (rawBefore_)
            return;
        HKEY raw = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kIntlKey, 0, KEY_SET_VALUE, &raw) == ERROR_SUCCESS) {
            pg::ui::UniqueKey key(raw);
            RegDeleteValueA(key.Get(), valueName_);
        }
    }
    // A copy would restore the setting a second time, and too early.
    LocaleSetting(const LocaleSetting&) = delete;
    LocaleSetting& operator=(const LocaleSetting&) = delete;
    bool Applied() const { return applied_; }

  private:
    LCTYPE type_;
    const char* valueName_;
    std::string previous_;
    std::optional<std::string> rawBefore_;
    bool applied_ = false;
};

TEST(UserDecimalSeparator, IsTheFirstCharacterOfTheUsersSetting) {
    struct Case {
        const char* setting;
        char expected;
    } cases[] = {{",", ','}, {".", '.'}, {"#", '#'}, {"::", ':'}, {"", '.'}};
    // Each turn's object restores the setting before the next one is built. "::" yields its first
    // character, and an empty setting falls back to '.'.
    for (const auto& c : cases) {
        LocaleSetting sep(LOCALE_SDECIMAL, "sDecimal", c.setting);
        ASSERT_TRUE(sep.Applied()) << c.setting;
        EXPECT_EQ(pg::ui::UserDecimalSeparator(), c.expected) << c.setting;
    }
}

pg::CivilDateTime Moment(int h, int mi, int s, int ms) {
    return pg::testing::CivilAt(2026, 12, 21, h, mi, s, ms);
}

TEST(DateTimeText, ShortDateBlankLongTimeWithoutTimeAtMidnight) {
    LocaleSetting date(LOCALE_SSHORTDATE, "sShortDate", "yyyy-MM-dd");
    LocaleSetting time(LOCALE_STIMEFORMAT, "sTimeFormat", "HH:mm:ss");
    ASSERT_TRUE(date.Applied() && time.Applied());
    // Day counts start at 1899-12-30, so 0.75 is 18:00 on that day. Fractions of a second are cut,
    // not rounded: 23:59:59.999 stays on its date. Values that are no date give empty text.
    struct Case {
        double dayCount;
        const char* text;
    } cases[] = {
        {pg::CivilToDayCount(Moment(8, 30, 5, 0)), "2026-12-21 08:30:05"},
        {pg::CivilToDayCount(Moment(23, 59, 59, 999)), "2026-12-21 23:59:59"},
        {pg::CivilToDayCount(Moment(0, 0, 0, 0)), "2026-12-21"},
        {pg::CivilToDayCount(Moment(0, 0, 0, 1)), "2026-12-21 00:00:00"}, // not exactly midnight
        {0.0, "1899-12-30"},
        {0.75, "1899-12-30 18:00:00"},
        {std::nan(""), ""},
        {1e300, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pg::ui::DateTimeText(c.dayCount), c.text) << c.dayCount;
}

TEST(DateTimeText, FollowsTheUsersFormatsIncludingTheWeekday) {
    LocaleSetting date(LOCALE_SSHORTDATE, "sShortDate", "ddd d/M/yy");
    LocaleSetting time(LOCALE_STIMEFORMAT, "sTimeFormat", "H.mm");
    ASSERT_TRUE(date.Applied() && time.Applied());
    // The weekday name is the locale's own; ask the system for Monday's.
    char monday[32] = {};
    ASSERT_GT(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SABBREVDAYNAME1, monday, sizeof monday),
              0);
    std::string out = "since ";
    // The text already in out must survive. 21 December 2026 is a Monday, and H.mm drops both the
    // leading zero and the seconds.
    pg::ui::AppendDateTimeText(out, pg::CivilToDayCount(Moment(8, 30, 5, 0)));
    EXPECT_EQ(out, std::string("since ") + monday + " 21/12/26 8.30");
}

} // namespace
