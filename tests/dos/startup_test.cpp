// Every built program, started in a host directory that lies in no mapped drive, says so in
// one line that names the variable to set, and ends with DOS error 15.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/e2e.h"

namespace {

TEST(Startup, EveryProgramStartedOutsideEveryDriveNamesTheVariable) {
  e2e::TempDir drive;
  e2e::TempDir elsewhere;
  int programs = 0;
  for (const std::string& program : e2e::ListDir(e2e::BinDir())) {
    ++programs;
    e2e::RunResult result = e2e::Start({program, {}, elsewhere.path(), {{"DOS_DRIVE_C", drive.path()}}, ""});
    EXPECT_EQ(result.exitCode, 15) << program;
    // On the program's fatal report channel: standard error, or standard output for BRVDOS.
    EXPECT_EQ(result.out + result.err,
              "Runtime error 15: invalid drive: the start directory lies outside every mapped drive; "
              "set DOS_DRIVE_C (or another DOS_DRIVE_<letter>) to a folder that holds it\r\n")
        << program;
  }
  EXPECT_GE(programs, 5);  // kambu, brvcc, brv7psvr, bravlin and 7PLUS.EXE at least
}

// A program started in a folder that was removed meanwhile says so.
TEST(Startup, EveryProgramStartedInARemovedFolderSaysSo) {
  e2e::TempDir drive;
  int programs = 0;
  for (const std::string& program : e2e::ListDir(e2e::BinDir())) {
    ++programs;
    e2e::MakeDirs(drive / "GONE");
    e2e::RunResult result =
        e2e::Start({"/bin/sh",
                    {"-c", "cd GONE && rmdir ../GONE && exec \"$0\"", e2e::BinDir() + "/" + program},
                    drive.path(),
                    {{"DOS_DRIVE_C", drive.path()}},
                    ""});
    EXPECT_EQ(result.exitCode, 15) << program;
    EXPECT_EQ(result.out + result.err, "Runtime error 15: invalid drive: the start directory was removed\r\n")
        << program;
  }
  EXPECT_GE(programs, 5);
}

// An installed program is started through a link in another folder: its Z: is still the
// folder of the real executable, where its stand-ins lie.
TEST(Startup, DriveZIsTheFolderOfTheRealExecutableNotOfALink) {
  e2e::TempDir drive;
  e2e::TempDir links;
  std::filesystem::create_symlink(e2e::TestBinDir() + "/dos_probe_child", links / "probe");
  std::filesystem::create_symlink(links / "probe", links / "probe2");  // a link to a link
  for (const char* link : {"probe", "probe2"}) {
    e2e::RunResult result = e2e::Start(
        {links / link, {"ROOT", "Z"}, drive.path(), {{"DOS_DRIVE_C", drive.path()}, {"DOS_DRIVE_Z", ""}}, ""});
    EXPECT_EQ(result.exitCode, 0) << link;
    EXPECT_EQ(result.out, std::filesystem::canonical(e2e::TestBinDir()).string() + "\r\n") << link;
  }
}

}  // namespace
