// The DELETIME mode at fixed clocks, in both releases: which files of "\KAMBU" go, the console
// lines, and what is never touched.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/manager/receive_station.h"

namespace {

using e2e::CrLf;
using receive::Station;

// A file to put into "\KAMBU", its modification time, and whether the purge has to remove it.
struct Stamped {
  const char* name;
  const char* stamp;
  bool deleted;
  const char* listed = nullptr;  // the name the purge shows, when the layer shows an alias
};

struct PurgeCase {
  const char* what;
  // The DOS_CLOCK value of the run, which fixes "now" so that cases can sit one two-second step
  // from the limit.
  const char* clock;
  const char* limit;
  std::vector<Stamped> files;
};

// Each case runs with both releases, on a station whose "\KAMBU" exists (release 1.7a makes it
// on its first EXTRACT only).
class Purge : public ::testing::TestWithParam<const kambu_test::Release*> {
 protected:
  // ExpectConsole relies on these being four lines: it splits the output at a fixed 4, which has
  // to change along with this list.
  std::vector<std::string> Heading() const { return {GetParam()->banner, "", "7+ Files epur...", ""}; }
  void ExpectConsole(const std::string& out, const std::vector<std::string>& deleted, const std::string& what) const;
};

// Pads the name to 14 columns, so "OLDER.P01" gets five spaces. The size test keeps the unsigned
// subtraction from wrapping for a longer name.
std::string DeleteLine(const std::string& name) {
  return name + std::string(name.size() < 14 ? 14 - name.size() : 0, ' ') + "Delete !";
}

// The console: the heading, then one line per deleted file in the order of the search.
void Purge::ExpectConsole(const std::string& out, const std::vector<std::string>& deleted,
                          const std::string& what) const {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < out.size()) {
    size_t end = out.find("\r\n", start);
    // Every line has to end in CR LF; a rest without it fails here instead of being taken for a
    // line.
    ASSERT_NE(end, std::string::npos) << what;
    lines.push_back(out.substr(start, end - start));
    start = end + 2;
  }
  std::vector<std::string> heading = Heading();
  // Has to come before the slices below, which would run past the end of a shorter output.
  ASSERT_GE(lines.size(), heading.size()) << what;
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4), heading) << what;
  std::vector<std::string> rest(lines.begin() + 4, lines.end());
  std::vector<std::string> expected;
  for (const std::string& name : deleted) expected.push_back(DeleteLine(name));
  // Both lists are sorted, so the check covers which lines appear and how often, but not their
  // order, which depends on how the host lists the folder.
  std::sort(rest.begin(), rest.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(rest, expected) << what;
}

TEST_P(Purge, PackedDateTimeSteps) {
  // The stamps sit on either side of the limit in packed steps. In the first case NAME.P01 is
  // three days and one step old and goes, while NAME.P02 is exactly three days old and stays.
  // DEC30.P01 goes even with a limit of 130, since 30 December counts 131 less the time of day,
  // and a full day's time is less than one date step.
  const std::vector<PurgeCase> cases = {
      {"three days within a month",
       "1995-03-13T12:00:02",
       "3",
       {{"NAME.P01", "1995-03-10T12:00:00", true},
        {"NAME.P02", "1995-03-10T12:00:02", false},
        {"NAME.P03", "1995-03-11T00:00:00", false},
        {"NAME.P04", "1995-03-09T23:00:00", true}}},
      {"the end of a month of 31 days counts 2",
       "1995-02-02T12:00:02",
       "3",
       {{"JAN31.ERR", "1995-01-31T12:00:00", true},
        {"JAN31L.ERR", "1995-01-31T12:00:04", false},
        {"FEB01.ERR", "1995-02-01T00:00:00", false}}},
      {"the end of February of 28 days counts 5",
       "1995-03-01T12:00:02",
       "5",
       {{"FEB28.7MF", "1995-02-28T12:00:00", true},
        {"FEB28L.7MF", "1995-02-28T12:00:02", false},
        {"FEB27.7MF", "1995-02-27T23:00:00", true}}},
      {"the year end counts 130",
       "1996-01-01T00:00:00",
       "129",
       {{"DEC31.P01", "1995-12-31T00:00:00", true}, {"DEC30.P01", "1995-12-30T23:59:58", true}}},
      {"the year end, a limit of 130",
       "1996-01-01T00:00:00",
       "130",
       {{"DEC31.P01", "1995-12-31T00:00:00", false}, {"DEC30.P01", "1995-12-30T23:59:58", true}}},
      {"N = 0",
       "2026-01-02T03:04:06",
       "0",
       {{"NOW.P01", "2026-01-02T03:04:06", false},
        {"NOWODD.P01", "2026-01-02T03:04:07", false},
        {"BEFORE.P01", "2026-01-02T03:04:04", true},
        {"LATER.P01", "2026-01-02T03:04:08", false}}},
      {"a negative N deletes files stamped later",
       "2026-01-02T03:04:06",
       "-1",
       {{"NOW.P01", "2026-01-02T03:04:06", true},
        {"LATER.P01", "2026-01-02T23:00:00", true},
        {"TOMORROW.P01", "2026-01-03T03:04:06", false},
        {"TOMORROWE.P01", "2026-01-03T03:04:04", true, "TOMORR~1.P01"}}},
      {"long and short names",
       "2026-01-02T03:04:06",
       "1",
       {{"KAMBU.TMP", "2025-12-01T00:00:00", true},
        {"A", "2025-12-01T00:00:00", true},
        {"LONGFILENAME.DATA", "2025-12-01T00:00:00", true, "LONGFI~1.DAT"}}},
  };
  for (const PurgeCase& c : cases) {
    // A new station for each case, so files kept by one case cannot turn up in the listing of the
    // next.
    Station s("Q1B", "BBSB", 'C', *GetParam());
    e2e::MakeDirs(s.Host("KAMBU/CONVERT"));
    e2e::MakeDirs(s.Host("KAMBU/7PTEMP"));
    // The two subdirectories made above have to outlast every purge, so they are expected in each
    // listing.
    std::vector<std::string> deleted, kept = {"7PTEMP", "CONVERT"};
    for (const Stamped& file : c.files) {
      s.Write(std::string("KAMBU/") + file.name, "x");
      // Set after the write, which would otherwise leave the current time as the stamp.
      e2e::SetMTime(s.Host(std::string("KAMBU/") + file.name), file.stamp);
      if (file.deleted) {
        // The console shows the short alias of a long name, so LONGFILENAME.DATA is expected as
        // LONGFI~1.DAT. The folder listing below is compared with the host's own names.
        deleted.push_back(file.listed != nullptr ? file.listed : file.name);
      } else {
        kept.push_back(file.name);
      }
    }
    // The comparison with List depends on order, and the case tables are not in name order.
    std::sort(kept.begin(), kept.end());
    e2e::RunResult r = s.Kambu({"DELETIME", c.limit}, {{"DOS_CLOCK", c.clock}});
    EXPECT_EQ(r.exitCode, 0) << c.what << r.err;
    ExpectConsole(r.out, deleted, c.what);
    EXPECT_EQ(s.List("KAMBU"), kept) << c.what;
  }
}

