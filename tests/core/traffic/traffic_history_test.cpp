/*
 * Tests the traffic history as a ring of slots by adapter columns, where slot 0 is the newest
 * tick. The tests size the columns, then repeat Shift and Mark, so a value read back tells which
 * tick and column wrote it. Shift has to come before Mark, since Mark overwrites slot 0 and the
 * tick before would be lost.
 */
#include "core/traffic/traffic_store.h"

#include <gtest/gtest.h>

namespace pg {
namespace {

// Marks slot 0 of every column with a value naming the tick and the column.
void Mark(TrafficHistory& h, uint32_t tick) {
    // Tick 12 gives column 1 the pair 1201 and 12.
    for (std::size_t a = 0; a < h.Adapters(); ++a)
        h.At(0, a) = {tick * 100 + static_cast<uint32_t>(a), tick};
}

TEST(TrafficHistory, ShiftKeepsSlotZeroNewestAcrossTheRingsWrap) {
    TrafficHistory h;
    h.SetAdapters(3);
    const uint32_t ticks = HistorySlots + 7; // the start index goes round once
    for (uint32_t t = 1; t <= ticks; ++t) {
        h.Shift();
        EXPECT_EQ(h.At(0, 1).InOctets, h.At(1, 1).InOctets) << "new slot 0 starts as slot 1";
        Mark(h, t);
    }
    // The last slot must hold tick 8, 800 in column 0; ticks 1 to 7 have been overwritten.
    for (uint32_t k : {0u, 1u, 2u, 500u, HistorySlots - 1}) {
        for (std::size_t a = 0; a < 3; ++a) {
            EXPECT_EQ(h.At(k, a).InOctets, (ticks - k) * 100 + a) << "slot " << k;
            EXPECT_EQ(h.At(k, a).OutOctets, ticks - k);
        }
    }
}

TEST(TrafficHistory, ResizingKeepsEachColumnInItsSlots) {
    struct Case {
        std::size_t from, to;
    };
    for (Case c : {Case{2, 5}, Case{5, 2}, Case{4, 0}, Case{0, 3}}) {
        TrafficHistory h;
        h.SetAdapters(c.from);
        for (uint32_t t = 1; t <= 30; ++t) { // start index is now off 0
            h.Shift();
            Mark(h, t);
        }
        h.SetAdapters(c.to);
        ASSERT_EQ(h.Adapters(), c.to);
        // Slot 29 holds tick 1 and slot 30 was never marked, so these two sit on either side of
        // the edge between kept values and zeros.
        for (uint32_t k : {0u, 1u, 29u, 30u, HistorySlots - 1}) {
            for (std::size_t a = 0; a < c.to; ++a) {
                const TOctetCounters v = h.At(k, a);
                if (a < c.from && k < 30) {
                    EXPECT_EQ(v.InOctets, (30 - k) * 100 + a) << c.from << "->" << c.to;
                    EXPECT_EQ(v.OutOctets, 30 - k);
                } else {
                    EXPECT_EQ(v.InOctets, 0u) << "slot " << k << " column " << a;
                    EXPECT_EQ(v.OutOctets, 0u);
                }
            }
        }
    }
}

TEST(TrafficHistory, FillFromNewestMakesEverySlotEqualSlotZero) {
    TrafficHistory h;
    h.SetAdapters(2);
    for (uint32_t t = 1; t <= 12; ++t) {
        h.Shift();
        Mark(h, t);
    }
    // Only 12 ticks were marked, so the fill must also reach slots that still hold zeros.
    h.FillFromNewest();
    for (uint32_t k = 0; k < HistorySlots; ++k) {
        for (std::size_t a = 0; a < 2; ++a) {
            ASSERT_EQ(h.At(k, a).InOctets, 1200 + a) << "slot " << k;
            ASSERT_EQ(h.At(k, a).OutOctets, 12u);
        }
    }
}

} // namespace
} // namespace pg
