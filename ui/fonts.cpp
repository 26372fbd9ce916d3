/*
 * Looks a font up in a process-wide list and creates it on a miss; the list owns the handles, so
 * callers share them and must not delete them.
 */
#include "ui/fonts.h"

#include "ui/handle.h"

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
    // Negative asks for character height, not cell height: 8 points at 96 dpi give 768 / 72,
    // rounded to 11, so -11.
    lf.lfHeight = -MulDiv(points, dpi, 72);
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    // The zeroed structure keeps a terminator after at most 31 copied characters.
    strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    auto e = std::make_unique<Entry>(
        Entry{face, points, bold, dpi, UniqueFont(CreateFontIndirectA(&lf))});
    HFONT f = e->font.Get();
    Cache().push_back(std::move(e));
    return f;
}

} // namespace pg::ui
