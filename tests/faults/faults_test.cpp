// Failing disks and vanishing files, end to end on a station's drive: each fault ends the run
// with its DOS error exit code or its stated console line, and every message that the import
// file held before, or that the run wrote before the fault, stays whole and unchanged.
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz/support/whole_messages.h"
#include "tests/manager/receive_station.h"

namespace {

using e2e::CrLf;
using receive::Message;
using receive::Station;

const std::string kEarlier =
    CrLf({"#", "SP Q1A < KAMBU", "Earlier report.", "A whole message of an earlier run.", "/EX"});
const char* const kImportFile = "BRAVLIN/BRAVLIN.IN";
const char* const kIncoming = "BRAVLIN/INCOMING.TXT";

// Byte i of a work file, so that the parts differ from each other.
std::string WorkBytes(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + 3) % 256);
  return bytes;
}

std::vector<std::string> Lines(const std::string& text) { return e2e::TextLines(text); }

// The titles of the import messages (the line after the header of each).
std::vector<std::string> Titles(const std::string& importFile) {
  std::vector<std::string> lines = Lines(importFile);
  std::vector<std::string> titles;
  for (size_t i = 0; i + 2 < lines.size(); ++i) {
    if (lines[i] == "#") titles.push_back(lines[i + 2]);
  }
  return titles;
}

void ChangeMode(const std::string& hostPath, std::filesystem::perms perms) {
  std::filesystem::permissions(hostPath, perms, std::filesystem::perm_options::replace);
}

class Faults : public ::testing::Test {
 protected:
  Station a{"Q1A", "BBSA"};

  void SetUp() override {
    a.Write(kImportFile, kEarlier);
    // 8000 bytes at the station's 3000 bytes a part: three parts.
    a.Write("BRAVLIN/7PLSEND/DATA.BIN", WorkBytes(8000));
    a.Write("BRAVLIN/REQ.TXT", CrLf({"SP KAMBU @ BBSA < Q1A", "DATA.BIN", "KAMBU TO SP Q1B @ BBSB"}));
    // The tree exists before the runs, so that a fault can be put into it.
    ASSERT_EQ(a.Kambu({"DELETIME", "100"}).exitCode, 0);
  }