TEST_P(Purge, SubdirectoriesAndHiddenFilesStay) {
  Station s("Q1B", "BBSB", 'C', *GetParam());
  // All four files carry the same old stamp, so age cannot be what spares three of them: two lie
  // in subdirectories and one has a dot name, which counts as hidden.
  for (const char* name : {"KAMBU/CONVERT/OLD.ZIP", "KAMBU/7PTEMP/OLD.P01", "KAMBU/.hidden", "KAMBU/OLD.P01"}) {
    s.Write(name, "x");
    e2e::SetMTime(s.Host(name), "1990-01-01T00:00:00");
  }
  // The mode word is accepted in lower case too.
  e2e::RunResult r = s.Kambu({"deletime", "0"});
  EXPECT_EQ(r.exitCode, 0);
  ExpectConsole(r.out, {"OLD.P01"}, "old files");
  EXPECT_EQ(s.List("KAMBU"), (std::vector<std::string>{".hidden", "7PTEMP", "CONVERT"}));
  EXPECT_EQ(s.List("KAMBU/CONVERT"), std::vector<std::string>{"OLD.ZIP"});
  EXPECT_EQ(s.List("KAMBU/7PTEMP"), std::vector<std::string>{"OLD.P01"});
}

TEST_P(Purge, AnEmptyManagerDirectory) {
  Station s("Q1B", "BBSB", 'C', *GetParam());
  // The directory has to exist, or 1.7a would end with run-time error 3 instead of an empty purge.
  s.MakeDirs({"KAMBU"});
  e2e::RunResult r = s.Kambu({"DELETIME", "5"});
  EXPECT_EQ(r.exitCode, 0);
  // With nothing to delete the heading is the whole output, and finding no file is not an error.
  EXPECT_EQ(r.out, CrLf(Heading()));
}

TEST_P(Purge, AgeLimitsThatAreNoNumberDoNothing) {
  std::vector<std::vector<std::string>> cases = {{"DELETIME"}, {"DELETIME", "abc"}, {"DELETIME", "3X"}};
  // Release 2.7 checks the 16-bit range; 1.7a keeps the limit modulo 65536 (below).
  if (GetParam() == &kambu_test::kKambu27) cases.insert(cases.end(), {{"DELETIME", "32768"}, {"DELETIME", "-32769"}});
  for (const std::vector<std::string>& args : cases) {
    Station s("Q1B", "BBSB", 'C', *GetParam());
    s.Write("KAMBU/OLD.P01", "x");
    e2e::SetMTime(s.Host("KAMBU/OLD.P01"), "1990-01-01T00:00:00");
    e2e::RunResult r = s.Kambu(args);
    std::string what = args.size() > 1 ? args[1] : "no limit";
    EXPECT_EQ(r.exitCode, 0) << what;
    // Not even the banner appears: a refused limit ends the run before any output, with exit code
    // 0 and the old file still there.
    EXPECT_EQ(r.out, "") << what;
    EXPECT_TRUE(s.Has("KAMBU/OLD.P01")) << what;
  }
}

