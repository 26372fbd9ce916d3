/*
 * Checks the texts shown for connection quality: the latency line, the graph hint, the target's
 * hint and the outage warnings. Each table pairs figures with the exact text expected, and the
 * functions write into a string owned by the caller. The last test relies on that reuse and counts
 * allocations while one string is refilled.
 */
#include "allocation_counter.h"
#include "core/quality/quality_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pg::QualityNow;
using pg::QualitySinceStart;
using pg::QualityTarget;

TEST(QualityTexts, TheLineGivesWholeMillisecondsAndLoss) {
    struct Case {
        // In order: whether there was an answer, the latency in milliseconds and the loss in
        // percent come first. Without an answer the latency is not shown, but the loss still is,
        // even at 17 %.
        QualityNow now;
        const char* line;
    } cases[] = {
        {{true, 12, 0, 60}, "Latency: 12 ms, loss 0 %"},
        {{true, 12.5, 0, 60}, "Latency: 12 ms, loss 0 %"},
        {{true, 13.5, 3, 60}, "Latency: 14 ms, loss 3 %"},
        {{true, 1, 0, 60}, "Latency: 1 ms, loss 0 %"},
        {{true, 0.99, 0, 60}, "Latency: < 1 ms, loss 0 %"},
        {{true, 0, 0, 60}, "Latency: < 1 ms, loss 0 %"},
        {{true, 1500, 0, 60}, "Latency: 1500 ms, loss 0 %"},
        {{false, 0, 100, 60}, "Latency: no answer, loss 100 %"},
        {{false, 0, 17, 60}, "Latency: no answer, loss 17 %"},
    };
    // Halves round to the even number, so 12.5 gives 12 and 13.5 gives 14. Anything under 1 reads
    // "< 1 ms", so 0.99 is not rounded up to 1. The old text must be gone afterwards.
    for (const auto& c : cases) {
        std::string line = "old text";
        pg::AssignQualityLine(line, c.now);
        EXPECT_EQ(line, c.line);
    }
}

TEST(QualityTexts, AGraphHintEndsWithItsLastColumnsLatency) {
    struct Case {
        QualityNow column;
        const char* hint;
    } cases[] = {
        {{true, 12.4, 0, 60}, "In\rLatency of the last column: 12 ms"},
        {{true, 0.3, 0, 60}, "In\rLatency of the last column: < 1 ms"},
        {{false, 0, 100, 60}, "In\rLatency of the last column: no answer"},
    };
    for (const auto& c : cases) {
        // Unlike the Assign functions, this one keeps what the string holds and adds its text
        // after a carriage return.
        std::string hint = "In";
        pg::AppendColumnLatency(hint, c.column);
        EXPECT_EQ(hint, c.hint);
    }
}

TEST(QualityTexts, TheHintNamesTheTargetAndTheFiguresSinceTheStart) {
    struct Case {
        // Adapter, host and address. An empty host makes the text speak of the gateway.
        QualityTarget target;
        // Requests, lost ones, lowest, highest and mean time, then loss in percent: 3 of 150 is 2
        // %. When all 7 of 7 are lost, the times are zeros that mean nothing, and "No answer"
        // replaces them.
        QualitySinceStart since;
        const char* hint;
    } cases[] = {
        {{"pga0", "", "198.18.78.2"},
         {150, 3, 1, 14, 3.4, 2},
         "Asks the gateway (198.18.78.2) once a second\r\n"
         "Round trip since the start: lowest 1 ms, highest 14 ms, mean 3 ms\r\n"
         "Loss since the start: 2 % (3 of 150 requests)"},
        {{"pga0", "probe.example", "198.18.9.9"},
         {4, 0, 0, 2, 0.5, 0},
         "Asks probe.example (198.18.9.9) once a second\r\n"
         "Round trip since the start: lowest < 1 ms, highest 2 ms, mean < 1 ms\r\n"
         "Loss since the start: 0 % (0 of 4 requests)"},
        {{"pga0", "", "198.18.78.2"},
         {7, 7, 0, 0, 0, 100},
         "Asks the gateway (198.18.78.2) once a second\r\n"
         "No answer since the start\r\n"
         "Loss since the start: 100 % (7 of 7 requests)"},
    };
    for (const auto& c : cases) {
        std::string hint;
        pg::AssignQualityHint(hint, c.target, c.since);
        EXPECT_EQ(hint, c.hint);
    }
}

TEST(QualityTexts, TheWarningsNameTheAdapterTheTargetAndTheTimes) {
    // Only the time of day is set, since the warnings print no date. The early one shows that each
    // part is padded to two digits.
    pg::CivilDateTime since;
    since.Hour = 14;
    since.Minute = 2;
    since.Second = 11;
    pg::CivilDateTime early;
    early.Hour = 7;
    early.Minute = 5;
    early.Second = 9;
    struct Case {
        QualityTarget target;
        pg::CivilDateTime at;
        uint64_t seconds;
        const char* began;
        const char* ended;
    } cases[] = {
        {{"pga0", "", "198.18.78.2"},
         since,
         35,
         "No answer from the gateway of pga0 (198.18.78.2) since 14:02:11",
         "pga0: the gateway answers again after 35 s"},
        {{"Ethernet", "probe.example", "198.18.9.9"},
         early,
         10,
         "No answer from probe.example of Ethernet (198.18.9.9) since 07:05:09",
         "Ethernet: probe.example answers again after 10 s"},
        // A host typed as an address is not repeated.
        {{"pga1", "198.18.9.9", "198.18.9.9"},
         early,
         3600,
         "No answer from 198.18.9.9 of pga1 since 07:05:09",
         "pga1: 198.18.9.9 answers again after 3600 s"},
    };
    for (const auto& c : cases) {
        // One string serves both calls, so the second must replace the first text, not add to it.
        // Durations stay in seconds, even 3600.
        std::string text;
        pg::AssignOutageBegan(text, c.target, c.at);
        EXPECT_EQ(text, c.began);
        pg::AssignOutageEnded(text, c.target, c.seconds);
        EXPECT_EQ(text, c.ended);
    }
}

TEST(QualityTexts, ALineWithRoomAllocatesNothing) {
    std::string line;
    // The longest line here, "Latency: no answer, loss 99 %", has 29 characters and fits. The room
    // is reserved before the count is taken, so that this allocation is not counted.
    line.reserve(64);
    const std::size_t before = pg::testing::AllocationCount();
    // Even losses take the branch with an answer and odd ones the branch without, so both are
    // covered.
    for (uint32_t loss = 0; loss <= 100; ++loss)
        pg::AssignQualityLine(line, {loss % 2 == 0, 1000.0 + loss, loss, 60});
    EXPECT_EQ(pg::testing::AllocationCount() - before, 0u);
}

} // namespace
