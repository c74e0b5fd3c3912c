// A station for BRVDOS runs: drive C: on a temporary folder with C:\BRAVLIN (the start
// directory, holding BRAVLIN.CFG) and the user tree C:\BRAVLIN\USERS, a clock, and the
// command processor named by COMSPEC.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/e2e.h"

namespace shelltest {

// "BRV DOS Versión 1.00ß", the credit line and an empty line, in code page 437.
extern const char* const kBanner;
extern const char* const kUserPrompt;  // {Q1ABC} [C:\BRAVLIN\USERS] >

class Station : public ::testing::Test {
 protected:
  void SetUp() override;

  // The host's environment for its programs; COMSPEC is the recording test double unless a
  // test names another.
  std::map<std::string, std::string> Environment() const;
  e2e::RunResult Shell(const std::vector<std::string>& args, const std::string& startDir = "BRAVLIN") const;
  e2e::RunResult Open(const std::string& call = "Q1ABC-12") const { return Shell({call, "0"}); }
  // One typed line, split at blanks as the host passes it.
  e2e::RunResult Line(const std::string& line, const std::string& call = "Q1ABC-12") const;

  std::string State() const;
  bool StateExists() const;
  // The command tails the command processor was started with, one per run.
  std::vector<std::string> Recorded() const;
  void Put(const std::string& relative, const std::string& bytes = "") const { e2e::WriteFile(drive / relative, bytes); }

  e2e::TempDir drive, outside, record;
  std::string comspec = "T:\\shell_comspec_double";
};

}  // namespace shelltest