// The host decides where LOCKED.P01 comes in the search, so the test cannot name the surviving
// files in advance. It reads from the console which files were reached and checks the folder
// against that.
TEST_P(Purge, AReadOnlyFileIsARunTimeError) {
  Station s("Q1B", "BBSB", 'C', *GetParam());
  const std::vector<std::string> names = {"LOCKED.P01", "OLD1.P01", "OLD2.P01", "OLD3.P01"};
  for (const std::string& name : names) {
    s.Write("KAMBU/" + name, "x");
    e2e::SetMTime(s.Host("KAMBU/" + name), "1990-01-01T00:00:00");
  }
  e2e::MakeReadOnly(s.Host("KAMBU/LOCKED.P01"));
  e2e::RunResult r = s.Kambu({"DELETIME", "3"});
  EXPECT_EQ(r.exitCode, 5);
  EXPECT_EQ(r.err, CrLf({"Runtime error 5: access denied: C:\\KAMBU\\LOCKED.P01"}));
  // The run ends at the read-only file, the last one named; the files named before it stay
  // deleted and those after it in the search stay untouched.
  std::string start = CrLf(Heading());
  ASSERT_EQ(r.out.substr(0, start.size()), start);
  // The purge prints the name before it tries to delete, so the line of the locked file is there,
  // as the last one, although the file stays.
  std::string tail = CrLf({DeleteLine("LOCKED.P01")});
  // Makes sure that heading and tail do not overlap, as the length computed for the middle part
  // would otherwise wrap below zero.
  ASSERT_GE(r.out.size(), start.size() + tail.size());
  EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
  EXPECT_TRUE(s.Has("KAMBU/LOCKED.P01"));
  std::string named = r.out.substr(start.size(), r.out.size() - start.size() - tail.size());
  for (const std::string& name : names) {
    if (name == "LOCKED.P01") continue;
    // A file counts as deleted exactly when its full line stands between heading and tail; the
    // others have to be in the folder still.
    bool deleted = named.find(CrLf({DeleteLine(name)})) != std::string::npos;
    EXPECT_EQ(s.Has("KAMBU/" + name), !deleted) << name;
  }
}

// The parameters are the addresses of the two releases themselves, which is what lets a test tell
// them apart by comparing GetParam() with &kKambu27.
INSTANTIATE_TEST_SUITE_P(Releases, Purge, ::testing::Values(&kambu_test::kKambu27, &kambu_test::kKambu17a),
                         [](const ::testing::TestParamInfo<const kambu_test::Release*>& info) {
                           return info.param->testName;
                         });

// Release 1.7a: the limit modulo 65536, and no "\KAMBU" before the first EXTRACT.
TEST(Purge17a, TheAgeLimitIsKeptModulo65536) {
  Station s("Q1B", "BBSB", 'C', kambu_test::kKambu17a);
  // 70000 is 4464 date-word steps: 2026-01-02 lies 4465 steps after 2017-05-17, 4463 after
  // 2017-05-19.
  s.Write("KAMBU/OLDER.P01", "x");
  e2e::SetMTime(s.Host("KAMBU/OLDER.P01"), "2017-05-17T00:00:00");
  s.Write("KAMBU/NEWER.P01", "x");
  e2e::SetMTime(s.Host("KAMBU/NEWER.P01"), "2017-05-19T00:00:00");
  // No DOS_CLOCK is passed, so the outcome rests on the station's run taking place at 2026-01-02,
  // the date used in the count above.
  e2e::RunResult r = s.Kambu({"DELETIME", "70000"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, CrLf({kambu_test::kKambu17a.banner, "", "7+ Files epur...", "", "OLDER.P01     Delete !"}));
  // The two stamps lie two days apart around the wrapped limit, so a limit off by more than one
  // step would delete both files or neither.
  EXPECT_EQ(s.List("KAMBU"), std::vector<std::string>{"NEWER.P01"});
}

TEST(Purge17a, BeforeTheFirstExtractIsARunTimeError) {
  Station s("Q1B", "BBSB", 'C', kambu_test::kKambu17a);
  e2e::RunResult r = s.Kambu({"DELETIME", "3"});
  EXPECT_EQ(r.exitCode, 3);
  // The heading is already out when the search fails, so the error follows it on the other stream.
  EXPECT_EQ(r.out, CrLf({kambu_test::kKambu17a.banner, "", "7+ Files epur...", ""}));
  EXPECT_EQ(r.err, "Runtime error 3: path not found: C:\\KAMBU\r\n");
  // The purge does not make the missing directory.
  EXPECT_FALSE(s.Has("KAMBU"));
}

}  // namespace
