/*
 * Turns names below a DOS drive into host paths for the e2e file helpers, and starts programs with
 * that drive mapped in their environment. Relative brings a name to one form that both Host and
 * Dos build on, which is why the file methods accept either separator. Run makes the start
 * directory before it starts the program there.
 */
#include "tests/support/station.h"

#include <algorithm>

namespace e2e {

namespace {

// A name below a drive as a host relative path: "\" becomes "/", and a leading "L:" of the
// drive and the root's separator go.
std::string Relative(char letter, const std::string& below) {
  std::string path = below;
  std::replace(path.begin(), path.end(), '\\', '/');
  // The drive letter matches in either case: for 'C' the second test compares with 'c'. Another
  // drive's prefix is left in the name.
  if (path.size() >= 2 && path[1] == ':' && (path[0] == letter || path[0] == letter - 'A' + 'a')) {
    path.erase(0, 2);
  }
  size_t start = path.find_first_not_of('/');
  return start == std::string::npos ? "" : path.substr(start);
}

}  // namespace

Station::Station(char letter) : letter_(letter) {
  env_ = DriveEnv();
  env_["DOS_CLOCK"] = kClock;
}

std::string Station::Host(const std::string& below) const {
  std::string relative = Relative(letter_, below);
  // Joining an empty name would leave a trailing "/" on the root.
  return relative.empty() ? Root() : drive_ / relative;
}

std::string Station::Dos(const std::string& below) const {
  std::string path = Drive() + "\\" + Relative(letter_, below);
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

void Station::Write(const std::string& below, const std::string& bytes) const { WriteFile(Host(below), bytes); }

std::string Station::Read(const std::string& below) const { return ReadFile(Host(below)); }

bool Station::Has(const std::string& below) const { return Exists(Host(below)); }

std::vector<std::string> Station::List(const std::string& below) const { return ListDir(Host(below)); }

void Station::MakeDirs(std::initializer_list<std::string> belows) const {
  for (const std::string& below : belows) e2e::MakeDirs(Host(below));
}

void Station::SetMTime(const std::string& below, const std::string& localTime) const {
  e2e::SetMTime(Host(below), localTime);
}

void Station::MakeReadOnly(const std::string& below) const { e2e::MakeReadOnly(Host(below)); }

void Station::Map(char letter, const std::string& hostDir) { env_[std::string("DOS_DRIVE_") + letter] = hostDir; }

std::map<std::string, std::string> Station::DriveEnv() const { return {{std::string("DOS_DRIVE_") + letter_, Root()}}; }

RunResult Station::Run(const std::string& program, const Call& call) const {
  e2e::MakeDirs(Host(call.dir));
  // The call's variables go in first because a map's insert skips keys it already holds: a
  // DOS_CLOCK in call.env keeps its value.
  std::map<std::string, std::string> env = call.env;
  env.insert(env_.begin(), env_.end());  // the run's own values win
  return Start({program, call.args, Host(call.dir), env, call.input, call.seconds, call.inputStaysOpen});
}

}  // namespace e2e
