#pragma once
// The system's message font set to another face for this process while the
// object lives (not written to the user's settings), and set back after.
#include <windows.h>

#include <string>

namespace pg::test {

class ScopedMessageFont {
  public:
    // `face` at `points`, at the screen's resolution.
    ScopedMessageFont(const char* face, int points) {
        before_.cbSize = sizeof before_;
        ok_ = SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof before_, &before_, 0) != FALSE;
        NONCLIENTMETRICSA now = before_;
        HDC dc = GetDC(nullptr);
        now.lfMessageFont.lfHeight = -MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72);
        ReleaseDC(nullptr, dc);
        lstrcpynA(now.lfMessageFont.lfFaceName, face, LF_FACESIZE);
        ok_ = ok_ && SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, sizeof now, &now, 0) != FALSE;
    }
    ~ScopedMessageFont() {
        SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, sizeof before_, &before_, 0);
    }
    ScopedMessageFont(const ScopedMessageFont&) = delete;
    ScopedMessageFont& operator=(const ScopedMessageFont&) = delete;
    bool Set() const { return ok_; }

  private:
    NONCLIENTMETRICSA before_{};
    bool ok_ = false;
};

// The face of the font the first label (STATIC) inside `window` draws in.
inline std::string LabelFace(HWND window) {
    HWND label = nullptr;
    EnumChildWindows(
        window,
        [](HWND h, LPARAM p) {
            char cls[16] = {};
            GetClassNameA(h, cls, sizeof cls);
            if (lstrcmpiA(cls, "Static") != 0 || GetWindowTextLengthA(h) == 0)
                return TRUE;
            *reinterpret_cast<HWND*>(p) = h;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&label));
    LOGFONTA lf{};
    const auto font =
        label ? reinterpret_cast<HGDIOBJ>(SendMessageA(label, WM_GETFONT, 0, 0)) : nullptr;
    if (!font || !GetObjectA(font, sizeof lf, &lf))
        return {};
    return lf.lfFaceName;
}

} // namespace pg::test
