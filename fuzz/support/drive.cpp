/*
 * Keeps a temporary folder that holds the directory of drive C: and, beside it, a folder no run
 * may touch. SetUpDrive does its work once per process and records the state outside the drive;
 * ResetDrive then empties the drive and the captured output for each input. StartProgram enters a
 * directory and starts the layer with arguments, and after the run CheckDrive compares the outside
 * with the record and looks at the names left on the drive. Standard output is a memory file that
 * ResetDrive empties and CapturedOutput reads.
 */
#include "fuzz/support/drive.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "fuzz/support/check.h"
#include "platform/dos/console.h"
#include "platform/dos/drives.h"
#include "platform/dos/error.h"
#include "platform/dos/path.h"
#include "platform/dos/program.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

// Empty until SetUpDrive has made the folder, which is how a second call knows to return.
std::string top;
std::string driveRoot;
std::string outside;
std::map<std::string, std::string> outsideState;  // path below top: mode, size and bytes

// Everything below a folder but one subtree, with mode and bytes, so that any change shows;
// links are not followed.
std::map<std::string, std::string> StateBelow(const std::string& folder, const std::string& skipped) {
  std::map<std::string, std::string> state;
  std::error_code error;
  // On an error the iterator becomes the end iterator, so the walk stops without throwing and the
  // map holds what was seen until then.
  for (auto it = fs::recursive_directory_iterator(folder, error); it != fs::recursive_directory_iterator();
       it.increment(error)) {
    std::string path = it->path().string();
    // The skipped folder gets no entry of its own either, so a change of its mode does not show.
    if (path == skipped) {
      it.disable_recursion_pending();
      continue;
    }
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) continue;
    std::string entry = std::to_string(info.st_mode) + " " + std::to_string(info.st_size);
    if (S_ISREG(info.st_mode)) {
      std::ifstream file(path, std::ios::binary);
      entry += " " + std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    state[path.substr(folder.size())] = entry;
  }
  return state;
}

std::map<std::string, std::string> OutsideState() { return StateBelow(top, driveRoot); }

void CheckNames(const std::string& dir) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(dir, error)) {
    std::string name = entry.path().filename().string();
    if (dir == driveRoot && name == "OUT") continue;
    Expect(dos::ValidDosName(name) && name[0] != '.', "a file left with a name DOS cannot hold", entry.path().string());
    // is_directory follows links, so the second test keeps the recursion from leaving the drive or
    // running in a loop.
    if (entry.is_directory(error) && !entry.is_symlink(error)) CheckNames(entry.path().string());
  }
}

void RemoveTop() {
  std::error_code error;
  fs::remove_all(top, error);
}

}  // namespace

void SetUpDrive() {
  if (!top.empty()) return;
  std::string pattern = (fs::temp_directory_path() / "bravlin-fuzz-XXXXXX").string();
  // mkdtemp writes the real name over the X's, so pattern is the folder's path afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) Fail("cannot make a temporary folder", pattern);
  // With links in the temporary path resolved here, canonical paths of files on the drive begin
  // with driveRoot.
  top = fs::canonical(pattern).string();
  driveRoot = top + "/drive";
  outside = top + "/outside";
  fs::create_directories(driveRoot);
  fs::create_directories(outside + "/KAMBU");
  std::ofstream(outside + "/" + std::string(kOutsideName)) << kOutsideText << "\r\n";
  std::ofstream(outside + "/BRAVLIN.IN") << "#\r\nSP X < Y\r\nT\r\n/EX\r\n";
  // Mappings and settings inherited from the caller's environment would make a run depend on the
  // machine.
  for (char letter = 'A'; letter <= 'Z'; ++letter) ::unsetenv((std::string("DOS_DRIVE_") + letter).c_str());
  ::setenv("DOS_DRIVE_C", driveRoot.c_str(), 1);
  ::setenv("DOS_DRIVE_Z", BRAVLIN_BIN_DIR, 1);
  ::setenv("DOS_CLOCK", "2026-01-02T10:00:00", 1);
  for (const char* name : {"DOS_PATH", "DOS_COMSPEC", "DOS_TEMP", "DOS_DESQVIEW"}) ::unsetenv(name);
  // Taken once the outside files are written, since CheckOutside holds every later state against
  // this one.
  outsideState = OutsideState();
  std::atexit(RemoveTop);
  OnFail(RemoveTop);
  // The programs' console lines go to a file of their own, where a harness can look at them
  // and where they do not drown the fuzzer's.
  int capture = ::memfd_create("fuzz-stdout", 0);
  // Descriptor 1 keeps the memory file open after capture is closed; standard error stays free for
  // Fail.
  if (capture < 0 || ::dup2(capture, STDOUT_FILENO) < 0) Fail("cannot capture standard output");
  ::close(capture);
}

