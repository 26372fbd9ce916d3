#include "ui/event_log.h"

#include <windows.h>

namespace pg::ui {
namespace {
EventLogWriter& Writer() {
    static EventLogWriter w;
    return w;
}
std::string& Source() {
    static std::string source;
    return source;
}
} // namespace

void SetEventSource(const std::string& source) {
    Source() = source;
}

void LogErrorEvent(const std::string& text) {
    LogErrorEvent(Source(), text);
}

void SetEventLogWriter(EventLogWriter writer) {
    Writer() = std::move(writer);
}

void LogErrorEvent(const std::string& source, const std::string& text) {
    if (Writer()) {
        Writer()(source, text);
        return;
    }
    // A source that was never registered still logs into the Application
    // log; Event Viewer then shows the text below its note that the
    // description is missing.
    HANDLE log = RegisterEventSourceA(nullptr, source.c_str());
    if (!log)
        return;
    const char* strings[] = {text.c_str()};
    ReportEventA(log, EVENTLOG_ERROR_TYPE, 0, 1, nullptr, 1, 0, strings, nullptr);
    DeregisterEventSource(log);
}

} // namespace pg::ui
