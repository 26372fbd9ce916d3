// A rebuild keeps the panels of the adapters that stay: the same windows show
// the texts a new build would, where it would put them. A panel whose lines
// change (another name, row, view or graphs) is made anew.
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

// What a rebuild changes: the panel of an adapter that stays keeps its
// windows, the panel of one that changed is made anew, and every window then
// stands where a new build puts it.
TEST_F(MainWindowTest, ARebuildMakesAnewOnlyThePanelsThatChanged) {
    struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<std::string> kept, anew;
    };
    const auto addedAbove = [&] {
        AddAdapter({.index = 9, .description = "Added"});
        std::rotate(ip.adapters.rbegin(), ip.adapters.rbegin() + 1, ip.adapters.rend());
    };
    const auto firstGone = [&] {
        ip.adapters.erase(ip.adapters.begin());
        ip.rows.erase(ip.rows.begin());
    };
    const Case cases[] = {
        {"adapter added below",
         [&] { AddAdapter({.index = 9, .description = "Added"}); },
         {"Wired", "Wireless"},
         {"Added"}},
        {"adapter added above", addedAbove, {"Wired", "Wireless"}, {"Added"}},
        {"first adapter gone, its row too", firstGone, {"Wireless"}, {}},
        {"first adapter hidden", [&] { ClickHide(PanelOf("Wired")); }, {"Wireless"}, {}},
        {"adapter renamed",
         [&] { ip.adapters[0].Description = "Renamed"; },
         {"Wireless"},
         {"Renamed"}},
        {"its row gone", [&] { ip.rows.erase(ip.rows.begin()); }, {"Wireless"}, {"Wired"}},
        {"another adapter under the same name",
         [&] {
             ip.Row(3).dwIndex = 9;
             ip.adapters[0].Index = 9;
         },
         {"Wireless"},
         {"Wired"}},
        {"view switched", [&] { Key('D', true); }, {}, {"Wired", "Wireless"}},
        {"graphs off", [&] { Command("History graphs"); }, {}, {"Wired", "Wireless"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAfresh();
        StoreDword("Show graphs in taskbar icon", 1);
        AddAdapter({.index = 3, .description = "Wired"});
        AddAdapter({.index = 7, .description = "Wireless"});
        Build();
        // The second adapter's sent data in the icon: its tag follows its row.
        SendMessageA(Radios()[3], BM_CLICK, 0, 0);
        Pump();
        const std::vector<HWND> before = WindowsIn(ScrollBox());
        const auto existed = [&](HWND h) {
            return std::binary_search(before.begin(), before.end(), h);
        };
        c.change();
        PostMessageA(Main(), ui::WM_REBUILD_ADAPTERS, 0, 0);
        Pump();
        for (const std::string& name : c.kept) {
            HWND panel = PanelOf(name);
            ASSERT_NE(panel, nullptr) << name;
            EXPECT_TRUE(existed(panel)) << name << " made anew";
            for (HWND w : WindowsIn(panel))
                EXPECT_TRUE(existed(w)) << name << ": a window made anew";
        }
        for (const std::string& name : c.anew) {
            HWND panel = PanelOf(name);
            ASSERT_NE(panel, nullptr) << name;
            EXPECT_FALSE(existed(panel)) << name << " kept";
            for (HWND w : WindowsIn(panel))
                EXPECT_FALSE(existed(w)) << name << ": a window kept";
        }
        const auto selectorStates = [&] {
            std::vector<std::string> states;
            for (HWND r : Radios())
                states.push_back(std::to_string(SendMessageA(r, BM_GETCHECK, 0, 0)) +
                                 (IsWindowEnabled(r) ? " enabled" : " disabled"));
            return states;
        };
        // The kept panels' selectors as the rebuild left them: the icon's
        // choice may name another row now (into the other view and back makes
        // every panel anew).
        const std::vector<std::string> rebuilt = selectorStates();
        Key('D', true);
        Key('D', true);
        EXPECT_EQ(rebuilt, selectorStates())
            << "selectors of the rebuild not as a new build sets them";
        // The last panel's sent data picked: a new build checks what its tag named.
        SendMessageA(Radios().back(), BM_CLICK, 0, 0);
        Pump();
        std::vector<std::string> shown = WindowsSnapshot(Main());
        const std::vector<std::string> checks = selectorStates();
        Key('D', true);
        Key('D', true);
        std::vector<std::string> fresh = WindowsSnapshot(Main());
        const std::vector<std::string> freshChecks = selectorStates();
        std::sort(shown.begin(), shown.end());
        std::sort(fresh.begin(), fresh.end());
        EXPECT_EQ(shown, fresh) << "not as a new build places them";
        EXPECT_EQ(checks, freshChecks) << "selectors not as a new build sets them";
    }
}

} // namespace
} // namespace pg::maintest
