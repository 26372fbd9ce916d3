#include "ui/handle.h"
#include "ui/window.h"

#include "handle_headroom.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace pg::ui::test {
namespace {

// Paints through the guard, and throws half-way when asked to.
class Painted : public Window {
  public:
    bool throwing = false;
    int paints = 0, dcs = 0;
    std::string reported;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == WM_PAINT) {
            ++paints;
            PaintDc paint(Handle());
            dcs += paint.Get() != nullptr;
            FillRect(paint.Get(), &paint.Info().rcPaint, GetSysColorBrush(COLOR_WINDOW));
            if (throwing)
                throw std::runtime_error("painting failed");
            return 0;
        }
        return Window::HandleMessage(msg, wp, lp);
    }
    void OnException(const char* what) override { reported = what; }
};

// A paint that never ended would keep its DC: with the handle table filled up
// to a small margin, the loop would run out of DCs long before its end.
TEST(PaintDc, ThrowingPaintsKeepNoDc) {
    EnsureWindowClass({.name = "PgPaintDcTest"});
    Painted w;
    w.throwing = true;
    ASSERT_TRUE(w.CreateEx(0, "PgPaintDcTest", "", WS_POPUP | WS_VISIBLE, 10, 10, 60, 40, nullptr));
    const size_t margin = 40;
    pg::test::HandleHeadroom headroom(margin);
    ASSERT_GT(headroom.GdiHeld(), 1000u);
    const int rounds = 300;
    for (int i = 0; i < rounds; ++i) {
        InvalidateRect(w.Handle(), nullptr, FALSE);
        UpdateWindow(w.Handle());
    }
    EXPECT_EQ(w.paints, rounds);
    EXPECT_EQ(w.dcs, rounds);
    EXPECT_EQ(w.reported, "painting failed");
    std::vector<ui::UniqueBitmap> probe;
    for (size_t i = 0; i < margin / 2; ++i)
        probe.emplace_back(CreateBitmap(1, 1, 1, 1, nullptr));
    for (const auto& b : probe)
        EXPECT_TRUE(b);
}

} // namespace
} // namespace pg::ui::test
