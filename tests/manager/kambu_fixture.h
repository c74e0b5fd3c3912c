// Running KAMBU on a fresh drive C:, started at its root, and reading what it appended to
// "\BRAVLIN.IN". The encoder is found through drive T:, the folder it is built in.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/manager/kambu_station.h"
#include "tests/support/case_name.h"

namespace kambu_test {

using e2e::kClock;
using e2e::TextLines;

// The import messages of a host import file, each from its "#" line to its "/EX" line.
std::vector<std::string> Messages(const std::string& importFile);

// Encoder output whose stop line carries a time stamp: the stamp and what follows it are
// masked, since the manager and a test cannot write the same file in the same second.
std::string MaskStopStamps(const std::string& text);

using e2e::CaseName;
using e2e::NameByWhat;

class KambuTest : public ::testing::Test {
 protected:
  explicit KambuTest(const Release& release = kKambu27);

  Settings settings;
  KambuStation drive;

  // The banner line of the release under test.
  const std::string& Banner() const { return drive.release().banner; }
  void WriteConfig() const { drive.WriteConfig(settings); }
  // A file of the work directory C:\SEND.
  void WriteWorkFile(const std::string& name, const std::string& bytes) const;
  void WriteRequest(const std::string& name, const std::vector<std::string>& lines) const;
  e2e::RunResult Kambu(const std::vector<std::string>& args, const std::string& input = "",
                       const std::map<std::string, std::string>& envChanges = {}) const;
  // The same under a file-size limit of bytes, as `ulimit -f` sets it (the encoder inherits it).
  e2e::RunResult KambuUnderFileSizeLimit(size_t bytes, const std::vector<std::string>& args) const;
  std::string ImportFile() const;
  std::vector<std::string> ImportMessages() const { return Messages(ImportFile()); }

  // Runs the encoder as the manager would (tail split at blanks) in a scratch directory that
  // sees this drive, with extra input files placed there first; returns the files it leaves.
  std::map<std::string, std::string> Encode(const std::string& tail,
                                            const std::map<std::string, std::string>& inputs = {}) const;

  // The part message of one part file, as the manager writes it (not in COR mode).
  std::string PartMessage(const std::string& destination, const std::string& title, const std::string& partFile) const;
  // The report message to the SysOp.
  std::string Report(const std::string& name, const std::string& destination, const std::string& partLine,
                     int parts) const;
};

}  // namespace kambu_test
