// The connection quality record as the real main window keeps it: quality.csv
// beside usage.csv, written at the same moments and read at the next start,
// and the failures of both files told in one box.
#include "usage_window_fixture.h"

#include <gtest/gtest.h>

namespace pg::maintest {
namespace {

using usagetest::ReadFileBytes;
using usagetest::WriteFileBytes;

// The tests compare whole files byte for byte, so the column order and the CRLF ending here must
// match what the program writes.
constexpr char kQualityHeader[] =
    "date,adapter,description,requests,lost,rtt_mean_ms,rtt_max_ms,outages,outage_seconds\r\n";

using QualityRecordTest = UsageWindowTest;

TEST_F(QualityRecordTest, WrittenBesideTheUsageHistoryAtItsMoments) {
    Lan();
    Build();
    const std::string path = usageFolder + "\\quality.csv";
    QualityHistory& h = form->QualityRecord().History();
    const uint32_t lan = h.AdapterNumber("{LAN}", "Ethernet");
    int requests = 0;
    // Every moment first adds one answered and one lost request, so a save that did not happen
    // leaves older counts in the file and fails. At the second moment the row must read 4
    // requests, 2 lost; the mean stays 10.00 because lost requests do not enter it.
    for (const WriteMoment& s : WriteMoments()) {
        h.OnRequest(lan, {2026, 12, 21}, true, 10);
        h.OnRequest(lan, {2026, 12, 21}, false, 0);
        requests += 2;
        s.cause();
        EXPECT_EQ(ReadFileBytes(path), kQualityHeader + std::string("2026-12-21,{LAN},Ethernet,") +
                                           std::to_string(requests) + "," +
                                           std::to_string(requests / 2) + ",10.00,10,0,0\r\n")
            << s.when;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(QualityRecordTest, WrittenAtExitAndReadAtTheNextStart) {
    Lan();
    Build();
    {
        QualityHistory& h = form->QualityRecord().History();
        const uint32_t lan = h.AdapterNumber("{LAN}", "Ethernet");
        h.OnRequest(lan, {2026, 12, 21}, true, 7);
        h.OnOutage(lan, {2026, 12, 21}, 15);
    }
    Destroy();
    // Read before the second Build(), so these bytes can only come from the exit: one answered
    // request gives mean 7.00 and maximum 7, and the outage adds 1 and 15 seconds.
    const std::string written = ReadFileBytes(usageFolder + "\\quality.csv");
    EXPECT_EQ(written,
              kQualityHeader + std::string("2026-12-21,{LAN},Ethernet,1,0,7.00,7,1,15\r\n"));
    Build();
    const QualityCounts day =
        form->QualityRecord().History().Sum("{LAN}", {2026, 12, 21}, {2026, 12, 21});
    EXPECT_EQ(day.Requests, 1u);
    EXPECT_EQ(day.Outages, 1u);
    EXPECT_EQ(day.OutageSeconds, 15u);
    EXPECT_TRUE(errors.empty());
}

// Both files damaged at the start: one box that names both kept files.
TEST_F(QualityRecordTest, BothFilesDamagedAtTheStartGiveOneBox) {
    // Folder and files must exist before Build(), which loads them.
    CreateDirectoryA(usageFolder.c_str(), nullptr);
    WriteFileBytes(usageFolder + "\\usage.csv",
                   std::string(kHeader) + "2026-12-21,{LAN},Ethernet,1024,0\r\n2026-12-2");
    WriteFileBytes(usageFolder + "\\quality.csv",
                   kQualityHeader + std::string("2026-12-21,{LAN},Ethernet,5,1,3,4,0,0\r\n2026-1"));
    Lan();
    Build();
    // Stops the test here if no box came, since errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    const std::string& text = errors[0].text;
    EXPECT_NE(text.find(usageFolder + "\\usage.csv.damaged-20261221-120000"), std::string::npos)
        << text;
    EXPECT_NE(text.find("The connection quality record was damaged (line 3). It has been kept as " +
                        usageFolder + "\\quality.csv.damaged-20261221-120000"),
              std::string::npos)
        << text;
    // The good row before the cut still counts: its 5 requests are loaded.
    EXPECT_EQ(form->QualityRecord().History().Sum("", {2026, 12, 21}, {2026, 12, 21}).Requests, 5u);
}

} // namespace
} // namespace pg::maintest
