// Durable before destructive, seen in the system calls of an EXTRACT (strace): every saved
// part, the decoded file and its move into CONVERT are flushed to the disk (the file under a
// temporary name, then its folder after the rename) before the incoming file and the parts are
// deleted; a saved part also before the progress record passes it. Skipped where strace is missing.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/faults/fault_station.h"

namespace {

using namespace faults;

constexpr const char* kStrace = "/usr/bin/strace";

// The traced calls, with the drive's host folder cut from every path.
class Trace {
 public:
  Trace(const std::string& text, const std::string& root) {
    for (std::string line : e2e::TextLines(text)) {
      for (size_t at = line.find(root + "/"); at != std::string::npos; at = line.find(root + "/")) {
        line.erase(at, root.size() + 1);
      }
      lines_.push_back(line);
    }
  }
  // The first call at or after from that holds the text; npos when none does.
  size_t Find(const std::string& text, size_t from = 0) const {
    for (size_t i = from; i < lines_.size(); ++i) {
      if (lines_[i].find(text) != std::string::npos) return i;
    }
    return std::string::npos;
  }
  // The last call before `before` that holds the text; npos when none does.
  size_t FindBefore(const std::string& text, size_t before) const {
    for (size_t i = std::min(before, lines_.size()); i-- > 0;) {
      if (lines_[i].find(text) != std::string::npos) return i;
    }
    return std::string::npos;
  }
  const std::string& operator[](size_t i) const { return lines_[i]; }

