#include "tests/manager/receive_station.h"

#include <algorithm>

#include "manager/banner.h"
#include "manager/config.h"
#include "manager/run_state.h"

namespace receive {

namespace {

std::string HostRelative(const std::string& below) {
  std::string path = below;
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

}  // namespace

std::vector<std::string> FileLines(const std::string& hostPath) { return TextLines(e2e::ReadFile(hostPath)); }

std::string Banner() {
  RunState run;
  run.credit = StoredCredit();
  UnscrambleCredit(run.credit);
  return BannerLine(run);
}

std::vector<std::string> ExtractHeading(const std::string& dosPath) {
  return {Banner(), "", "Search for 7+ Files in " + dosPath + " ...", ""};
}

std::vector<std::string> Message(const std::string& header, const std::string& title, const std::string& bbs,
                                 const std::vector<std::string>& body) {
  std::vector<std::string> lines = {header, title};
  if (!bbs.empty()) lines.push_back("R:260101/1200Z @:" + bbs + " #:0042");
  lines.insert(lines.end(), body.begin(), body.end());
  lines.push_back("/EX");
  return lines;
}

std::string Lines(const std::vector<std::vector<std::string>>& messages) {
  std::string text;
  for (const std::vector<std::string>& message : messages) text += e2e::CrLf(message);
  return text;
}

Station::Station(const std::string& call, const std::string& homeBbs, char drive) : letter_(drive) {
  e2e::MakeDirs(Host("BRAVLIN/7PLSEND"));
  ManagerConfig config{call, homeBbs, Drive() + "\\BRAVLIN\\7PLSEND\\", "3000"};
  Write("BRAVLIN/KAMBU.CFG", ConfigRecord(config));
}

std::map<std::string, std::string> Station::DriveEnv() const {
  return {{std::string("DOS_DRIVE_") + letter_, drive_.path()}};
}

std::string Station::Host(const std::string& below) const { return drive_ / HostRelative(below); }

void Station::Write(const std::string& below, const std::string& bytes) const { e2e::WriteFile(Host(below), bytes); }

std::string Station::Read(const std::string& below) const { return e2e::ReadFile(Host(below)); }

bool Station::Has(const std::string& below) const { return e2e::Exists(Host(below)); }

std::vector<std::string> Station::List(const std::string& below) const { return e2e::ListDir(Host(below)); }

e2e::RunResult Station::Program(const std::string& program, const std::vector<std::string>& args,
                                std::map<std::string, std::string> env) const {
  for (const auto& mapping : DriveEnv()) env.insert(mapping);
  env.insert({"DOS_CLOCK", kClock});
  return e2e::Start({program, args, Host("BRAVLIN"), env, ""});
}

e2e::RunResult Station::Kambu(const std::vector<std::string>& args, std::map<std::string, std::string> env) const {
  return Program("kambu", args, std::move(env));
}

e2e::RunResult Station::SevenPlus(const std::string& dirBelow, const std::vector<std::string>& args) const {
  e2e::MakeDirs(Host(dirBelow));
  std::map<std::string, std::string> env = DriveEnv();
  env.insert({"DOS_CLOCK", kClock});
  return e2e::Start({"7PLUS.EXE", args, Host(dirBelow), env, ""});
}

e2e::RunResult Station::Extract(const std::string& incoming, std::map<std::string, std::string> env) const {
  Write("BRAVLIN/INCOMING.TXT", incoming);
  return Kambu({"EXTRACT", IncomingPath()}, std::move(env));
}

std::map<std::string, std::string> NoSevenPlus() { return {{"DOS_PATH", "C:\\NOWHERE"}}; }

}  // namespace receive
