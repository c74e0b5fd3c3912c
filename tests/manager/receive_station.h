// One station's drive for the receiving side's end-to-end tests: "C:\BRAVLIN" (or another
// drive letter) with KAMBU.CFG and the work directory "C:\BRAVLIN\7PLSEND\", KAMBU run there
// as the host runs it, and the incoming messages the host would store.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/manager/kambu_station.h"

namespace receive {

using e2e::kClock;
using e2e::TextLines;
// The lines of a host file, as TextLines splits them.
std::vector<std::string> FileLines(const std::string& hostPath);

// "7Plus manager for BRAVLIN v2.7 by " and the credit.
std::string Banner();
// The console heading of EXTRACT for an incoming file path, with a release's banner.
std::vector<std::string> ExtractHeading(const std::string& dosPath, const std::string& banner = Banner());

// An incoming message as the host stores it: header, title, route line (none when bbs is
// empty), the body, "/EX".
std::vector<std::string> Message(const std::string& header, const std::string& title, const std::string& bbs,
                                 const std::vector<std::string>& body);
// Lines joined, each ended with CR LF.
std::string Lines(const std::vector<std::vector<std::string>>& messages);

class Station : public kambu_test::KambuStation {
 public:
  explicit Station(const std::string& call = "Q1B", const std::string& homeBbs = "BBSB", char drive = 'C',
                   const kambu_test::Release& release = kambu_test::kKambu27);
  // Station Q1B @ BBSB on drive C: with the manager of release.
  explicit Station(const kambu_test::Release& release) : Station("Q1B", "BBSB", 'C', release) {}
  // Runs a program of the build in the station's BRAVLIN directory; env adds to (or
  // overrides) the drive and the clock.
  e2e::RunResult Program(const std::string& program, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env = {}) const;
  e2e::RunResult Kambu(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {}) const;
  // Runs 7PLUS.EXE in a directory below the drive's root (made when missing).
  e2e::RunResult SevenPlus(const std::string& dirBelow, const std::vector<std::string>& args) const;
  // Writes C:\BRAVLIN\INCOMING.TXT and runs "KAMBU EXTRACT C:\BRAVLIN\INCOMING.TXT".
  e2e::RunResult Extract(const std::string& incoming, const std::map<std::string, std::string>& env = {}) const;
  // The DOS path of the incoming message file.
  std::string IncomingPath() const { return Dos("BRAVLIN/INCOMING.TXT"); }
};

// The environment that hides 7PLUS.EXE: PATH names an empty directory.
std::map<std::string, std::string> NoSevenPlus();

}  // namespace receive
