// The usage file in a process with the program's manifest: UTF-8 is the
// code page, so adapters named in any language stay apart and every byte of
// their keys and descriptions, valid UTF-8 or not, comes back as it was.
#include "usage/code_page.h"
#include "usage/usage_file.h"

#include "usage_folder.h"
#include "wall_clock_moment.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace pg::usagetest {
namespace {

CivilDateTime Moment() {
    return pg::testing::CivilAt(2026, 12, 21);
}

TEST(UsageText, TheProgramsManifestMakesUtf8TheCodePage) {
    EXPECT_EQ(GetACP(), static_cast<UINT>(CP_UTF8));
    EXPECT_TRUE(usage::CodePageIsUtf8());
}

TEST(UsageText, KeysAndDescriptionsSurviveALoadAndASaveByteForByte) {
    ASSERT_EQ(GetACP(), static_cast<UINT>(CP_UTF8));
    struct Line {
        const char* key;
        const char* description;
        uint64_t received;
    } lines[] = {
        {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC", 100}, // 日本
        {"\xE4\xB8\xAD\xE5\x9B\xBD", "\xE4\xB8\xAD\xE5\x9B\xBD", 200}, // 中国
        {"{A}",
         "\xD0\xA1\xD0\xB5\xD1\x82\xD1\x8C \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E "
         "caf\xC3\xA9 \xF0\x9F\x99\x82",
         3}, // Сеть 日本語 café 🙂
        {"name\xFF"
         "1",
         "x", 4}, // no UTF-8
        {"name\xFE"
         "1",
         "y", 5},
    };
    std::string text = "date,adapter,description,received,sent\r\n";
    for (const Line& l : lines)
        text += std::string("2026-12-21,") + l.key + "," + l.description + "," +
                std::to_string(l.received) + ",0\r\n";
    ScratchFolder scratch("text");
    CreateDirectoryA(scratch.Path().c_str(), nullptr);
    usage::UsageFile file(scratch.Path());
    WriteFileBytes(file.Path(), text);

    UsageHistory h;
    ASSERT_EQ(file.Load(h, Moment()), "");
    ASSERT_EQ(h.Adapters().size(), std::size(lines)) << "no two keys merged";
    for (const Line& l : lines) {
        const auto a = h.FindAdapter(l.key);
        ASSERT_TRUE(a) << l.key;
        EXPECT_EQ(h.Adapters()[*a].Description, l.description);
        EXPECT_EQ(h.OnDay(*a, {2026, 12, 21}).Received, l.received) << l.key;
    }
    ASSERT_EQ(file.Save(h), "");
    UsageHistory back;
    ASSERT_EQ(file.Load(back, Moment()), "");
    ASSERT_EQ(file.Save(back), "");
    // Written in the program's order (date, then description): the same lines.
    const std::string saved = ReadFileBytes(file.Path());
    for (const Line& l : lines)
        EXPECT_NE(saved.find(std::string("2026-12-21,") + l.key + "," + l.description + "," +
                             std::to_string(l.received) + ",0\r\n"),
                  std::string::npos)
            << l.key;
    EXPECT_EQ(saved.size(), text.size());
}

} // namespace
} // namespace pg::usagetest