 private:
  std::vector<std::string> lines_;
};

// A program of the build run in dir under strace, tracing the calls: true when it ended with 0,
// its trace in text (a failed run is reported with its output).
bool RunTraced(e2e::Station& station, const std::string& calls, std::vector<std::string> command,
               const std::string& dir, std::string& text) {
  std::string log = station.Host("strace.log");
  std::vector<std::string> args = {"-f", "-y", "-o", log, "-e", "trace=" + calls, e2e::BinDir() + "/" + command[0]};
  args.insert(args.end(), command.begin() + 1, command.end());
  // LeakSanitizer cannot work under ptrace.
  e2e::RunResult r = station.Run(kStrace, {.args = args, .dir = dir, .env = {{"ASAN_OPTIONS", "detect_leaks=0"}}});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  text = e2e::ReadFile(log);
  return r.exitCode == 0;
}

using Durability = Faults;

TEST_F(Durability, SavedPartsAndTheDecodedFileAreFlushedBeforeWhatTheyCameFromIsDeleted) {
  if (!std::filesystem::exists(kStrace)) GTEST_SKIP() << "strace is not installed";
  WriteIncomingSet("NEWS.BIN", WorkBytes(4000));
  std::string text;
  ASSERT_TRUE(RunTraced(a, "fsync,rename,renameat,renameat2,unlink,unlinkat,write,pwrite64",
                        {"kambu", "EXTRACT", IncomingPath()}, "BRAVLIN", text));
  Trace trace(text, a.Root());
  const size_t npos = std::string::npos;
  size_t incomingGone = trace.Find("unlink(\"BRAVLIN/INCOMING.TXT\")");
  ASSERT_NE(incomingGone, npos) << text;

  // Each part: its block moved under a temporary name, flushed there and renamed to its name;
  // its folder flushed after that, and before the incoming file goes, before the decode removes
  // a part and before the progress record is written or flushed (so that no record, not even
  // one that the system writes back on its own, passes a part whose name a power cut may
  // still take).
  size_t firstPartGone = trace.Find("unlink(\"KAMBU/NEWS.P0");
  ASSERT_NE(firstPartGone, npos) << text;
  for (const char* part : {"NEWS.P01", "NEWS.P02"}) {
    size_t placed = trace.Find(std::string("\"KAMBU/") + part + "\") = 0");
    ASSERT_NE(placed, npos) << part << "\n" << text;
    const std::string& rename = trace[placed];
    ASSERT_NE(rename.find("rename(\"KAMBU/~"), npos) << rename;
    size_t nameStart = rename.find('"') + 1;
    std::string temporary = rename.substr(nameStart, rename.find('"', nameStart) - nameStart);
    // rename(FROM, TO) or renameat2(AT_FDCWD, FROM, AT_FDCWD, TO, RENAME_NOREPLACE).
    size_t moved = trace.FindBefore("\"" + temporary + "\"", placed);
    ASSERT_NE(moved, npos) << part << "\n" << text;
    EXPECT_NE(trace[moved].find(" rename"), npos) << trace[moved];
    EXPECT_NE(trace[moved].find("\"KAMBU/KAMBU.TMP\", "), npos) << trace[moved];
    size_t flushed = trace.Find("<" + temporary + ">", moved + 1);
    ASSERT_NE(flushed, npos) << part << "\n" << text;
    EXPECT_NE(trace[flushed].find("fsync("), npos) << trace[flushed];
    EXPECT_LT(flushed, placed) << part;
    size_t folderFlushed = trace.Find("fsync(", placed + 1);
    while (folderFlushed != npos && trace[folderFlushed].find("<KAMBU>") == npos) {
      folderFlushed = trace.Find("fsync(", folderFlushed + 1);
    }
    ASSERT_NE(folderFlushed, npos) << part << "\n" << text;
    EXPECT_LT(folderFlushed, incomingGone) << part;
    EXPECT_LT(folderFlushed, firstPartGone) << part;
    size_t recordTouched = trace.Find("<KAMBU/KAMBU.POS>", placed + 1);
    EXPECT_TRUE(recordTouched == npos || folderFlushed < recordTouched) << part << "\n" << text;
  }

  // The decoded file: written under a temporary name, flushed, renamed into place and its folder
  // flushed before the first part goes.
  size_t decoded = trace.Find("\"KAMBU/NEWS.BIN\") = 0");
  ASSERT_NE(decoded, npos) << text;
  EXPECT_NE(trace[decoded].find("rename(\"KAMBU/~"), npos) << trace[decoded];
  EXPECT_NE(trace[decoded - 1].find("fsync("), npos) << text;
  EXPECT_NE(trace[decoded - 1].find("<KAMBU/~"), npos) << text;
  EXPECT_NE(trace[decoded + 1].find("<KAMBU>"), npos) << text;
  EXPECT_LT(decoded + 1, firstPartGone);

  // Its move into CONVERT and the report are on the disk before the incoming file goes.
  size_t moved = trace.Find("rename(\"KAMBU/NEWS.BIN\", \"KAMBU/CONVERT/NEWS.BIN\")");
  ASSERT_NE(moved, npos) << text;
  EXPECT_NE(trace[moved + 1].find("<KAMBU/CONVERT>"), npos) << text;
  size_t reported = trace.Find("fsync(", moved);
  while (reported != npos && trace[reported].find("<BRAVLIN/BRAVLIN.IN>") == npos)
    reported = trace.Find("fsync(", reported + 1);
  ASSERT_NE(reported, npos) << text;
  EXPECT_LT(reported, incomingGone);
  EXPECT_EQ(a.Read("KAMBU/CONVERT/NEWS.BIN"), WorkBytes(4000));
}

// The parts of an encode, made and written by several threads in batches: every one is
// created under a temporary name, then the file system is flushed, and only then is any renamed
// into place; the folder is flushed after the last.
TEST_F(Durability, EncodedPartsAreOnTheDiskBeforeAnyIsRenamedIntoPlace) {
  if (!std::filesystem::exists(kStrace)) GTEST_SKIP() << "strace is not installed";
  // Parts of 504 lines of 62 bytes: 40 of them, in batches of several.
  a.Write("BRAVLIN/7PLSEND/BIG.BIN", WorkBytes(40 * 31248));
  std::string text;
  ASSERT_TRUE(
      RunTraced(a, "openat,fsync,syncfs,rename", {"7PLUS.EXE", "BIG.BIN", "-sb", "36000"}, "BRAVLIN/7PLSEND", text));
  Trace trace(text, a.Root());
  const size_t npos = std::string::npos;
  size_t firstRename = trace.Find("rename(\"BRAVLIN/7PLSEND/~");
  ASSERT_NE(firstRename, npos) << text;
  size_t flushed = trace.FindBefore("syncfs(", firstRename);
  ASSERT_NE(flushed, npos) << text;
  // Every part was made before the flush, and renamed after it.
  size_t made = 0;
  for (size_t at = trace.Find("O_EXCL"); at != npos; at = trace.Find("O_EXCL", at + 1), ++made) {
    EXPECT_LT(at, flushed) << trace[at];
  }
  EXPECT_EQ(made, 40u);
  size_t renamed = 0, lastRename = firstRename;
  for (size_t at = firstRename; at != npos; at = trace.Find("rename(", at + 1), ++renamed) lastRename = at;
  EXPECT_EQ(renamed, 40u);
  size_t folderFlushed = trace.Find("fsync(", lastRename);
  ASSERT_NE(folderFlushed, npos) << text;
  EXPECT_NE(trace[folderFlushed].find("<BRAVLIN/7PLSEND>"), npos) << trace[folderFlushed];
  EXPECT_EQ(a.List("BRAVLIN/7PLSEND").size(), 2u + 40u);
}

}  // namespace
