// The icon graph: its pixels, its mask, the real notification area,
// and redraws that leave no GDI or user handle behind.
#include "app/graph/graph_painter.h"
#include "graph_surface.h"
#include "handle_headroom.h"
#include "ui/app.h"
#include "ui/messages.h"
#include "ui/theme.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <cstring>
#include <string>
#include <utility>

namespace {

constexpr pg::Pixel kMagenta = pg::Rgb(255, 0, 255);

pg::GraphRequest TrayBase() {
    pg::GraphRequest r;
    r.PeriodSeconds = 1;
    r.MinimumRange = 1024;
    r.Colours = pg::ui::CurrentTheme().Graph;
    return r;
}

void AddRow(pg::TrafficStore& store, uint32_t index, const char* descr) {
    pg::IfRow row;
    row.dwIndex = index;
    std::memcpy(row.bDescr.data(), descr, std::strlen(descr));
    store.InterfaceTable.rows.push_back(row);
    store.InterfaceTable.dwNumEntries = static_cast<uint32_t>(store.InterfaceTable.rows.size());
}

// What the icon shows when drawn over a white background.
void DrawOverWhite(HICON icon, pg::test::DibSurface& s) {
    pg::ui::UniqueBrush white(CreateSolidBrush(RGB(255, 255, 255)));
    RECT r{0, 0, s.Width(), s.Height()};
    FillRect(s.Dc(), &r, white.Get());
    DrawIconEx(s.Dc(), 0, 0, icon, s.Width(), s.Height(), 0, nullptr, DI_NORMAL);
}

// The icon graph as the notification icon receives it: drawn, then made an icon.
pg::ui::UniqueIcon TrayIcon(pg::app::GraphPainter& painter, const pg::TrafficStore& store,
                            int index, std::string& tip) {
    if (!painter.DrawTrayGraph(store, index, TrayBase(), "Orvel Pulsegauge", pg::TrayLimits{}, tip))
        return {};
    return pg::app::CreateGraphIcon(painter.Canvas().Pixels());
}

// At every small-icon size (16, 20 and 24 pixels at 96, 120 and 144 dpi, up
// to 256): the picture's own pixels, magenta alone let through.
TEST(TrayGraphIcon, OpaqueExceptMagenta) {
    for (int size : {16, 20, 24, 32, 33, 256}) {
        SCOPED_TRACE(size);
        pg::PixelBuffer px;
        px.Resize(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                px.Set(x, y, pg::Rgb(static_cast<uint8_t>(x * 7), 1, static_cast<uint8_t>(y * 5)));
        px.Set(0, 0, pg::Rgb(0, 0, 0));
        pg::test::DibSurface s(size, size);
        ASSERT_TRUE(s.Ok());

        pg::ui::UniqueIcon icon = pg::app::CreateGraphIcon(px);
        ASSERT_TRUE(icon);
        DrawOverWhite(icon.Get(), s);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                ASSERT_EQ(s.At(x, y), px.At(x, y)) << x << "," << y;

        px.Set(5, 9, kMagenta);
        px.Set(size - 1, size - 1, kMagenta);
        icon = pg::app::CreateGraphIcon(px);
        ASSERT_TRUE(icon);
        DrawOverWhite(icon.Get(), s);
        EXPECT_EQ(s.At(5, 9), 0xFFFFFFu) << "magenta is the transparent colour";
        EXPECT_EQ(s.At(size - 1, size - 1), 0xFFFFFFu) << "in the last row's padding too";
        EXPECT_EQ(s.At(6, 9), px.At(6, 9));
        EXPECT_EQ(s.At(size - 2, size - 1), px.At(size - 2, size - 1));
    }
    for (auto [w, h] : {std::pair{32, 16}, std::pair{8, 8}, std::pair{257, 257}}) {
        pg::PixelBuffer wrong;
        wrong.Resize(w, h);
        EXPECT_FALSE(pg::app::CreateGraphIcon(wrong)) << w << " x " << h;
    }
}

TEST(TrayGraphIcon, SelectorTagPicksSlotAndDirection) {
    pg::TrafficStore store;
    AddRow(store, 2, "  Loopback ");
    AddRow(store, 5, "eth0");
    AddRow(store, 9, "veth-a\t");
    store.History.SetAdapters(3);
    // Slot 2 received 3000 B and sent 9000 B in the last second.
    store.History.At(0, 2) = {3000, 9000};
    pg::app::GraphPainter painter{pg::ui::ScreenDpi()};
    pg::test::DibSurface s(16, 16);
    ASSERT_TRUE(s.Ok());

    struct Case {
        int index;
        COLORREF bar; // colour of the newest column's bottom pixel
        const char* toolTip;
    } cases[] = {
        {2, RGB(0, 255, 0), "Orvel Pulsegauge\rveth-a\rMax. input value: 2.93 KB/s"},
        {102, RGB(255, 0, 0), "Orvel Pulsegauge\rveth-a\rMax. output value: 8.79 KB/s"},
        {1, RGB(0, 0, 0), "Orvel Pulsegauge\reth0\rMax. input value: 0 B/s"},
        // No interface row and no history behind slot 99: grid only, no description.
        {99, RGB(0, 0, 0), "Orvel Pulsegauge\r\rMax. input value: 0 B/s"},
        {131, RGB(0, 0, 0), "Orvel Pulsegauge\r\rMax. output value: 0 B/s"},
    };
    for (const auto& c : cases) {
        std::string tip;
        pg::ui::UniqueIcon icon = TrayIcon(painter, store, c.index, tip);
        ASSERT_TRUE(icon) << c.index;
        EXPECT_EQ(tip, c.toolTip) << c.index;
        DrawOverWhite(icon.Get(), s);
        const COLORREF px = s.At(15, 15);
        EXPECT_EQ(px, (GetRValue(c.bar) << 16) | (GetGValue(c.bar) << 8) | GetBValue(c.bar))
            << c.index;
        EXPECT_EQ(s.At(0, 7), 0x404040u) << "dotted middle line";
    }

    std::string tip = "left alone";
    EXPECT_FALSE(
        painter.DrawTrayGraph(store, -1, TrayBase(), "Orvel Pulsegauge", pg::TrayLimits{}, tip));
    EXPECT_EQ(tip, "left alone");
}

// A hidden window for the notification icon's callbacks.
class IconOwner : public pg::ui::Window {};

TEST(TrayGraphIcon, RealNotificationAreaTakesTheIcon) {
    ASSERT_TRUE(FindWindowA("Shell_TrayWnd", nullptr)) << "no notification area in this session";
    pg::ui::EnsureWindowClass({.name = "PgGraphIconOwner", .style = 0, .background = nullptr});
    IconOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, "PgGraphIconOwner", "", WS_POPUP, 0, 0, 0, 0, nullptr));
    pg::TrafficStore store;
    AddRow(store, 1, "eth0");
    store.History.SetAdapters(1);
    pg::app::GraphPainter painter{pg::ui::ScreenDpi()};

