// COMMAND.COM run as its callers run it: "/C" and a command line split at blanks, on a fresh
// station at the fixed clock.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/station.h"

namespace command_test {

// The probe program of these tests, a host path.
std::string ProbePath();

// The "bytes free" number comes from the host: the line is shown as "<free> bytes free".
std::string MaskBytesFree(const std::string& out);

class CommandProcessor : public ::testing::Test {
 protected:
  e2e::Station c;

  // COMMAND.COM /C line, started in dir (below the drive) with input as standard input.
  e2e::RunResult Run(const std::string& line, const std::string& dir = "", const std::string& input = "");
  // The same, expecting the exit code; gives the standard output.
  std::string Out(const std::string& line, int exitCode = 0, const std::string& dir = "");
  // Writes a file with a fixed time stamp.
  void File(const std::string& below, const std::string& bytes, const std::string& time = "2026-01-02T03:04:05");
  // Makes a folder (and those above it) and gives it a fixed time stamp.
  void Folder(const std::string& below, const std::string& time = "2025-12-24T18:30:00");
};

}  // namespace command_test
