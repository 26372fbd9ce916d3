#pragma once
// A visible top-level window on the test desktop to put controls on; it
// counts the change notifications its edit children send.
#include <windows.h>

#include "ui/bitmap.h"

#include <vector>

namespace pg::testing {

class HostWindow {
  public:
    HostWindow();
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;
    HWND Get() const { return hwnd_; }
    // EN_CHANGE notifications received, by sender.
    int ChangesFrom(HWND child) const;
    // The window is destroyed by someone else (the handle is forgotten).
    void Forget() { hwnd_ = nullptr; }

  private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    HWND hwnd_ = nullptr;
    std::vector<HWND> changes_;
};

// Runs posted and sent messages of this thread until none are waiting.
void PumpMessages();

// A 32-bit top-down bitmap with a memory DC, for reading what a control paints.
class Canvas {
  public:
    Canvas(int width, int height) { surface_.Create(width, height); }
    HDC Dc() const { return surface_.Dc(); }
    void Fill(int sysColor);
    std::vector<unsigned> Pixels() const;
    unsigned At(int x, int y) const;

  private:
    ui::Bitmap surface_;
};

// What a window paints into its client area through WM_PRINTCLIENT.
std::vector<unsigned> PrintClient(HWND hwnd);

} // namespace pg::testing
