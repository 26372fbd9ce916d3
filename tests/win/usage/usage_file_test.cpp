// The usage file on a real disk under Wine: the code page on the way out and
// in, the whole-file replacement, damaged files set aside, folders that
// cannot be written.
#include "usage/usage_file.h"
#include "usage/usage_keeper.h"

#include "usage_folder.h"

#include <gtest/gtest.h>

namespace pg::usagetest {
namespace {

constexpr char kHeader[] = "date,adapter,description,received,sent\r\n";

CivilDateTime Moment() {
    CivilDateTime t;
    t.Year = 2026;
    t.Month = 12;
    t.Day = 21;
    t.Hour = 10;
    t.Minute = 30;
    t.Second = 5;
    return t;
}

TEST(UsageFile, WritesUtf8AndReadsBackTheCodePage) {
    ASSERT_EQ(GetACP(), 1252u) << "the test's ANSI text assumes Windows-1252";
    ScratchFolder scratch("utf8");
    // A folder two levels down that does not exist yet.
    usage::UsageFile file(scratch.Path() + "\\Orvel Soft\\Pulsegauge");
    UsageHistory h;
    h.Add(h.AdapterNumber("{E1}", "Carte r\xE9seau \"rapide\", 1 Gb/s"), {2026, 12, 21}, {10, 20});
    h.Add(h.AdapterNumber("Loopback", "Loopback"), {2026, 12, 20}, {1, 2});
    ASSERT_EQ(file.Save(h), "");

    EXPECT_EQ(ReadFileBytes(file.Path()),
              std::string(kHeader) + "2026-12-20,Loopback,Loopback,1,2\r\n" +
                  "2026-12-21,{E1},\"Carte r\xC3\xA9seau \"\"rapide\"\", 1 Gb/s\",10,20\r\n");
    EXPECT_EQ(FilesIn(file.Folder()), (std::vector<std::string>{"usage.csv"}))
        << "the temporary file is gone";

    UsageHistory back;
    EXPECT_EQ(file.Load(back, Moment()), "");
    ASSERT_EQ(back.Adapters().size(), 2u);
    EXPECT_EQ(back.Adapters()[1].Description, "Carte r\xE9seau \"rapide\", 1 Gb/s");
    EXPECT_EQ(back.Total("{E1}", {2026, 12, 21}, {2026, 12, 21}), 30u);
}

TEST(UsageFile, AMissingFileIsAnEmptyHistory) {
    ScratchFolder scratch("missing");
    usage::UsageFile file(scratch.Path());
    UsageHistory h;
    EXPECT_EQ(file.Load(h, Moment()), "");
    EXPECT_TRUE(h.Empty());
    EXPECT_TRUE(file.KeptAs().empty());
}

TEST(UsageFile, ADamagedFileIsSetAsideAndItsGoodLinesKept) {
    ScratchFolder scratch("damaged");
    CreateDirectoryA(scratch.Path().c_str(), nullptr);
    usage::UsageFile file(scratch.Path());
    const std::string damaged = std::string(kHeader) + "2026-12-20,{A},Ethernet,100,5\r\n" +
                                "2026-12-21,{A},Ethernet,12x,5\r\n" +
                                "2026-12-21,{B},\"Wireless,7,7\r\n";
    WriteFileBytes(file.Path(), damaged);

    UsageHistory h;
    const std::string box = file.Load(h, Moment());
    const std::string kept = scratch.Path() + "\\usage.csv.damaged-20261221-103005";
    EXPECT_EQ(file.KeptAs(), kept);
    EXPECT_NE(box.find(kept), std::string::npos) << box;
    EXPECT_EQ(ReadFileBytes(kept), damaged) << "set aside as it was";
    EXPECT_EQ(h.Total("", {1, 1, 1}, {9999, 12, 31}), 105u);
    EXPECT_EQ(FilesIn(scratch.Path()),
              (std::vector<std::string>{"usage.csv.damaged-20261221-103005"}));

    // The next write makes a whole file of what was kept.
    ASSERT_EQ(file.Save(h), "");
    EXPECT_EQ(ReadFileBytes(file.Path()),
              std::string(kHeader) + "2026-12-20,{A},Ethernet,100,5\r\n");
    EXPECT_EQ(ReadFileBytes(kept), damaged);
}

// Another program holds the file at the start: held without sharing, it
// cannot be read; held for reading only, a damaged file is read but cannot
// be set aside. Either way the run counts in memory and never writes over it.
TEST(UsageFile, AFileThatCannotBeReadOrSetAsideIsNeverOverwritten) {
    const std::string whole = std::string(kHeader) + "2026-12-20,{A},Ethernet,100,5\r\n";
    struct Case {
        const char* what;
        std::string content;
        DWORD share;     // of the other program's handle
        const char* box; // in the error box's text
        uint64_t read;   // bytes the history took from the file
    } cases[] = {
        {"held without sharing", whole, 0, "cannot be read", 0},
        {"damaged, held for reading only", whole + "2026-12-2", FILE_SHARE_READ,
         "cannot be set aside", 105},
    };
    for (const Case& c : cases) {
        ScratchFolder scratch("locked");
        CreateDirectoryA(scratch.Path().c_str(), nullptr);
        usage::UsageFile file(scratch.Path());
        WriteFileBytes(file.Path(), c.content);
        {
            HANDLE lock = CreateFileA(file.Path().c_str(), GENERIC_READ, c.share, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(lock, INVALID_HANDLE_VALUE) << c.what;
            UsageHistory h;
            const std::string box = file.Load(h, Moment());
            CloseHandle(lock);
            EXPECT_NE(box.find(c.box), std::string::npos) << c.what << ": " << box;
            EXPECT_EQ(h.Total("", {1, 1, 1}, {9999, 12, 31}), c.read) << c.what;
            EXPECT_TRUE(file.KeptAs().empty()) << c.what;
            h.Add(h.AdapterNumber("{B}", "Other"), {2026, 12, 21}, {1, 1});
            EXPECT_EQ(file.Save(h), "") << c.what << ": not written, and that is no failure";
        }
        EXPECT_EQ(ReadFileBytes(file.Path()), c.content) << c.what;
        EXPECT_EQ(FilesIn(scratch.Path()), (std::vector<std::string>{"usage.csv"})) << c.what;
    }
}

// A write goes to a file beside the history and replaces it only when
// whole: a write that fails on the way leaves the old file as it was.
TEST(UsageFile, AWriteThatFailsLeavesTheOldFileWhole) {
    ScratchFolder scratch("replace");
    CreateDirectoryA(scratch.Path().c_str(), nullptr);
    usage::UsageFile file(scratch.Path());
    const std::string before = std::string(kHeader) + "2026-12-20,{A},Ethernet,100,5\r\n";
    WriteFileBytes(file.Path(), before);
    // A folder where the file beside it would be written.
    const std::string beside = file.Path() + ".tmp";
    ASSERT_TRUE(CreateDirectoryA(beside.c_str(), nullptr));
    UsageHistory h;
    h.Add(h.AdapterNumber("{B}", "Wireless"), {2026, 12, 21}, {7, 7});
    EXPECT_NE(file.Save(h), "") << "a failed write is reported";
    EXPECT_EQ(ReadFileBytes(file.Path()), before);

    RemoveDirectoryA(beside.c_str());
    EXPECT_EQ(file.Save(h), "");
    EXPECT_EQ(ReadFileBytes(file.Path()), std::string(kHeader) + "2026-12-21,{B},Wireless,7,7\r\n");
    EXPECT_EQ(FilesIn(scratch.Path()), (std::vector<std::string>{"usage.csv"}));
}

TEST(UsageKeeper, AFolderThatCannotBeWrittenIsReportedOncePerRun) {
    ScratchFolder scratch("unwritable");
    CreateDirectoryA(scratch.Path().c_str(), nullptr);
    // A file where the folder should be.
    WriteFileBytes(scratch.Path() + "\\Orvel Soft", "not a folder");
    usage::UsageKeeper keeper(scratch.Path() + "\\Orvel Soft\\Pulsegauge");
    EXPECT_EQ(keeper.Load(Moment()), "");
    keeper.History().Add(keeper.History().AdapterNumber("{A}", "A"), {2026, 12, 21}, {5, 5});
    const std::string first = keeper.Save();
    EXPECT_NE(first.find(scratch.Path() + "\\Orvel Soft\\Pulsegauge"), std::string::npos) << first;
    EXPECT_EQ(keeper.Save(), "");
    EXPECT_EQ(keeper.Save(), "");
    EXPECT_EQ(keeper.History().Total("", {2026, 12, 21}, {2026, 12, 21}), 10u)
        << "counting goes on in memory";
    DeleteFileA((scratch.Path() + "\\Orvel Soft").c_str());
}

} // namespace
} // namespace pg::usagetest
