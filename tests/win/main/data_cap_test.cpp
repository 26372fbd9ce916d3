// The monthly data cap in the main window: balloons through the shell seam
// once per threshold and period, shown or hidden, across a restart; the
// period's volume as the tip's last line and in the status bar.
#include "main_fixture.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace pg::maintest {
namespace {

constexpr uint32_t MB = 1 << 20;

class DataCap : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        CreateDirectoryA(usageFolder.c_str(), nullptr);
    }
    std::string File() const { return usageFolder + "\\usage.csv"; }
    // The history as a file: `bytes` received on the clock's day (2025-12-09).
    void StoreHistory(uint64_t bytes) {
        FILE* f = std::fopen(File().c_str(), "wb");
        ASSERT_TRUE(f);
        std::fprintf(f,
                     "date,adapter,description,received,sent\r\n"
                     "2025-12-09,{0LD-ADAPTER},Old adapter,%llu,0\r\n",
                     static_cast<unsigned long long>(bytes));
        std::fclose(f);
    }
    void CapOn(uint32_t gigabytes) {
        StoreDword("Data cap on", 1);
        StoreDword("Data cap GB", gigabytes);
    }
    std::vector<NOTIFYICONDATAA> Balloons() const {
        std::vector<NOTIFYICONDATAA> b;
        for (const auto& c : shellCalls)
            if (c.message == NIM_MODIFY && (c.data.uFlags & NIF_INFO))
                b.push_back(c.data);
        return b;
    }
    std::vector<std::string> BalloonTexts() const {
        std::vector<std::string> t;
        for (const auto& b : Balloons())
            t.push_back(b.szInfo);
        return t;
    }
    // The items of the Options dialog's "Count" list, the dialog cancelled.
    std::vector<std::string> CountItems() {
        std::vector<std::string> items;
        const bool ran = WithDialog(
            "TfOptions", [&] { Command("Options..."); },
            [&](HWND dlg) {
                HWND count = FindDescendant(FindDescendant(dlg, "Button", "Data cap"), "ComboBox");
                const int n = static_cast<int>(SendMessageA(count, CB_GETCOUNT, 0, 0));
                for (int i = 0; i < n; ++i) {
                    char text[256] = {};
                    SendMessageA(count, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
                    items.push_back(text);
                }
                ClickInDialog(dlg, "&Cancel");
            });
        EXPECT_TRUE(ran) << "no options dialog";
        return items;
    }
    std::string LastTip() const {
        const RecordedShellCall* c = LastTipCall();
        return c ? c->data.szTip : "";
    }
};

// The figures follow from the test below: 0.9 GB is 921.60 MB, which is past 80 % of 1 GB, and
// with 150 MB more it is 1071.60 MB, or 1.05 GB.
const std::string Eighty = "80 % of the monthly data cap used: 921.60 MB of 1.00 GB";
const std::string Reached = "Monthly data cap reached: 1.05 GB of 1.00 GB";