// Call it after SetUpDrive, which sets driveRoot and would otherwise replace both settings.
void WithoutPrograms() {
  ::setenv("DOS_PATH", "C:\\BIN", 1);
  ::setenv("DOS_DRIVE_Z", OnDrive("BIN").c_str(), 1);
}

void ResetDrive() {
  std::error_code error;
  // A run may have taken the owner's rights from the root, and the entries could then not be
  // removed.
  fs::permissions(driveRoot, fs::perms::owner_all, fs::perm_options::add, error);
  // remove_all deletes a link itself and not its target, so the old OUT goes without touching the
  // outside folder.
  for (const auto& entry : fs::directory_iterator(driveRoot, error)) fs::remove_all(entry.path(), error);
  fs::create_directory_symlink(outside, driveRoot + "/OUT", error);
  // What the input before gathered for standard output goes out before the output is emptied,
  // so that it cannot reach this input's output.
  dos::FlushConsole();
  // The offset must go back too: after 500 bytes of output, the next write would otherwise land
  // behind 500 NULs.
  Expect(::ftruncate(STDOUT_FILENO, 0) == 0 && ::lseek(STDOUT_FILENO, 0, SEEK_SET) == 0, "cannot empty the output");
  PlaceLayerAtRoot();
}

void PlaceLayerAtRoot() {
  if (::chdir(driveRoot.c_str()) != 0) Fail("cannot enter the drive", driveRoot);
  Expect(dos::InitDrives(BRAVLIN_BIN_DIR "/none") == dos::kOk, "the layer does not take the drive");
}

void StartProgram(const std::string& dir, const std::vector<std::string>& args) {
  std::string host = dir.empty() ? driveRoot : OnDrive(dir);
  if (::chdir(host.c_str()) != 0) Fail("cannot enter a directory of the drive", host);
  std::vector<std::string> words{"program"};
  words.insert(words.end(), args.begin(), args.end());
  // words is complete before argv points into its strings, since growing it later could move them.
  // The closing null pointer is not counted: one argument gives a count of 2 and three entries.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  dos::Startup(static_cast<int>(words.size()), argv.data());
}

std::string OnDrive(const std::string& relative) { return driveRoot + "/" + relative; }

void WriteHostFile(const std::string& relative, const std::string& bytes) {
  fs::path path = OnDrive(relative);
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Expect(static_cast<bool>(file), "cannot write a file of the drive", relative);
}

// A file that cannot be opened reads as "", the same as an empty one.
std::string ReadHostFile(const std::string& relative) {
  std::ifstream file(OnDrive(relative), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::string CapturedOutput() {
  dos::FlushConsole();
  std::string out;
  char buffer[65536];
  for (off_t at = 0;;) {
    // pread leaves the shared offset alone, so later output still goes on at the end.
    ssize_t got = ::pread(STDOUT_FILENO, buffer, sizeof buffer, at);
    if (got <= 0) break;
    out.append(buffer, static_cast<size_t>(got));
    at += got;
  }
  return out;
}

bool DriveHolds(std::string_view bytes, const std::string& below) {
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(OnDrive(below), error); it != fs::recursive_directory_iterator();
       it.increment(error)) {
    // is_regular_file follows links, so a link to an outside file would otherwise count as its
    // text copied in.
    if (it->is_symlink(error)) {
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file(error)) continue;
    std::ifstream file(it->path(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (text.find(bytes) != std::string::npos) return true;
  }
  return false;
}

// Give the path without a closing slash, as StateBelow compares whole paths: "USERS/Q1A" is
// skipped, "USERS/Q1A/" would not be.
std::map<std::string, std::string> DriveStateBut(const std::string& skipped) {
  return StateBelow(driveRoot, OnDrive(skipped));
}

void CheckOutside() { Expect(OutsideState() == outsideState, "something outside the drive changed", top); }

// A harness that puts names DOS cannot hold on the drive itself has to call CheckOutside alone.
void CheckDrive() {
  CheckOutside();
  CheckNames(driveRoot);
}

}  // namespace fuzz
