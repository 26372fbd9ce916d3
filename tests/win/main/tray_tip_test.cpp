// What hovering the notification icon tells with the designed icon: the
// rates of the adapters shown, summed as the panels give them, Today as the
// status bar says it and the data cap's period; every tick, shown or hidden,
// with one shell call only when the text changed.
#include "main_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace pg::maintest {
namespace {

class TrayTipTest : public MainWindowTest {
  protected:
    std::string Tip() const {
        const RecordedShellCall* c = LastTipCall();
        return c ? c->data.szTip : "<no tool tip>";
    }
    // Ticks with steady traffic: 2 KB/s in and 1 KB/s out on the first
    // adapter, 4 and 3 on the second, 64 each way on the third.
    void Traffic(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            ip.Count(2, 2048, 1024);
            ip.Count(5, 4096, 3072);
            ip.Count(7, 65536, 65536);
            Tick();
        }
    }
    size_t TipCalls() const {
        size_t n = 0;
        for (const RecordedShellCall& c : shellCalls)
            n += (c.message == NIM_MODIFY && (c.data.uFlags & NIF_TIP)) ? 1 : 0;
        return n;
    }
};

struct Start {
    const char* name;
    uint32_t speed;
    int seconds; // of one refresh period
    bool shown;
};
constexpr Start kStarts[] = {
    {"High, shown", 0, 1, true},      {"High, hidden", 0, 1, false},
    {"Medium, shown", 1, 4, true},    {"Low, hidden", 2, 12, false},
    {"Very low, shown", 3, 40, true}, {"Very low, hidden", 3, 40, false},
};

// The third adapter is hidden: its traffic, far the largest, is in neither
// figure. The rates are the panels' (per second of the refresh period), and
// Today is the status bar's part, at every speed, shown or hidden.
TEST_F(TrayTipTest, TheTipSumsTheAdaptersShownAndFollowsEveryTick) {
    for (const Start& start : kStarts) {
        SCOPED_TRACE(start.name);
        StoreDword("Update speed", start.speed);
        StoreDword("Data cap on", 1);
        StoreDword("Data cap GB", 1);
        AddAdapter({.index = 2, .description = "First NIC"});
        AddAdapter({.index = 5, .description = "Second NIC"});
        AddAdapter({.index = 7, .description = "Hidden NIC"});
        Build(true);
        ClickHide(PanelOf("Hidden NIC"));
        Pump();
        ASSERT_EQ(Panels().size(), 2u);
        if (!start.shown)
            Command("&Close window");
        Traffic(start.seconds + 1); // a whole period of steady traffic
        // 1 + b ticks of 3 KB and 7 KB on the two adapters shown.
        const std::string today = std::to_string(10 * (start.seconds + 1)) + ".00 KB";
        EXPECT_EQ(Status(2), "Today: " + today);
        const std::string tip = Tip();
        EXPECT_EQ(tip.substr(0, tip.rfind('\r')),
                  "Orvel Pulsegauge\rReceived: 6.00 KB/s, sent: 4.00 KB/s\rToday: " + today);
        EXPECT_EQ(tip.substr(tip.rfind('\r') + 1).rfind("This period: ", 0), 0u) << tip;
        if (start.shown && start.seconds == 1) {
            EXPECT_EQ(LabelStarting(PanelOf("Second NIC"), "Data received").text,
                      "Data received last second: 4.00 KB");
        }

        // With the pointer resting on the icon (since Tip()), each tick moves
        // Today on: one modify with the new tip, shown or hidden.
        for (int t = 0; t < 3; ++t) {
            shellCalls.clear();
            Traffic(1);
            EXPECT_EQ(TipCalls(), 1u);
            EXPECT_EQ(shellCalls.size(), 1u);
            EXPECT_EQ(
                Tip().find("\rToday: " + std::to_string(10 * (start.seconds + 2 + t)) + ".00 KB\r"),
                std::string("Orvel Pulsegauge\rReceived: 6.00 KB/s, sent: 4.00 KB/s").size())
                << Tip();
        }
        // Quiet: the rates fall to 0 within a period, then nothing changes
        // and the shell hears nothing more.
        Tick(start.seconds + 1);
        const std::string quiet = Tip();
        EXPECT_EQ(quiet.rfind("Orvel Pulsegauge\rReceived: 0 B/s, sent: 0 B/s\rToday: ", 0), 0u)
            << quiet;
        shellCalls.clear();
        Tick(2 * start.seconds);
        EXPECT_TRUE(shellCalls.empty());
        StartAfresh();
        DeleteFileA((usageFolder + "\\usage.csv").c_str()); // Today starts at 0 again
        shellCalls.clear();
    }
}

