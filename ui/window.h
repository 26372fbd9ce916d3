#pragma once
// Base of every window object of the program: one static window procedure
// per class that finds the object through GWLP_USERDATA (stored at
// WM_NCCREATE, cleared at WM_NCDESTROY) and never lets an exception out.
#include <windows.h>

namespace pg::ui {

// A window class of the program. Without a procedure, the class's windows are
// Window objects (created through Window::CreateEx).
struct WindowClassParams {
    const char* name = nullptr;
    WNDPROC procedure = nullptr;
    UINT style = CS_DBLCLKS;
    // None by default: the program's windows paint their background in the
    // theme's face colour themselves (Form, ScrollBox), which a class brush
    // chosen once at registration could not follow.
    HBRUSH background = nullptr;
    HICON icon = nullptr;
};

// Registers the class unless one of that name is already registered in this
// module; throws std::runtime_error when the system refuses it.
void EnsureWindowClass(const WindowClassParams& params);

class Window {
  public:
    Window() = default;
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND Handle() const { return hwnd_; }

    // CreateWindowExA with this object as the creation parameter. Returns the handle.
    HWND CreateEx(DWORD exStyle, const char* className, const char* caption, DWORD style, int x,
                  int y, int w, int h, HWND parent, HMENU menu = nullptr);
    void Destroy();

  protected:
    // The object's message handler; the default passes to DefWindowProcA.
    virtual LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT Default(UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcA(hwnd_, msg, wp, lp); }
    // Called after WM_NCDESTROY, when the handle is gone.
    virtual void OnHandleDestroyed() {}
    // An exception escaped HandleMessage: report it (default: the error box).
    virtual void OnException(const char* what);
    // OnException, with whatever the report itself throws swallowed.
    static void ReportEscaped(Window& w, const char* what) noexcept;

  private:
    friend void EnsureWindowClass(const WindowClassParams& params);
    static LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    HWND hwnd_ = nullptr;
};

} // namespace pg::ui
