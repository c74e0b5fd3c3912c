// One station for end-to-end tests: a fresh temporary folder as a DOS drive (C: unless named),
// a sealed environment with a fixed clock, and the built programs run on it as the host runs
// them. Files are named below the drive, with "\" or "/" ("BRAVLIN\\KAMBU.CFG", "SEND/A.TXT";
// a leading "C:\" of the station's own drive is allowed), and read back as bytes.
//
//   e2e::Station c;                                   // C:, clock kClock
//   c.MakeDirs({"BRAVLIN/7PLSEND", "KAMBU"});
//   c.Write("BRAVLIN/REQ.TXT", e2e::CrLf({...}));
//   e2e::RunResult r = c.Run("kambu", {.args = {"REQ.TXT"}, .dir = "BRAVLIN"});
//   EXPECT_EQ(c.Read("BRAVLIN/BRAVLIN.IN"), ...);
//
// Two stations in one test: e2e::Station a('C'), b('D'); a.Map(b); then a's runs see D:.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "tests/support/e2e.h"

namespace e2e {

// DOS_CLOCK of every station run unless the station or the run sets another.
constexpr const char* kClock = "2026-01-02T03:04:05";

// One run on a station: what it adds to the station's settings.
struct Call {
  std::vector<std::string> args{};
  std::string dir{};                         // start directory below the drive, made when missing; "" is the root
  std::string input{};                       // standard input
  std::map<std::string, std::string> env{};  // adds to (or overrides) the station's variables
  int seconds = kRunSeconds;                 // time bound
  bool inputStaysOpen = false;               // as e2e::Run's
};

class Station {
 public:
  explicit Station(char letter = 'C');
  Station(const Station&) = delete;
  Station& operator=(const Station&) = delete;

  char Letter() const { return letter_; }
  // "C:".
  std::string Drive() const { return std::string(1, letter_) + ":"; }
  // The host folder of the drive.
  const std::string& Root() const { return drive_.path(); }
  // The host path of a name below the drive.
  std::string Host(const std::string& below) const;
  // The DOS path of a name below the drive: "BRAVLIN/IN.TXT" gives "C:\BRAVLIN\IN.TXT".
  std::string Dos(const std::string& below) const;

  // Writes a file, making its folders.
  void Write(const std::string& below, const std::string& bytes) const;
  // A file's bytes ("" when it is missing).
  std::string Read(const std::string& below) const;
  bool Has(const std::string& below) const;
  // Names in a folder below the drive, sorted ("" is the root).
  std::vector<std::string> List(const std::string& below = "") const;
  // The folder layout: each folder with the folders above it.
  void MakeDirs(std::initializer_list<std::string> belows) const;
  // A file's modification time, local "YYYY-MM-DDTHH:MM:SS".
  void SetMTime(const std::string& below, const std::string& localTime) const;
  void MakeReadOnly(const std::string& below) const;

  // The variables of every run of this station. They start as the station's own drive mapping
  // and DOS_CLOCK=kClock; nothing else of the test's environment reaches a run.
  const std::map<std::string, std::string>& Env() const { return env_; }
  void SetEnv(const std::string& name, const std::string& value) { env_[name] = value; }
  void UnsetEnv(const std::string& name) { env_.erase(name); }
  // Maps another station's drive, or a host folder as a drive letter, into this station's runs.
  void Map(const Station& other) { Map(other.letter_, other.Root()); }
  void Map(char letter, const std::string& hostDir);
  // DOS_DRIVE_<L> of this station's own drive.
  std::map<std::string, std::string> DriveEnv() const;

  // Runs a program of the build ("kambu", "7PLUS.EXE") or a host path, in call.dir below the
  // drive, with the station's variables and call.env.
  RunResult Run(const std::string& program, const Call& call = {}) const;

 private:
  TempDir drive_;
  char letter_;
  std::map<std::string, std::string> env_;
};

}  // namespace e2e
