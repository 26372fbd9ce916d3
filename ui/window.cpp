/*
 * Binds a C++ object to a native window for as long as the handle exists. CreateEx hands the
 * object to the system, StaticWndProc picks it up at WM_NCCREATE and passes that message and the
 * later ones to HandleMessage, and WM_NCDESTROY breaks the link on both sides. A class has to be
 * registered with EnsureWindowClass before a window of it is created.
 */
#include "ui/window.h"

#include "ui/error_box.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace pg::ui {

// The derived parts are already gone here, so messages sent during this call reach Window's own
// handlers. A derived class that needs to see WM_DESTROY has to call Destroy in its own
// destructor.
Window::~Window() {
    Destroy();
}

void Window::Destroy() {
    if (hwnd_) {
        HWND h = hwnd_;
        DestroyWindow(h); // WM_NCDESTROY clears hwnd_
        hwnd_ = nullptr;
    }
}

void EnsureWindowClass(const WindowClassParams& params) {
    HINSTANCE inst = GetModuleHandleA(nullptr);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    if (GetClassInfoExA(inst, params.name, &wc))
        return;
    wc = WNDCLASSEXA{};
    wc.cbSize = sizeof wc;
    wc.style = params.style;
    wc.lpfnWndProc = params.procedure ? params.procedure : &Window::StaticWndProc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = params.background;
    wc.hIcon = params.icon;
    wc.lpszClassName = params.name;
    if (RegisterClassExA(&wc))
        return;
    const DWORD error = GetLastError();
    // The class may have been registered between the lookup and this call; it exists then, which
    // is all the caller needs.
    if (error != ERROR_CLASS_ALREADY_EXISTS)
        throw std::runtime_error("Cannot register the window class " +
                                 std::string(params.name ? params.name : "(none)") + " (error " +
                                 std::to_string(error) + ")");
}

HWND Window::CreateEx(DWORD exStyle, const char* className, const char* caption, DWORD style, int x,
                      int y, int w, int h, HWND parent, HMENU menu) {
    return CreateWindowExA(exStyle, className, caption, style, x, y, w, h, parent, menu,
                           GetModuleHandleA(nullptr), this);
}

LRESULT Window::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    return Default(msg, wp, lp);
}

void Window::OnException(const char* what) {
    ShowErrorText(hwnd_, what ? what : "");
}

void Window::ReportEscaped(Window& w, const char* what) noexcept {
    // The report itself can fail (no memory for the text, a presenter that
    // throws); it must not carry that through the system's frames either.
    try {
        w.OnException(what);
    } catch (...) {
    }
}

LRESULT CALLBACK Window::StaticWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Window* self = nullptr;
    // Some messages, such as WM_GETMINMAXINFO, can come before WM_NCCREATE; they find no object
    // and go to the default procedure.
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lp);
        self = static_cast<Window*>(cs->lpCreateParams);
        if (self) {
            // Set before CreateWindowExA returns, so that Handle and Default work in handlers that
            // run during creation.
            self->hwnd_ = hwnd;
            SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
    } else {
        self = reinterpret_cast<Window*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    }
    if (!self)
        return DefWindowProcA(hwnd, msg, wp, lp);

    // Stays 0 when the handler throws; for WM_NCCREATE that makes the creation fail.
    LRESULT result = 0;
    try {
        result = self->HandleMessage(msg, wp, lp);
    } catch (const std::exception& e) {
        ReportEscaped(*self, e.what());
    } catch (...) {
        ReportEscaped(*self, "Unknown error");
    }
    // The handler runs first because Default still needs hwnd_ for this last message.
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        try {
            self->OnHandleDestroyed();
        } catch (...) {
            // The handle is gone; nothing is left to report to.
        }
    }
    return result;
}

} // namespace pg::ui