    NOTIFYICONDATAA nid{};
    nid.cbSize = sizeof nid;
    nid.hWnd = owner.Handle();
    nid.uID = 1;
    nid.uFlags = NIF_ICON | NIF_TIP | NIF_MESSAGE;
    nid.uCallbackMessage = pg::ui::WM_NOTIFYICON;
    for (int i = 0; i < 20; ++i) {
        store.History.Shift();
        store.History.At(0, 0).InOctets += static_cast<uint32_t>(i) * 700;
        std::string tip;
        pg::ui::UniqueIcon icon = TrayIcon(painter, store, 0, tip);
        ASSERT_TRUE(icon);
        nid.hIcon = icon.Get();
        lstrcpynA(nid.szTip, tip.c_str(), sizeof nid.szTip);
        EXPECT_TRUE(Shell_NotifyIconA(i == 0 ? NIM_ADD : NIM_MODIFY, &nid)) << i;
    }
    EXPECT_TRUE(Shell_NotifyIconA(NIM_DELETE, &nid));
    owner.Destroy();
}

// A tray program redraws for weeks. With the GDI and user handle tables
// filled up to a small margin, one leaked bitmap, DC, font or icon per redraw
// makes a creation fail within `kMargin` redraws.
TEST(TrayGraphIcon, RedrawsLeakNoHandle) {
    pg::TrafficHistory history;
    pg::test::FillHistory(history, 1, 99);
    pg::TrafficStore store;
    AddRow(store, 1, "eth0");
    pg::test::FillHistory(store.History, 1, 7);
    pg::GraphRequest panel = TrayBase();
    panel.Width = 200;
    panel.Height = 50;
    panel.GraphStep = 5;
    pg::ui::UniqueBitmap image(CreateBitmap(200, 50, 1, 32, nullptr));
    ASSERT_TRUE(image);
    pg::app::GraphPainter painter{pg::ui::ScreenDpi()};
    // One redraw before the tables fill: whatever is made once and kept
    // (canvas, font, stock objects) is made now.
    auto redraw = [&](int i) {
        painter.PaintAdapterGraph(image.Get(), history, 0, panel);
        std::string tip;
        pg::ui::UniqueIcon icon = TrayIcon(painter, store, i % 2 ? 0 : 100, tip);
        pg::app::GraphPainter fresh{pg::ui::ScreenDpi()}; // its label font comes and goes too
        return static_cast<bool>(icon);
    };
    ASSERT_TRUE(redraw(0));

    constexpr std::size_t kMargin = 300;
    pg::test::HandleHeadroom room(kMargin);
    ASSERT_GT(room.GdiHeld(), 10000u);
    ASSERT_GT(room.UserHeld(), 10000u);
    for (int i = 1; i <= 5 * static_cast<int>(kMargin); ++i) {
        ASSERT_TRUE(redraw(i)) << "icon creation failed at redraw " << i;
        pg::ui::UniqueMemDc dc(CreateCompatibleDC(nullptr));
        ASSERT_TRUE(dc) << "no DC left at redraw " << i;
    }
}

} // namespace
