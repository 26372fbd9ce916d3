#include "ui/event_log.h"
#include "ui/fonts.h"

#include "handle_headroom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pg::ui {
namespace {

// With the GDI table full a font cannot be made: the failure is logged and
// not kept, so the same font is made once there is room again.
TEST(SharedFonts, AFontThatCannotBeMadeIsLoggedAndMadeLater) {
    std::vector<std::string> logged;
    SetEventSource("Fonts test");
    SetEventLogWriter([&](const std::string& source, const std::string& text) {
        logged.push_back(source + ": " + text);
    });
    // A size nothing else asks for, so that the cache does not hold it yet.
    constexpr int kPoints = 31, kDpi = 97;
    {
        test::HandleHeadroom full(0);
        EXPECT_EQ(SharedFont("Tahoma", kPoints, false, kDpi), nullptr);
    }
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].rfind("Fonts test: The font Tahoma could not be made.", 0), 0u)
        << logged[0];

    const HFONT made = SharedFont("Tahoma", kPoints, false, kDpi);
    EXPECT_EQ(GetObjectType(made), static_cast<DWORD>(OBJ_FONT));
    EXPECT_EQ(SharedFont("Tahoma", kPoints, false, kDpi), made) << "made once, then shared";
    EXPECT_EQ(logged.size(), 1u);
    SetEventLogWriter({});
    SetEventSource("");
}

} // namespace
} // namespace pg::ui
