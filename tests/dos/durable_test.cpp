/*
 * Checks how files are put on the drive so that a failure or a killed program leaves either the
 * old content or the new, and how files and folders are held against a second user. New content is
 * written under a temporary name in the target's folder and then takes the target's name, singly
 * or as a batch that is first gathered and then placed. Temporary names carry the number of the
 * process that made them, so leftovers of ended processes can be told from files still being
 * written. The tests read the host directory directly, so that a forgotten temporary shows up in
 * the listing.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/dos/directory.h"
#include "platform/dos/durable.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/search.h"
#include "platform/dos/shared_file.h"
#include "platform/dos/tasks.h"
#include "tests/dos/fixture.h"

namespace {

using DurableTest = DosDrive;

// The target is given once as a free name and once as an existing file in another case. The
// listing shows that the replaced file keeps its host spelling OLD.TXT and that no second file
// "old.txt" appears.
TEST_F(DurableTest, AFileWrittenInPlaceIsWholeUnderItsNameAndNoTemporaryStays) {
  Put("OLD.TXT", "old bytes");
  ASSERT_EQ(dos::WriteFileInPlace("\\NEW.TXT", "first", 0), dos::kOk);
  ASSERT_EQ(dos::WriteFileInPlace("old.txt", "second", 0), dos::kOk);
  EXPECT_EQ(drive.Read("NEW.TXT"), "first");
  EXPECT_EQ(drive.Read("OLD.TXT"), "second");
  EXPECT_EQ(drive.List(), (std::vector<std::string>{"NEW.TXT", "OLD.TXT"}));
}

TEST_F(DurableTest, AFailedWriteInPlaceKeepsTheOldFileAndLeavesNoTemporary) {
  Put("KEEP.TXT", "old");
  // On a POSIX host a rename over a file asks for write permission on the folder, not on the file,
  // so the refusal has to come from looking at the target itself.
  drive.MakeReadOnly("KEEP.TXT");
  EXPECT_EQ(dos::WriteFileInPlace("KEEP.TXT", "new", 0), dos::kAccessDenied);
  EXPECT_EQ(drive.Read("KEEP.TXT"), "old");
  EXPECT_EQ(drive.List(), std::vector<std::string>{"KEEP.TXT"});
}

// A file written in pieces takes a free name; a file that took the name meanwhile stays, and so
// does the written one, open under its temporary name.
TEST_F(DurableTest, AFileWrittenInPiecesTakesOnlyAFreeName) {
  drive.MakeDirs({"SUB"});
  std::string temporary;
  dos::DosFile file;
  ASSERT_EQ(dos::CreateTemporaryBeside("sub\\NEW.BIN", temporary, file), dos::kOk);
  ASSERT_EQ(dos::WriteAt(file, 0, "pieces"), dos::kOk);
  // Set to the opposite of what is expected, so that the check below fails if the call leaves it
  // untouched.
  bool taken = true;
  ASSERT_EQ(dos::PlaceTemporaryFile(file, temporary, "sub\\NEW.BIN", 0, taken), dos::kOk);
  EXPECT_FALSE(taken);
  EXPECT_EQ(drive.Read("SUB/NEW.BIN"), "pieces");
  EXPECT_EQ(drive.List("SUB"), std::vector<std::string>{"NEW.BIN"});

  ASSERT_EQ(dos::CreateTemporaryBeside("SUB\\LATE.BIN", temporary, file), dos::kOk);
  ASSERT_EQ(dos::WriteAt(file, 0, "late"), dos::kOk);
  Put("SUB/LATE.BIN", "came first");
  // A name taken meanwhile is no error: the call returns kOk and reports it through taken. The
  // caller then still owns both the open file and its temporary name, and has to close the one and
  // delete the other, as done below.
  ASSERT_EQ(dos::PlaceTemporaryFile(file, temporary, "SUB\\LATE.BIN", 0, taken), dos::kOk);
  EXPECT_TRUE(taken);
  EXPECT_EQ(drive.Read("SUB/LATE.BIN"), "came first");
  char back[8] = {};
  std::size_t got = 0;
  ASSERT_EQ(dos::Seek(file, 0), dos::kOk);
  ASSERT_EQ(dos::ReadBlock(file, back, sizeof back, got), dos::kOk);
  EXPECT_EQ(std::string(back, got), "late");
  EXPECT_EQ(dos::CloseFile(file), dos::kOk);
  EXPECT_EQ(dos::DeleteFile(temporary), dos::kOk);
  EXPECT_EQ(drive.List("SUB"), (std::vector<std::string>{"LATE.BIN", "NEW.BIN"}));
}

TEST_F(DurableTest, FilesPlacedTogetherAreInPlaceOnlyOnceTheBatchIsPlaced) {
  Put("OLD.TXT", "old bytes");
  drive.MakeDirs({"SUB"});
  dos::FileBatch batch;
  ASSERT_EQ(dos::AddFileToBatch(batch, "NEW.P01", "one", 0), dos::kOk);
  ASSERT_EQ(dos::AddFileToBatch(batch, "old.txt", "replaced", 0), dos::kOk);
  ASSERT_EQ(dos::AddFileToBatch(batch, "SUB\\NEW.P02", "two", 0), dos::kOk);
  // Until then each waits under a temporary name, and the old file is untouched.
  EXPECT_EQ(drive.Read("OLD.TXT"), "old bytes");
  // The root holds OLD.TXT, SUB and two temporaries. The third temporary waits inside SUB, beside
  // the file it will become.
  EXPECT_EQ(drive.List().size(), 4u);
  ASSERT_EQ(dos::PlaceFiles(batch), dos::kOk);
  EXPECT_EQ(drive.List(), (std::vector<std::string>{"NEW.P01", "OLD.TXT", "SUB"}));
  EXPECT_EQ(drive.Read("NEW.P01"), "one");
  EXPECT_EQ(drive.Read("OLD.TXT"), "replaced");
  EXPECT_EQ(drive.Read("SUB/NEW.P02"), "two");
  EXPECT_TRUE(batch.files.empty());
}

// Adding a written file renames it away at once, so a caller can write its next block under the
// same working name while the earlier ones wait in the batch.
TEST_F(DurableTest, WrittenFilesWaitUnderTemporaryNamesAndLeaveTheirOwnFree) {
  Put("BLOCK.TMP", "first block");
  dos::FileBatch batch;
  ASSERT_EQ(dos::AddWrittenFileToBatch(batch, "BLOCK.TMP", "SET.P01"), dos::kOk);
  EXPECT_FALSE(drive.Has("BLOCK.TMP"));
  Put("BLOCK.TMP", "second block");
  ASSERT_EQ(dos::AddWrittenFileToBatch(batch, "block.tmp", "SET.P02"), dos::kOk);
  ASSERT_EQ(batch.files.size(), 2u);
  EXPECT_FALSE(drive.Has("SET.P01"));
  std::string waiting;
  // The batch entry holds the temporary name as a path that the layer's own calls accept.
  ASSERT_EQ(dos::ReadWholeFile(batch.files[1].temporary, waiting), dos::kOk);
  EXPECT_EQ(waiting, "second block");
  // A missing file adds nothing, and drops the batch.
  EXPECT_EQ(dos::AddWrittenFileToBatch(batch, "BLOCK.TMP", "SET.P03"), dos::kFileNotFound);
  // The two files added earlier are gone as well, and the drive is empty: dropping a batch deletes
  // its waiting files. The batch object itself can be filled again, as the next lines do.
  EXPECT_TRUE(batch.files.empty());
  EXPECT_TRUE(drive.List().empty());
  Put("BLOCK.TMP", "third block");
  ASSERT_EQ(dos::AddWrittenFileToBatch(batch, "BLOCK.TMP", "SET.P03"), dos::kOk);
  ASSERT_EQ(dos::PlaceFiles(batch), dos::kOk);
  EXPECT_EQ(drive.List(), (std::vector<std::string>{"SET.P03"}));
  EXPECT_EQ(drive.Read("SET.P03"), "third block");
}

// Placing a batch is not one atomic step. Files are placed in the order added, so FIRST.TXT is
// already in place when KEEP.TXT is refused; it stays, while the temporaries of KEEP.TXT and
// LAST.TXT are deleted.
TEST_F(DurableTest, AFailedBatchLeavesNoTemporaryAndEveryFilePlacedWhole) {
  Put("KEEP.TXT", "old");
  drive.MakeReadOnly("KEEP.TXT");
  dos::FileBatch batch;
  ASSERT_EQ(dos::AddFileToBatch(batch, "FIRST.TXT", "first", 0), dos::kOk);
  ASSERT_EQ(dos::AddFileToBatch(batch, "KEEP.TXT", "new", 0), dos::kOk);
  ASSERT_EQ(dos::AddFileToBatch(batch, "LAST.TXT", "last", 0), dos::kOk);
  EXPECT_EQ(dos::PlaceFiles(batch), dos::kAccessDenied);
  EXPECT_EQ(drive.List(), (std::vector<std::string>{"FIRST.TXT", "KEEP.TXT"}));
  EXPECT_EQ(drive.Read("FIRST.TXT"), "first");
  EXPECT_EQ(drive.Read("KEEP.TXT"), "old");
  // A file that cannot be made drops the files added before it.
  ASSERT_EQ(dos::AddFileToBatch(batch, "MORE.TXT", "more", 0), dos::kOk);
  // The folder NONE does not exist, so no temporary can be made in it. The error comes while
  // adding, before anything is placed, and MORE.TXT never appears under its name.
  EXPECT_EQ(dos::AddFileToBatch(batch, "NONE\\X.TXT", "x", 0), dos::kPathNotFound);
  EXPECT_TRUE(batch.files.empty());
  EXPECT_EQ(drive.List(), (std::vector<std::string>{"FIRST.TXT", "KEEP.TXT"}));
}

TEST_F(DurableTest, FilesMadeByTasksArePlacedWithTheBatchAndAFailureDropsIt) {
  Put("OLD.P02", "old");
  // One slot for each task, sized before the tasks start. A task writes only its own string, and
  // the vector does not grow meanwhile, so the views that make returns stay valid.
  std::vector<std::string> texts(40);
  std::vector<std::string> names;
  for (size_t i = 0; i < texts.size(); ++i) names.push_back("NEW.P" + std::to_string(10 + i));
  // This takes the place of NEW.P12, so that one of the forty files replaces an existing one,
  // named in another case.
  names[2] = "old.p02";
  auto make = [&](int i) -> std::string_view {
    // Length and letter both depend on the index, so mixed-up files are noticed: number 2 is 1002
    // times "c", number 39 is 1039 times "n".
    texts[static_cast<size_t>(i)] = std::string(1000 + static_cast<size_t>(i), static_cast<char>('a' + i % 26));
    return texts[static_cast<size_t>(i)];
  };
  dos::SearchRec before;
  // Makes the run's listing before any file is added. Later changes by the layer have to be
  // entered in it, or the second search below would return the old state.
  ASSERT_EQ(dos::FindFirstOfTheRun("*.*", dos::kArchive, before), dos::kOk);
  dos::FileBatch batch;
  ASSERT_EQ(dos::AddFileToBatch(batch, "FIRST.TXT", "first", 0), dos::kOk);
  bool ranMeanwhile = false;
  ASSERT_EQ(dos::AddFilesMadeByTasks(batch, names, make, 0, dos::RunTasks, [&] { ranMeanwhile = true; }), dos::kOk);
  EXPECT_TRUE(ranMeanwhile);
  EXPECT_EQ(drive.Read("OLD.P02"), "old");
  ASSERT_EQ(dos::PlaceFiles(batch), dos::kOk);
  // FIRST.TXT and the forty named files, OLD.P02 being one of them, make 41.
  EXPECT_EQ(drive.List().size(), 1 + texts.size());
  // The run's listing, made before, knows the placed names and no temporary.
  std::vector<std::string> listed;
  dos::SearchRec found;
  for (int e = dos::FindFirstOfTheRun("*.*", dos::kArchive, found); e == dos::kOk; e = dos::FindNext(found)) {
    listed.push_back(found.name);
  }
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, drive.List());
  EXPECT_EQ(drive.Read("FIRST.TXT"), "first");
  EXPECT_EQ(drive.Read("OLD.P02"), texts[2]);
  EXPECT_EQ(drive.Read("NEW.P49"), texts[39]);

  // A file that cannot be made drops the batch, those added before it too.
  ASSERT_EQ(dos::AddFileToBatch(batch, "MORE.TXT", "more", 0), dos::kOk);
  // One bad path among forty good ones: files that other tasks have already made have to go too.
  names[5] = "NONE\\X.TXT";
  ranMeanwhile = false;
  EXPECT_EQ(dos::AddFilesMadeByTasks(batch, names, make, 0, dos::RunTasks, [&] { ranMeanwhile = true; }),
            dos::kPathNotFound);
  // The work to be done meanwhile runs even when making the files fails, so a caller can rely on
  // it having been done.
  EXPECT_TRUE(ranMeanwhile);
  EXPECT_TRUE(batch.files.empty());
  EXPECT_EQ(drive.List().size(), 1 + texts.size());
  EXPECT_FALSE(drive.Has("MORE.TXT"));
}

// Names of this process's temporaries that files of others hold: a task that finds its name
// taken leaves that file alone, and the file is made under a free name.
TEST_F(DurableTest, FilesMadeByTasksPassOverTemporaryNamesTakenAndLeaveThoseFiles) {
  // Builds the names this process would use itself: a tilde, the process number as seven hex
  // digits, and a counter of two hex digits. Process 4779 with counter 0 gives "~00012AB.$00".
  // That is 12 characters and fits the buffer with its closing zero.
  auto temporary = [](int counter) {
    char name[16];
    std::snprintf(name, sizeof name, "~%07X.$%02X", static_cast<unsigned>(::getpid()), counter);
    return std::string(name);
  };
  for (int counter = 0; counter < 256; ++counter) {
    // Leaves 7, 71, 135 and 199 free out of 256 counters, so 252 names are taken. The three files
    // below need three of the four free ones, and the tasks have to step over long taken stretches
    // to find them.
    if (counter % 64 != 7) Put("DIR/" + temporary(counter), "another's");
  }
  std::vector<std::string> names, texts;
  for (int i = 0; i < 3; ++i) {
    names.push_back("DIR\\NEW" + std::to_string(i) + ".TXT");
    texts.push_back("new " + std::to_string(i));
  }
  auto make = [&](int i) -> std::string_view { return texts[static_cast<size_t>(i)]; };
  dos::FileBatch batch;
  ASSERT_EQ(dos::AddFilesMadeByTasks(batch, names, make, 0, dos::RunTasks, {}), dos::kOk);
  ASSERT_EQ(dos::PlaceFiles(batch), dos::kOk);
  // The three temporaries have become the NEW files, so beside the 252 foreign files nothing else
  // remains.
  EXPECT_EQ(drive.List("DIR").size(), 252u + 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(drive.Read("DIR/NEW" + std::to_string(i) + ".TXT"), texts[static_cast<size_t>(i)]);
  // With every name taken nothing is made, and nothing of the others goes.
  for (int counter = 7; counter < 256; counter += 64) Put("DIR/" + temporary(counter), "another's");
  names.push_back("DIR\\NEW3.TXT");
  texts.push_back("new 3");
  // With all 256 counters in use the search for a free name ends with an error instead of going on
  // for ever or overwriting a file.
  EXPECT_EQ(dos::AddFilesMadeByTasks(batch, names, make, 0, dos::RunTasks, {}), dos::kAccessDenied);
  EXPECT_EQ(drive.List("DIR").size(), 256u + 3u);
  EXPECT_EQ(drive.Read("DIR/" + temporary(0)), "another's");
  EXPECT_FALSE(drive.Has("DIR/NEW3.TXT"));
}

// The durable forms must give the same results and error codes as the plain ones, here for a move
// into another folder and for a missing source. Whether the change would survive a power cut is
// not tested.
TEST_F(DurableTest, DurableRenameAndDeleteDoWhatTheirPlainFormsDo) {
  Put("A.TXT", "a");
  drive.MakeDirs({"SUB"});
  EXPECT_EQ(dos::RenameFileDurably("A.TXT", "SUB\\B.TXT"), dos::kOk);
  EXPECT_EQ(drive.Read("SUB/B.TXT"), "a");
  EXPECT_EQ(dos::RenameFileDurably("A.TXT", "C.TXT"), dos::kFileNotFound);
  EXPECT_EQ(dos::DeleteFileDurably("SUB\\B.TXT"), dos::kOk);
  EXPECT_FALSE(drive.Has("SUB/B.TXT"));
  EXPECT_EQ(dos::DeleteFileDurably("SUB\\B.TXT"), dos::kFileNotFound);
}

TEST_F(DurableTest, TemporaryNamesAreKnownAsSuch) {
  EXPECT_TRUE(dos::IsTemporaryName("~00012AB.$00"));
  // Each name misses the form in one place: a counter of one digit, a letter that is no hex digit,
  // no tilde, another extension, or a plain name before the extension.
  for (const char* name : {"~00012AB.$0", "~0001XAB.$00", "X00012AB.$00", "~00012AB.TXT", "FILE.$00"}) {
    EXPECT_FALSE(dos::IsTemporaryName(name)) << name;
  }
}

TEST_F(DurableTest, OnlyTheTemporariesOfProgramsThatNoLongerRunAreRemoved) {
  pid_t gone = ::fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) ::_exit(0);
  // Until it is waited for, an ended child still occupies its process number, and its temporary
  // would count as one of a living program.
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  char stale[16], running[16];
  std::snprintf(stale, sizeof stale, "~%07X.$00", static_cast<unsigned>(gone));
  std::snprintf(running, sizeof running, "~%07X.$01", static_cast<unsigned>(::getpid()));
  Put(std::string("DIR/") + stale, "cut short");
  Put(std::string("DIR/") + running, "being written");
  // Tilde and extension fit, but "NOTMINE" is not a hex number, so the file belongs to no process
  // and must stay.
  Put("DIR/~NOTMINE.$00", "a file of the user");
  EXPECT_EQ(dos::RemoveStaleTemporaries("\\DIR"), dos::kOk);
  EXPECT_EQ(drive.List("DIR"), (std::vector<std::string>{running, "~NOTMINE.$00"}));
  EXPECT_EQ(dos::RemoveStaleTemporaries("\\NONE"), dos::kPathNotFound);
}

// The number of a process that has ended.
pid_t EndedProcess() {
  // A failed fork gives -1, which is passed on, so callers check for a number above 0. The child
  // leaves by _exit so that it runs none of the test program's exit handlers.
  pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  if (ended > 0) ::waitpid(ended, nullptr, 0);
  return ended;
}

std::string TemporaryOf(pid_t owner, int counter) {
  char name[16];
  std::snprintf(name, sizeof name, "~%07X.$%02X", static_cast<unsigned>(owner), counter);
  return name;
}

// Where the run lists a folder anyway (a small one, or one it has listed), the stale
// temporaries go; a large one that it has not listed keeps them.
TEST_F(DurableTest, StaleTemporariesAreRemovedWhereTheFolderIsListedAnyway) {
  pid_t ended = EndedProcess();
  ASSERT_GT(ended, 0);
  const std::string stale = TemporaryOf(ended, 0), running = TemporaryOf(::getpid(), 1);
  for (const char* dir : {"SMALL", "LARGE"}) {
    Put(std::string(dir) + "/" + stale, "cut short");
    Put(std::string(dir) + "/" + running, "being written");
  }
  // Makes the folder too large to be listed just for the clean-up. The call on it still returns
  // kOk, so success does not mean that stale files are gone.
  for (int i = 0; i < 1000; ++i) Put("LARGE/FILL" + std::to_string(i) + ".TXT");
  EXPECT_EQ(dos::RemoveStaleTemporariesIfListed("\\SMALL"), dos::kOk);
  EXPECT_EQ(drive.List("SMALL"), std::vector<std::string>{running});
  EXPECT_EQ(dos::RemoveStaleTemporariesIfListed("\\LARGE"), dos::kOk);
  EXPECT_TRUE(drive.Has("LARGE/" + stale));
  // A lookup that lists the folder.
  dos::SearchRec found;
  // Nothing matches, but to find that out the search has to list the whole folder. From then on
  // the run has a listing of it, and the next clean-up removes the stale file.
  EXPECT_EQ(dos::FindFirst("\\LARGE\\*.BIN", 0, found), dos::kNoMoreFiles);
  EXPECT_EQ(dos::RemoveStaleTemporariesIfListed("\\LARGE"), dos::kOk);
  EXPECT_FALSE(drive.Has("LARGE/" + stale));
  EXPECT_TRUE(drive.Has("LARGE/" + running));
  EXPECT_EQ(dos::RemoveStaleTemporariesIfListed("\\NONE"), dos::kPathNotFound);
}

TEST_F(DurableTest, ASecondHolderWaitsAndThenGetsASharingViolation) {
  // No waiting for the lock, so the second holder is refused at once and the test does not stall.
  env.Set("DOS_LOCKWAIT", "0");
  dos::SharedFile first, second;
  // The flag true makes the file when it is missing, as it is here. With false a missing file is
  // an error, as the last lock below shows.
  ASSERT_EQ(dos::LockSharedFile("IMPORT.IN", true, first), dos::kOk);
  EXPECT_EQ(dos::LockSharedFile("IMPORT.IN", true, second), dos::kSharingViolation);
  ASSERT_EQ(dos::UnlockSharedFile(first), dos::kOk);
  ASSERT_EQ(dos::LockSharedFile("IMPORT.IN", true, second), dos::kOk);
  EXPECT_EQ(dos::UnlockSharedFile(second), dos::kOk);
  EXPECT_EQ(dos::LockSharedFile("NONE.IN", false, second), dos::kFileNotFound);
  EXPECT_EQ(std::string(dos::ErrorText(dos::kSharingViolation)), "sharing violation");
}

TEST_F(DurableTest, AppendsOfAKilledHolderAreCutOffByTheNextHolder) {
  Put("IMPORT.IN", "whole\r\n");
  // The holder has to be a process of its own: its lock ends with it, while the bytes it appended
  // and the rollback record stay on the disk.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A holder that ends without its commit, as a kill ends it.
    dos::SharedFile shared;
    if (dos::LockSharedFile("IMPORT.IN", false, shared) != dos::kOk) ::_exit(1);
    if (dos::AppendShared(shared, "committed\r\n") != dos::kOk || dos::CommitShared(shared) != dos::kOk) ::_exit(1);
    if (dos::AppendShared(shared, "half a mess") != dos::kOk) ::_exit(1);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(drive.Read("IMPORT.IN"), "whole\r\ncommitted\r\nhalf a mess");
  EXPECT_TRUE(drive.Has("IMPORT.IN;rollback"));
  // The record is the layer's own: no DOS program sees it.
  dos::SearchRec found;
  ASSERT_EQ(dos::FindFirst("*.*", dos::kArchive | dos::kHidden | dos::kSystemFile, found), dos::kOk);
  EXPECT_EQ(found.name, "IMPORT.IN");
  EXPECT_EQ(dos::FindNext(found), dos::kNoMoreFiles);
  dos::SharedFile next;
  // Taking the lock is what repairs the file. Of its 29 bytes the 18 up to the last commit stay,
  // the 11 of "half a mess" are cut off, and the record is removed.
  ASSERT_EQ(dos::LockSharedFile("IMPORT.IN", false, next), dos::kOk);
  EXPECT_EQ(drive.Read("IMPORT.IN"), "whole\r\ncommitted\r\n");
  EXPECT_FALSE(drive.Has("IMPORT.IN;rollback"));
  ASSERT_EQ(dos::AppendShared(next, "next\r\n"), dos::kOk);
  // Deletes the file while it is still held, with an append not yet committed. The empty listing
  // shows that its rollback record goes with it.
  ASSERT_EQ(dos::DeleteSharedFile(next), dos::kOk);
  EXPECT_EQ(drive.List(), std::vector<std::string>{});
}

TEST_F(DurableTest, AFolderIsHeldByOneAtATime) {
  env.Set("DOS_LOCKWAIT", "0");
  drive.MakeDirs({"KAMBU"});
  dos::FolderLock first, second;
  ASSERT_EQ(dos::LockFolder("\\KAMBU", first), dos::kOk);
  EXPECT_EQ(dos::LockFolder("\\KAMBU", second), dos::kSharingViolation);
  // Nothing but this release lets the second lock below succeed; the refused attempt before it
  // leaves the second object fit for another try.
  dos::UnlockFolder(first);
  EXPECT_EQ(dos::LockFolder("\\KAMBU", second), dos::kOk);
  dos::UnlockFolder(second);
  EXPECT_EQ(dos::LockFolder("\\NONE", second), dos::kPathNotFound);
}

}  // namespace
