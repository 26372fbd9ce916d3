// The floor of a tray traffic monitor: what no implementation of it can
// avoid. A hidden window with one notification icon reads the interface
// table once a second (the 64-bit table, as the program does); with "-icon" it
// also builds a fresh 16 x 16 icon from the read and hands it to the
// notification area with one shell call; with "-echo" it sends one echo
// request a second to each adapter's gateway (the program's connection
// quality, on by default); with "-tip" it hands the shell a new tip at the
// pace the program's live tip goes over while nobody reads it. Nothing else: no history, no texts,
// no statistics. The benchmark measures the program against this, side by side.
#include "core/shell/notify_rules.h"
#include "floor_echo.h"
#include "floor_extra.h"
#include "ui/handle.h"
#include "ui/messages.h"
#include "ui/window.h"

#include <windows.h>

#include <shellapi.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

constexpr UINT kTimerId = 1;
constexpr UINT kIconId = 1;
constexpr UINT kCallbackMessage = pg::ui::WM_NOTIFYICON;
constexpr int kIconSize = 16;

class FloorWindow : public pg::ui::Window {
  public:
    FloorWindow(bool icon, bool echo, bool tip, std::unique_ptr<pg::floor::Extra> extra)
        : iconGraph_(icon), tip_(tip), extra_(std::move(extra)) {
        if (echo)
            echo_ = std::make_unique<pg::floor::FloorEcho>();
    }

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        switch (msg) {
        case WM_CREATE:
            AddIcon();
            SetTimer(Handle(), kTimerId, 1000, nullptr);
            return 0;
        case WM_TIMER:
            if (wp == kTimerId)
                Tick();
            return 0;
        case WM_DESTROY: {
            KillTimer(Handle(), kTimerId);
            NOTIFYICONDATAA nid = IconData();
            Shell_NotifyIconA(NIM_DELETE, &nid);
            PostQuitMessage(0);
            return 0;
        }
        default:
            return Default(msg, wp, lp);
        }
    }

  private:
    NOTIFYICONDATAA IconData() const {
        NOTIFYICONDATAA nid{};
        nid.cbSize = sizeof nid;
        nid.hWnd = Handle();
        nid.uID = kIconId;
        return nid;
    }

    void AddIcon() {
        NOTIFYICONDATAA nid = IconData();
        nid.uFlags = NIF_ICON | NIF_TIP | NIF_MESSAGE;
        nid.uCallbackMessage = kCallbackMessage;
        nid.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
        lstrcpynA(nid.szTip, "Pulsegauge floor", sizeof nid.szTip);
        Shell_NotifyIconA(NIM_ADD, &nid);
    }

    void Tick() {
        PMIB_IF_TABLE2 table = nullptr;
        if (GetIfTable2(&table) != NO_ERROR || !table)
            return;
        if (iconGraph_)
            UpdateIcon(*table);
        if (tip_ && ++ticks_ % (pg::kHeldTipMs / 1000) == 0)
            UpdateTip(*table);
        if (extra_)
            extra_->Tick(*table);
        FreeMibTable(table);
        if (echo_)
            echo_->Tick();
    }

    // One bar per second from the last row's received counter: enough to
    // make each icon a new picture, as the real icon graph is.
    void UpdateIcon(const MIB_IF_TABLE2& table) {
        const ULONG64 in = table.NumEntries ? table.Table[table.NumEntries - 1].InOctets : 0;
        const int bar = static_cast<int>((in - lastIn_) / 4096 % kIconSize);
        lastIn_ = in;
        for (int x = 0; x < kIconSize - 1; ++x)
            bars_[x] = bars_[x + 1];
        bars_[kIconSize - 1] = bar;
        for (int y = 0; y < kIconSize; ++y)
            for (int x = 0; x < kIconSize; ++x)
                pixels_[y * kIconSize + x] = (kIconSize - 1 - y) < bars_[x] ? 0x0000FF00u : 0;

        pg::ui::UniqueBitmap color(CreateBitmap(kIconSize, kIconSize, 1, 32, pixels_.data()));
        pg::ui::UniqueBitmap mask(CreateBitmap(kIconSize, kIconSize, 1, 1, kOpaqueMask.data()));
        if (!color || !mask)
            return;
        ICONINFO info{};
        info.fIcon = TRUE;
        info.hbmMask = mask.Get();
        info.hbmColor = color.Get();
        pg::ui::UniqueIcon fresh(CreateIconIndirect(&info));
        if (!fresh)
            return;
        NOTIFYICONDATAA nid = IconData();
        nid.uFlags = NIF_ICON;
        nid.hIcon = fresh.Get();
        Shell_NotifyIconA(NIM_MODIFY, &nid);
        icon_ = std::move(fresh); // the previous icon goes now that the shell has the new one
    }

    // A new text each time, from the last row's received counter.
    void UpdateTip(const MIB_IF_TABLE2& table) {
        const ULONG64 in = table.NumEntries ? table.Table[table.NumEntries - 1].InOctets : 0;
        NOTIFYICONDATAA nid = IconData();
        nid.uFlags = NIF_TIP;
        wsprintfA(nid.szTip, "Pulsegauge floor\rReceived: %lu", static_cast<unsigned long>(in));
        Shell_NotifyIconA(NIM_MODIFY, &nid);
    }

    static constexpr std::array<uint16_t, kIconSize> kOpaqueMask{}; // rows of 16 bits, all 0
    bool iconGraph_;
    bool tip_;
    std::uint64_t ticks_ = 0;
    std::unique_ptr<pg::floor::Extra> extra_;
    std::unique_ptr<pg::floor::FloorEcho> echo_;
    ULONG64 lastIn_ = 0;
    std::array<int, kIconSize> bars_{};
    std::array<uint32_t, kIconSize * kIconSize> pixels_{};
    pg::ui::UniqueIcon icon_;
};

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR cmdLine, int) {
    const bool icon = cmdLine && std::strstr(cmdLine, "-icon");
    const bool echo = cmdLine && std::strstr(cmdLine, "-echo");
    const bool tip = cmdLine && std::strstr(cmdLine, "-tip");
    pg::ui::EnsureWindowClass({.name = "PgFloor", .style = 0, .background = nullptr});
    FloorWindow window(icon, echo, tip, pg::floor::MakeExtra());
    if (!window.CreateEx(0, "PgFloor", "Pulsegauge floor", WS_POPUP, 0, 0, 0, 0, nullptr))
        return 1;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
