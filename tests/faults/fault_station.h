// The station of the fault tests: KAMBU set up on drive C: with an earlier message in the
// import file, a file to send and an incoming set; runs of KAMBU directly, through a launcher
// or with a stand-in 7PLUS.EXE.
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz/support/whole_messages.h"
#include "manager/config.h"
#include "tests/support/station.h"

namespace faults {

using e2e::CrLf;

using e2e::CrLf;

inline const std::string kEarlier =
    CrLf({"#", "SP Q1A < KAMBU", "Earlier report.", "A whole message of an earlier run.", "/EX"});
inline const char* const kImportFile = "BRAVLIN/BRAVLIN.IN";
inline const char* const kIncoming = "BRAVLIN/INCOMING.TXT";

// Byte i of a work file, so that the parts differ from each other.
inline std::string WorkBytes(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + 3) % 256);
  return bytes;
}

// The titles of the import messages (the line after the header of each), those after the
// first in sorted order: the parts are queued in the host's directory order.
inline std::vector<std::string> Titles(const std::string& importFile) {
  std::vector<std::string> lines = e2e::TextLines(importFile);
  std::vector<std::string> titles;
  for (size_t i = 0; i + 2 < lines.size(); ++i) {
    if (lines[i] == "#") titles.push_back(lines[i + 2]);
  }
  if (!titles.empty()) std::sort(titles.begin() + 1, titles.end());
  return titles;
}

// How often part stands in text.
inline size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

inline void ChangeMode(const std::string& hostPath, std::filesystem::perms perms) {
  std::filesystem::permissions(hostPath, perms, std::filesystem::perm_options::replace);
}

class Faults : public ::testing::Test {
 protected:
  e2e::Station a;

  void SetUp() override {
    a.MakeDirs({"BRAVLIN/7PLSEND"});
    a.Write("BRAVLIN/KAMBU.CFG", manager::ConfigRecord({"Q1A", "BBSA", "C:\\BRAVLIN\\7PLSEND\\", "3000"}));
    a.Write(kImportFile, kEarlier);
    // 8000 bytes at the station's 3000 bytes a part: three parts.
    a.Write("BRAVLIN/7PLSEND/DATA.BIN", WorkBytes(8000));
    a.Write("BRAVLIN/REQ.TXT", CrLf({"SP KAMBU @ BBSA < Q1A", "DATA.BIN", "KAMBU TO SP Q1B @ BBSB"}));
    // The tree exists before the runs, so that a fault can be put into it.
    ASSERT_EQ(Kambu({"DELETIME", "100"}).exitCode, 0);
  }

  void TearDown() override {
    // The drive can be removed again whatever a test made read-only.
    std::error_code ignored;
    for (const char* below : {"BRAVLIN", "KAMBU"}) {
      std::filesystem::permissions(a.Host(below), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                   ignored);
    }
  }

  std::string ImportFile() const { return a.Read(kImportFile); }

  e2e::RunResult Kambu(const std::vector<std::string>& args, std::map<std::string, std::string> env = {}) const {
    return a.Run("kambu", {.args = args, .dir = "BRAVLIN", .env = std::move(env)});
  }

  std::string IncomingPath() const { return a.Dos(kIncoming); }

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
    return a.Run(e2e::TestBinDir() + "/" + launcher, {.args = launcherArgs, .dir = "BRAVLIN", .env = std::move(env)});
  }

  // Runs KAMBU with the fault tests' 7PLUS.EXE (fault_encoder) and its DOS variables.
  e2e::RunResult KambuWithFaultEncoder(const std::vector<std::string>& args,
                                       const std::map<std::string, std::string>& faultEnv) {
    std::filesystem::copy_file(e2e::TestBinDir() + "/fault_encoder", encoderDir.path() + "/7PLUS.EXE",
                               std::filesystem::copy_options::overwrite_existing);
    std::map<std::string, std::string> env = {
        {"DOS_DRIVE_U", encoderDir.path()}, {"DOS_DRIVE_T", e2e::BinDir()}, {"DOS_PATH", "U:\\"}};
    env.insert(faultEnv.begin(), faultEnv.end());
    return Kambu(args, std::move(env));
  }

  // Runs KAMBU with a 7PLUS.EXE that first deletes the DOS file `victim`.
  e2e::RunResult KambuWithVanishingFile(const std::vector<std::string>& args, const std::string& victim) {
    return KambuWithFaultEncoder(args, {{"DOS_FAULT_DELETE", victim}});
  }

  // An incoming message file with every part of a set for this station, one message each.
  void WriteIncomingSet(const std::string& name = "NEWS.TXT", const std::string& bytes = "News of the day\r\n") const {
    a.Write("SCRATCH/" + name, bytes);
    e2e::RunResult encoded = a.Run("7PLUS.EXE", {.args = {name, "-sb", "3000"}, .dir = "SCRATCH"});
    ASSERT_EQ(encoded.exitCode, 0) << encoded.out;
    std::vector<std::string> messages;
    for (const std::string& part : a.List("SCRATCH")) {
      if (part == name) continue;
      std::vector<std::string> message = {"SP Q1A @ BBSA < Q1B", part, "R:260101/1200Z @:BBSB.REGION #:0042"};
      for (const std::string& line : e2e::TextLines(a.Read("SCRATCH/" + part))) message.push_back(line);
      message.push_back("/EX");
      messages.push_back(CrLf(message));
    }
    std::string incoming;
    for (const std::string& message : messages) incoming += message;
    a.Write(kIncoming, incoming);
  }

 private:
  e2e::TempDir encoderDir;
};

}  // namespace faults
