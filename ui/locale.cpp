#include "ui/locale.h"

#include "core/common/datetime.h"

#include <windows.h>

namespace pg::ui {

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

    // Locale formats are short; a format too long for these buffers shows nothing
    // rather than a cut text.
    char date[128];
    const int dateLen =
        GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, date, sizeof date);
    if (dateLen <= 0)
        return;
    out.append(date, static_cast<std::size_t>(dateLen - 1));

    if (t.Hour == 0 && t.Minute == 0 && t.Second == 0 && t.Millisecond == 0)
        return;
    char time[128];
    const int timeLen = GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &st, nullptr, time, sizeof time);
    if (timeLen <= 0)
        return;
    out += ' ';
    out.append(time, static_cast<std::size_t>(timeLen - 1));
}

std::string DateTimeText(double dayCount) {
    std::string s;
    AppendDateTimeText(s, dayCount);
    return s;
}

} // namespace pg::ui
