#pragma once
// Failures that must not hold the user up with a box, as while the session is
// ending: an error event in the Application event log under the program's
// title, where Event Viewer shows it afterwards. Tests replace the writer to
// record what would have been logged.
#include <functional>
#include <string>

namespace pg::ui {

using EventLogWriter = std::function<void(const std::string& source, const std::string& text)>;

// Installs a writer; an empty one restores the real event log.
void SetEventLogWriter(EventLogWriter writer);

// Logs `text` as an error event of `source`; never blocks, never fails loudly.
void LogErrorEvent(const std::string& source, const std::string& text);

// The source of the widget layer's own failures: the program's title.
void SetEventSource(const std::string& source);
// Logs `text` as an error event of that source.
void LogErrorEvent(const std::string& text);

} // namespace pg::ui