TEST_F(DataCap, OneBalloonPerThresholdShownOrHiddenAtEverySpeedAndNoneAfterARestart) {
    struct Case {
        bool shown;
        uint32_t speed; // 0 High .. 3 Very low
    } cases[] = {{true, 0}, {false, 0}, {false, 2}, {true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shown ? "shown" : "hidden") + ", speed " +
                     std::to_string(c.speed));
        StoreHistory(uint64_t{9216} * MB / 10); // 0.9 GB

        CapOn(1);
        StoreDword("Update speed", c.speed);
        StoreString("Data cap warned", "");
        AddAdapter({.index = 3, .description = "Ethernet"});
        Build(c.shown);
        ASSERT_EQ(BalloonTexts(), std::vector<std::string>{Eighty}) << "at start";
        const NOTIFYICONDATAA b = Balloons()[0];
        EXPECT_STREQ(b.szInfoTitle, "Orvel Pulsegauge");
        EXPECT_EQ(b.dwInfoFlags, static_cast<DWORD>(NIIF_WARNING));
        EXPECT_EQ(b.uFlags, static_cast<UINT>(NIF_INFO));
        std::string warned;
        EXPECT_TRUE(ReadStoredString("Data cap warned", warned));
        EXPECT_EQ(warned, "2025-12-01 80") << "stored at once";

        Tick(3);
        ip.Count(3, 100 * MB, 50 * MB); // 150 MB in one tick
        Tick(60);
        EXPECT_EQ(BalloonTexts(), (std::vector<std::string>{Eighty, Reached}));
        EXPECT_TRUE(ReadStoredString("Data cap warned", warned));
        EXPECT_EQ(warned, "2025-12-01 80 100");
        EXPECT_EQ(Status(3), "This period: 1.05 GB of 1.00 GB (105 %)");
        const std::string tip = LastTip();
        EXPECT_EQ(tip.substr(tip.rfind('\r') + 1), "This period: 1.05 GB of 1.00 GB (105 %)")
            << tip;
        Command("&Refresh adapters list"); // a rebuild writes the tip anew
        EXPECT_EQ(LastTip(), "Orvel Pulsegauge\rReceived: 0 B/s, sent: 0 B/s\rToday: 150.00 MB\r"
                             "This period: 1.05 GB of 1.00 GB (105 %)");

        // Started again in the same period: nothing more to say.
        Destroy();
        shellCalls.clear();
        Build(c.shown);
        Tick(5);
        EXPECT_TRUE(BalloonTexts().empty());
        EXPECT_EQ(Status(3), "This period: 1.05 GB of 1.00 GB (105 %)");
        Destroy();
        shellCalls.clear();
        ip = {};
    }
}

TEST_F(DataCap, OffItShowsNothingAndTheTipStaysAsItWas) {
    StoreHistory(uint64_t{2048} * MB);
    StoreDword("Data cap on", 0);
    StoreDword("Data cap GB", 1);
    AddAdapter({.index = 3, .description = "Ethernet"});
    Build(true);
    ip.Count(3, 100 * MB, 0);
    Tick(5);
    EXPECT_TRUE(Balloons().empty());
    EXPECT_EQ(Status(3), "");
    EXPECT_EQ(LastTip(), "Orvel Pulsegauge\rReceived: 0 B/s, sent: 0 B/s\rToday: 100.00 MB");
    std::string warned;
    ReadStoredString("Data cap warned", warned);
    EXPECT_EQ(warned, "");
}

TEST_F(DataCap, TheIconGraphsTipEndsWithThePeriodLine) {
    StoreHistory(uint64_t{100} * MB);
    CapOn(3);
    StoreDword("Show graphs in taskbar icon", 1);
    StoreDword("Taskbar graph index", 0);
    // A description as long as Windows gives them: it is shortened, the
    // figure and the period's line stay whole.
    const std::string description =
        "Intel(R) Ethernet Connection I219-LM #2 - Virtual Switch Extension Filter";
    AddAdapter({.index = 3, .description = description});
    Build(false);
    ip.Count(3, MB, 0);
    Tick(3);
    EXPECT_TRUE(Balloons().empty());
    const std::string tip = LastTip();
    EXPECT_LE(tip.size(), 127u) << tip;
    EXPECT_EQ(tip.substr(0, tip.find('\r')), "Orvel Pulsegauge");
    EXPECT_NE(tip.find("\rIntel(R) E"), std::string::npos) << tip;
    EXPECT_NE(tip.find("...\rMax. input value: 1.00 MB/s\rReceived: 0 B/s, sent: 0 B/s\r"),
              std::string::npos)
        << tip;
    EXPECT_EQ(tip.substr(tip.rfind('\r') + 1), "This period: 101.00 MB of 3.00 GB (3 %)") << tip;

    // The graph switched off: the rates tip, still with the line.
    form->Command(pg::ViewCommand::ShowGraphInTaskbar).Execute();
    Pump();
    EXPECT_EQ(LastTip(), "Orvel Pulsegauge\rReceived: 0 B/s, sent: 0 B/s\rToday: 1.00 MB\r"
                         "This period: 101.00 MB of 3.00 GB (3 %)");
}

