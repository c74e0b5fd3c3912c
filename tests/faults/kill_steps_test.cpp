// Kills at each step (strace's fault injection: SIGKILL at the nth call of a system call by
// which a program changes its files) of a KAMBU send, a BRVCC copy run, a KAMBU EXTRACT, an
// answer to an error report and a 7PLUS.EXE decode with -k:
// the import file holds whole messages only, and after one rerun (none when the killed run
// had committed its work) every message that the job means is there once. Skipped where strace
// is missing.
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/faults/fault_station.h"

namespace {

using namespace faults;

constexpr const char* kStrace = "/usr/bin/strace";
constexpr const char* kRollbackRecord = "BRAVLIN/BRAVLIN.IN;rollback";

// A program of the build run under strace and killed at the nth call of syscall. Its flushes
// before the kill return at once: a kill leaves what was written in the host's cache anyway,
// and so the many runs take no disk time.
e2e::RunResult KilledAt(const e2e::Station& station, const std::string& program, const std::vector<std::string>& args,
                        const std::string& dir, const std::string& syscall, int n) {
  std::vector<std::string> straceArgs = {"-o", "/dev/null",
                                         "-e", "trace=" + syscall + ",fsync,syncfs",
                                         "-e", "inject=" + syscall + ":signal=KILL:when=" + std::to_string(n)};
  for (const std::string flush : {"fsync", "syncfs"}) {
    std::string quick = syscall != flush ? "inject=" + flush + ":retval=0"
                        : n > 1          ? "inject=" + flush + ":retval=0:when=1.." + std::to_string(n - 1)
                                         : "";
    if (!quick.empty()) straceArgs.insert(straceArgs.end(), {"-e", quick});
  }
  straceArgs.push_back(e2e::BinDir() + "/" + program);
  straceArgs.insert(straceArgs.end(), args.begin(), args.end());
  // LeakSanitizer cannot work under ptrace: a sanitized build's leak check stays off here.
  return station.Run(kStrace, {.args = straceArgs, .dir = dir, .env = {{"ASAN_OPTIONS", "detect_leaks=0"}}});
}

// The system calls of the steps: writing, renaming (also where no file may be replaced),
// deleting, flushing and cutting (a kill just after a file is opened or made is a kill before
// its next write).
const char* const kSteps[] = {"write", "rename", "renameat2", "unlink", "fsync", "ftruncate"};

class KillSteps : public Faults, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kStrace)) GTEST_SKIP() << "strace is not installed";
    Faults::SetUp();
  }

  // Kills the run at the 1st, 2nd, ... call of the step's system call until a run ends on its
  // own; after each kill, check() sees the drive.
  template <typename Check>
  void AtEachCall(const std::string& program, const std::vector<std::string>& args, const std::string& dir,
                  Check check) {
    for (int n = 1;; ++n) {
      e2e::RunResult r = KilledAt(a, program, args, dir, GetParam(), n);
      if (r.exitCode != e2e::kKilledExit) {
        EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
        break;
      }
      SCOPED_TRACE(std::string(GetParam()) + " #" + std::to_string(n));
      check();
      if (HasFailure()) break;
    }
  }
};

TEST_P(KillSteps, ASendKilledAtAnyStepQueuesEveryPartOnceAfterOneRerun) {
  const std::vector<std::string> wanted = {"Earlier report.",     "(7+) DATA.P01 [1/4]", "(7+) DATA.P02 [2/4]",
                                           "(7+) DATA.P03 [3/4]", "(7+) DATA.P04 [4/4]", "Kambu Report."};
  AtEachCall("kambu", {"REQ.TXT"}, "BRAVLIN", [&] {
    // A run that committed its messages is done; any other is run again.
    if (a.Has(kRollbackRecord) || Titles(ImportFile()) != wanted) {
      e2e::RunResult rerun = Kambu({"REQ.TXT"});
      EXPECT_EQ(rerun.exitCode, 0) << rerun.out << rerun.err;
    }
    ExpectWholeMessagesAfterTheEarlierOne();
    EXPECT_EQ(Titles(ImportFile()), wanted);
    EXPECT_FALSE(a.Has(kRollbackRecord));
    EXPECT_EQ(a.List("KAMBU/7PTEMP"), std::vector<std::string>{});
    a.Write(kImportFile, kEarlier);
  });
}

