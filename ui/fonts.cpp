#include "ui/fonts.h"

#include "ui/app.h"
#include "ui/error_box.h"
#include "ui/event_log.h"
#include "ui/handle.h"
#include "ui/library.h"

#include "core/common/dpi.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace pg::ui {
namespace {
struct Entry {
    std::string face;
    int points;
    bool bold;
    int dpi;
    UniqueFont font;
};
std::vector<std::unique_ptr<Entry>>& Cache() {
    static std::vector<std::unique_ptr<Entry>> cache;
    return cache;
}
} // namespace

HFONT SharedFont(const char* face, int points, bool bold, int dpi) {
    for (auto& e : Cache())
        if (e->points == points && e->bold == bold && e->dpi == dpi && e->face == face)
            return e->font.Get();
    LOGFONTA lf{};
    lf.lfHeight = -MulDiv(points, dpi, 72);
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    UniqueFont font(CreateFontIndirectA(&lf));
    if (!font) {
        // Not kept: the next call tries again (the handle table may have room by then).
        LogErrorEvent("The font " + std::string(face) + " could not be made. " +
                      SystemErrorText(GetLastError()));
        return nullptr;
    }
    HFONT f = font.Get();
    Cache().push_back(std::make_unique<Entry>(Entry{face, points, bold, dpi, std::move(font)}));
    return f;
}

namespace {
// A font of the system's non-client metrics (`which` of them), its size in
// points taken at 96 pixels per inch and made at `dpi`; Tahoma 8 when it
// cannot be read.
HFONT NonClientFont(LOGFONTW NONCLIENTMETRICSW::*which, int dpi, bool bold) {
    // Asked at 96 pixels per inch where the system can say (Windows 10 1607
    // on): the size as the user chose it, not rounded at some resolution
    // first (Wine gives -11 at 96, -17 at 144, which would read 8.5 points).
    using ForDpi = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
    static const auto forDpi = SystemProc<ForDpi>("user32.dll", "SystemParametersInfoForDpi");
    NONCLIENTMETRICSW m{};
    m.cbSize = sizeof m;
    int asked = kDesignDpi;
    bool read = forDpi && forDpi(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0, kDesignDpi);
    if (!read) {
        asked = ScreenDpi();
        read = SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0) != FALSE;
    }
    const LOGFONTW& lf = m.*which;
    char face[LF_FACESIZE] = {};
    if (read)
        WideCharToMultiByte(CP_ACP, 0, lf.lfFaceName, -1, face, LF_FACESIZE, nullptr, nullptr);
    const LONG height = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
    const int points = MulDiv(height, 72, asked);
    if (!read || !face[0] || points <= 0)
        return SharedFont("Tahoma", 8, bold, dpi);
    return SharedFont(face, points, bold || lf.lfWeight >= FW_BOLD, dpi);
}
} // namespace

HFONT MessageFont(int dpi, bool bold) {
    return NonClientFont(&NONCLIENTMETRICSW::lfMessageFont, dpi, bold);
}

HFONT MenuFont(int dpi, bool bold) {
    return NonClientFont(&NONCLIENTMETRICSW::lfMenuFont, dpi, bold);
}

} // namespace pg::ui
