// What the panels show when a link drops and comes back, and across the
// machine's sleep: the status and speed lines follow every tick in the same
// windows, and the figures measured stay.
#include "main_fixture.h"

#include <memory>

namespace pg::maintest {
namespace {

// Counts the texts written to a window while in scope: a line that is set
// again with the same text each tick flickers.
class TextWrites {
  public:
    explicit TextWrites(HWND hwnd) : hwnd_(hwnd) {
        SetPropA(hwnd_, kProp, this);
        old_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    }
    ~TextWrites() {
        SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old_));
        RemovePropA(hwnd_, kProp);
    }
    TextWrites(const TextWrites&) = delete;
    TextWrites& operator=(const TextWrites&) = delete;
    int count = 0;

  private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        auto* self = static_cast<TextWrites*>(GetPropA(hwnd, kProp));
        if (msg == WM_SETTEXT)
            ++self->count;
        return CallWindowProcA(self->old_, hwnd, msg, wp, lp);
    }
    static constexpr const char* kProp = "pg.textWrites";
    HWND hwnd_;
    WNDPROC old_ = nullptr;
};

class LinkStateTest : public MainWindowTest {
  protected:
    std::string Line(HWND panel, const std::string& prefix) const {
        return LabelStarting(panel, prefix).text;
    }
    std::vector<HWND> AllLabels(HWND panel) const {
        std::vector<HWND> out;
        for (const ChildInfo& c : Labels(panel))
            out.push_back(c.hwnd);
        return out;
    }
};

TEST_F(LinkStateTest, StatusAndSpeedFollowEveryTickWithoutARebuild) {
    for (bool detailed : {true, false}) {
        SCOPED_TRACE(detailed ? "detailed" : "simple");
        if (form)
            StartAfresh();
        StoreDword("Show details", detailed);
        AddAdapter({.index = 3, .description = "Wired", .type = 6, .speed = 1000000000});
        AddAdapter({.index = 8, .description = "Radio", .type = 71, .speed = 54000000});
        Build();
        const HWND wired = PanelOf("Wired");
        const HWND radio = PanelOf("Radio");
        ASSERT_NE(wired, nullptr);
        ASSERT_NE(radio, nullptr);
        for (int t = 0; t < 3; ++t) {
            ip.Count(3, 5000, 700);
            ip.Count(8, 2000, 100);
            Tick();
        }
        EXPECT_EQ(Line(wired, "Status"), "Status: Connected");
        const std::vector<HWND> panels = Panels();
        const std::vector<HWND> labels = AllLabels(wired);
        const std::string total = detailed ? Line(wired, "Total data received") : "";

        // The cable pulled and the wireless network lost, as the 64-bit read gives them.
        ip.Row(3).dwOperStatus = 2;
        ip.Row(3).ReceiveLinkSpeed = 0;
        ip.Row(8).dwOperStatus = 2;
        ip.Row(8).ReceiveLinkSpeed = 0;
        Tick();
        EXPECT_EQ(Line(wired, "Status"), "Status: Network cable disconnected");
        EXPECT_EQ(Line(radio, "Status"), "Status: Disconnected");
        if (detailed) {
            EXPECT_EQ(Line(wired, "Adapter speed"), "Adapter speed: 0 Kb/s (0.00 KB/s)");
        }
        {
            // Unchanged lines are not written again: no flicker.
            TextWrites status(LabelStarting(wired, "Status").hwnd);
            std::unique_ptr<TextWrites> speed;
            if (detailed)
                speed = std::make_unique<TextWrites>(LabelStarting(wired, "Adapter speed").hwnd);
            for (int t = 0; t < 8; ++t)
                Tick();
            EXPECT_EQ(status.count, 0);
            if (speed) {
                EXPECT_EQ(speed->count, 0);
            }
        }
        EXPECT_EQ(Panels(), panels) << "no rebuild";
        EXPECT_EQ(AllLabels(wired), labels) << "the same lines";

        // Back, at another speed: the counters went on, nothing starts again.
        ip.Row(3).dwOperStatus = 5;
        ip.Row(3).ReceiveLinkSpeed = 100000000;
        ip.Row(8).dwOperStatus = 5;
        ip.Row(8).ReceiveLinkSpeed = 54000000;
        ip.Count(3, 5000, 700);
        Tick();
        EXPECT_EQ(Line(wired, "Status"), "Status: Connected");
        EXPECT_EQ(Line(radio, "Status"), "Status: Connected");
        if (detailed) {
            EXPECT_EQ(Line(wired, "Adapter speed"), "Adapter speed: 100 Mb/s (12.50 MB/s)");
            EXPECT_EQ(Line(wired, "Total data received"), "Total data received: 996.09 KB")
                << "before the drop: " << total;
            EXPECT_NE(Hint(LabelStarting(wired, "Avg. input").hwnd).find("Peak value: 4.88 KB"),
                      std::string::npos);
        }
        EXPECT_EQ(Panels(), panels);
        EXPECT_EQ(Line(wired, "Data received"), "Data received last second: 4.88 KB");
        EXPECT_TRUE(errors.empty());
    }
}

