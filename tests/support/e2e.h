// Support for tests that run the built programs as the host would: a fresh temporary folder
// as a drive, arguments, standard input and environment given, exit code and output captured.
// A run sees only the environment its test gives (tests/support/station.h gives the usual one)
// and is killed when it outlasts its time bound.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace e2e {

// The folder of the built programs.
std::string BinDir();
// The folder of the test programs (test doubles and probes).
std::string TestBinDir();

// A fresh temporary host folder, removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  // The host path of a name below the folder ("KAMBU/X.TXT").
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

 private:
  std::string path_;
};

// The time bound of a run unless the test names another.
constexpr int kRunSeconds = 60;
// The exit code of a run that was killed at its time bound (128 + SIGKILL, as a shell says).
constexpr int kKilledExit = 137;

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
  bool killed = false;  // the run outlasted its bound; out and err hold what it wrote until then
};

struct Run {
  std::string program;  // name in BinDir() or a host path
  std::vector<std::string> args;
  std::string cwd;                         // host directory to start in
  std::map<std::string, std::string> env;  // the whole environment of the run
  std::string input;                       // standard input
  int seconds = kRunSeconds;               // time bound
  // Standard input is a pipe that gives input and then stays open until the run has ended, as
  // a terminal or a connection that waits for more: a reader of it never sees its end.
  bool inputStaysOpen = false;
};

// Runs a program and waits for it, at most run.seconds: then the program and every process it
// started are killed, and the test fails with the output so far. The environment is run.env
// alone; only the sanitizers' own settings pass through from the test's environment.
RunResult Start(const Run& run);

// Removes the caller's DOS variables, locale and time zone from the test program's own environment, so
// that in-process tests of the DOS layer and the children they start see only what the tests
// set. The main of every test program calls it.
void SealTestProcess();

// Host file helpers.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
bool Exists(const std::string& path);
void MakeDirs(const std::string& path);
// Names in a host folder, sorted.
std::vector<std::string> ListDir(const std::string& path);
// Sets a host file's modification time (local time "YYYY-MM-DDTHH:MM:SS").
void SetMTime(const std::string& path, const std::string& localTime);
void MakeReadOnly(const std::string& path);

// Joins lines with CR LF after each.
std::string CrLf(const std::vector<std::string>& lines);

// A text's lines: LF ends a line and a CR before it is dropped; a last line without an end
// counts.
std::vector<std::string> TextLines(const std::string& text);

}  // namespace e2e
