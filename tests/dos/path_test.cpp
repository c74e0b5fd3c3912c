/*
 * Checks how DOS path text becomes a host path, a canonical name or an error code, and how the
 * current directory and drive mappings steer that. The fixture tests build a small tree on the
 * temporary drive C:, call the layer, and compare the answers, often also what is left on the
 * host. Mappings come from DOS_DRIVE_ variables, so a test that sets one calls InitDrives again
 * before it uses the drive. InitDrives also derives the current directory from the process's own,
 * which is why some tests call chdir first.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dos/directory.h"
#include "platform/dos/drives.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/dos/search.h"
#include "tests/dos/fixture.h"

namespace {

using PathTest = DosDrive;

// Rows that expect an error leave dosText null, so both loops that use this type must go on to the
// next row before comparing it.
struct ResolveCase {
  const char* dosPath;
  int error;
  const char* dosText;  // expected full form, when error is 0
  bool exists;
};

// Text follows the host's spelling where an entry exists: \MIXED\LOWER.TXT comes back as
// C:\Mixed\lower.txt. A missing last part is no error and only clears exists, while a missing
// folder, or a file used as a folder, gives kPathNotFound.
TEST_F(PathTest, ResolvesSeparatorsDotsCaseAndRoot) {
  Put("KAMBU/7PTEMP/FILE.TXT", "x");
  Put("Mixed/lower.txt", "y");
  // The relative rows, "C:" and the empty path resolve against this directory. From here four ".."
  // are more than there are levels; the surplus ones stay at the root, and the rest of the path
  // goes down again from there.
  ASSERT_EQ(dos::ChangeDir("\\KAMBU"), 0);
  const ResolveCase cases[] = {
      {"C:\\KAMBU\\7PTEMP\\FILE.TXT", 0, "C:\\KAMBU\\7PTEMP\\FILE.TXT", true},
      {"c:/kambu/7ptemp/file.txt", 0, "C:\\KAMBU\\7PTEMP\\FILE.TXT", true},
      {"7PTEMP\\FILE.TXT", 0, "C:\\KAMBU\\7PTEMP\\FILE.TXT", true},
      {".\\7PTEMP\\.\\FILE.TXT", 0, "C:\\KAMBU\\7PTEMP\\FILE.TXT", true},
      {"..\\..\\..\\..\\KAMBU\\7PTEMP\\FILE.TXT", 0, "C:\\KAMBU\\7PTEMP\\FILE.TXT", true},
      {"\\..\\..", 0, "C:\\", true},
      {"\\MIXED\\LOWER.TXT", 0, "C:\\Mixed\\lower.txt", true},
      {"\\KAMBU\\7PTEMP.\\FILE.TXT", 0, "C:\\KAMBU\\7PTEMP\\FILE.TXT", true},
      {"\\KAMBU\\7PTEMP\\FILE.TXT.", 0, "C:\\KAMBU\\7PTEMP\\FILE.TXT", true},
      {"\\KAMBU\\...\\7PTEMP\\FILE.TXT", 0, "C:\\KAMBU\\7PTEMP\\FILE.TXT", true},
      {"...", 0, "C:\\KAMBU", true},
      {"C:", 0, "C:\\KAMBU", true},
      {"", 0, "C:\\KAMBU", true},
      {"\\\\//\\", 0, "C:\\", true},
      {"\\KAMBU\\NEW.TXT", 0, "C:\\KAMBU\\NEW.TXT", false},
      {"\\NOPE\\NEW.TXT", dos::kPathNotFound, nullptr, false},
      {"\\KAMBU\\7PTEMP\\FILE.TXT\\X", dos::kPathNotFound, nullptr, false},
      {"Q:\\X", dos::kInvalidDrive, nullptr, false},
  };
  for (const ResolveCase& c : cases) {
    SCOPED_TRACE(c.dosPath);
    dos::ResolvedPath path;
    ASSERT_EQ(dos::ResolvePath(c.dosPath, path), c.error);
    if (c.error != 0) continue;
    EXPECT_EQ(dos::DosText(path), c.dosText);
    EXPECT_EQ(path.exists, c.exists);
  }
}

TEST_F(PathTest, DotDotNeverLeavesTheDrive) {
  // The file lies beside the drive's root, so the process id keeps runs at the same time apart,
  // and the test removes the file itself.
  const std::string name = "outside-" + std::to_string(::getpid());
  const std::string outside = drive.Root() + "/../" + name;
  e2e::WriteFile(outside, "secret");
  dos::ResolvedPath path;
  ASSERT_EQ(dos::ResolvePath("..\\" + name, path), 0);
  EXPECT_FALSE(path.exists);
  // The ".." is dropped at the root: the host path is the drive's root plus the name, where
  // nothing exists, and not the file one level up.
  EXPECT_EQ(path.host, drive.Host(name));
  std::filesystem::remove(outside);
}

// An invisible name answers in two ways. As the last part it resolves with error 0 and exists
// false, like a name still free; as a folder in the middle it ends the lookup with kPathNotFound.
// Links whose target stays inside the drive resolve normally.
TEST_F(PathTest, InvisibleNamesAreNotFound) {
  e2e::TempDir outside;
  e2e::WriteFile(outside / "FILE.TXT", "secret");
  e2e::MakeDirs(outside / "DIR");
  Put("with space.txt", "a");
  Put("star*.txt", "b");
  Put("REAL/SUB/INSIDE.TXT", "c");
  std::filesystem::create_symlink(outside / "FILE.TXT", drive.Host("LINKOUT.TXT"));
  std::filesystem::create_symlink(outside / "MISSING.TXT", drive.Host("DANGLING.TXT"));
  std::filesystem::create_symlink(outside / "DIR", drive.Host("REAL/OUTDIR"));
  std::filesystem::create_symlink(drive.Host("REAL/SUB/INSIDE.TXT"), drive.Host("LINKIN.TXT"));
  std::filesystem::create_symlink(drive.Host("REAL"), drive.Host("INDIR"));
  // Seen from REAL/SUB the target is LINKOUT.TXT in the drive's root, so the first hop stays
  // inside. Only following the chain to its end shows that it leaves the drive.
  std::filesystem::create_symlink("../../LINKOUT.TXT", drive.Host("REAL/SUB/CHAIN.TXT"));
  // A link to itself has no end to reach; it must count as absent rather than fail or hang the
  // lookup.
  std::filesystem::create_symlink("LOOP", drive.Host("LOOP"));
  struct Case {
    const char* dosPath;
    int error;
    bool exists;
  } cases[] = {
      {"with space.txt", 0, false},
      {"LINKOUT.TXT", 0, false},
      {"DANGLING.TXT", 0, false},
      {"LOOP", 0, false},
      {"REAL\\OUTDIR", 0, false},
      {"REAL\\OUTDIR\\X", dos::kPathNotFound, false},   // a link in the middle of a path
      {"INDIR\\OUTDIR\\X", dos::kPathNotFound, false},  // a directory reached through a link
      {"INDIR\\SUB\\CHAIN.TXT", 0, false},              // a link to a link leading out
      {"linkin.txt", 0, true},
      {"INDIR\\SUB\\INSIDE.TXT", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dosPath);
    dos::ResolvedPath path;
    ASSERT_EQ(dos::ResolvePath(c.dosPath, path), c.error);
    EXPECT_EQ(path.exists, c.exists);
  }
  // ResolvePath gives 0 for this same path, because only its last part is invisible. ChangeDir
  // needs an existing folder and so reports kPathNotFound.
  EXPECT_EQ(dos::ChangeDir("REAL\\OUTDIR"), dos::kPathNotFound);
}

// Calls that need an existing file see nothing behind such a link and answer kFileNotFound. Calls
// that would make an entry answer kAccessDenied, since the name is taken on the host although it
// cannot be used.
TEST_F(PathTest, NothingIsCreatedOrEmptiedThroughALinkLeadingOut) {
  e2e::TempDir outside;
  e2e::WriteFile(outside / "FILE.TXT", "secret");
  std::filesystem::create_symlink(outside / "FILE.TXT", drive.Host("LINKOUT.TXT"));
  std::filesystem::create_symlink(outside / "NEW.TXT", drive.Host("DANGLING.TXT"));
  dos::DosFile file;
  // The two links cover both kinds of harm: a create that followed the first would empty FILE.TXT,
  // and one that followed the second would make NEW.TXT outside the drive.
  for (const char* name : {"LINKOUT.TXT", "DANGLING.TXT"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(dos::CreateFile(name, file), dos::kAccessDenied);
    EXPECT_EQ(dos::AppendFile(name, file), dos::kAccessDenied);
    EXPECT_EQ(dos::OpenFile(name, dos::OpenMode::Write, file), dos::kFileNotFound);
    EXPECT_EQ(dos::MakeDir(name), dos::kAccessDenied);
    EXPECT_EQ(dos::DeleteFile(name), dos::kFileNotFound);
  }
  EXPECT_EQ(e2e::ReadFile(outside / "FILE.TXT"), "secret");
  // The folder must still hold one entry; a NEW.TXT here would mean that a call went through the
  // dangling link.
  EXPECT_EQ(e2e::ListDir(outside.path()), std::vector<std::string>{"FILE.TXT"});
}

TEST_F(PathTest, ANameWithoutBaseNameIsNeverCreated) {
  // DOS creates no such name; on the host the entry would be hidden from the programs' DIR.
  Put("KEEP.TXT", "k");
  for (const char* name : {".X", "..X", "\\.HIDDEN.TXT"}) {
    SCOPED_TRACE(name);
    dos::DosFile file;
    EXPECT_EQ(dos::CreateFile(name, file), dos::kPathNotFound);
    EXPECT_EQ(dos::AppendFile(name, file), dos::kPathNotFound);
    EXPECT_EQ(dos::MakeDir(name), dos::kPathNotFound);
    EXPECT_EQ(dos::RenameFile("KEEP.TXT", name), dos::kPathNotFound);
  }
  // One listing proves two things: no refused name was created, and the failed renames left
  // KEEP.TXT where it was.
  EXPECT_EQ(drive.List(), std::vector<std::string>{"KEEP.TXT"});
  // Names that DOS trims to a plain name are created as such.
  ASSERT_EQ(dos::WriteWholeFile("NEW.", "n"), dos::kOk);
  EXPECT_EQ(drive.List(), (std::vector<std::string>{"KEEP.TXT", "NEW"}));
}

// CanonicalPath names the place a path ends at after its links: ..\LINKDIR\S.TXT becomes
// C:\BBS\SECRET\S.TXT. A free name is accepted and keeps the letter case given, but a name the
// host holds and the layer hides is refused with kAccessDenied, so that no caller takes it for
// free.
TEST_F(PathTest, CanonicalPathFollowsLinksInsideTheDriveAndKeepsDrives) {
  Put("BBS/USERS/SUB/A.TXT", "a");
  Put("BBS/SECRET/S.TXT", "s");
  drive.MakeDirs({"OTHER"});
  std::filesystem::create_symlink(drive.Host("BBS/SECRET"), drive.Host("BBS/USERS/LINKDIR"));
  std::filesystem::create_symlink(drive.Host("BBS/SECRET/S.TXT"), drive.Host("BBS/USERS/LINK.TXT"));
  // Relative to its own folder SUB this target is SUB again, so SELF\SELF\A.TXT must shrink to
  // SUB\A.TXT however often the link is repeated.
  std::filesystem::create_symlink("../SUB", drive.Host("BBS/USERS/SUB/SELF"));
  // Names the layer hides: a program that opens them through the host leaves every drive.
  std::filesystem::create_symlink("/", drive.Host("BBS/USERS/SUB/ROOT.LNK"));
  std::filesystem::create_symlink("NOWHERE", drive.Host("BBS/USERS/SUB/DANGLE"));
  Put("BBS/USERS/SUB/A+B", "a+b");
  // D: is a folder that also lies inside C:. The row "D:X.TXT" must therefore give D:\X.TXT and
  // not C:\OTHER\X.TXT.
  env.Set("DOS_DRIVE_D", drive.Host("OTHER"));
  ASSERT_EQ(dos::InitDrives(e2e::BinDir() + "/probe"), 0);
  ASSERT_EQ(dos::ChangeDir("\\BBS\\USERS\\SUB"), 0);
  const ResolveCase cases[] = {
      {"A.TXT", 0, "C:\\BBS\\USERS\\SUB\\A.TXT", true},
      {"new.txt", 0, "C:\\BBS\\USERS\\SUB\\new.txt", false},
      {"..\\LINKDIR\\S.TXT", 0, "C:\\BBS\\SECRET\\S.TXT", true},
      {"\\bbs\\users\\linkdir", 0, "C:\\BBS\\SECRET", true},
      {"\\BBS\\USERS\\LINK.TXT", 0, "C:\\BBS\\SECRET\\S.TXT", true},
      {"\\BBS\\USERS\\LINKDIR\\NEW.TXT", 0, "C:\\BBS\\SECRET\\NEW.TXT", false},
      {"SELF\\SELF\\A.TXT", 0, "C:\\BBS\\USERS\\SUB\\A.TXT", true},
      {"C:", 0, "C:\\BBS\\USERS\\SUB", true},
      {"\\", 0, "C:\\", true},
      {"\\ROOT.TXT", 0, "C:\\ROOT.TXT", false},
      {"D:X.TXT", 0, "D:\\X.TXT", false},
      {"D:", 0, "D:\\", true},
      {"NOPE\\X.TXT", dos::kPathNotFound, nullptr, false},
      {"ROOT.LNK", dos::kAccessDenied, nullptr, false},
      {"dangle", dos::kAccessDenied, nullptr, false},
      {"A+B", dos::kAccessDenied, nullptr, false},
      {"Q:X", dos::kInvalidDrive, nullptr, false},
  };
  for (const ResolveCase& c : cases) {
    SCOPED_TRACE(c.dosPath);
    std::string canonical;
    ASSERT_EQ(dos::CanonicalPath(c.dosPath, canonical), c.error);
    if (c.error != 0) continue;
    EXPECT_EQ(canonical, c.dosText);
    dos::ResolvedPath path;
    // CanonicalPath returns text alone, so whether the entry exists is asked of ResolvePath with
    // the same input.
    ASSERT_EQ(dos::ResolvePath(c.dosPath, path), 0);
    EXPECT_EQ(path.exists, c.exists);
  }
}

// Each row holds the codes of three calls on one path, because a path can resolve and still be no
// file to open or create: the empty path resolves to the current directory, yet opening or
// creating it gives kAccessDenied.
TEST_F(PathTest, OddPathsGiveErrorsAndTouchNothing) {
  Put("WORK/KEEP.TXT", "k");
  ASSERT_EQ(dos::ChangeDir("WORK"), 0);
  // As a last part this resolves as a missing name, error 0. The host accepts no name of 5000
  // bytes, so the failure comes only when the file is created, as kGeneralFailure.
  const std::string longPath(5000, 'A');
  // A Linux file name holds at most 255 bytes, so a folder of 300 cannot exist. As it stands in
  // the middle, all three calls give kPathNotFound.
  const std::string longName = "\\" + std::string(300, 'B') + "\\X";
  struct Case {
    std::string dosPath;
    int resolve, open, create;
  } cases[] = {
      {"", 0, dos::kAccessDenied, dos::kAccessDenied},  // the current directory
      {"C:", 0, dos::kAccessDenied, dos::kAccessDenied},
      {"\\//\\", 0, dos::kAccessDenied, dos::kAccessDenied},
      {":", 0, dos::kFileNotFound, dos::kPathNotFound},
      {std::string("A\0B", 3), 0, dos::kFileNotFound, dos::kPathNotFound},
      {"1:\\X", dos::kInvalidDrive, dos::kInvalidDrive, dos::kInvalidDrive},
      {longPath, 0, dos::kFileNotFound, dos::kGeneralFailure},
      {longName, dos::kPathNotFound, dos::kPathNotFound, dos::kPathNotFound},
  };
  for (const Case& c : cases) {
    // Cut to 20 characters, or the 5000-letter row would flood the failure message.
    SCOPED_TRACE(c.dosPath.substr(0, 20));
    dos::ResolvedPath path;
    EXPECT_EQ(dos::ResolvePath(c.dosPath, path), c.resolve);
    dos::DosFile file;
    EXPECT_EQ(dos::OpenFile(c.dosPath, dos::OpenMode::Read, file), c.open);
    EXPECT_EQ(dos::CreateFile(c.dosPath, file), c.create);
    dos::SearchRec rec;
    // Whatever these answer, the drive must be untouched afterwards.
    dos::IgnoreError(dos::FindFirst(c.dosPath, dos::kAnyFile, rec), "only the drive's state counts");
    dos::IgnoreError(dos::DeleteFile(c.dosPath), "only the drive's state counts");
    dos::IgnoreError(dos::RemoveDir(c.dosPath), "only the drive's state counts");
    dos::IgnoreError(dos::RenameFile(c.dosPath, "\\MOVED"), "only the drive's state counts");
  }
  // The empty path and "C:" both mean WORK here, so a delete, remove or rename that took them
  // literally would show up as a missing WORK or a new MOVED.
  EXPECT_EQ(drive.List(), std::vector<std::string>{"WORK"});
  EXPECT_EQ(drive.List("WORK"), std::vector<std::string>{"KEEP.TXT"});
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\WORK");

  // A name with code page letters is an ordinary name.
  ASSERT_EQ(dos::WriteWholeFile("\x82T\xE9.TXT", "x"), 0);
  EXPECT_EQ(drive.Read("WORK/\x82T\xE9.TXT"), "x");
  dos::SearchRec rec;
  // The mask differs from the file only in its small t; the code page bytes are equal. The record
  // returns the name as stored, with the capital T.
  ASSERT_EQ(dos::FindFirst("\x82t\xE9.*", 0, rec), 0);
  EXPECT_EQ(rec.name, "\x82T\xE9.TXT");
}

// Each drive remembers its own directory, and the current drive is kept apart from them. ChangeDir
// sets the directory of the drive named in the path, ChangeDrive chooses the drive, and
// ChangeCurrentDir does both.
TEST_F(PathTest, CurrentDirectoryPerDrive) {
  e2e::TempDir other;
  e2e::MakeDirs(other / "DATA");
  env.Set("DOS_DRIVE_D", other.path());
  ASSERT_EQ(dos::InitDrives(e2e::BinDir() + "/probe"), 0);
  Put("WORK/X", "");
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\");
  ASSERT_EQ(dos::ChangeDir("WORK"), 0);
  ASSERT_EQ(dos::ChangeDir("D:\\DATA"), 0);
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\WORK");  // a CD on another drive keeps the current drive
  ASSERT_EQ(dos::ChangeDrive("D:"), 0);
  EXPECT_EQ(dos::GetCurrentDir(), "D:\\DATA");
  EXPECT_EQ(dos::ChangeDir("C:\\NOPE"), dos::kPathNotFound);
  EXPECT_EQ(dos::ChangeDrive("Q:"), dos::kInvalidDrive);
  // ChangeCurrentDir moves the drive along with a path that names one, and only on success.
  ASSERT_EQ(dos::ChangeCurrentDir("C:\\"), 0);
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\");
  EXPECT_EQ(dos::ChangeCurrentDir("D:\\NOPE"), dos::kPathNotFound);
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\");
  // "d:." means the directory D: remembers, still \DATA from the earlier ChangeDir, so the drive
  // moves without a change of its directory.
  ASSERT_EQ(dos::ChangeCurrentDir("d:."), 0);
  EXPECT_EQ(dos::GetCurrentDir(), "D:\\DATA");
  ASSERT_EQ(dos::ChangeCurrentDir("\\"), 0);
  EXPECT_EQ(dos::GetCurrentDir(), "D:\\");
}

TEST_F(PathTest, StartOutsideEveryDriveIsInvalidDrive) {
  e2e::TempDir elsewhere;
  ASSERT_EQ(::chdir(elsewhere.path().c_str()), 0);
  env.Set("DOS_DRIVE_Z", drive.Host("Z"));
  EXPECT_EQ(dos::InitDrives(e2e::BinDir() + "/probe"), dos::kInvalidDrive);
  // A start directory that is gone lies in no drive, not even the defaulted C:.
  e2e::MakeDirs(elsewhere / "GONE");
  ASSERT_EQ(::chdir((elsewhere / "GONE").c_str()), 0);
  // The process still stands in the removed folder, so the host can no longer name its current
  // directory.
  std::filesystem::remove(elsewhere / "GONE");
  env.Unset("DOS_DRIVE_C");
  EXPECT_EQ(dos::InitDrives(e2e::BinDir() + "/probe"), dos::kInvalidDrive);
}

// A mapping to a missing folder or to a file does not make InitDrives fail; the letter just stays
// unmapped, and every use of it gives kInvalidDrive.
TEST_F(PathTest, AMappingToNoDirectoryIsNoDrive) {
  Put("FILE.TXT", "x");
  env.Set("DOS_DRIVE_D", drive.Host("MISSING"));
  env.Set("DOS_DRIVE_E", drive.Host("FILE.TXT"));
  ASSERT_EQ(dos::InitDrives(e2e::BinDir() + "/probe"), 0);
  for (const char* dosPath : {"D:\\", "D:\\X.TXT", "E:\\", "e:X"}) {
    dos::ResolvedPath path;
    EXPECT_EQ(dos::ResolvePath(dosPath, path), dos::kInvalidDrive) << dosPath;
  }
  EXPECT_EQ(dos::ChangeDrive("D"), dos::kInvalidDrive);
  EXPECT_EQ(dos::MakeDir("D:\\NEW"), dos::kInvalidDrive);
  // MakeDir on the unmapped letter must not bring the missing root folder into being.
  EXPECT_FALSE(drive.Has("MISSING"));
}

// The start directory lies in C: as \BBS\USER and in E: as \USER. The mapping with the deeper root
// wins, so the answer is E:\USER.
TEST_F(PathTest, DeepestMappingHoldsTheStartDirectory) {
  drive.MakeDirs({"BBS/USER"});
  env.Set("DOS_DRIVE_E", drive.Host("BBS"));
  ASSERT_EQ(::chdir((drive.Host("BBS/USER")).c_str()), 0);
  ASSERT_EQ(dos::InitDrives(e2e::BinDir() + "/probe"), 0);
  EXPECT_EQ(dos::GetCurrentDir(), "E:\\USER");
}

// A mapping named through a link, with a trailing "/" or with ".." is the real folder, as one
// named as it is; the start directory lies in each.
TEST_F(PathTest, AMappingIsItsRealFolderHoweverItIsNamed) {
  drive.MakeDirs({"BBS/USER"});
  std::filesystem::create_directory_symlink(drive.Host("BBS"), drive.Host("LNK"));
  // The expected root is canonical too, since the temporary folder may itself be reached through a
  // link.
  const std::string real = std::filesystem::canonical(drive.Host("BBS")).string();
  const std::string values[] = {real, real + "/", drive.Host("LNK"), real + "/USER/..", real + "//USER/../"};
  ASSERT_EQ(::chdir((real + "/USER").c_str()), 0);
  for (const std::string& value : values) {
    env.Set("DOS_DRIVE_E", value);
    ASSERT_EQ(dos::InitDrives(e2e::BinDir() + "/probe"), 0) << value;
    // Drive indexes count from A: as 0, so 4 is E:.
    EXPECT_EQ(dos::DriveRoot(4), real) << value;
    EXPECT_EQ(dos::GetCurrentDir(), "E:\\USER") << value;
  }
}

}  // namespace

// A backslash is added only where the directory ends in neither a separator nor a colon. "C:" must
// give C:X, because C:\X would mean the root instead of the drive's current directory; for the
// same reason an empty directory adds nothing.
TEST(PathNames, JoinPathPutsOneSeparatorBetweenDirectoryAndName) {
  struct Case {
    const char* directory;
    const char* name;
    const char* joined;
  } cases[] = {{"SUB", "X", "SUB\\X"},
               {"SUB\\", "X", "SUB\\X"},
               {"SUB/", "X", "SUB/X"},
               {"C:", "X", "C:X"},
               {"C:\\", "X", "C:\\X"},
               {"", "X", "X"},
               {"D:\\A\\B", "*.*", "D:\\A\\B\\*.*"}};
  for (const Case& c : cases) EXPECT_EQ(dos::JoinPath(c.directory, c.name), c.joined) << c.directory;
}