TEST_P(KillSteps, ACopyRunKilledAtAnyStepWritesEveryCopyOnceAfterOneRerun) {
  constexpr int kCopies = 12;
  std::vector<std::string> list;
  for (int i = 0; i < kCopies; ++i) list.push_back("Q7A" + std::to_string(100 + i));
  a.Write("BRAVLIN/FRIENDS.CC", CrLf(list));
  a.Write("BRAVLIN/MAIL.TXT", CrLf({"SP ALL < Q7ZZZ", "Title", "the text", ".CC FRIENDS"}));
  AtEachCall("brvcc", {"MAIL.TXT"}, "BRAVLIN", [&] {
    std::string copies = a.Read("BRAVLIN/BRVCC.IN");
    bool committed = !a.Has("BRAVLIN/BRVCC.IN;rollback") && Occurrences(copies, "SP Q7A111 < Q7ZZZ\r\n") == 1;
    if (!committed) {
      e2e::RunResult rerun = a.Run("brvcc", {.args = {"MAIL.TXT"}, .dir = "BRAVLIN"});
      EXPECT_EQ(rerun.exitCode, 0) << rerun.out << rerun.err;
      copies = a.Read("BRAVLIN/BRVCC.IN");
    }
    EXPECT_EQ(fuzz::WholeMessagesProblem(copies, fuzz::MessageStart::headerLine), "");
    for (const std::string& call : list) EXPECT_EQ(Occurrences(copies, "SP " + call + " < Q7ZZZ\r\n"), 1u) << call;
    EXPECT_EQ(Occurrences(copies, "/EX\r\n"), static_cast<size_t>(kCopies));
    EXPECT_FALSE(a.Has("BRAVLIN/BRVCC.IN;rollback"));
    std::filesystem::remove(a.Host("BRAVLIN/BRVCC.IN"));
  });
}

TEST_P(KillSteps, AnExtractKilledAtAnyStepDecodesTheSetAndReportsItOnceAfterOneRerun) {
  const std::string original = WorkBytes(4000);  // two parts
  WriteIncomingSet("NEWS.BIN", original);
  const std::string incoming = a.Read(kIncoming);
  AtEachCall("kambu", {"EXTRACT", IncomingPath()}, "BRAVLIN", [&] {
    e2e::RunResult rerun = Kambu({"EXTRACT", IncomingPath()});
    EXPECT_EQ(rerun.exitCode, 0) << rerun.out << rerun.err;
    EXPECT_EQ(a.Read("KAMBU/CONVERT/NEWS.BIN"), original);
    ExpectWholeMessagesAfterTheEarlierOne();
    EXPECT_EQ(Occurrences(ImportFile(), "Decoding successfull NEWS.BIN\r\n"), 1u) << ImportFile();
    EXPECT_EQ(Titles(ImportFile()), (std::vector<std::string>{"Earlier report.", "KAMBU Report."}));
    EXPECT_FALSE(a.Has(kIncoming));
    EXPECT_EQ(a.List("KAMBU"), (std::vector<std::string>{"7PTEMP", "CONVERT"}));
    std::filesystem::remove(a.Host("KAMBU/CONVERT/NEWS.BIN"));
    a.Write(kImportFile, kEarlier);
    a.Write(kIncoming, incoming);
  });
}

TEST_P(KillSteps, AnAnswerKilledAtAnyStepSendsItsCorrectionOnceAfterOneRerun) {
  // Q1B lost a code line of DATA.BIN's second part and sends its error report back.
  a.Write("SCRATCH/DATA.BIN", a.Read("BRAVLIN/7PLSEND/DATA.BIN"));
  ASSERT_EQ(a.Run("7PLUS.EXE", {.args = {"DATA.BIN", "-sb", "3000"}, .dir = "SCRATCH"}).exitCode, 0);
  std::filesystem::remove(a.Host("SCRATCH/DATA.BIN"));
  std::vector<std::string> part = e2e::TextLines(a.Read("SCRATCH/DATA.P02"));
  part.erase(part.begin() + 3);
  a.Write("SCRATCH/DATA.P02", CrLf(part));
  a.Run("7PLUS.EXE", {.args = {"DATA"}, .dir = "SCRATCH"});
  std::vector<std::string> message = {"SP Q1A @ BBSA < Q1B", "(7+) DATA.ERR", "R:260101/1200Z @:BBSB.REGION #:0042"};
  for (const std::string& line : e2e::TextLines(a.Read("SCRATCH/DATA.ERR"))) message.push_back(line);
  message.push_back("/EX");
  const std::string incoming = CrLf(message);
  a.Write(kIncoming, incoming);
  AtEachCall("kambu", {"EXTRACT", IncomingPath()}, "BRAVLIN", [&] {
    e2e::RunResult rerun = Kambu({"EXTRACT", IncomingPath()});
    EXPECT_EQ(rerun.exitCode, 0) << rerun.out << rerun.err;
    ExpectWholeMessagesAfterTheEarlierOne();
    EXPECT_EQ(Occurrences(ImportFile(), "A COR file of DATA.BIN has been sent to SP Q1B @ BBSB.REGION\r\n"), 1u)
        << ImportFile();
    EXPECT_EQ(Titles(ImportFile()), (std::vector<std::string>{"Earlier report.", "(7+) DATA.COR", "Kambu Report."}));
    EXPECT_FALSE(a.Has(kIncoming));
    EXPECT_EQ(a.List("KAMBU"), (std::vector<std::string>{"7PTEMP", "CONVERT"}));
    EXPECT_EQ(a.List("KAMBU/7PTEMP"), std::vector<std::string>{});
    a.Write(kImportFile, kEarlier);
    a.Write(kIncoming, incoming);
  });
}

