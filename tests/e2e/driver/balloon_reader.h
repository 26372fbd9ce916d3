#pragma once
// Reads the balloons the notification area shows: the shell draws each as a
// visible tool tip of style TTS_BALLOON, a window of the shell's process.
#include <windows.h>

#include <string>
#include <vector>

namespace pg::e2e {

struct Balloon {
    HWND hwnd = nullptr;
    DWORD pid = 0;
    std::string title;
    std::string text;
};

// Every visible top-level balloon tool tip of another process, with its
// title and text read through a buffer in that process. Wine 8 does not
// answer TTM_GETTITLE: the title reads empty there.
std::vector<Balloon> ShownBalloons();

} // namespace pg::e2e
