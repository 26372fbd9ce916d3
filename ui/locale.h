#pragma once
// The user's number and date-time conventions, read from the locale each
// time (the user may change them while the program runs).
#include <string>

namespace pg::ui {

// First character of the user's decimal separator; '.' when the locale gives none.
char UserDecimalSeparator();

// A day count (days since 1899-12-30, fraction = time of day) as the user's
// short date, a blank and the user's long time; at exactly midnight the date
// alone. Appends nothing for a day count that is no moment the system can show.
// Allocates only when `out` lacks capacity.
void AppendDateTimeText(std::string& out, double dayCount);

std::string DateTimeText(double dayCount);

} // namespace pg::ui
