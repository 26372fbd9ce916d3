// Each panel line follows its own source and no other: a refresh that brings
// the statistics leaves the link lines as they are, a tick with the row
// leaves the statistics, and lines made at the build never change.
#include "core/text/panel_lines.h"

#include "core/text/statistics_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace pg {
namespace {

enum class Kind { Build, Status, Speed, Statistic, Quality };

// The link's status and speed follow the row in every view they are in,
// whether the line has a writer or not.
Kind KindOf(const LineDescription& line) {
    if (line.text == &AdapterLineTexts::Status)
        return Kind::Status;
    if (line.text == &AdapterLineTexts::Speed)
        return Kind::Speed;
    if (!line.refresh)
        return Kind::Build;
    if (line.tag)
        return Kind::Statistic;
    return Kind::Quality;
}

TEST(PanelLines, EachLineTakesItsTextFromItsOwnSourceOnly) {
    IfRow row;
    row.dwType = 6;
    row.dwOperStatus = 5;
    row.ReceiveLinkSpeed = 100000000;
    TAdapterStats stats;
    const TOctetCounters newest{2048, 1024};
    StatisticsTexts statistics;
    statistics.Update({stats, newest, 1000, '.', "01/02/2027 10:00:00"});

    struct Source {
        const char* name;
        LineSources sources;
    } const sources[] = {
        {"tick with the row", {.row = &row, .decimalSeparator = ','}},
        {"statistics", {.statistics = &statistics}},
        {"quality without a probe", {.quality = true}},
    };
    int seen[5] = {};
    for (const Source& s : sources) {
        SCOPED_TRACE(s.name);
        for (const LineDescription& line : PanelLines()) {
            const Kind kind = KindOf(line);
            ++seen[static_cast<int>(kind)];
            std::string text = "untouched", hint = "untouched";
            const LineUpdate got =
                line.refresh ? line.refresh(line, s.sources, text, hint) : LineUpdate{};
            const std::string* wantText = nullptr;
            const std::string* wantHint = nullptr;
            std::string expected;
            if (kind == Kind::Status && s.sources.row)
                wantText = &(expected = "Status: Connected");
            if (kind == Kind::Speed && s.sources.row)
                wantText = &(expected = "Adapter speed: 100 Mb/s (12,50 MB/s)");
            if (kind == Kind::Statistic && s.sources.statistics) {
                wantText = statistics.Caption(line.tag);
                wantHint = statistics.Hint(line.tag);
                ASSERT_NE(wantText, nullptr) << line.tag;
            }
            if (kind == Kind::Quality && s.sources.quality)
                wantText = &(expected = "Latency: no answer, loss 0 %");
            EXPECT_EQ(got.text ? *got.text : "(left)", wantText ? *wantText : "(left)")
                << "line of tag " << line.tag;
            EXPECT_EQ(got.hint ? *got.hint : "(left)", wantHint ? *wantHint : "(left)")
                << "line of tag " << line.tag;
        }
    }
    for (int k = 0; k < 5; ++k)
        EXPECT_GT(seen[k], 0) << "a line of kind " << k;
}

} // namespace
} // namespace pg
