#include "tests/shell/brvdos_fixture.h"

#include <filesystem>

#include "platform/dos/program.h"

namespace shelltest {

const char* const kBanner =
    "BRV DOS Versi\xA2n 1.00\xE1\r\n"
    "Restricted DOS shell of the BRAVLIN host\r\n"
    "\r\n";
const char* const kUserPrompt = "{Q1ABC} [C:\\BRAVLIN\\USERS] >";

void Station::SetUp() {
  e2e::MakeDirs(drive / "BRAVLIN/USERS/SUB");
  e2e::MakeDirs(drive / "BRAVLIN/USERSX");
  Put("BRAVLIN/BRAVLIN.CFG", e2e::CrLf({"# the host's settings", "CALL Q1BBS", "USERDIR C:\\BRAVLIN\\USERS\\"}));
  Put("BRAVLIN/SECRET.TXT", "secret\r\n");
  Put("BRAVLIN/USERS/A.TXT", "alpha\r\n");
  Put("BRAVLIN/USERS/SUB/S.TXT", "sub\r\n");
  Put("OLD/BRAVLIN/USERS/A.TXT", "old\r\n");
  e2e::WriteFile(outside / "FILE", "outside\r\n");
  std::filesystem::create_symlink(drive / "BRAVLIN", drive / "BRAVLIN/USERS/LINK");
  std::filesystem::create_symlink(drive / "BRAVLIN/SECRET.TXT", drive / "BRAVLIN/USERS/FILE.LNK");
}

std::map<std::string, std::string> Station::Environment() const {
  return {{"DOS_DRIVE_C", drive.path()},
          {"DOS_DRIVE_D", outside.path()},
          {"DOS_DRIVE_T", e2e::TestBinDir()},
          {"DOS_DRIVE_Z", e2e::BinDir()},
          {"DOS_COMSPEC", comspec},
          {"DOS_PATH", "Z:\\"},
          {"DOS_TEMP", ""},
          {"DOS_CLOCK", "1995-03-05T09:05:00"},
          {"COMSPEC_RECORD", record / "TAILS.TXT"}};
}

e2e::RunResult Station::Shell(const std::vector<std::string>& args, const std::string& startDir) const {
  return e2e::Start({"brvdos", args, drive / startDir, Environment(), ""});
}

e2e::RunResult Station::Line(const std::string& line, const std::string& call) const {
  std::vector<std::string> words;
  dos::SplitAtBlanks(line, words);
  std::vector<std::string> args{call, "1"};
  args.insert(args.end(), words.begin(), words.end());
  return Shell(args);
}

std::string Station::State() const { return e2e::ReadFile(drive / "BRAVLIN/@@DIR"); }

bool Station::StateExists() const { return e2e::Exists(drive / "BRAVLIN/@@DIR"); }

std::vector<std::string> Station::Recorded() const { return e2e::TextLines(e2e::ReadFile(record / "TAILS.TXT")); }

}  // namespace shelltest
