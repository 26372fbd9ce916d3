/*
 * Checks the version read from a file and the line built from it, for the running program and for
 * files that yield no version.
 */
#include "about/file_version.h"
#include "core/about/version_text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(FileVersion, ReadsTheRunningProgramsResource) {
    std::string v = pg::GetFileVersionString(pg::ProgramFileName());
    EXPECT_EQ(v, "1.4.0.12");
    EXPECT_EQ(pg::VersionLine(pg::CutVersion(v), ""), "Version 1.4.0");
}

TEST(FileVersion, FileWithoutResourceGivesErrorAndAnEmptyVersion) {
    char dir[MAX_PATH];
    GetTempPathA(sizeof dir, dir);
    std::string path = std::string(dir) + "pg_no_version.bin";
    {
        // The inner scope closes the stream, so the text is written out before the file is read
        // and deleted.
        std::ofstream f(path, std::ios::binary);
        f << "not a program file";
    }
    std::string v = pg::GetFileVersionString(path);
    DeleteFileA(path.c_str());
    EXPECT_EQ(v, "(error)");
    EXPECT_EQ(pg::VersionLine(pg::CutVersion(v), ""), "Version ");
    EXPECT_EQ(pg::GetFileVersionString(std::string(dir) + "pg_missing_file.exe"), "(error)");
}

} // namespace
