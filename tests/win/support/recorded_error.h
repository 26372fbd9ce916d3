#pragma once
// Error boxes recorded instead of shown, for tests that check what the
// program would have told the user and to which window.
#include "ui/error_box.h"

#include <windows.h>

#include <string>
#include <vector>

namespace pg::test {

struct RecordedError {
    HWND owner;
    std::string text;
};

// A presenter that appends every box to `errors` (which must outlive it).
inline ui::ErrorPresenter RecordErrorsIn(std::vector<RecordedError>& errors) {
    return [&errors](HWND owner, const std::string& text) { errors.push_back({owner, text}); };
}

} // namespace pg::test
