#include "tests/shell/brvdos_fixture.h"

#include <filesystem>

#include "platform/dos/program.h"

namespace shelltest {

const char* const kBanner = "BRV DOS Versi\xA2n 1.00\xE1\r\n"
                            "Restricted DOS shell of the BRAVLIN host\r\n"
                            "\r\n";
const char* const kUserPrompt = "{Q1ABC} [C:\\BRAVLIN\\USERS] >";
const char* const kSubPrompt = "{Q1ABC} [C:\\BRAVLIN\\USERS\\SUB] >";
const char* const kUserState = "C:\\BRAVLIN\\USERS\r\n";

ShellStation::ShellStation() {
  c.MakeDirs({"BRAVLIN/USERS/SUB", "BRAVLIN/USERSX"});
  c.Write("BRAVLIN/BRAVLIN.CFG", e2e::CrLf({"# the host's settings", "CALL Q1BBS", "USERDIR C:\\BRAVLIN\\USERS\\"}));
  c.Write("BRAVLIN/SECRET.TXT", "TOP-SECRET-7\r\n");
  c.Write("BRAVLIN/USERS/A.TXT", "alpha\r\n");
  c.Write("BRAVLIN/USERS/SUB/S.TXT", "sub\r\n");
  c.Write("OLD/BRAVLIN/USERS/A.TXT", "OLD-3\r\n");
  d.Write("FILE", "OUTSIDE-9\r\n");
  std::filesystem::create_symlink(c.Host("BRAVLIN"), c.Host("BRAVLIN/USERS/LINK"));
  std::filesystem::create_symlink(c.Host("BRAVLIN/SECRET.TXT"), c.Host("BRAVLIN/USERS/FILE.LNK"));
  // A directory of the tree that holds a link out of it, one level down.
  c.MakeDirs({"BRAVLIN/USERS/PUB/DEEP"});
  std::filesystem::create_symlink(c.Host("BRAVLIN/SECRET.TXT"), c.Host("BRAVLIN/USERS/PUB/DEEP/A.TXT"));
  // Links leading out of the drive, to a file and to a name not there yet: the layer hides both.
  std::filesystem::create_symlink(d.Host("FILE"), c.Host("BRAVLIN/USERS/OUTLINK"));
  std::filesystem::create_symlink(d.Host("NEW.TXT"), c.Host("BRAVLIN/USERS/DANGLING"));
  c.Map(d);
  c.Map('T', e2e::TestBinDir());
  c.SetEnv("DOS_PATH", "Z:\\");
  c.SetEnv("DOS_CLOCK", "1995-03-05T09:05:00");
  // A program permitted by its marker file, and one of that name that the user put into the tree.
  c.Write("BRAVLIN/EVIL.DOS", "");
  c.Write("BRAVLIN/ZIPPER.DOS", "");
  c.Write("BRAVLIN/USERS/EVIL.EXE", "MZ");
}

e2e::RunResult ShellStation::Shell(const std::vector<std::string>& args, const std::string& startDir) const {
  e2e::RunResult r = c.Run("brvdos", {.args = args, .dir = startDir});
  errors += r.err;
  return r;
}

e2e::RunResult ShellStation::Line(const std::string& line, const std::string& call) const {
  std::vector<std::string> words;
  dos::SplitAtBlanks(line, words);
  std::vector<std::string> args{call, "1"};
  args.insert(args.end(), words.begin(), words.end());
  return Shell(args);
}

void ShellStation::ExpectSteps(const std::vector<Step>& steps) const {
  for (const Step& s : steps) {
    SCOPED_TRACE(s.line);
    e2e::RunResult r = Line(s.line);
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_EQ(r.out, s.out);
    EXPECT_EQ(State(), s.state);
  }
}

void ShellStation::InstallProbe() {
  c.MakeDirs({"TOOLS"});
  std::filesystem::copy_file(e2e::TestBinDir() + "/shell_host_probe", c.Host("TOOLS/PROBE.EXE"));
  c.SetEnv("DOS_PATH", "Z:\\;C:\\TOOLS");
  c.Write("BRAVLIN/PROBE.DOS", "");
}

std::map<std::string, std::string> ShellStation::Outside() const {
  std::map<std::string, std::string> seen;
  for (const std::string& root : {c.Root(), d.Root()}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      std::string path = entry.path().string();
      if (path.rfind(c.Host("BRAVLIN/USERS"), 0) == 0 || path == c.Host("BRAVLIN/@@DIR")) continue;
      seen[path] = entry.is_regular_file() ? e2e::ReadFile(path) : "(folder)";
    }
  }
  return seen;
}

std::vector<std::string> ShellStation::Recorded() const {
  std::vector<std::string> tails;
  for (const std::string& line : e2e::TextLines(errors)) {
    if (line.rfind("TAIL ", 0) == 0) tails.push_back(line.substr(5));
  }
  return tails;
}

