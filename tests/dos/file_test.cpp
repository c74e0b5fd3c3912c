/*
 * Exercises the file and directory calls of the DOS layer against real host files on a temporary
 * drive C:. A test typically lays out files with Put or MakeDirs, acts through DOS names, often in
 * another letter case, and then looks at the host side again through drive.Read, Has or List, so
 * that a wrong result and a wrong side effect both show. Written lines may wait inside a DosFile,
 * so the host content is compared only after a close, a release, a move onto the file or its
 * destruction. Other checks cover the hash kept over the bytes read, the read-ahead, and the
 * translation of host errors to DOS numbers.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos/directory.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/tasks.h"
#include "tests/dos/fixture.h"

namespace {

using FileTest = DosDrive;

std::string NumberedLinesPastOneReadAhead() {
  std::string bytes;
  for (int i = 0; i < 30000; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  return bytes;
}

TEST_F(FileTest, FileExistsForAFileInAnyCaseNotForADirectory) {
  Put("DIR/FILE.TXT", "x");
  for (const char* name : {"\\DIR\\FILE.TXT", "dir\\file.txt", "C:DIR/FILE.TXT"})
    EXPECT_TRUE(dos::FileExists(name)) << name;
  // A directory, a root, a missing name, a missing folder, an unmapped drive and an empty name all
  // give a plain false; the caller gets no error number to tell them apart.
  for (const char* name : {"\\DIR", "\\", "\\DIR\\NONE.TXT", "\\NODIR\\FILE.TXT", "Q:\\FILE.TXT", ""}) {
    EXPECT_FALSE(dos::FileExists(name)) << name;
  }
}

TEST_F(FileTest, DirectoryExistsForADirectoryInAnyCaseNotForAFile) {
  Put("DIR/FILE.TXT", "x");
  // The current directory is the root of C:, so "dir" and "\DIR" name the same folder; a root and
  // a trailing backslash are accepted as well.
  for (const char* name : {"\\DIR", "dir", "C:\\", "\\", "DIR\\"}) EXPECT_TRUE(dos::DirectoryExists(name)) << name;
  for (const char* name : {"\\DIR\\FILE.TXT", "\\NODIR", "Q:\\"}) EXPECT_FALSE(dos::DirectoryExists(name)) << name;
}

TEST_F(FileTest, ErrorsTellFileFromPathAndAccess) {
  Put("DIR/FILE.TXT", "x");
  drive.MakeReadOnly("DIR/FILE.TXT");
  dos::DosFile file;
  struct Case {
    const char* path;
    dos::OpenMode mode;
    int error;
  } cases[] = {
      {"\\DIR\\MISSING.TXT", dos::OpenMode::Read, dos::kFileNotFound},
      {"\\NODIR\\FILE.TXT", dos::OpenMode::Read, dos::kPathNotFound},
      {"\\DIR\\FILE.TXT\\X", dos::OpenMode::Read, dos::kPathNotFound},
      {"\\DIR\\FILE.TXT", dos::OpenMode::Write, dos::kAccessDenied},
      {"\\DIR", dos::OpenMode::Read, dos::kAccessDenied},
      {"\\DIR\\FILE.TXT", dos::OpenMode::Read, dos::kOk},
  };
  // One DosFile serves all the cases: the failed opens must leave it usable, since the last case
  // opens with it. A file used as a folder on the way ("FILE.TXT\X") counts as a path error, not
  // as a missing file.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(dos::OpenFile(c.path, c.mode, file), c.error);
  }
  EXPECT_EQ(dos::AppendToFile("\\DIR\\FILE.TXT", "more"), dos::kAccessDenied);
  EXPECT_EQ(dos::DeleteFile("\\DIR\\FILE.TXT"), dos::kAccessDenied);
  // The refused append and delete must have changed nothing, so the single byte is still there.
  EXPECT_EQ(drive.Read("DIR/FILE.TXT"), "x");
  EXPECT_EQ(dos::DeleteFile("\\DIR"), dos::kAccessDenied);
  EXPECT_EQ(dos::DeleteFile("\\DIR\\MISSING.TXT"), dos::kFileNotFound);
}

// A file made anew under the name of a host link replaces the link: what the link leads to is
// never emptied or written. An append goes on through a link, a read-only target refuses.
TEST_F(FileTest, CreatingAFileUnderALinkNameReplacesTheLink) {
  Put("KEEP/TARGET.TXT", "target");
  Put("KEEP/LOCKED.TXT", "locked");
  drive.MakeReadOnly("KEEP/LOCKED.TXT");
  drive.MakeDirs({"WORK"});
  std::filesystem::create_symlink(drive.Host("KEEP/TARGET.TXT"), drive.Host("WORK/NEWS.TXT"));
  std::filesystem::create_symlink("../KEEP/TARGET.TXT", drive.Host("WORK/REL.TXT"));
  std::filesystem::create_symlink(drive.Host("KEEP/LOCKED.TXT"), drive.Host("WORK/LOCKED.TXT"));
  std::filesystem::create_symlink(drive.Host("KEEP/TARGET.TXT"), drive.Host("WORK/APPEND.TXT"));
  EXPECT_EQ(dos::WriteWholeFile("WORK\\NEWS.TXT", "new"), dos::kOk);
  dos::DosFile file;
  // The lower-case name must find the link REL.TXT, whose target is relative, and replace it under
  // its host spelling.
  ASSERT_EQ(dos::CreateFile("work\\rel.txt", file), dos::kOk);
  EXPECT_EQ(dos::WriteAllAndClose(file, "rel"), dos::kOk);
  // Here the link's target is read-only, so the create is refused before the link is replaced; the
  // link is checked to be still there at the end.
  EXPECT_EQ(dos::CreateFile("WORK\\LOCKED.TXT", file), dos::kAccessDenied);
  EXPECT_EQ(dos::AppendToFile("WORK\\APPEND.TXT", "+"), dos::kOk);
  // The one "+" comes from the append. Had either create written through its link, "target" would
  // be gone from the front.
  EXPECT_EQ(drive.Read("KEEP/TARGET.TXT"), "target+");
  EXPECT_EQ(drive.Read("KEEP/LOCKED.TXT"), "locked");
  for (const char* name : {"WORK/NEWS.TXT", "WORK/REL.TXT"}) {
    EXPECT_FALSE(std::filesystem::is_symlink(drive.Host(name))) << name;
  }
  EXPECT_EQ(drive.Read("WORK/NEWS.TXT"), "new");
  EXPECT_EQ(drive.Read("WORK/rel.txt"), "");  // the host name stays as it was: REL.TXT
  EXPECT_EQ(drive.Read("WORK/REL.TXT"), "rel");
  EXPECT_TRUE(std::filesystem::is_symlink(drive.Host("WORK/LOCKED.TXT")));
}

TEST_F(FileTest, TheBytesReadAreHashedUpToThePositionHoweverTheyAreRead) {
  const std::string bytes = NumberedLinesPastOneReadAhead();
  Put("IN.TXT", bytes);
  dos::DosFile file;
  ASSERT_EQ(dos::OpenFile("IN.TXT", dos::OpenMode::Read, file), dos::kOk);
  std::string line;
  ASSERT_TRUE(dos::ReadLine(file, line));
  base::WordHash hash;
  dos::TrackBytesRead(file, &hash);  // from the second line on
  for (int i = 0; i < 20000; ++i) ASSERT_TRUE(dos::ReadLine(file, line));
  char block[5000];
  size_t got = 0;
  ASSERT_EQ(dos::ReadBlock(file, block, sizeof block, got), dos::kOk);
  ASSERT_FALSE(dos::AtEndOfFile(file));
  // The position lies behind what was read ahead, so the hash is brought up to the position before
  // it is compared; bytes only read ahead must not count.
  dos::HashBytesRead(file);
  uint64_t position = 0;
  ASSERT_EQ(dos::FilePosition(file, position), dos::kOk);
  const size_t first = bytes.find('\n') + 1;
  EXPECT_EQ(base::WordHashValue(hash), base::WordHashOf(bytes.data() + first, position - first));
  // A block that reaches past the read-ahead is hashed as it is read; a seek ends the tracking.
  char rest[200000];
  // 114988 bytes are left, fewer than the buffer holds, so this read ends at the end of the file
  // and the hash then covers all from the second line on.
  ASSERT_EQ(dos::ReadBlock(file, rest, sizeof rest, got), dos::kOk);
  EXPECT_EQ(base::WordHashValue(hash), base::WordHashOf(bytes.data() + first, bytes.size() - first));
  ASSERT_EQ(dos::Seek(file, 0), dos::kOk);
  ASSERT_TRUE(dos::ReadLine(file, line));
  dos::HashBytesRead(file);
  // The line read again after the seek must not be added, so the expected value is the same as
  // before the seek.
  EXPECT_EQ(base::WordHashValue(hash), base::WordHashOf(bytes.data() + first, bytes.size() - first));
}

TEST_F(FileTest, TheReadAheadIsSeenInPlaceAndTakenAsRead) {
  const std::string bytes = NumberedLinesPastOneReadAhead();
  Put("IN.TXT", bytes);
  dos::DosFile file;
  ASSERT_EQ(dos::OpenFile("IN.TXT", dos::OpenMode::Read, file), dos::kOk);
  base::WordHash hash;
  dos::TrackBytesRead(file, &hash);
  std::string line;
  ASSERT_TRUE(dos::ReadLine(file, line));
  // ReadLine drops the CR LF, so 2 is added to get the file offset: 6 + 2 = 8 after the first
  // line.
  size_t at = line.size() + 2;
  // Taken a piece at a time up to the end of each read-ahead, and a line read after each.
  while (true) {
    // The view must match the file from the current offset on. An empty view ends the loop, and
    // the check after it proves that this happens only at the end of the file.
    std::string_view ahead = dos::ReadAhead(file);
    if (ahead.empty()) break;
    ASSERT_EQ(ahead, std::string_view(bytes).substr(at, ahead.size()));
    // Half, rounded down, leaves at least one byte, so the ReadLine below has something to read.
    // It usually starts in the middle of a line and gives the rest of it, which is why the offset
    // then moves just past the next LF.
    dos::TakeReadAhead(file, ahead.size() / 2);
    at += ahead.size() / 2;
    uint64_t position = 0;
    ASSERT_EQ(dos::FilePosition(file, position), dos::kOk);
    ASSERT_EQ(position, at);
    ASSERT_TRUE(dos::ReadLine(file, line));
    at = bytes.find('\n', at) + 1;
  }
  EXPECT_EQ(at, bytes.size());
  EXPECT_EQ(file.error, dos::kOk);
  dos::TakeReadAhead(file, 10);  // nothing is left to take
  EXPECT_TRUE(dos::AtEndOfFile(file));
  dos::HashBytesRead(file);
  // The tracking began before the first line, so bytes taken from the view and bytes read as lines
  // together must hash as the whole file, with none missed or counted twice.
  EXPECT_EQ(base::WordHashValue(hash), base::WordHashOf(bytes.data(), bytes.size()));
}

TEST_F(FileTest, LinesEndAtLfOrCrLfAndTheLastMayBeUnended) {
  Put("T.TXT", "one\r\ntwo\nthree");
  dos::DosFile file;
  ASSERT_EQ(dos::OpenFile("T.TXT", dos::OpenMode::Read, file), 0);
  std::string line;
  std::vector<std::string> lines;
  while (dos::ReadLine(file, line)) lines.push_back(line);
  // ReadLine gives false at the end and on a failure alike; the error field tells the two apart.
  EXPECT_EQ(file.error, 0);
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_TRUE(dos::AtEndOfFile(file));
}

TEST_F(FileTest, CreateAppendWriteLinesAndTruncate) {
  dos::DosFile file;
  ASSERT_EQ(dos::CreateFile("NEW.TXT", file), 0);
  ASSERT_EQ(dos::WriteLine(file, "a"), 0);
  ASSERT_EQ(dos::WriteText(file, "b\x1A"), 0);
  EXPECT_EQ(dos::CloseFile(file), dos::kOk);
  ASSERT_EQ(dos::AppendToFile("new.txt", "c"), 0);
  // The append goes after the 0x1A byte and does not treat it as the end of the text. The literal
  // is split because "\x1Ac" would be read as one longer hex escape.
  EXPECT_EQ(drive.Read("NEW.TXT"), "a\r\nb\x1A"
                                   "c");

  ASSERT_EQ(dos::OpenFile("NEW.TXT", dos::OpenMode::ReadWrite, file), 0);
  uint64_t size = 0;
  ASSERT_EQ(dos::FileSize(file, size), 0);
  EXPECT_EQ(size, 6u);
  // The six bytes are a, CR, LF, b, 0x1A and c; cutting at offset 4 drops the last two.
  ASSERT_EQ(dos::Seek(file, 4), 0);
  ASSERT_EQ(dos::Truncate(file), 0);
  EXPECT_EQ(dos::CloseFile(file), dos::kOk);
  EXPECT_EQ(drive.Read("NEW.TXT"), "a\r\nb");
}

TEST_F(FileTest, BlocksAndFixedRecords) {
  std::string record(64, '\0');
  // The values 0 to 63 include NUL, LF, CR and 0x1A, so any text handling of the block would show.
  for (size_t i = 0; i < record.size(); ++i) record[i] = static_cast<char>(i);
  ASSERT_EQ(dos::WriteWholeFile("REC.CFG", record), 0);
  dos::DosFile file;
  ASSERT_EQ(dos::OpenFile("REC.CFG", dos::OpenMode::Read, file), 0);
  char buffer[100];
  size_t got = 0;
  ASSERT_EQ(dos::ReadBlock(file, buffer, 40, got), 0);
  EXPECT_EQ(got, 40u);
  uint64_t size = 0;
  ASSERT_EQ(dos::FileSize(file, size), 0);  // leaves the position where it was
  EXPECT_EQ(size, 64u);
  // Asks for 60 bytes, just what is left of the buffer of 100, while the file has only 64 - 40 =
  // 24 more. The short read is no error, so a caller must check the count.
  ASSERT_EQ(dos::ReadBlock(file, buffer + 40, 60, got), 0);
  EXPECT_EQ(got, 24u);  // a short record shows in the count
  EXPECT_EQ(std::string(buffer, 64), record);
}

// Whether the host descriptor is still open in this process.
bool HandleOpen(int handle) { return handle >= 0 && ::fcntl(handle, F_GETFD) != -1; }

TEST_F(FileTest, AFileClosesItselfWithItsLinesWrittenAndAMoveHandsItOn) {
  int handle = -1;
  {
    dos::DosFile file;
    ASSERT_EQ(dos::CreateFile("GONE.TXT", file), dos::kOk);
    ASSERT_EQ(dos::WriteLine(file, "waits in the buffer"), dos::kOk);
    // The number is noted because the file object is gone when it is checked. That check comes
    // before the next create, as the host may give a freed descriptor number out again.
    handle = file.handle;
  }
  EXPECT_FALSE(HandleOpen(handle));
  EXPECT_EQ(drive.Read("GONE.TXT"), "waits in the buffer\r\n");

  dos::DosFile first;
  ASSERT_EQ(dos::CreateFile("MOVED.TXT", first), dos::kOk);
  ASSERT_EQ(dos::WriteLine(first, "one"), dos::kOk);
  handle = first.handle;
  dos::DosFile second(std::move(first));
  // After a move only the new object owns the descriptor; two owners would close it twice. The
  // line written before the move must reach the file ahead of the one written after it.
  EXPECT_EQ(first.handle, -1);
  EXPECT_EQ(second.handle, handle);
  ASSERT_EQ(dos::WriteLine(second, "two"), dos::kOk);
  EXPECT_EQ(dos::CloseFile(first), dos::kOk);  // closed already: nothing to do
  EXPECT_TRUE(HandleOpen(handle));

  // A file given another, by a move or by an open, closes the one it held.
  dos::DosFile other;
  ASSERT_EQ(dos::CreateFile("OTHER.TXT", other), dos::kOk);
  ASSERT_EQ(dos::WriteLine(other, "three"), dos::kOk);
  int otherHandle = other.handle;
  // The move closes the descriptor that "other" held and writes out its line, then takes over the
  // one of MOVED.TXT. The open below does the same to MOVED.TXT, so both of its lines are then on
  // the host.
  other = std::move(second);
  EXPECT_FALSE(HandleOpen(otherHandle));
  EXPECT_EQ(drive.Read("OTHER.TXT"), "three\r\n");
  ASSERT_EQ(dos::OpenFile("OTHER.TXT", dos::OpenMode::Read, other), dos::kOk);
  EXPECT_EQ(drive.Read("MOVED.TXT"), "one\r\ntwo\r\n");
}

TEST_F(FileTest, AReleasedHandleStaysOpenWithTheLinesWritten) {
  dos::DosFile file;
  ASSERT_EQ(dos::CreateFile("KEPT.TXT", file), dos::kOk);
  ASSERT_EQ(dos::WriteLine(file, "before"), dos::kOk);
  // The waiting line is written out and the descriptor passes to the caller, who must close it.
  // The file object keeps -1, so a second release gives -1 and its destruction closes nothing.
  int handle = dos::ReleaseHandle(file);
  EXPECT_EQ(file.handle, -1);
  EXPECT_EQ(dos::ReleaseHandle(file), -1);
  EXPECT_TRUE(HandleOpen(handle));
  // Read before the descriptor is closed, which shows that the release itself wrote the line.
  EXPECT_EQ(drive.Read("KEPT.TXT"), "before\r\n");
  ::close(handle);
}

TEST_F(FileTest, RenameMakeAndRemoveDirectories) {
  Put("A.TXT", "a");
  Put("B.TXT", "b");
  EXPECT_EQ(dos::RenameFile("A.TXT", "B.TXT"), dos::kAccessDenied);  // never onto a present file
  EXPECT_EQ(dos::RenameFile("MISSING", "C.TXT"), dos::kFileNotFound);
  ASSERT_EQ(dos::MakeDir("SUB"), 0);
  // The names differ only in case, so the folder counts as present although the host could hold
  // both.
  EXPECT_EQ(dos::MakeDir("sub"), dos::kAccessDenied);
  EXPECT_EQ(dos::MakeDir("NO\\SUB"), dos::kPathNotFound);
  ASSERT_EQ(dos::RenameFile("a.txt", "SUB\\A2.TXT"), 0);
  EXPECT_EQ(drive.Read("SUB/A2.TXT"), "a");
  EXPECT_EQ(dos::RemoveDir("SUB"), dos::kAccessDenied);  // not empty
  ASSERT_EQ(dos::DeleteFile("SUB\\A2.TXT"), 0);
  ASSERT_EQ(dos::RemoveDir("SUB"), 0);
  EXPECT_FALSE(drive.Has("SUB"));
}

// Many files removed by tasks: those there go, the missing, a directory and the kept one stay;
// a read-only one fails before any goes.
TEST_F(FileTest, FilesThereAreDeletedAtOnceButTheKeptOne) {
  std::vector<std::string> paths;
  for (int i = 0; i < 30; ++i) {
    Put("SET.P" + std::to_string(10 + i), "part");
    paths.push_back("set.p" + std::to_string(10 + i));
  }
  Put("SET.BIN", "decoded");
  drive.MakeDirs({"SUB"});
  // None of these four may go or cause an error: a missing file, a missing folder on the way, a
  // directory, and the file to be kept.
  paths.insert(paths.end(), {"MISSING.P01", "NONE\\SET.P02", "SUB", "SET.BIN"});
  Put("LOCKED.P01", "locked");
  drive.MakeReadOnly("LOCKED.P01");
  std::vector<std::string> withLocked = paths;
  withLocked.push_back("LOCKED.P01");
  EXPECT_EQ(dos::DeleteFilesThere(withLocked, "", dos::RunTasks), dos::kAccessDenied);
  // Nothing has gone yet: 30 parts, SET.BIN, SUB and LOCKED.P01 make 33, although the locked file
  // came last in the list.
  EXPECT_EQ(drive.List().size(), 33u);
  // The kept file is given by its host path, while the list holds DOS names. With the locked file
  // left out of the list, the 30 parts go.
  EXPECT_EQ(dos::DeleteFilesThere(paths, drive.Host("SET.BIN"), dos::RunTasks), dos::kOk);
  EXPECT_EQ(drive.List(), (std::vector<std::string>{"LOCKED.P01", "SET.BIN", "SUB"}));
}

TEST_F(FileTest, ACurrentDirectoryIsNeitherRenamedNorRemoved) {
  drive.MakeDirs({"WORK/SUB"});
  e2e::TempDir other;
  e2e::MakeDirs(other / "HERE/DEEP");
  env.Set("DOS_DRIVE_D", other.path());
  // The drives are set up again so that D: is known. Each drive has a current directory of its
  // own, and changing the one of D: leaves C: the current drive, so "\WORK\SUB" below is on C:.
  ASSERT_EQ(dos::InitDrives(e2e::BinDir() + "/probe"), 0);
  ASSERT_EQ(dos::ChangeDir("D:\\HERE\\DEEP"), 0);
  ASSERT_EQ(dos::ChangeDir("\\WORK\\SUB"), 0);
  // "", "C:" and "." name the current directory; "..", "\WORK" and "D:\HERE" hold one.
  for (const char* name : {"", "C:", ".", "..", "\\WORK", "c:\\work\\sub", "..\\SUB", "D:", "D:\\HERE"}) {
    EXPECT_EQ(dos::RenameFile(name, "\\MOVED"), dos::kAccessDenied) << name;
  }
  env.Unset("DOS_DRIVE_D");
  ASSERT_EQ(dos::ChangeDir("\\WORK"), 0);
  ASSERT_EQ(dos::ChangeDir("SUB"), 0);
  for (const char* name : {"", ".", "C:", "\\WORK\\SUB"}) {
    // Removing the current directory has an error number of its own, unlike renaming it, which
    // gives access denied.
    EXPECT_EQ(dos::RemoveDir(name), dos::kCurrentDirectory) << name;
  }
  EXPECT_EQ(dos::RemoveDir("\\WORK"), dos::kAccessDenied);  // not empty
  // The refused calls must have left both drives and the current directory as they were.
  EXPECT_EQ(drive.List(), std::vector<std::string>{"WORK"});
  EXPECT_EQ(e2e::ListDir(other.path()), std::vector<std::string>{"HERE"});
  EXPECT_EQ(drive.List("WORK"), std::vector<std::string>{"SUB"});
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\WORK\\SUB");
  // With the current directory back at the root, the same rename now succeeds, so it was the
  // current directory that held it before.
  ASSERT_EQ(dos::ChangeDir("\\"), 0);
  ASSERT_EQ(dos::RenameFile("\\WORK", "\\MOVED"), 0);
  ASSERT_EQ(dos::RemoveDir("\\MOVED\\SUB"), 0);
}

TEST_F(FileTest, FatalIoErrorReportsAndExitsWithTheDosNumber) {
  // The report ends the process, so it runs in a child process; the DOS error number becomes the
  // exit code.
  EXPECT_EXIT(dos::FatalIoError(dos::kPathNotFound), ::testing::ExitedWithCode(3), "Runtime error 3: path not found");
}

// The map is a plain function of the host number and needs no drive. Five host errors share access
// denied (5). ENOENT gives 2, file not found, even when the host means a missing folder, so the
// path error that OpenFile reports for "\NODIR\FILE.TXT" cannot come from this map alone.
TEST(ErrorMap, HostErrorsBecomeDosErrors) {
  struct Case {
    int host;
    int dosError;
  } cases[] = {{ENOENT, 2}, {ENOTDIR, 3},   {EMFILE, 4}, {EACCES, 5},  {EROFS, 5}, {EEXIST, 5},
               {EISDIR, 5}, {ENOTEMPTY, 5}, {EXDEV, 17}, {ENOSPC, 39}, {EIO, 31}};
  for (const Case& c : cases) EXPECT_EQ(dos::ErrorFromHost(c.host), c.dosError) << c.host;
}

}  // namespace
