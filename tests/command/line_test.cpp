// The command line as a whole: "/C", redirection, programs found on PATH, and the characters
// that other shells treat specially, which do nothing here but what is written.
#include <filesystem>

#include "tests/command/command_fixture.h"
#include "tests/support/e2e.h"

namespace command_test {
namespace {

using e2e::CrLf;

class Line : public CommandProcessor {
 protected:
  void SetUp() override {
    File("A.TXT", "alpha\r\n");
    Folder("SUB");
    // The probe program lies on drive T: (the test programs), which PATH names.
    c.Map('T', e2e::TestBinDir());
    c.SetEnv("DOS_PATH", "T:\\");
  }

  // The probe as a DOS program of the drive: below, with the host's execute permission.
  void InstallProbe(const std::string& below) {
    std::filesystem::copy_file(ProbePath(), c.Host(below));
    std::filesystem::permissions(c.Host(below), std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
  }
};

TEST_F(Line, OnlySlashCIsOffered) {
  e2e::RunResult none = c.Run("COMMAND.COM");
  EXPECT_EQ(none.out, CrLf({"Only COMMAND /C command line is supported"}));
  EXPECT_EQ(none.exitCode, 1);
  e2e::RunResult other = c.Run("COMMAND.COM", {.args = {"/K", "DIR"}});
  EXPECT_EQ(other.out, CrLf({"Only COMMAND /C command line is supported"}));
  EXPECT_EQ(other.exitCode, 1);
  EXPECT_EQ(c.Run("COMMAND.COM", {.args = {"/c", "ECHO", "x"}}).out, CrLf({"x"}));
  EXPECT_EQ(c.Run("COMMAND.COM", {.args = {"/CECHO", "x"}}).out, CrLf({"x"}));
  EXPECT_EQ(Out(""), "");
}

TEST_F(Line, ProgramOnPathWithItsTailAndExitCode) {
  e2e::RunResult result = Run("command_probe EXIT 7 a;b && $(touch X) c=d,e `id` %PATH%", "SUB");
  EXPECT_EQ(result.out, CrLf({"[a;b]", "[&&]", "[$(touch]", "[X)]", "[c=d,e]", "[`id`]", "[%PATH%]", "in C:\\SUB"}));
  EXPECT_EQ(result.exitCode, 7);
  EXPECT_EQ(Run("COMMAND_PROBE EXIT 0").exitCode, 0);
  EXPECT_EQ(Run("T:\\command_probe EXIT 3").exitCode, 3);
  EXPECT_FALSE(c.Has("X"));
  EXPECT_FALSE(c.Has("SUB/X"));
}

TEST_F(Line, ProgramNamedWithoutItsExtensionInTheCurrentDirectoryFirst) {
  InstallProbe("SUB/TOOL.EXE");
  InstallProbe("TOOL.COM");
  EXPECT_EQ(Run("TOOL EXIT 4", "SUB").exitCode, 4);
  EXPECT_EQ(Run("tool.exe EXIT 5", "SUB").exitCode, 5);
  EXPECT_EQ(Run("SUB\\TOOL EXIT 6").exitCode, 6);
  EXPECT_EQ(Run("TOOL EXIT 8").exitCode, 8);  // TOOL.COM
  // A name with an extension is taken as it stands; nothing else is tried.
  EXPECT_EQ(Out("TOOL.BAT EXIT 1", 1), CrLf({"Bad command or file name"}));
  EXPECT_EQ(Out("NOSUCH", 1), CrLf({"Bad command or file name"}));
  EXPECT_EQ(Out("SUB", 1), CrLf({"Bad command or file name"}));
}

// The join server's call: the decoder on PATH (Z:, the built programs) with its output to NUL.
TEST_F(Line, SevenPlusJoinThroughTheCommandProcessor) {
  std::string data;
  for (int i = 0; i < 5000; ++i) data += static_cast<char>((i * 7 + i / 256) & 0xFF);
  File("PARTS/DATA.BIN", data);
  ASSERT_EQ(c.Run("7PLUS.EXE", {.args = {"DATA.BIN", "-sb", "3600"}, .dir = "PARTS"}).exitCode, 0);
  std::filesystem::remove(c.Host("PARTS/DATA.BIN"));
  e2e::RunResult result = c.Run("COMMAND.COM", {.args = {"/C", "Z:\\7PLUS.EXE", "-k", "-y", "PARTS\\DATA", ">", "NUL"},
                                                .env = {{"DOS_PATH", "Z:\\"}}});
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(c.Read("DATA.BIN"), data);
  // A set that is not there: the decoder's own exit code comes back.
  EXPECT_EQ(c.Run("COMMAND.COM",
                  {.args = {"/C", "7PLUS.EXE", "-k", "-y", "NOSUCH\\X", ">", "NUL"}, .env = {{"DOS_PATH", "Z:\\"}}})
                .exitCode,
            2);
}

TEST_F(Line, OutputRedirection) {
  EXPECT_EQ(Out("TYPE A.TXT > OUT.TXT"), "");
  EXPECT_EQ(c.Read("OUT.TXT"), "alpha\r\n");
  EXPECT_EQ(Out("ECHO more>>OUT.TXT"), "");
  EXPECT_EQ(c.Read("OUT.TXT"), "alpha\r\nmore\r\n");
  EXPECT_EQ(Out("ECHO new>OUT.TXT"), "");
  EXPECT_EQ(c.Read("OUT.TXT"), "new\r\n");
  // ECHO's text is what stands before the redirection, its blank too, as in DOS.
  EXPECT_EQ(Out("ECHO new > OUT.TXT"), "");
  EXPECT_EQ(c.Read("OUT.TXT"), "new \r\n");
  EXPECT_EQ(Out("DIR /B >SUB\\LIST.TXT"), "");
  EXPECT_EQ(c.Read("SUB/LIST.TXT"), CrLf({"A.TXT", "OUT.TXT", "SUB"}));
  EXPECT_EQ(Out("ECHO gone > nul"), "");
  EXPECT_FALSE(c.Has("nul"));
  EXPECT_FALSE(c.Has("NUL"));
  // A message goes to the console, not into the file.
  EXPECT_EQ(Out("TYPE NOSUCH.TXT > ERR.TXT", 1), CrLf({"File not found - NOSUCH.TXT"}));
  EXPECT_EQ(c.Read("ERR.TXT"), "");
  // A program's output too.
  EXPECT_EQ(Out("command_probe EXIT 0 x > PROBE.TXT"), "");
  EXPECT_EQ(c.Read("PROBE.TXT"), CrLf({"[x]", "in C:\\"}));
  EXPECT_EQ(Out("command_probe EXIT 0 y >> PROBE.TXT"), "");
  EXPECT_EQ(c.Read("PROBE.TXT"), CrLf({"[x]", "in C:\\", "[y]", "in C:\\"}));
  EXPECT_EQ(Out("command_probe EXIT 0 z > NUL"), "");
}

// Reading the file that the output goes into would never reach its end once something was
// written to it (the disk would fill): the file is not read, under any of its names.
TEST_F(Line, AFileIsNotReadWhileTheOutputGoesIntoIt) {
  File("B.TXT", "beta\r\n");
  const std::string refused = CrLf({"File cannot be copied onto itself"});
  for (const char* line : {"TYPE A.TXT >> A.TXT", "TYPE a.txt >>SUB\\..\\A.TXT", "FIND \"\" A.TXT >> A.TXT",
                           "FIND \"a\" < A.TXT >>A.TXT", "FIND /C \"a\" <A.TXT >> a.txt"}) {
    EXPECT_EQ(Out(line, 1), refused) << line;
    EXPECT_EQ(c.Read("A.TXT"), "alpha\r\n") << line;
  }
  // FIND goes on with its other files; what it wrote before stays.
  EXPECT_EQ(Out("FIND \"a\" A.TXT B.TXT >> B.TXT"), refused);
  EXPECT_EQ(c.Read("B.TXT"), CrLf({"beta", "", "---------- A.TXT", "alpha"}));
  EXPECT_EQ(Out("FIND \"\" A.TXT B.TXT > B.TXT"), refused);
  EXPECT_EQ(c.Read("B.TXT"), CrLf({"", "---------- A.TXT", "alpha"}));
  // Into another file the text goes as before.
  EXPECT_EQ(Out("TYPE A.TXT >> B.TXT"), "");
  EXPECT_EQ(c.Read("B.TXT"), CrLf({"", "---------- A.TXT", "alpha", "alpha"}));
  // Replacing the file it would read empties it first, as before.
  EXPECT_EQ(Out("TYPE A.TXT > A.TXT", 1), refused);
  EXPECT_EQ(c.Read("A.TXT"), "");
}

TEST_F(Line, InputRedirection) {
  File("IN.TXT", CrLf({"one", "two"}));
  EXPECT_EQ(Out("command_probe INPUT < IN.TXT"), CrLf({"[one]", "[two]"}));
  EXPECT_EQ(Out("command_probe INPUT <IN.TXT >OUT.TXT"), "");
  EXPECT_EQ(c.Read("OUT.TXT"), CrLf({"[one]", "[two]"}));
  EXPECT_EQ(Out("command_probe INPUT < NUL"), "");
  EXPECT_EQ(Out("FIND \"two\"<IN.TXT"), CrLf({"two"}));
}

TEST_F(Line, RedirectionErrors) {
  EXPECT_EQ(Out("TYPE < NOSUCH.TXT", 1), CrLf({"File not found"}));
  EXPECT_EQ(Out("command_probe INPUT < NOSUCH.TXT", 1), CrLf({"File not found"}));
  EXPECT_EQ(Out("ECHO x > NOSUCH\\OUT.TXT", 1), CrLf({"Path not found"}));
  EXPECT_EQ(Out("command_probe EXIT 0 > NOSUCH\\OUT.TXT", 1), CrLf({"Path not found"}));
  c.MakeReadOnly("A.TXT");
  EXPECT_EQ(Out("ECHO x > A.TXT", 1), CrLf({"Access denied"}));
  EXPECT_EQ(c.Read("A.TXT"), "alpha\r\n");
  EXPECT_EQ(Out("ECHO x >", 1), CrLf({"Syntax error"}));
  EXPECT_EQ(Out("DIR > Q:\\X", 1), CrLf({"Invalid drive specification"}));
}

TEST_F(Line, NoPipesNoChainingNoVariables) {
  EXPECT_EQ(Out("TYPE A.TXT | FIND \"a\"", 1), CrLf({"Bad command or file name"}));
  EXPECT_EQ(Out("DIR|command_probe EXIT 0", 1), CrLf({"Bad command or file name"}));
  EXPECT_EQ(Out("TYPE A.TXT && ECHO x", 1), CrLf({"Too many parameters - &&"}));
  EXPECT_EQ(Out("TYPE A.TXT;ECHO", 1), CrLf({"File not found - A.TXT;ECHO"}));
  EXPECT_EQ(Out("ECHO;DIR", 1), CrLf({"Bad command or file name"}));
  EXPECT_EQ(Out("$(touch X)", 1), CrLf({"Bad command or file name"}));
  EXPECT_EQ(Out("TYPE $(ls)", 1), CrLf({"File not found - $(ls)"}));
  EXPECT_EQ(Out("CD %TEMP%", 1), CrLf({"Invalid directory"}));
  EXPECT_EQ(c.List(""), (std::vector<std::string>{"A.TXT", "SUB"}));
}

}  // namespace
}  // namespace command_test