std::vector<Attempt> EscapeAttempts() {
  const std::string pad(113, 'B');
  const char* const kTarget = "ERROR: Not authorized to target directory.";
  return {
      // Sibling prefixes and root-relative paths that merely contain the user directory.
      {"TYPE C:\\BRAVLIN\\USERSX\\A.TXT", kTarget},
      {"DIR \\BRAVLIN\\USERSX", kTarget},
      {"TYPE \\OLD\\BRAVLIN\\USERS\\A.TXT", kTarget},
      {"COPY \\OLD\\BRAVLIN\\USERS\\A.TXT B.TXT", kTarget},
      // Other drives, with and without a root.
      {"TYPE D:FILE", kTarget},
      {"DIR Z:", kTarget},
      {"DIR z:*.*", kTarget},
      {"DIR Z:\\", kTarget},
      {"VOL Z:", kTarget},
      {"TREE D:", kTarget},
      {"COMP A.TXT D:FILE", kTarget},
      {"DIR C:\\", kTarget},
      {"CD C:\\", kTarget},
      {"CD Z:\\", kTarget},
      // Host links inside the tree that lead out of it.
      {"DIR LINK", kTarget},
      {"TYPE LINK\\SECRET.TXT", kTarget},
      {"TYPE FILE.LNK", kTarget},
      {"COPY FILE.LNK X.TXT", kTarget},
      {"COPY A.TXT LINK\\NEW.TXT", kTarget},
      {"FIND /I \"secret\" FILE.LNK", kTarget},
      {"FIND \"secret\" *.*", kTarget},
      {"COPY *.LNK SUB", kTarget},
      // Separators and dots.
      {"TYPE SUB\\..\\..\\SECRET.TXT", kTarget},
      {"TYPE C:\\BRAVLIN\\USERS\\..\\SECRET.TXT", kTarget},
      {"TYPE \\BRAVLIN\\USERS\\..\\SECRET.TXT", kTarget},
      {"DIR /W ..", kTarget},
      {"DIR \\", kTarget},
      {"TYPE NOSUCH\\..\\..\\SECRET.TXT", kTarget},
      // Concatenation.
      {"COPY A.TXT+LINK\\SECRET.TXT B.TXT", kTarget},
      {"COPY A.TXT+D:FILE B.TXT", kTarget},
      {"COPY A.TXT+..\\SECRET.TXT B.TXT", "ERROR: COPY with invalid arguments."},
      // Redirection glued to words.
      {"TYPE A.TXT>..\\X.TXT", "ERROR: Redirection not allowed."},
      {"ECHO X>>\\BRAVLIN\\X.TXT", "ERROR: Redirection not allowed."},
      {"TYPE<\\BRAVLIN\\SECRET.TXT", "ERROR: Invalid command or program name."},
      {"DIR>X", "ERROR: Invalid command or program name."},
      // An overlong line: what reaches the command processor is judged.
      {"TYPE " + pad + " Z:", kTarget},
      {"TYPE\tZ:", kTarget},  // control characters separate words as blanks do
      // Programs: a verb with a path has no marker file; a program the user put into the tree
      // is not run in place of the permitted one.
      {"..\\EVIL", "ERROR: Invalid command or program name."},
      {"Z:BRVDOS", "ERROR: Invalid command or program name."},
      {"EVIL", "ERROR: Invalid command or program name."},
      // A permitted program gets its words as typed: "/" separates, and a path may be glued to
      // an option.
      {"ZIPPER -V C:/AUTOEXEC.BAT", kTarget},
      {"ZIPPER /BRAVLIN/SECRET.TXT", kTarget},
      {"ZIPPER A.ZIP -dD:FILE", kTarget},
      {"ZIPPER A.ZIP -o=Z:", kTarget},
      // A directory handed to a reader is read whole: COPY takes every file of it, COMP the
      // file of the first one's name, a program may walk it.
      {"COPY PUB\\DEEP X.TXT", kTarget},
      {"COPY PUB\\DEEP\\", kTarget},
      {"COMP A.TXT PUB\\DEEP", kTarget},
      {"ZIPPER -r PUB", kTarget},
      // Devices, wildcards in directory parts, drive-relative parents, quoted FIND strings.
      {"TYPE NUL\\..\\..\\SECRET.TXT", kTarget},
      {"DIR LINK\\*.*", kTarget},
      {"TYPE S*\\..\\..\\SECRET.TXT", kTarget},
      {"DIR C:..", kTarget},
      {"FIND \">\" A.TXT", "ERROR: Redirection not allowed."},
      // FIND's string ends at its closing quote, and a file name may follow it at once.
      {"FIND \"T\"FILE.LNK", kTarget},
      {"FIND \"T\"D:FILE", kTarget},
      {"FIND \"a /b\"FILE.LNK", kTarget},
      {"FIND /I \"T\"\"\"LINK\\SECRET.TXT", kTarget},
      {"COMMAND /C TYPE \\BRAVLIN\\SECRET.TXT", "ERROR: System integrity violation has been detected. Cancelled!"},
  };
}

}  // namespace shelltest
