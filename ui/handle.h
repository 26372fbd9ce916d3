#pragma once
// One RAII template for every Windows handle; a traits type says how a
// handle of that kind is released and which value means "none".
#include <windows.h>

#include <uxtheme.h>

#include <cassert>
#include <utility>

namespace pg::ui {

template <typename H, typename Traits> class Handle {
  public:
    Handle() = default;
    explicit Handle(H h) : h_(h) {}
    ~Handle() { Reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    // The source is left at Invalid(), so just one of the two closes the handle.
    Handle(Handle&& o) noexcept : h_(std::exchange(o.h_, Traits::Invalid())) {}
    Handle& operator=(Handle&& o) noexcept {
        if (this != &o)
            Reset(std::exchange(o.h_, Traits::Invalid()));
        return *this;
    }

    H Get() const { return h_; }
    explicit operator bool() const { return h_ != Traits::Invalid(); }
    // Gives the handle up without closing it; the caller has to close it from then on.
    H Release() { return std::exchange(h_, Traits::Invalid()); }
    // Stores the new value before closing the old one, so code that runs during Close
    // (DestroyWindow sends WM_DESTROY before it returns) no longer finds the old handle here.
    // Don't pass the handle already held: it would be closed and yet stay stored.
    void Reset(H h = Traits::Invalid()) {
        H old = std::exchange(h_, h);
        if (old != Traits::Invalid())
            Traits::Close(old);
    }

  private:
    H h_ = Traits::Invalid();
};

template <typename H> struct GdiTraits {
    static H Invalid() { return nullptr; }
    // DeleteObject fails while the object is still selected into a DC, so the selection has to be
    // undone first.
    static void Close(H h) { DeleteObject(h); }
};
struct IconTraits {
    static HICON Invalid() { return nullptr; }
    static void Close(HICON h) { DestroyIcon(h); }
};
struct MenuTraits {
    static HMENU Invalid() { return nullptr; }
    static void Close(HMENU h) { DestroyMenu(h); }
};
struct WindowTraits {
    static HWND Invalid() { return nullptr; }
    static void Close(HWND h) { DestroyWindow(h); }
};
struct KernelTraits {
    // Null is the one empty value here; INVALID_HANDLE_VALUE, which CreateFile returns on failure,
    // would count as a held handle.
    static HANDLE Invalid() { return nullptr; }
    static void Close(HANDLE h) { CloseHandle(h); }
};
struct RegKeyTraits {
    static HKEY Invalid() { return nullptr; }
    static void Close(HKEY h) { RegCloseKey(h); }
};
struct MemDcTraits { // from CreateCompatibleDC
    static HDC Invalid() { return nullptr; }
    static void Close(HDC h) { DeleteDC(h); }
};
struct AccelTraits {
    static HACCEL Invalid() { return nullptr; }
    static void Close(HACCEL h) { DestroyAcceleratorTable(h); }
};

struct ThemeTraits { // from OpenThemeData
    static HTHEME Invalid() { return nullptr; }
    static void Close(HTHEME h) { CloseThemeData(h); }
};

struct ImageListTraits {
    static HIMAGELIST Invalid() { return nullptr; }
    static void Close(HIMAGELIST h) { ImageList_Destroy(h); }
};

using UniqueBitmap = Handle<HBITMAP, GdiTraits<HBITMAP>>;
using UniqueFont = Handle<HFONT, GdiTraits<HFONT>>;
using UniqueBrush = Handle<HBRUSH, GdiTraits<HBRUSH>>;
using UniquePen = Handle<HPEN, GdiTraits<HPEN>>;
using UniqueRegion = Handle<HRGN, GdiTraits<HRGN>>;
using UniqueIcon = Handle<HICON, IconTraits>;
using UniqueMenu = Handle<HMENU, MenuTraits>;
using UniqueWindow = Handle<HWND, WindowTraits>;
using UniqueKernel = Handle<HANDLE, KernelTraits>;
using UniqueKey = Handle<HKEY, RegKeyTraits>;
using UniqueMemDc = Handle<HDC, MemDcTraits>;
using UniqueAccel = Handle<HACCEL, AccelTraits>;
using UniqueImageList = Handle<HIMAGELIST, ImageListTraits>;
using UniqueTheme = Handle<HTHEME, ThemeTraits>;

// A DC from GetDC, released to its window.
class WindowDc {
  public:
    explicit WindowDc(HWND w) : w_(w), dc_(GetDC(w)) {}
    ~WindowDc() {
        if (dc_)
            ReleaseDC(w_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC Get() const { return dc_; }

  private:
    HWND w_;
    HDC dc_;
};

// BeginPaint and EndPaint of a WM_PAINT, EndPaint also when painting throws
// (the window would otherwise stay invalid and be painted again and again).
class PaintDc {
  public:
    explicit PaintDc(HWND w) : w_(w), dc_(BeginPaint(w, &ps_)) {}
    ~PaintDc() { EndPaint(w_, &ps_); }
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;
    HDC Get() const { return dc_; }
    const PAINTSTRUCT& Info() const { return ps_; }

  private:
    HWND w_;
    // Declared before dc_ because members are initialised in this order: BeginPaint fills ps_
    // while dc_ is initialised, and zeroing ps_ after that would wipe what EndPaint needs.
    PAINTSTRUCT ps_{};
    HDC dc_;
};

// Selects an object into a DC for the length of a scope. A missing DC or
// object, or a selection the DC refuses, is the caller's fault: debug builds
// stop there; others put nothing back.
class SelectGuard {
  public:
    SelectGuard(HDC dc, HGDIOBJ obj) : dc_(dc), old_(SelectObject(dc, obj)) {
        assert(dc && "no DC to select into");
        assert(obj && "no object to select");
        assert(Selected() && "the DC refused the object");
    }
    ~SelectGuard() {
        if (Selected())
            SelectObject(dc_, old_);
    }
    bool Selected() const { return old_ && old_ != HGDI_ERROR; }
    SelectGuard(const SelectGuard&) = delete;
    SelectGuard& operator=(const SelectGuard&) = delete;

  private:
    HDC dc_;
    HGDIOBJ old_;
};

} // namespace pg::ui
