// A rebuild whose adapters stay keeps their panels: the same windows show
// the texts a new build would. A rebuild that changes what the panels are
// (another adapter set, view, graphs or resolution) makes them anew.
#include "main_fixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace pg::maintest {
namespace {

// Every window inside the scroll box, at any depth, in a stable order.
std::vector<HWND> WindowsIn(HWND parent) {
    std::vector<HWND> all;
    EnumChildWindows(
        parent,
        [](HWND h, LPARAM lp) {
            reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&all));
    std::sort(all.begin(), all.end());
    return all;
}

TEST_F(MainWindowTest, ARebuildWithTheSameAdaptersKeepsItsWindowsAndShowsTheNewTexts) {
    for (const bool detailed : {false, true}) {
        SCOPED_TRACE(detailed ? "detailed view" : "simple view");
        StartAfresh();
        StoreDword("Show details", detailed);
        StoreDword("Show graphs in taskbar icon", 1);
        AddAdapter({.index = 3, .description = "Wired"});
        AddAdapter({.index = 7, .description = "Wireless", .type = 71});
        Build();
        const std::vector<HWND> before = WindowsIn(ScrollBox());
        RECT wasMain{};
        GetWindowRect(Main(), &wasMain);
        ASSERT_EQ(Radios().size(), 4u);
        // The user picks the second adapter's sent data.
        SendMessageA(Radios()[3], BM_CLICK, 0, 0);
        Pump();

        // A new address and a dropped link, then a rebuild.
        ip.adapters[0].IpAddressList = {{"192.168.5.20", "255.255.0.0"}};
        ip.adapters[0].GatewayList = {{"192.168.0.1", ""}};
        ip.Row(7).dwOperStatus = 2;
        PostMessageA(Main(), ui::WM_REBUILD_ADAPTERS, 0, 0);
        Pump();

        EXPECT_EQ(WindowsIn(ScrollBox()), before) << "windows made again";
        ASSERT_EQ(Panels().size(), 2u);
        HWND wired = PanelOf("Wired");
        HWND wireless = PanelOf("Wireless");
        EXPECT_EQ(LabelStarting(wired, "Current IP: ").text, "Current IP: 192.168.5.20");
        EXPECT_EQ(LabelStarting(wireless, "Status: ").text, "Status: Disconnected");
        if (detailed) {
            EXPECT_EQ(LabelStarting(wired, "Subnet mask: ").text, "Subnet mask: 255.255.0.0");
            EXPECT_EQ(LabelStarting(wired, "Default gateway: ").text,
                      "Default gateway: 192.168.0.1");
        }
        EXPECT_NE(LabelStarting(wired, "Data received").text, "");
        const auto radios = Radios();
        ASSERT_EQ(radios.size(), 4u);
        for (size_t i = 0; i < radios.size(); ++i)
            EXPECT_EQ(SendMessageA(radios[i], BM_GETCHECK, 0, 0),
                      i == 3 ? BST_CHECKED : BST_UNCHECKED)
                << "selector " << i;
        RECT nowMain{};
        GetWindowRect(Main(), &nowMain);
        EXPECT_TRUE(EqualRect(&nowMain, &wasMain));
    }
}

// What a rebuild changes in the panels, and whether their windows stay.
TEST_F(MainWindowTest, ARebuildThatChangesThePanelsMakesThemAnew) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"adapter added", [&] { AddAdapter({.index = 9, .description = "Added"}); }},
        {"adapter gone", [&] { ip.adapters.pop_back(); }},
        {"adapter renamed", [&] { ip.adapters[0].Description = "Renamed"; }},
        {"row gone", [&] { ip.rows.erase(ip.rows.begin()); }},
        {"view switched", [&] { Key('D', true); }},
        {"graphs off", [&] { Command("History graphs"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAfresh();
        AddAdapter({.index = 3, .description = "Wired"});
        AddAdapter({.index = 7, .description = "Wireless"});
        Build();
        const std::vector<HWND> before = WindowsIn(ScrollBox());
        c.change();
        PostMessageA(Main(), ui::WM_REBUILD_ADAPTERS, 0, 0);
        Pump();
        const std::vector<HWND> after = WindowsIn(ScrollBox());
        std::vector<HWND> kept;
        std::set_intersection(before.begin(), before.end(), after.begin(), after.end(),
                              std::back_inserter(kept));
        EXPECT_TRUE(kept.empty()) << kept.size() << " windows kept";
    }
}

} // namespace
} // namespace pg::maintest