// The loopback carries no metered traffic: never offered to count, never in
// the cap on all adapters nor in Today, whether it is a bare row (as Wine and
// Windows list it) or has an adapter record and so a panel; its bytes are
// still kept under its own name.
TEST_F(DataCap, TheLoopbackCountsTowardNothing) {
    for (const bool withPanel : {false, true}) {
        SCOPED_TRACE(withPanel ? "with a panel" : "a bare row");
        StoreHistory(uint64_t{100} * MB);
        CapOn(1);
        AddAdapter({.index = 3, .description = "Ethernet"});
        if (withPanel) {
            AddAdapter({.index = 1, .description = "lo", .type = 24});
        } else {
            IfRow& lo = ip.Add(1, 1000000, 1000000);
            lo.dwType = 24;
            std::memcpy(lo.bDescr.data(), "lo", 3);
            lo.dwDescrLen = 2;
        }
        Build(true);
        ASSERT_EQ(Panels().size(), withPanel ? 2u : 1u);
        for (int t = 0; t < 3; ++t) {
            ip.Count(1, 300 * MB, 300 * MB);
            ip.Count(3, 5 * MB, 0);
            Tick();
        }
        EXPECT_EQ(Status(2), "Today: 15.00 MB");
        EXPECT_EQ(Status(3), "This period: 115.00 MB of 1.00 GB (11 %)");
        const std::string tip = LastTip();
        EXPECT_EQ(tip.substr(tip.rfind('\r') + 1), "This period: 115.00 MB of 1.00 GB (11 %)");
        EXPECT_EQ(CountItems(),
                  (std::vector<std::string>{"All adapters", "Ethernet", "Old adapter"}));
        const UsageDate today{2025, 12, 9};
        EXPECT_EQ(form->Usage().History().Total("lo", today, today), uint64_t{1800} * MB);
        StartAfresh();
    }
}

// The options dialog offers the adapters the history knows; what it counts
// and the cap it gets are in force at once.
TEST_F(DataCap, TheOptionsDialogCountsAnAdapterOfTheHistory) {
    StoreHistory(uint64_t{300} * MB);
    AddAdapter({.index = 3, .description = "Ethernet"});
    Build(true);
    ip.Count(3, 20 * MB, 0);
    Tick(3);
    EXPECT_EQ(Status(3), "") << "off by default";
    std::vector<std::string> items;
    const bool ran = WithDialog(
        "TfOptions", [&] { Command("Options..."); },
        [&](HWND dlg) {
            HWND count = FindDescendant(FindDescendant(dlg, "Button", "Data cap"), "ComboBox");
            ASSERT_TRUE(count);
            const int n = static_cast<int>(SendMessageA(count, CB_GETCOUNT, 0, 0));
            for (int i = 0; i < n; ++i) {
                char text[256] = {};
                SendMessageA(count, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
                items.push_back(text);
            }
            ClickInDialog(dlg, "Warn before a monthly data cap is reached");
            const int old =
                static_cast<int>(SendMessageA(count, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                              reinterpret_cast<LPARAM>("Old adapter")));
            SendMessageA(count, CB_SETCURSEL, old, 0);
            HWND edit = FindWindowExA(GetParent(count), nullptr, "Edit", nullptr);
            SetWindowTextA(edit, "2"); // the cap box comes first in the group
            ClickInDialog(dlg, "&OK");
        });
    ASSERT_TRUE(ran) << "no options dialog";
    EXPECT_EQ(items, (std::vector<std::string>{"All adapters", "Ethernet", "Old adapter"}));
    EXPECT_EQ(Status(3), "This period: 300.00 MB of 2.00 GB (15 %)");
    std::string adapter;
    EXPECT_TRUE(ReadStoredString("Data cap adapter", adapter));
    EXPECT_EQ(adapter, "{0LD-ADAPTER}");
    EXPECT_TRUE(Balloons().empty());
}

} // namespace
} // namespace pg::maintest