// Plugged out and in again, an adapter comes back under another interface
// index with its GUID: its panel follows it at once and, after a rebuild
// too, shows its totals and peaks going on.
TEST_F(LinkStateTest, AnAdapterBackUnderAnotherIndexKeepsItsPanelAndFigures) {
    StoreDword("Show details", 1);
    AddAdapter({.index = 3, .description = "Wired", .in = 1000000});
    AddAdapter({.index = 5, .description = "USB", .in = 2000000, .name = "{usb}"});
    for (uint8_t b = 0; b < 16; ++b) {
        ip.Row(3).InterfaceGuid[b] = static_cast<uint8_t>(0x30 + b);
        ip.Row(5).InterfaceGuid[b] = static_cast<uint8_t>(0x50 + b);
    }
    Build();
    ASSERT_NE(PanelOf("USB"), nullptr);
    for (int t = 0; t < 4; ++t) {
        ip.Count(5, 5000, 0);
        Tick();
    }
    ASSERT_EQ(Line(PanelOf("USB"), "Total data received"), "Total data received: 1.93 MB");

    // Gone for three seconds, back as index 9 with its counters from zero.
    const std::array<uint8_t, 16> guid = ip.Row(5).InterfaceGuid;
    ip.Remove(5);
    ip.adapters.pop_back();
    for (int t = 0; t < 3; ++t)
        Tick();
    AddAdapter({.index = 9, .description = "USB", .in = 100, .name = "{usb}"});
    ip.Row(9).InterfaceGuid = guid;
    Tick();
    for (int t = 0; t < 2; ++t) {
        ip.Count(9, 10240, 0);
        Tick();
    }
    const HWND usb = PanelOf("USB");
    EXPECT_EQ(Line(usb, "Data received"), "Data received last second: 10.00 KB");
    EXPECT_EQ(Line(usb, "Total data received"), "Total data received: 1.95 MB");

    SendMessageA(Main(), ui::WM_REBUILD_ADAPTERS, 0, 0);
    Pump();
    ip.Count(9, 10240, 0);
    Tick();
    const HWND rebuilt = PanelOf("USB");
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(Line(rebuilt, "Total data received"), "Total data received: 1.96 MB");
    EXPECT_NE(Hint(LabelStarting(rebuilt, "Avg. input").hwnd).find("Peak value: 10.00 KB"),
              std::string::npos);
    EXPECT_EQ(Line(PanelOf("Wired"), "Total data received"), "Total data received: 976.56 KB");
    EXPECT_TRUE(errors.empty());
}

// Suspend and resume messages around a stretch in which the process stood
// still: whichever comes first after it, the resume message or the late
// timer message, the time asleep shows as no traffic and no seconds.
TEST_F(LinkStateTest, SleepIsABreakAtEverySpeed) {
    struct Speed {
        uint32_t stored; // "Update speed"
        uint32_t seconds;
        const char* received; // the rate line's start
    };
    const Speed speeds[] = {{0, 1, "Data received last second: "},
                            {1, 4, "Data received per second: "},
                            {2, 12, "Data received per second: "},
                            {3, 40, "Data received per second: "}};
    for (const Speed& sp : speeds) {
        // A wake with nobody at the machine brings the automatic resume
        // alone; one with the user the user's resume after it.
        struct Wake {
            const char* name;
            bool timerFirst;
            bool userResume;
        };
        for (const Wake& wake :
             {Wake{"timer first", true, true}, Wake{"both resumes first", false, true},
              Wake{"automatic resume alone", false, false}}) {
            SCOPED_TRACE(std::to_string(sp.seconds) + " s, " + wake.name);
            if (form)
                StartAfresh();
            StoreDword("Show details", 1);
            StoreDword("Update speed", sp.stored);
            AddAdapter({.index = 3, .description = "Wired"});
            Build();
            const HWND wired = PanelOf("Wired");
            ASSERT_NE(wired, nullptr);
            for (uint32_t t = 0; t < 3 * sp.seconds; ++t) {
                ip.Count(3, 2048, 0);
                Tick();
            }
            const std::string rate = Line(wired, "Data received");
            ASSERT_EQ(rate, std::string(sp.received) + "2.00 KB");
            // The lower and peak values of the average's hint.
            const auto extremes = [this](HWND panel) {
                const std::string hint = Hint(LabelStarting(panel, "Avg. input").hwnd);
                return hint.substr(std::min(hint.find("\rLower"), hint.size()));
            };
            const std::string before = extremes(wired);
            ASSERT_FALSE(before.empty());

            SendMessageA(Main(), WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
            // Eight hours asleep; a new adapter meanwhile; the counters went on.
            ip.Count(3, 900'000'000, 0);
            AddAdapter({.index = 9, .description = "Plugged while asleep"});
            clock.Advance(8ull * 3600 * 1000);
            if (wake.timerFirst)
                form->TimerTimer();
            SendMessageA(Main(), WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
            if (wake.userResume)
                SendMessageA(Main(), WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 0);
            EXPECT_NE(PanelOf("Plugged while asleep"), nullptr) << "the tables read afresh";
            const HWND after = PanelOf("Wired");
            ASSERT_NE(after, nullptr);
            for (uint32_t t = 0; t < 2 * sp.seconds; ++t) {
                ip.Count(3, 2048, 0);
                Tick();
                if (Line(after, "Data received") != rate)
                    ADD_FAILURE() << "tick " << t << ": " << Line(after, "Data received");
            }
            EXPECT_EQ(extremes(after), before) << "low and peak as before the sleep";
            EXPECT_TRUE(errors.empty());
        }
    }
}

} // namespace
} // namespace pg::maintest
