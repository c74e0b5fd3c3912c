// Support for tests that run the built programs as the host would: a fresh temporary folder
// as a drive, arguments, standard input and environment given, exit code and output captured.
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

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

struct Run {
  std::string program;               // name in BinDir() or a host path
  std::vector<std::string> args;
  std::string cwd;                   // host directory to start in
  std::map<std::string, std::string> env;  // added to (and overriding) the test's environment
  std::string input;                 // standard input
};

RunResult Start(const Run& run);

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
