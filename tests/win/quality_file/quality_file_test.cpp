// quality.csv on a real disk under Wine, kept as the usage history is: the
// code page on the way out and in, a damaged file set aside with its good
// lines kept, a file another program holds at exit taken up at the next
// load, and when the keeper writes and tells its failures.
#include "quality/quality_file.h"
#include "quality/quality_keeper.h"
#include "ui/handle.h"

#include "usage_folder.h"
#include "wall_clock_moment.h"

#include <gtest/gtest.h>

namespace pg::usagetest {
namespace {

constexpr char kHeader[] =
    "date,adapter,description,requests,lost,rtt_mean_ms,rtt_max_ms,outages,outage_seconds\r\n";

// The moment a damaged file is set aside: its name ends in it.
CivilDateTime Moment() {
    return pg::testing::CivilAt(2027, 1, 2, 9, 15, 30);
}

std::string Line(const char* date, uint64_t requests) {
    return std::string(date) + ",{A},Ethernet," + std::to_string(requests) + ",1,12.50,30,0,0\r\n";
}

uint64_t Requests(const QualityHistory& h) {
    return h.Sum("", {1, 1, 1}, {9999, 12, 31}).Requests;
}

TEST(QualityFile, WritesUtf8BesideTheUsageHistoryAndReadsBackTheCodePage) {
    ASSERT_EQ(GetACP(), 1252u) << "the test's ANSI text assumes Windows-1252";
    ScratchFolder scratch("quality-utf8");
    // A folder two levels down that does not exist yet.
    quality::QualityFile file(scratch.Path() + "\\Orvel Soft\\Pulsegauge");
    EXPECT_EQ(file.Path(), scratch.Path() + "\\Orvel Soft\\Pulsegauge\\quality.csv");
    QualityHistory h;
    const uint32_t a = h.AdapterNumber("{E1}", "Carte r\xE9seau \"rapide\", 1 Gb/s");
    h.OnRequest(a, {2027, 1, 1}, true, 12);
    h.OnRequest(a, {2027, 1, 1}, true, 13);
    h.OnRequest(a, {2027, 1, 1}, false, 0);
    h.OnOutage(a, {2027, 1, 1}, 15);
    ASSERT_EQ(file.Save(h), "");

    EXPECT_EQ(
        ReadFileBytes(file.Path()),
        std::string(kHeader) +
            "2027-01-01,{E1},\"Carte r\xC3\xA9seau \"\"rapide\"\", 1 Gb/s\",3,1,12.50,13,1,15\r\n");
    EXPECT_EQ(FilesIn(file.Folder()), (std::vector<std::string>{"quality.csv"}))
        << "the temporary file is gone";

    QualityHistory back;
    EXPECT_EQ(file.Load(back, Moment()), "");
    ASSERT_EQ(back.Adapters().size(), 1u);
    EXPECT_EQ(back.Adapters()[0].Description, "Carte r\xE9seau \"rapide\", 1 Gb/s");
    EXPECT_EQ(back.OnDay(0, {2027, 1, 1}), h.OnDay(a, {2027, 1, 1}));
}

TEST(QualityFile, ADamagedFileIsSetAsideAndItsGoodLinesKept) {
    ScratchFolder scratch("quality-damaged");
    CreateDirectoryA(scratch.Path().c_str(), nullptr);
    quality::QualityFile file(scratch.Path());
    const std::string damaged = std::string(kHeader) + Line("2027-01-01", 100) +
                                "2027-01-02,{A},Ethernet,5,9,,,0,0\r\n" + // more lost than sent
                                "2027-01-02,{B},\"Wireless,7,0\r\n";
    WriteFileBytes(file.Path(), damaged);

    QualityHistory h;
    const std::string box = file.Load(h, Moment());
    const std::string kept = scratch.Path() + "\\quality.csv.damaged-20270102-091530";
    EXPECT_EQ(box, "The connection quality record was damaged (line 3). It has been kept as " +
                       kept + "; the 1 line(s) that could be read are kept in the record.");
    EXPECT_EQ(file.KeptAs(), kept);
    EXPECT_EQ(ReadFileBytes(kept), damaged) << "set aside as it was";
    EXPECT_EQ(Requests(h), 100u);

    ASSERT_EQ(file.Save(h), "");
    EXPECT_EQ(ReadFileBytes(file.Path()), std::string(kHeader) + Line("2027-01-01", 100));
    EXPECT_EQ(FilesIn(scratch.Path()),
              (std::vector<std::string>{"quality.csv", "quality.csv.damaged-20270102-091530"}));
}

// Another program holds quality.csv through the save at exit: the complete
// new file waits beside it and the next load takes it up first.
TEST(QualityFile, AFileHeldAtExitIsKeptBesideItAndTakenUpAtTheNextLoad) {
    ScratchFolder scratch("quality-held");
    CreateDirectoryA(scratch.Path().c_str(), nullptr);
    const std::string path = scratch.Path() + "\\quality.csv";
    WriteFileBytes(path, std::string(kHeader) + Line("2027-01-01", 100));
    {
        quality::QualityFile file(scratch.Path());
        file.SetReplaceRetry(100);
        QualityHistory run;
        ASSERT_EQ(file.Load(run, Moment()), "");
        run.OnRequest(run.AdapterNumber("{A}", "Ethernet"), {2027, 1, 2}, true, 12);
        ui::UniqueKernel hold(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(hold);
        // The cause is the system's (access denied under Wine, a sharing violation elsewhere).
        const std::string box = file.Save(run, usage::SaveMoment::Final);
        EXPECT_EQ(box.rfind("The connection quality record " + path +
                                " cannot be replaced, perhaps another program has it open: ",
                            0),
                  0u)
            << box;
        const std::string end = ". The record is kept in " + path +
                                ".pending and will be written to quality.csv at the next start.";
        EXPECT_TRUE(box.size() > end.size() && box.ends_with(end)) << box;
    }
    quality::QualityFile next(scratch.Path());
    QualityHistory both;
    EXPECT_EQ(next.Load(both, Moment()), "");
    EXPECT_EQ(Requests(both), 101u);
    EXPECT_EQ(FilesIn(scratch.Path()), (std::vector<std::string>{"quality.csv"}));
}

// The keeper writes on time only what changed, always as the program ends;
// a failing folder is told once while running and again at the end.
TEST(QualityKeeper, WritesWhatChangedAndTellsAFailureOnceWhileRunningAndAtTheEnd) {
    ScratchFolder scratch("quality-keeper");
    CreateDirectoryA(scratch.Path().c_str(), nullptr);
    quality::QualityKeeper keeper(scratch.Path());
    ASSERT_EQ(keeper.Load(Moment()), "");
    const std::string path = keeper.File().Path();
    const uint32_t a = keeper.History().AdapterNumber("{A}", "Ethernet");
    keeper.History().OnRequest(a, {2027, 1, 2}, true, 4);
    ASSERT_EQ(keeper.Save(), "");
    const std::string first = ReadFileBytes(path);
    EXPECT_EQ(first, std::string(kHeader) + "2027-01-02,{A},Ethernet,1,0,4.00,4,0,0\r\n");

    // Nothing changed: the timely save leaves a file changed by hand alone,
    // the ones as the program ends and before sleep write it again.
    WriteFileBytes(path, "edited");
    ASSERT_EQ(keeper.Save(), "");
    EXPECT_EQ(ReadFileBytes(path), "edited");
    ASSERT_EQ(keeper.SaveQuietly(), "");
    EXPECT_EQ(ReadFileBytes(path), first);
    WriteFileBytes(path, "edited");
    ASSERT_EQ(keeper.Save(usage::SaveMoment::Final), "");
    EXPECT_EQ(ReadFileBytes(path), first);

    // A folder where the temporary file would go: every write fails.
    ASSERT_TRUE(CreateDirectoryA((path + ".tmp").c_str(), nullptr));
    keeper.History().OnRequest(a, {2027, 1, 2}, false, 0);
    const std::string running = keeper.Save();
    EXPECT_EQ(running.rfind(
                  "The connection quality record cannot be written to " + scratch.Path() + ": ", 0),
              0u)
        << running;
    EXPECT_NE(running.find(". Counting goes on in memory."), std::string::npos) << running;
    keeper.History().OnRequest(a, {2027, 1, 2}, false, 0);
    EXPECT_EQ(keeper.Save(), "") << "told once per run";
    const std::string final = keeper.Save(usage::SaveMoment::Final);
    EXPECT_NE(final.find(". The counts since the last save are lost."), std::string::npos) << final;
    RemoveDirectoryA((path + ".tmp").c_str());
}

} // namespace
} // namespace pg::usagetest
