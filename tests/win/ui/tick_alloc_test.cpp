// What a refresh tick does through this layer (timer dispatch, statistics
// label texts and hints) must not allocate: counted through operator new.
#include "ui_fixture.h"

#include "ui/controls.h"
#include "ui/timer.h"

#include "allocation_counter.h"

#include <functional>

namespace pg::ui::test {
namespace {

long CountAllocations(const std::function<void()>& work) {
    const std::size_t before = pg::testing::AllocationCount();
    work();
    return static_cast<long>(pg::testing::AllocationCount() - before);
}

TEST_F(UiTest, RefreshThroughLabelsHintsAndTimerAllocatesNothing) {
    Form f;
    MakeForm(f);
    auto& t = f.AddTimer();
    int ticks = 0;
    t.OnTimer = [&] { ++ticks; };
    t.SetInterval(100000);
    t.SetEnabled(true);
    auto& rate = f.Add<Label>(nullptr, "", 10, 10);
    // Texts made before counting, as a caller's kept buffers would be.
    const std::string texts[] = {"12.50 KB", "3.07 MB", "512 B"};
    const std::string hints[] = {"Peak: 40.00 KB\rLow: 0 B", "Peak: 41.00 KB\rLow: 1 B"};
    rate.SetText(texts[0]);
    rate.SetHint(hints[0]); // the first hint makes the tool tip and its buffer

    long n = CountAllocations([&] {
        for (int i = 0; i < 50; ++i) {
            SendMessageA(f.Handle(), WM_TIMER, static_cast<WPARAM>(t.Id()), 0);
            rate.SetText(texts[i % 3]);
            rate.SetHint(hints[i % 2]);
        }
    });
    EXPECT_EQ(n, 0);
    EXPECT_EQ(ticks, 50);
    EXPECT_EQ(rate.Text(), texts[49 % 3]);
}

} // namespace
} // namespace pg::ui::test
