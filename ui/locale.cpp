#include "ui/locale.h"

#include "core/common/datetime.h"

#include <windows.h>

namespace pg::ui {

namespace {

// Appends what `format(buf, size)` writes (a Get...FormatA call returning the
// characters written with the NUL, 0 on failure). Formats are at most 80
// characters, so real texts fit easily; one that does not is left out whole
// rather than cut (Wine's ANSI forms cannot give longer texts at any size).
template <typename Format> bool AppendFormatted(std::string& out, Format format) {
    char buf[256];
    const int len = format(buf, static_cast<int>(sizeof buf));
    if (len <= 0)
        return false;
    out.append(buf, static_cast<std::size_t>(len - 1));
    return true;
}

} // namespace

char UserDecimalSeparator() {
    char buf[8] = {};
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buf, sizeof buf) <= 1 ||
        buf[0] == '\0')
        return '.';
    return buf[0];
}

void AppendDateTimeText(std::string& out, double dayCount) {
    CivilDateTime t;
    if (!DayCountToCivil(dayCount, t))
        return;
    SYSTEMTIME st = {};
    st.wYear = static_cast<WORD>(t.Year);
    st.wMonth = static_cast<WORD>(t.Month);
    st.wDay = static_cast<WORD>(t.Day);
    st.wDayOfWeek = static_cast<WORD>(t.DayOfWeek);
    st.wHour = static_cast<WORD>(t.Hour);
    st.wMinute = static_cast<WORD>(t.Minute);
    st.wSecond = static_cast<WORD>(t.Second);
    st.wMilliseconds = static_cast<WORD>(t.Millisecond);

    if (!AppendFormatted(out, [&](char* buf, int size) {
            return GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, buf, size);
        }))
        return;
    if (t.Hour == 0 && t.Minute == 0 && t.Second == 0 && t.Millisecond == 0)
        return;
    const std::size_t dateEnd = out.size();
    out += ' ';
    if (!AppendFormatted(out, [&](char* buf, int size) {
            return GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &st, nullptr, buf, size);
        }))
        out.resize(dateEnd);
}

std::string DateTimeText(double dayCount) {
    std::string s;
    AppendDateTimeText(s, dayCount);
    return s;
}

} // namespace pg::ui
