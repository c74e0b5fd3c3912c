// A station for BRVDOS runs: drive C: with C:\BRAVLIN (the start directory, holding
// BRAVLIN.CFG) and the user tree C:\BRAVLIN\USERS, links in it that lead out of it, drive D:
// outside it, a clock, and COMMAND.COM as the command processor, or a test double of it that
// records its command tails. ZIPPER is a permitted program (its marker file) that is nowhere.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/station.h"

namespace shelltest {

// "BRV DOS Versión 1.00ß", the credit line and an empty line, in code page 437.
extern const char* const kBanner;
extern const char* const kUserPrompt;  // {Q1ABC} [C:\BRAVLIN\USERS] >
extern const char* const kSubPrompt;   // {Q1ABC} [C:\BRAVLIN\USERS\SUB] >
extern const char* const kUserState;   // the state file at C:\BRAVLIN\USERS: "C:\BRAVLIN\USERS" CR LF

// A line that tries to read, list, write or move to something outside C:\BRAVLIN\USERS, and
// the answer it gets.
struct Attempt {
  std::string line;
  std::string message;
};
std::vector<Attempt> EscapeAttempts();

// One typed line of a dialogue that goes on (exit code 4): its output and the state file after it.
struct Step {
  std::string line;
  std::string out;
  std::string state;
};

class ShellStation : public ::testing::Test {
 protected:
  ShellStation();

  e2e::RunResult Shell(const std::vector<std::string>& args, const std::string& startDir = "BRAVLIN") const;
  e2e::RunResult Open(const std::string& call = "Q1ABC-12") const { return Shell({call, "0"}); }
  // One typed line, split at blanks as the host passes it.
  e2e::RunResult Line(const std::string& line, const std::string& call = "Q1ABC-12") const;

  // COMSPEC becomes the test double that records every command tail it gets (Recorded) and
  // carries out CD.
  void UseRecordingProcessor() { c.SetEnv("DOS_COMSPEC", "T:\\shell_comspec_double"); }

  // Types the lines one after the other and checks each.
  void ExpectSteps(const std::vector<Step>& steps) const;

  // PROBE (tests/shell/host_probe.cpp), which opens its words through the host, becomes a
  // permitted program on PATH.
  void InstallProbe();
  // Every file and folder of both drives outside the user tree, with the bytes of each file.
  std::map<std::string, std::string> Outside() const;

  std::string State() const { return c.Read("BRAVLIN/@@DIR"); }
  bool StateExists() const { return c.Has("BRAVLIN/@@DIR"); }
  // The command tails the test double was started with, one per run of Shell (and Open, Line).
  std::vector<std::string> Recorded() const;

  e2e::Station c, d{'D'};
  // What the runs of Shell wrote on standard error, where the test double writes its tails.
  mutable std::string errors;
};

}  // namespace shelltest