  void TearDown() override {
    // The drive can be removed again whatever a test made read-only.
    std::error_code ignored;
    for (const char* below : {"BRAVLIN", "KAMBU"}) {
      std::filesystem::permissions(a.Host(below), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
  }

  std::string ImportFile() const { return a.Read(kImportFile); }

  void ExpectWholeMessagesAfterTheEarlierOne() const {
    std::string importFile = ImportFile();
    EXPECT_EQ(importFile.substr(0, kEarlier.size()), kEarlier);
    EXPECT_EQ(fuzz::WholeMessagesProblem(importFile, fuzz::MessageStart::hashLine), "");
  }

  // A program started through a launcher of the test programs.
  e2e::RunResult Launched(const std::string& launcher, std::vector<std::string> launcherArgs,
                          const std::vector<std::string>& kambuArgs,
                          std::map<std::string, std::string> env = {}) const {
    launcherArgs.push_back(e2e::BinDir() + "/kambu");
    launcherArgs.insert(launcherArgs.end(), kambuArgs.begin(), kambuArgs.end());
    return a.Program(e2e::TestBinDir() + "/" + launcher, launcherArgs, std::move(env));
  }

  // Runs KAMBU with a 7PLUS.EXE that first deletes the DOS file `victim`.
  e2e::RunResult KambuWithVanishingFile(const std::vector<std::string>& args, const std::string& victim) {
    std::filesystem::copy_file(e2e::TestBinDir() + "/fault_encoder", encoderDir.path() + "/7PLUS.EXE");
    return a.Kambu(args, {{"DOS_DRIVE_U", encoderDir.path()},
                          {"DOS_DRIVE_T", e2e::BinDir()},
                          {"DOS_PATH", "U:\\"},
                          {"DOS_FAULT_DELETE", victim}});
  }

  // An incoming message file with the one part of a set for this station.
  void WriteIncomingSet() const {
    e2e::TempDir scratch;
    e2e::WriteFile(scratch / "NEWS.TXT", "News of the day\r\n");
    e2e::RunResult encoded = e2e::Start({"7PLUS.EXE", {"NEWS.TXT"}, scratch.path(), {{"DOS_DRIVE_C", scratch.path()}}, ""});
    ASSERT_EQ(encoded.exitCode, 0) << encoded.out;
    std::vector<std::string> part = Lines(e2e::ReadFile(scratch / "NEWS.7PL"));
    a.Write(kIncoming, CrLf(Message("SP Q1A @ BBSA < Q1B", "NEWS.7PL", "BBSB.REGION", part)));
  }

 private:
  e2e::TempDir encoderDir;
};

TEST_F(Faults, AReadOnlyImportFileStopsASendWithError5AndTheRetrySendsTheWholeSet) {
  ChangeMode(a.Host(kImportFile), std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  e2e::RunResult r = a.Kambu({"REQ.TXT"});
  EXPECT_EQ(r.exitCode, 5);
  EXPECT_EQ(r.err, "Runtime error 5: access denied\r\n");
  EXPECT_EQ(ImportFile(), kEarlier);

  ChangeMode(a.Host(kImportFile), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  r = a.Kambu({"REQ.TXT"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ExpectWholeMessagesAfterTheEarlierOne();
  std::vector<std::string> titles = Titles(ImportFile());
  EXPECT_EQ(titles, (std::vector<std::string>{"Earlier report.", "(7+) DATA.P01 [1/3]", "(7+) DATA.P02 [2/3]",
                                              "(7+) DATA.P03 [3/3]", "KAMBU Report."}));
}

TEST_F(Faults, AReadOnlyImportFileStopsAnExtractWithError5AndKeepsTheIncomingFile) {
  WriteIncomingSet();
  std::string incoming = a.Read(kIncoming);
  ChangeMode(a.Host(kImportFile), std::filesystem::perms::owner_read);
  e2e::RunResult r = a.Kambu({"EXTRACT", a.IncomingPath()});
  EXPECT_EQ(r.exitCode, 5);
  EXPECT_EQ(r.err, "Runtime error 5: access denied\r\n");
  EXPECT_EQ(ImportFile(), kEarlier);
  // The host can hand the messages over again.
  EXPECT_EQ(a.Read(kIncoming), incoming);
}

TEST_F(Faults, AReadOnlyManagerDirectoryStopsAnExtractWithError5) {
  WriteIncomingSet();
  std::string incoming = a.Read(kIncoming);
  std::vector<std::string> before = a.List("KAMBU");
  ChangeMode(a.Host("KAMBU"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  e2e::RunResult r = Launched("without_override", {}, {"EXTRACT", a.IncomingPath()});
  EXPECT_EQ(r.exitCode, 5) << r.out << r.err;
  EXPECT_EQ(r.err, "Runtime error 5: access denied\r\n");
  EXPECT_EQ(ImportFile(), kEarlier);
  EXPECT_EQ(a.Read(kIncoming), incoming);
  EXPECT_EQ(a.List("KAMBU"), before);
}

TEST_F(Faults, AFullDiskWhileQueueingEndsWithError39AfterTheLastWholePartMessage) {
  // The parts (3000 bytes at most) are written; the import file reaches the limit with the
  // third part message.
  e2e::RunResult r = Launched("limit_file_size", {"7000"}, {"REQ.TXT"});
  EXPECT_EQ(r.exitCode, 39) << r.out << r.err;
  EXPECT_EQ(r.err, "Runtime error 39: disk full\r\n");
  ExpectWholeMessagesAfterTheEarlierOne();
  EXPECT_EQ(Titles(ImportFile()),
            (std::vector<std::string>{"Earlier report.", "(7+) DATA.P01 [1/3]", "(7+) DATA.P02 [2/3]"}));
}

TEST_F(Faults, AFullDiskWhileEncodingQueuesNoPart) {
  // No part file of 3000 bytes fits, the report does.
  e2e::RunResult r = Launched("limit_file_size", {"1500"}, {"REQ.TXT"});
  ExpectWholeMessagesAfterTheEarlierOne();
  for (const std::string& title : Titles(ImportFile())) EXPECT_EQ(title.find("(7+)"), std::string::npos) << title;
  EXPECT_EQ(a.List("KAMBU/7PTEMP"), std::vector<std::string>{});
  EXPECT_EQ(a.Read("BRAVLIN/7PLSEND/DATA.BIN"), WorkBytes(8000));
  (void)r;
}

TEST_F(Faults, AVanishedIncomingFileIsNoRun) {
  e2e::RunResult r = a.Kambu({"EXTRACT", a.IncomingPath()});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(ImportFile(), kEarlier);
  EXPECT_EQ(a.List("KAMBU"), (std::vector<std::string>{"7PTEMP", "CONVERT"}));
}

TEST_F(Faults, AnIncomingFileThatVanishesDuringTheRunEndsWithError2AfterTheWholeReport) {
  WriteIncomingSet();
  e2e::RunResult r = KambuWithVanishingFile({"EXTRACT", a.IncomingPath()}, "C:\\BRAVLIN\\INCOMING.TXT");
  EXPECT_EQ(r.exitCode, 2) << r.out << r.err;
  EXPECT_EQ(r.err, "Runtime error 2: file not found\r\n");
  ExpectWholeMessagesAfterTheEarlierOne();
  EXPECT_EQ(Titles(ImportFile()), (std::vector<std::string>{"Earlier report.", "KAMBU Report."}));
  EXPECT_EQ(a.Read("KAMBU/CONVERT/NEWS.TXT"), "News of the day\r\n");
}

TEST_F(Faults, AFileToSendDeletedBeforeEncodingQueuesNoPart) {
  e2e::RunResult r = KambuWithVanishingFile({"REQ.TXT"}, "C:\\BRAVLIN\\7PLSEND\\DATA.BIN");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("File C:\\BRAVLIN\\7PLSEND\\DATA.BIN not found."), std::string::npos) << r.out;
  ExpectWholeMessagesAfterTheEarlierOne();
  for (const std::string& title : Titles(ImportFile())) EXPECT_EQ(title.find("(7+)"), std::string::npos) << title;
  EXPECT_EQ(a.List("KAMBU/7PTEMP"), std::vector<std::string>{});
}

}  // namespace
