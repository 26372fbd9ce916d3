// Which look the windows take: high contrast over everything, then the
// user's choice, "Follow Windows" reading the system's app theme.
#include "core/settings/look.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using pg::Look;

TEST(Look, HighContrastWinsThenTheChoiceThenTheSystemsAppTheme) {
    const std::optional<uint32_t> none;
    const struct {
        int32_t choice;
        std::optional<uint32_t> appsUseLight;
        bool highContrast;
        Look look;
    } cases[] = {
        {0, 1u, false, Look::System},      {0, 0u, false, Look::Dark},
        {0, none, false, Look::System}, // a system without app themes is light
        {0, 7u, false, Look::System},   // any other than 0 reads as light
        {1, 0u, false, Look::System},      {2, 1u, false, Look::Dark},
        {2, none, false, Look::Dark},      {0, 0u, true, Look::HighContrast},
        {1, 1u, true, Look::HighContrast}, {2, 0u, true, Look::HighContrast},
        {3, 0u, false, Look::Dark}, // no such choice: as following Windows
        {-1, 1u, false, Look::System},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pg::ChooseLook(c.choice, c.appsUseLight, c.highContrast), c.look)
            << "choice " << c.choice << ", light " << c.appsUseLight.value_or(99) << ", contrast "
            << c.highContrast;
}

} // namespace
