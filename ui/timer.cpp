/*
 * Keeps one Win32 timer on the form's window in step with the stored flag and interval; the
 * setters store first, so without a window the values just wait in their fields.
 */
#include "ui/timer.h"

#include "ui/form.h"

namespace pg::ui {

Timer::~Timer() {
    if (enabled_ && form_.Handle())
        KillTimer(form_.Handle(), static_cast<UINT_PTR>(id_));
}

void Timer::SetEnabled(bool on) {
    enabled_ = on;
    Apply();
}

void Timer::SetInterval(unsigned ms) {
    interval_ = ms;
    Apply();
}

void Timer::Apply() {
    HWND h = form_.Handle();
    if (!h)
        return;
    if (enabled_ && interval_ > 0)
        SetTimer(h, static_cast<UINT_PTR>(id_), interval_, nullptr); // restarts the period
    else
        KillTimer(h, static_cast<UINT_PTR>(id_));
}

} // namespace pg::ui