TEST_P(KillSteps, ADecodeKilledAtAnyStepLeavesTheSetOrTheWholeFileAndOneRerunFinishesIt) {
  const std::string original = WorkBytes(7000);
  a.Write("SET/NEWS.BIN", original);
  ASSERT_EQ(a.Run("7PLUS.EXE", {.args = {"NEWS.BIN", "-sb", "3000"}, .dir = "SET"}).exitCode, 0);
  std::filesystem::remove(a.Host("SET/NEWS.BIN"));
  const std::vector<std::string> parts = a.List("SET");
  std::vector<std::string> partBytes;
  for (const std::string& part : parts) partBytes.push_back(a.Read("SET/" + part));
  AtEachCall("7PLUS.EXE", {"NEWS", "-k"}, "SET", [&] {
    // Killed, it leaves its decoded file whole or not at all, and the first part while any is left.
    if (a.Has("SET/NEWS.BIN")) {
      EXPECT_EQ(a.Read("SET/NEWS.BIN"), original);
    }
    if (a.List("SET") != std::vector<std::string>{"NEWS.BIN"}) {
      EXPECT_TRUE(a.Has("SET/NEWS.P01"));
      e2e::RunResult rerun = a.Run("7PLUS.EXE", {.args = {"NEWS", "-k"}, .dir = "SET"});
      EXPECT_EQ(rerun.exitCode, 0) << rerun.out;
    }
    EXPECT_EQ(a.List("SET"), std::vector<std::string>{"NEWS.BIN"});
    EXPECT_EQ(a.Read("SET/NEWS.BIN"), original);
    std::filesystem::remove(a.Host("SET/NEWS.BIN"));
    for (size_t i = 0; i < parts.size(); ++i) a.Write("SET/" + parts[i], partBytes[i]);
  });
}

// 7PLUS.EXE writes a set's parts under temporary names, flushes them together (one flush of
// the file system) and then renames them: a kill at any step leaves each part whole or not
// there, and the next run removes the leftovers and writes the set.
using EncodeKillSteps = KillSteps;
const char* const kEncodeSteps[] = {"write", "rename", "unlink", "fsync", "syncfs"};

TEST_P(EncodeKillSteps, AnEncodeKilledAtAnyStepLeavesWholePartsAndTheRerunWritesTheSet) {
  const std::string dir = "BRAVLIN/7PLSEND";
  const std::vector<std::string> args = {"DATA.BIN", "-sb", "3000"};
  ASSERT_EQ(a.Run(e2e::BinDir() + "/7PLUS.EXE", {.args = args, .dir = dir}).exitCode, 0);
  std::map<std::string, std::string> parts;
  for (const std::string& name : a.List(dir)) {
    if (name != "DATA.BIN") parts[name] = a.Read(dir + "/" + name);
  }
  ASSERT_EQ(parts.size(), 4u);  // 8000 bytes at 3000 a part: four parts of 7plus lines
  for (const auto& [name, bytes] : parts) std::filesystem::remove(a.Host(dir + "/" + name));
  AtEachCall("7PLUS.EXE", args, dir, [&] {
    for (const std::string& name : a.List(dir)) {
      if (parts.count(name) != 0) {
        EXPECT_EQ(a.Read(dir + "/" + name), parts[name]) << name;
      }
    }
    e2e::RunResult rerun = a.Run(e2e::BinDir() + "/7PLUS.EXE", {.args = args, .dir = dir});
    EXPECT_EQ(rerun.exitCode, 0) << rerun.out << rerun.err;
    std::vector<std::string> wanted = {"DATA.BIN"};
    for (const auto& [name, bytes] : parts) {
      EXPECT_EQ(a.Read(dir + "/" + name), bytes) << name;
      wanted.push_back(name);
    }
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(a.List(dir), wanted);
    for (const auto& [name, bytes] : parts) std::filesystem::remove(a.Host(dir + "/" + name));
  });
}

INSTANTIATE_TEST_SUITE_P(SystemCalls, EncodeKillSteps, ::testing::ValuesIn(kEncodeSteps),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

INSTANTIATE_TEST_SUITE_P(SystemCalls, KillSteps, ::testing::ValuesIn(kSteps),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
