/*
 * Turns the local date and time, to the millisecond, into a day count, and separately gives a
 * millisecond tick that setting the clock does not move.
 */
#include "app/iphelper/system_clock.h"

#include "core/common/datetime.h"

#include <windows.h>

namespace pg {

double SystemClock::NowDayCount() {
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    CivilDateTime t;
    t.Year = st.wYear;
    t.Month = st.wMonth;
    t.Day = st.wDay;
    t.Hour = st.wHour;
    t.Minute = st.wMinute;
    t.Second = st.wSecond;
    t.Millisecond = st.wMilliseconds;
    return CivilToDayCount(t);
}

uint64_t SystemClock::MonotonicMs() {
    return ::GetTickCount64();
}

} // namespace pg
