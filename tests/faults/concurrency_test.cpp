// Two programs at once on one station: two BRVCC runs on one BRVCC.IN, two KAMBU sends, a
// FORWARD while KAMBU sends, two EXTRACTs; and the bounded wait for a station that another
// KAMBU holds.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/faults/fault_station.h"

namespace {

using namespace faults;

// Runs both at once; their results.
std::pair<e2e::RunResult, e2e::RunResult> AtOnce(const std::function<e2e::RunResult()>& first,
                                                 const std::function<e2e::RunResult()>& second) {
  // Only `second` gets a thread of its own; `first` runs on the calling thread. `two` is written
  // by the other thread, so it may be read only after the join.
  e2e::RunResult one, two;
  std::thread other([&] { two = second(); });
  one = first();
  other.join();
  return {one, two};
}

using Concurrency = Faults;

TEST_F(Concurrency, TwoCopyRunsOnOneImportFileWriteEveryCopyWhole) {
  // A long list keeps both runs writing for longer, which makes it likelier that they overlap.
  constexpr int kCopies = 2000;
  std::string list;
  // The calls run from Q7A1000 to Q7A2999: all different and all of one length.
  for (int i = 0; i < kCopies; ++i) list += "Q7A" + std::to_string(1000 + i) + "\r\n";
  a.Write("BRAVLIN/FRIENDS.CC", list);
  a.Write("BRAVLIN/MAIL1.TXT", CrLf({"SP ALL < Q7ZZZ", "First", "the first text", ".CC FRIENDS"}));
  a.Write("BRAVLIN/MAIL2.TXT", CrLf({"SP ALL < Q7YYY", "Second", "the second text", ".CC FRIENDS"}));
  auto copyRun = [&](const char* mail) {
    // `mail` is captured by value because the returned lambda runs after copyRun has returned,
    // when its parameter is gone.
    return [&, mail] { return a.Run("brvcc", {.args = {mail}, .dir = "BRAVLIN"}); };
  };
  auto [one, two] = AtOnce(copyRun("MAIL1.TXT"), copyRun("MAIL2.TXT"));
  EXPECT_EQ(one.exitCode, 0) << one.err;
  EXPECT_EQ(two.exitCode, 0) << two.err;
  std::string copies = a.Read("BRAVLIN/BRVCC.IN");
  EXPECT_EQ(fuzz::WholeMessagesProblem(copies, fuzz::MessageStart::headerLine), "");
  EXPECT_EQ(Occurrences(copies, "/EX\r\n"), 2u * kCopies);
  // The text searched for spans a copy from its sender to its CC line, so a copy with a line of
  // the other run in between is not counted.
  EXPECT_EQ(Occurrences(copies, " < Q7ZZZ\r\nFirst\r\nthe first text\r\nCC:"), static_cast<size_t>(kCopies));
  EXPECT_EQ(Occurrences(copies, " < Q7YYY\r\nSecond\r\nthe second text\r\nCC:"), static_cast<size_t>(kCopies));
}

TEST_F(Concurrency, TwoSendsAtOnceQueueEveryMessageOnce) {
  a.Write("BRAVLIN/7PLSEND/MORE.BIN", WorkBytes(5000));
  a.Write("BRAVLIN/REQ2.TXT", CrLf({"SP KAMBU @ BBSA < Q1A", "MORE.BIN", "KAMBU TO SP Q1C @ BBSC"}));
  auto [one, two] = AtOnce([&] { return Kambu({"REQ.TXT"}); }, [&] { return Kambu({"REQ2.TXT"}); });
  EXPECT_EQ(one.exitCode, 0) << one.err;
  EXPECT_EQ(two.exitCode, 0) << two.err;
  ExpectWholeMessagesAfterTheEarlierOne();
  // Titles sorts all but the first, so it does not matter which run queued first. Ten titles: the
  // earlier message, four parts of DATA, three of MORE and one report for each request.
  EXPECT_EQ(Titles(ImportFile()),
            (std::vector<std::string>{"Earlier report.", "(7+) DATA.P01 [1/4]", "(7+) DATA.P02 [2/4]",
                                      "(7+) DATA.P03 [3/4]", "(7+) DATA.P04 [4/4]", "(7+) MORE.P01 [1/3]",
                                      "(7+) MORE.P02 [2/3]", "(7+) MORE.P03 [3/3]", "Kambu Report.", "Kambu Report."}));
}

TEST_F(Concurrency, AForwardWhileKambuSendsDeliversEveryMessageOnce) {
  // Thirty parts, and FORWARD runs over and over while they are queued.
  a.Write("BRAVLIN/7PLSEND/DATA.BIN", WorkBytes(60000));
  e2e::Station b('D');
  b.MakeDirs({"BRAVLIN"});
  a.Map(b);
  auto forward = [&] {
    return a.Run("bravlin", {.args = {"FORWARD", "C:\\BRAVLIN\\BRAVLIN.IN", "D:\\BRAVLIN\\INCOMING.TXT", "BBSA"},
                             .dir = "BRAVLIN"});
  };
  // Set only after `send` holds its result; it ends the loop below, while `send` itself is read
  // after the join.
  std::atomic<bool> sent = false;
  e2e::RunResult send;
  std::thread sender([&] {
    send = Kambu({"REQ.TXT"});
    sent = true;
  });
  while (!sent) EXPECT_EQ(forward().exitCode, 0);
  sender.join();
  EXPECT_EQ(send.exitCode, 0) << send.err;
  // One more run takes whatever was queued after the last FORWARD of the loop had read the import
  // file.
  EXPECT_EQ(forward().exitCode, 0);
  EXPECT_FALSE(a.Has(kImportFile));
  std::string incoming = b.Read("BRAVLIN/INCOMING.TXT");
  const std::string firstTitle = "(7+) DATA.P01 [1/";
  size_t at = incoming.find(firstTitle);
  ASSERT_NE(at, std::string::npos) << incoming;
  // The title stops just before the total, so stoi reads the digits up to the bracket: "[1/30]"
  // would give 30.
  int parts = std::stoi(incoming.substr(at + firstTitle.size()));
  EXPECT_GT(parts, 20);
  for (int part = 1; part <= parts; ++part) {
    char title[48];
    // The part number is hexadecimal in the file name but decimal in the brackets: part 10 is
    // "DATA.P0A [10/".
    std::snprintf(title, sizeof title, "(7+) DATA.P%02X [%d/%d]\r\n", part, part, parts);
    EXPECT_EQ(Occurrences(incoming, title), 1u) << title;
  }
  // The report is the station's own: FORWARD shows it and passes it on to nobody.
  EXPECT_EQ(Occurrences(incoming, "/EX\r\n"), static_cast<size_t>(parts));
}

TEST_F(Concurrency, TwoExtractsAtOnceDecodeBothSets) {
  WriteIncomingSet("NEWS.BIN", WorkBytes(7000));
  // WriteIncomingSet always writes to INCOMING.TXT, so the first set must be moved away before the
  // second is made.
  std::filesystem::rename(a.Host(kIncoming), a.Host("BRAVLIN/FIRST.TXT"));
  // The helper takes every other file in SCRATCH for a part, so parts of NEWS left there would end
  // up among the messages of MORE.
  std::filesystem::remove_all(a.Host("SCRATCH"));
  WriteIncomingSet("MORE.BIN", WorkBytes(6000));
  auto extract = [&](const char* file) {
    return [&, file] { return Kambu({"EXTRACT", a.Dos(std::string("BRAVLIN/") + file)}); };
  };
  auto [one, two] = AtOnce(extract("FIRST.TXT"), extract("INCOMING.TXT"));
  EXPECT_EQ(one.exitCode, 0) << one.err;
  EXPECT_EQ(two.exitCode, 0) << two.err;
  EXPECT_EQ(a.Read("KAMBU/CONVERT/NEWS.BIN"), WorkBytes(7000));
  EXPECT_EQ(a.Read("KAMBU/CONVERT/MORE.BIN"), WorkBytes(6000));
  ExpectWholeMessagesAfterTheEarlierOne();
  EXPECT_EQ(Occurrences(ImportFile(), "Decoding successfull "), 2u);
  // Only the two folders remain: neither run leaves parts or working files behind.
  EXPECT_EQ(a.List("KAMBU"), (std::vector<std::string>{"7PTEMP", "CONVERT"}));
}

TEST_F(Concurrency, AStationHeldByAnotherKambuEndsTheWaitWithOneLine) {
  WriteIncomingSet();
  // The test itself plays the other KAMBU, by a lock on the station's folder. The lock lasts as
  // long as this descriptor is open, so it is closed only after the run.
  int held = ::open(a.Host("KAMBU").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  e2e::RunResult r = Kambu({"EXTRACT", IncomingPath()}, {{"DOS_LOCKWAIT", "0"}});
  ::close(held);
  EXPECT_EQ(r.exitCode, 32);
  EXPECT_EQ(r.err, "Runtime error 32: sharing violation: another KAMBU works in \\KAMBU\r\n");
  // The run that was turned away has changed nothing: the incoming set is still there to be
  // extracted and no report was added.
  EXPECT_TRUE(a.Has(kIncoming));
  EXPECT_EQ(ImportFile(), kEarlier);
}

}  // namespace
