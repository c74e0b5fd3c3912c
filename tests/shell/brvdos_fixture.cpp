#include "tests/shell/brvdos_fixture.h"

#include <filesystem>

#include "platform/dos/program.h"

namespace shelltest {

const char* const kBanner =
    "BRV DOS Versi\xA2n 1.00\xE1\r\n"
    "Restricted DOS shell of the BRAVLIN host\r\n"
    "\r\n";
const char* const kUserPrompt = "{Q1ABC} [C:\\BRAVLIN\\USERS] >";

ShellStation::ShellStation() {
  c.MakeDirs({"BRAVLIN/USERS/SUB", "BRAVLIN/USERSX"});
  c.Write("BRAVLIN/BRAVLIN.CFG", e2e::CrLf({"# the host's settings", "CALL Q1BBS", "USERDIR C:\\BRAVLIN\\USERS\\"}));
  c.Write("BRAVLIN/SECRET.TXT", "secret\r\n");
  c.Write("BRAVLIN/USERS/A.TXT", "alpha\r\n");
  c.Write("BRAVLIN/USERS/SUB/S.TXT", "sub\r\n");
  c.Write("OLD/BRAVLIN/USERS/A.TXT", "old\r\n");
  d.Write("FILE", "outside\r\n");
  std::filesystem::create_symlink(c.Host("BRAVLIN"), c.Host("BRAVLIN/USERS/LINK"));
  std::filesystem::create_symlink(c.Host("BRAVLIN/SECRET.TXT"), c.Host("BRAVLIN/USERS/FILE.LNK"));
  c.Map(d);
  c.Map('T', e2e::TestBinDir());
  c.SetEnv("DOS_COMSPEC", "T:\\shell_comspec_double");
  c.SetEnv("DOS_PATH", "Z:\\");
  c.SetEnv("DOS_CLOCK", "1995-03-05T09:05:00");
  c.SetEnv("COMSPEC_RECORD", record / "TAILS.TXT");
}

e2e::RunResult ShellStation::Shell(const std::vector<std::string>& args, const std::string& startDir) const {
  return c.Run("brvdos", {.args = args, .dir = startDir});
}

e2e::RunResult ShellStation::Line(const std::string& line, const std::string& call) const {
  std::vector<std::string> words;
  dos::SplitAtBlanks(line, words);
  std::vector<std::string> args{call, "1"};
  args.insert(args.end(), words.begin(), words.end());
  return Shell(args);
}

std::vector<std::string> ShellStation::Recorded() const { return e2e::TextLines(e2e::ReadFile(record / "TAILS.TXT")); }

}  // namespace shelltest