// A tip that changes every second costs the shell a redraw of its tool tip
// each time, so while nobody can read it the shell gets one every 10 s; the
// pointer's coming, or a keyboard select, hands the current one over at once,
// and while the pointer rests there every change goes over; a screen reader
// gets every change.
TEST_F(TrayTipTest, ATipNobodyCanReadIsHeldAndTheComingPointerFindsItCurrent) {
    AddAdapter({.index = 2, .description = "First NIC"});
    AddAdapter({.index = 5, .description = "Second NIC"});
    AddAdapter({.index = 7, .description = "Third NIC"});
    Build(false);
    PointerOffIcon();
    Traffic(12);
    auto current = [&] {
        const RecordedShellCall* c = nullptr;
        for (const RecordedShellCall& call : shellCalls)
            if (call.message == NIM_MODIFY && (call.data.uFlags & NIF_TIP))
                c = &call;
        const std::string tip = c ? c->data.szTip : "<none>";
        EXPECT_EQ(tip.substr(tip.rfind('\r') + 1), Status(2)) << "Today, the last line";
        return tip == form->NotifyIcon.ToolTip();
    };
    shellCalls.clear();
    Traffic(20);
    EXPECT_EQ(TipCalls(), 2u) << "one every 10 s";
    EXPECT_TRUE(form->NotifyIcon.ToolTipHeld());

    struct Reader {
        const char* name;
        std::function<void()> comes;
    };
    const Reader readers[] = {
        {"the pointer", [&] { PointerOnIcon(); }},
        {"a keyboard select",
         [&] {
             SendMessageA(form->NotifyIcon.MessageWindow(), ui::WM_NOTIFYICON, 0, NIN_KEYSELECT);
         }},
    };
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.name);
        PointerOffIcon();
        Traffic(10); // the last hand-over 10 s back at most, a tip held
        shellCalls.clear();
        Traffic(1);
        ASSERT_EQ(TipCalls(), 0u);
        reader.comes();
        EXPECT_EQ(TipCalls(), 1u) << "the held tip, at once";
        EXPECT_TRUE(current());
        EXPECT_FALSE(form->NotifyIcon.ToolTipHeld());
    }

    // Resting on the icon, the pointer sees every change; gone, it sees none.
    PointerOnIcon();
    shellCalls.clear();
    for (int t = 0; t < 3; ++t) {
        Traffic(1);
        EXPECT_EQ(TipCalls(), static_cast<size_t>(t + 1));
        EXPECT_TRUE(current());
    }
    PointerOffIcon();
    shellCalls.clear();
    Traffic(3);
    EXPECT_EQ(TipCalls(), 0u);

    // A screen reader reads the icon's name as the keyboard reaches it.
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETSCREENREADER, TRUE, nullptr,
                                      SPIF_UPDATEINIFILE | SPIF_SENDCHANGE));
    EXPECT_EQ(TipCalls(), 1u) << "the held tip, at once";
    shellCalls.clear();
    Traffic(3);
    EXPECT_EQ(TipCalls(), 3u);
    EXPECT_TRUE(current());
    SystemParametersInfoA(SPI_SETSCREENREADER, FALSE, nullptr,
                          SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
    shellCalls.clear();
    Traffic(3);
    EXPECT_EQ(TipCalls(), 0u);

    // The figures stop changing while a tip is held: it still goes over
    // within 10 s, so a keyboard user never finds an old one for good.
    ASSERT_TRUE(form->NotifyIcon.ToolTipHeld());
    Tick(12);
    EXPECT_FALSE(form->NotifyIcon.ToolTipHeld());
    EXPECT_TRUE(current());
}

// No adapter to show: the count line stands for the rates and Today, with
// the cap's line after it when the cap is on.
TEST_F(TrayTipTest, WithoutAnAdapterTheTipCountsThem) {
    for (const bool capOn : {false, true}) {
        SCOPED_TRACE(capOn ? "cap on" : "cap off");
        StoreDword("Data cap on", capOn);
        StoreDword("Data cap GB", 2);
        Build(false);
        Tick(3);
        EXPECT_EQ(Tip(), capOn ? "Orvel Pulsegauge\r0 network adapter(s) found\r"
                                 "This period: 0 B of 2.00 GB (0 %)"
                               : "Orvel Pulsegauge\r0 network adapter(s) found");
        StartAfresh();
        shellCalls.clear();
    }
}

} // namespace
} // namespace pg::maintest
