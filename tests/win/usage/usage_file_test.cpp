// The usage file on a real disk under Wine: the code page on the way out and
// in, the whole-file replacement, damaged files set aside, folders that
// cannot be written, a file another program holds open, what a write cut
// short leaves behind, and when failures are told.
#include "ui/handle.h"
#include "usage/usage_file.h"
#include "usage/usage_keeper.h"

#include "usage_folder.h"
#include "wall_clock_moment.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace pg::usagetest {
namespace {

constexpr char kHeader[] = "date,adapter,description,received,sent\r\n";

// The moment a damaged file is set aside: its name ends in it.
CivilDateTime Moment() {
    return pg::testing::CivilAt(2026, 12, 21, 10, 30, 5);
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

// Bytes that are no UTF-8 are kept as they are under any code page: turned
// into "?" two adapters would become one.
TEST(UsageFile, KeysThatAreNoUtf8StayApart) {
    ASSERT_EQ(GetACP(), 1252u);
    ScratchFolder scratch("invalid");
    CreateDirectoryA(scratch.Path().c_str(), nullptr);
    usage::UsageFile file(scratch.Path());
    WriteFileBytes(file.Path(), std::string(kHeader) +
                                    "2026-12-21,name\xFF"
                                    "1,x,1,0\r\n" +
                                    "2026-12-21,name\xFE"
                                    "1,x,2,0\r\n");
    UsageHistory h;
    ASSERT_EQ(file.Load(h, Moment()), "");
    ASSERT_EQ(h.Adapters().size(), 2u);
    EXPECT_EQ(h.Total("name\xFF"
                      "1",
                      {2026, 12, 21}, {2026, 12, 21}),
              1u);
    EXPECT_EQ(h.Total("name\xFE"
                      "1",
                      {2026, 12, 21}, {2026, 12, 21}),
              2u);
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

std::string Line(const char* date, uint64_t received) {
    return std::string(date) + ",{A},Ethernet," + std::to_string(received) + ",1\r\n";
}

uint64_t Received(const UsageHistory& h) {
    return h.Sum("", {1, 1, 1}, {9999, 12, 31}).Received;
}

// Another program holds usage.csv through the save at exit (read sharing
// only, or every sharing). The complete new file waits beside it, the words
// say so, and the next load takes it up first: nothing of either run is lost.
// A load while the file is still held reads the kept file where it is.
TEST(UsageFile, AFileHeldAtExitIsKeptBesideItAndTakenUpAtTheNextLoad) {
    struct Case {
        const char* what;
        DWORD share;
        bool heldAtNextLoad;
    } cases[] = {
        {"read sharing", FILE_SHARE_READ, false},
        {"all sharing", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, false},
        {"read sharing, still held at the next load", FILE_SHARE_READ, true},
    };
    for (const Case& c : cases) {
        ScratchFolder scratch("held");
        CreateDirectoryA(scratch.Path().c_str(), nullptr);
        const std::string path = scratch.Path() + "\\usage.csv";
        WriteFileBytes(path, std::string(kHeader) + Line("2026-12-20", 100));
        ui::UniqueKernel hold;
        {
            usage::UsageFile file(scratch.Path());
            file.SetReplaceRetry(100);
            UsageHistory run;
            ASSERT_EQ(file.Load(run, Moment()), "") << c.what;
            run.Add(run.AdapterNumber("{A}", "Ethernet"), {2026, 12, 21}, {50, 1});
            hold.Reset(CreateFileA(path.c_str(), GENERIC_READ, c.share, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
            ASSERT_NE(hold.Get(), INVALID_HANDLE_VALUE) << c.what;
            const std::string box = file.Save(run, usage::SaveMoment::Final);
            if (!box.empty()) { // some systems let a file open with delete sharing be replaced
                EXPECT_NE(box.find("kept in " + path + ".pending"), std::string::npos) << box;
                EXPECT_NE(box.find("will be written to usage.csv at the next start"),
                          std::string::npos)
                    << box;
                EXPECT_EQ(box.find("in memory"), std::string::npos) << box;
            }
        }
        if (!c.heldAtNextLoad)
            hold.Reset();
        usage::UsageFile next(scratch.Path());
        next.SetReplaceRetry(100);
        UsageHistory both;
        EXPECT_EQ(next.Load(both, Moment()), "") << c.what;
        EXPECT_EQ(Received(both), 150u) << c.what;
        hold.Reset();
        ASSERT_EQ(next.Save(both), "") << c.what;
        EXPECT_EQ(ReadFileBytes(path),
                  std::string(kHeader) + Line("2026-12-20", 100) + Line("2026-12-21", 50))
            << c.what;
        EXPECT_EQ(FilesIn(scratch.Path()), (std::vector<std::string>{"usage.csv"})) << c.what;
    }
}

// A reader that opens the file for a moment (a backup tool, a virus scan)
// costs nothing: the replace is tried again for a while.
TEST(UsageFile, AReaderThatHoldsTheFileForAMomentDelaysTheSaveOnly) {
    ScratchFolder scratch("moment");
    CreateDirectoryA(scratch.Path().c_str(), nullptr);
    usage::UsageFile file(scratch.Path());
    WriteFileBytes(file.Path(), std::string(kHeader) + Line("2026-12-20", 100));
    UsageHistory h;
    ASSERT_EQ(file.Load(h, Moment()), "");
    h.Add(h.AdapterNumber("{A}", "Ethernet"), {2026, 12, 21}, {50, 1});
    HANDLE hold = CreateFileA(file.Path().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(hold, INVALID_HANDLE_VALUE);
    std::thread reader([hold] {
        Sleep(300);
        CloseHandle(hold);
    });
    const std::string box = file.Save(h, usage::SaveMoment::Final);
    reader.join();
    EXPECT_EQ(box, "");
    EXPECT_EQ(ReadFileBytes(file.Path()),
              std::string(kHeader) + Line("2026-12-20", 100) + Line("2026-12-21", 50));
    EXPECT_EQ(FilesIn(scratch.Path()), (std::vector<std::string>{"usage.csv"}));
}

// A kill in the middle of a save leaves a partial temporary file: the next
// load removes it and never reads it as history, also when the kill came
// during the very first save and there is no history beside it yet.
TEST(UsageFile, APartialTemporaryFileIsRemovedAtTheNextLoad) {
    const std::string whole = std::string(kHeader) + Line("2026-12-20", 100);
    struct Case {
        const char* what;
        bool history; // usage.csv beside it
        uint64_t received;
    } cases[] = {
        {"beside the history", true, 100},
        {"left by the first save", false, 0},
    };
    for (const Case& c : cases) {
        ScratchFolder scratch("partial");
        CreateDirectoryA(scratch.Path().c_str(), nullptr);
        usage::UsageFile file(scratch.Path());
        if (c.history)
            WriteFileBytes(file.Path(), whole);
        WriteFileBytes(file.Path() + ".tmp", whole + Line("2026-12-21", 7) + "2026-12-2");
        UsageHistory h;
        EXPECT_EQ(file.Load(h, Moment()), "") << c.what;
        EXPECT_EQ(Received(h), c.received) << c.what;
        EXPECT_TRUE(file.KeptAs().empty()) << c.what;
        EXPECT_EQ(FilesIn(scratch.Path()),
                  c.history ? std::vector<std::string>{"usage.csv"} : std::vector<std::string>{})
            << c.what;
    }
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

// While the program runs, one box per run; a failure before the machine
// sleeps goes to the event log and leaves that box unused; a failure as the
// program ends is always told, in words true at that moment.
TEST(UsageKeeper, AFailureAsTheProgramEndsIsNeverSilent) {
    enum Step { Running, BeforeSleep, Final };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<bool> told; // per step: a text came back
    } cases[] = {
        {"running, then exit", {Running, Running, Running, Final}, {true, false, false, true}},
        {"before sleep, then exit", {BeforeSleep, Final}, {true, true}},
        {"before sleep, running, exit",
         {BeforeSleep, BeforeSleep, Running, Running, Final},
         {true, true, true, false, true}},
        {"exit twice", {Final, Final}, {true, true}},
    };
    for (const Case& c : cases) {
        ScratchFolder scratch("unwritable");
        CreateDirectoryA(scratch.Path().c_str(), nullptr);
        // A file where the folder should be.
        WriteFileBytes(scratch.Path() + "\\Orvel Soft", "not a folder");
        usage::UsageKeeper keeper(scratch.Path() + "\\Orvel Soft\\Pulsegauge");
        EXPECT_EQ(keeper.Load(Moment()), "");
        const uint32_t a = keeper.History().AdapterNumber("{A}", "A");
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            keeper.History().Add(a, {2026, 12, 21}, {5, 5});
            const std::string text = c.steps[i] == BeforeSleep ? keeper.SaveQuietly()
                                     : c.steps[i] == Final ? keeper.Save(usage::SaveMoment::Final)
                                                           : keeper.Save();
            EXPECT_EQ(!text.empty(), c.told[i]) << c.what << ", step " << i << ": " << text;
            if (text.empty())
                continue;
            EXPECT_NE(text.find(scratch.Path() + "\\Orvel Soft\\Pulsegauge"), std::string::npos)
                << text;
            const bool final = c.steps[i] == Final;
            EXPECT_EQ(text.find("Counting goes on in memory") != std::string::npos, !final)
                << c.what << ": " << text;
            EXPECT_EQ(text.find("since the last save are lost") != std::string::npos, final)
                << c.what << ": " << text;
        }
        EXPECT_EQ(keeper.History().Total("", {2026, 12, 21}, {2026, 12, 21}), 10u * c.steps.size())
            << "counting goes on in memory";
        DeleteFileA((scratch.Path() + "\\Orvel Soft").c_str());
    }
}

// A timely save that failed is tried again at the next one even when
// nothing was counted meanwhile: the folder made writable, or the other
// program's handle closed, the history reaches usage.csv without waiting
// for traffic or for the exit.
TEST(UsageKeeper, AFailedSaveIsTriedAgainAtTheNextTimelySave) {
    enum Cause { FolderBlocked, FileHeld };
    for (const Cause cause : {FolderBlocked, FileHeld}) {
        const char* what = cause == FolderBlocked ? "folder blocked" : "file held";
        ScratchFolder scratch("again");
        CreateDirectoryA(scratch.Path().c_str(), nullptr);
        // A file where the folder should be blocks it.
        const std::string parent = scratch.Path() + "\\Orvel Soft";
        const std::string folder = parent + "\\Pulsegauge";
        const std::string path = folder + "\\usage.csv";
        ui::UniqueKernel hold;
        if (cause == FolderBlocked) {
            WriteFileBytes(parent, "not a folder");
        } else {
            CreateDirectoryA(parent.c_str(), nullptr);
            CreateDirectoryA(folder.c_str(), nullptr);
            WriteFileBytes(path, std::string(kHeader) + Line("2026-12-20", 100));
        }
        usage::UsageKeeper keeper(folder);
        ASSERT_EQ(keeper.Load(Moment()), "") << what;
        keeper.History().Add(keeper.History().AdapterNumber("{A}", "Ethernet"), {2026, 12, 21},
                             {50, 1});
        if (cause == FileHeld)
            hold.Reset(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        EXPECT_NE(keeper.Save(), "") << what << ": the first failure is told";
        if (cause == FolderBlocked) {
            ASSERT_TRUE(DeleteFileA(parent.c_str())) << what;
        }
        hold.Reset();
        EXPECT_EQ(keeper.Save(), "") << what;
        EXPECT_EQ(ReadFileBytes(path), std::string(kHeader) +
                                           (cause == FileHeld ? Line("2026-12-20", 100) : "") +
                                           Line("2026-12-21", 50))
            << what;
        EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"usage.csv"})) << what;
    }
}

// A timely save writes only when something changed since the last one that
// put the history in place: a file removed behind the program's back comes
// again at the next change, or at once before sleep and at exit.
TEST(UsageKeeper, WritesOnlyWhenTheHistoryChanged) {
    ScratchFolder scratch("unchanged");
    usage::UsageKeeper keeper(scratch.Path());
    EXPECT_EQ(keeper.Load(Moment()), "");
    UsageHistory& h = keeper.History();
    const uint32_t a = h.AdapterNumber("{A}", "Ethernet");
    h.Add(a, {2026, 12, 21}, {5, 5});
    ASSERT_EQ(keeper.Save(), "");
    const std::string path = keeper.File().Path();
    ASSERT_TRUE(DeleteFileA(path.c_str()));
    EXPECT_EQ(keeper.Save(), "");
    EXPECT_EQ(FilesIn(scratch.Path()), std::vector<std::string>{}) << "nothing changed";
    for (const char* moment : {"before sleep", "at exit"}) {
        EXPECT_EQ(moment[0] == 'b' ? keeper.SaveQuietly() : keeper.Save(usage::SaveMoment::Final),
                  "");
        EXPECT_EQ(FilesIn(scratch.Path()), (std::vector<std::string>{"usage.csv"})) << moment;
        ASSERT_TRUE(DeleteFileA(path.c_str()));
    }
    struct Change {
        const char* what;
        std::function<void()> make;
    } changes[] = {
        {"a count",
         [&] {
             h.Add(a, {2026, 12, 21}, {1, 0});
         }},
        {"a new adapter", [&] { h.AdapterNumber("{B}", "Wireless"); }},
        {"a new description", [&] { h.AdapterNumber("{A}", "Ethernet 2"); }},
        {"a clear", [&] { h.Clear(); }},
    };
    for (const Change& c : changes) {
        c.make();
        EXPECT_EQ(keeper.Save(), "") << c.what;
        EXPECT_EQ(FilesIn(scratch.Path()), (std::vector<std::string>{"usage.csv"})) << c.what;
        ASSERT_TRUE(DeleteFileA(path.c_str())) << c.what;
        EXPECT_EQ(keeper.Save(), "") << c.what;
        EXPECT_EQ(FilesIn(scratch.Path()), std::vector<std::string>{}) << c.what;
    }
}

} // namespace
} // namespace pg::usagetest
