// A KAMBU station for the end-to-end tests of either KAMBU release: an e2e::Station with the
// configuration record KAMBU.CFG, laid out by hand, in the directory KAMBU starts in, and the
// release's program run there. The sending tests (kambu_fixture.h) start KAMBU at the drive's
// root, the receiving tests (receive_station.h) in "\BRAVLIN".
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/support/station.h"

namespace kambu_test {

// The program under test, the banner line it shows and the text before the SysOp's address
// at the end of its part messages: the fixtures take a release, so that the tests of
// behaviour both releases share can run against either program.
struct Release {
  std::string program;
  std::string banner;
  std::string errorFileRequest;
  std::string testName;                  // names the release's cases of a parameterised test
  std::vector<std::string> managerDirs;  // what a run leaves in an empty "\KAMBU"
  std::string errorsFrom;                // sender of the name and syntax errors; "" for the call
};

// KAMBU 2.7 and KAMBU 1.7a.
extern const Release kKambu27;
extern const Release kKambu17a;

// The four settings of KAMBU.CFG.
struct Settings {
  std::string call = "Q1XYZ";
  std::string homeBbs = "Q6UVW";
  std::string workDir = "C:\\SEND\\";
  std::string maxLength = "500";
};

// The 64-byte "KAMBU.CFG" record, laid out by hand: each field a length byte and its room.
std::string ConfigBytes(const Settings& settings);

class KambuStation : public e2e::Station {
 public:
  // startDir: the directory below the drive that KAMBU starts in ("" for the root).
  KambuStation(char letter, const std::string& startDir, const Release& release = kKambu27);

  const Release& release() const { return release_; }
  const std::string& startDir() const { return startDir_; }
  // The path below the drive of a name in the start directory.
  std::string InStart(const std::string& name) const;

  // Writes KAMBU.CFG into the start directory.
  void WriteConfig(const Settings& settings) const;
  // Runs the release's program in the start directory.
  e2e::RunResult Kambu(const std::vector<std::string>& args, const std::string& input = "",
                       const std::map<std::string, std::string>& env = {}) const;

 private:
  Release release_;
  std::string startDir_;
};

}  // namespace kambu_test
