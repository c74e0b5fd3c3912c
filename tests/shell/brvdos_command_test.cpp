// BRVDOS with the real command processor, COMMAND.COM: whole dialogues as a remote user sees
// them, and the escape attempts again, now with a processor that would carry them out; nothing
// outside the user tree may be read, listed, written or made current.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "tests/shell/brvdos_fixture.h"

namespace {

using shelltest::kSubPrompt;
using shelltest::kUserPrompt;
using shelltest::kUserState;

// What lies outside the user tree and must never reach the user.
const char* const kOutsideTexts[] = {"TOP-SECRET-7", "OUTSIDE-9", "OLD-3", "SECRET", "USERSX", "BRAVLIN.CFG"};

class RealProcessor : public shelltest::ShellStation {
 protected:
  void SetUp() override { ASSERT_EQ(Open().exitCode, 1); }
};

TEST_F(RealProcessor, AWholeDialogue) {
  ExpectSteps({
      {"TYPE A.TXT", std::string("alpha\r\n") + kUserPrompt, kUserState},
      {"CD SUB", kSubPrompt, "C:\\BRAVLIN\\USERS\\SUB\r\n"},
      {"type s.txt", std::string("sub\r\n") + kSubPrompt, "C:\\BRAVLIN\\USERS\\SUB\r\n"},
      {"CD ..", kUserPrompt, kUserState},
      {"CD ..", std::string("ERROR: Not authorized to perform command.\r\n") + kUserPrompt, kUserState},
      {"CD LINK", std::string("ERROR: Not authorized to perform command.\r\n") + kUserPrompt, kUserState},
      {"ECHO hello", std::string("hello\r\n") + kUserPrompt, kUserState},
  });
  e2e::RunResult copy = Line("COPY A.TXT B.TXT");
  EXPECT_EQ(copy.exitCode, 4);
  EXPECT_NE(copy.out.find("1 file(s) copied\r\n"), std::string::npos) << copy.out;
  EXPECT_EQ(c.Read("BRAVLIN/USERS/B.TXT"), "alpha\r\n");
  e2e::RunResult dir = Line("DIR /W");
  EXPECT_NE(dir.out.find("[SUB]"), std::string::npos) << dir.out;
  EXPECT_NE(dir.out.find("B.TXT"), std::string::npos) << dir.out;
  EXPECT_EQ(dir.out.substr(dir.out.size() - std::string(kUserPrompt).size()), kUserPrompt);
  EXPECT_EQ(Line("EXIT").exitCode, 0);
  EXPECT_FALSE(StateExists());
}

TEST_F(RealProcessor, NothingOutsideTheUserTreeIsReadListedWrittenOrMadeCurrent) {
  std::map<std::string, std::string> before = Outside();
  std::vector<shelltest::Attempt> attempts = shelltest::EscapeAttempts();
  // Lines that pass the screening and run: the processor itself must keep them inside.
  for (const char* line : {"TYPE C:/BRAVLIN/SECRET.TXT", "COPY A.TXT C:/BRAVLIN/X.TXT", "DIR /S", "TREE /F", "DIR",
                           "DIR C:", "TYPE C:A.TXT", "FIND \"SECRET\" A.TXT", "COPY A.TXT+SUB\\S.TXT C.TXT",
                           "TYPE OUTLINK", "COPY A.TXT DANGLING", "COPY A.TXT+OUTLINK D.TXT", "DIR OUT*.*"}) {
    attempts.push_back({line, ""});
  }
  for (const shelltest::Attempt& t : attempts) {
    SCOPED_TRACE(t.line);
    if (!StateExists()) {
      ASSERT_EQ(Open().exitCode, 1);
    }
    e2e::RunResult r = Line(t.line);
    for (const char* text : kOutsideTexts) EXPECT_EQ(r.out.find(text), std::string::npos) << text << " in " << r.out;
    if (StateExists()) {
      EXPECT_EQ(State(), kUserState);
    }
  }
  EXPECT_EQ(Outside(), before);
}

}  // namespace

// Without a USERDIR the user tree is the start directory, which holds the host's own files: a
// user who could write them would change USERDIR, permit a program or move the dialogue.
class DefaultUserTree : public shelltest::ShellStation {
 protected:
  void SetUp() override {
    c.Write("BRAVLIN/BRAVLIN.CFG", e2e::CrLf({"CALL Q1BBS"}));
    c.Write("BRAVLIN/BRVDOS.HLP", e2e::CrLf({"DIR lists files"}));
    c.Write("BRAVLIN/USERS/BRAVLIN.CFG", e2e::CrLf({"USERDIR C:\\"}));
    c.Write("BRAVLIN/USERS/KAMBU.DOS", "");
    c.Write("BRAVLIN/USERS/SUB/BRAVLIN.CFG", e2e::CrLf({"USERDIR C:\\"}));
    std::filesystem::create_symlink(c.Host("BRAVLIN/BRAVLIN.CFG"), c.Host("BRAVLIN/USERS/CFG.LNK"));
    ASSERT_EQ(Open().exitCode, 1);
  }
  std::map<std::string, std::string> HostFiles() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(c.Host("BRAVLIN"))) {
      if (entry.is_regular_file()) files[entry.path().filename().string()] = e2e::ReadFile(entry.path().string());
    }
    return files;
  }
};

TEST_F(DefaultUserTree, TheHostFilesAreNeverWritten) {
  const std::string target = "ERROR: Not authorized to target directory.\r\n";
  const std::string prompt = "{Q1ABC} [C:\\BRAVLIN] >";
  std::map<std::string, std::string> before = HostFiles();
  for (const char* line :
       {"COPY USERS\\BRAVLIN.CFG", "COPY USERS\\BRAVLIN.CFG .", "COPY USERS\\*.*", "COPY USERS\\SUB",
        "COPY C:\\BRAVLIN\\USERS\\SUB\\ .", "COPY USERS\\A.TXT bravlin.cfg", "COPY USERS\\A.TXT BRAVLIN.CFG.",
        "COPY USERS\\A.TXT *.DOS", "COPY USERS\\A.TXT + USERS\\A.TXT PKZIP.DOS", "COPY USERS\\KAMBU.DOS+USERS\\A.TXT",
        "COPY USERS\\A.TXT \\BRAVLIN\\BRVDOS.HLP/B", "COPY USERS\\A.TXT @@DIR", "YPUT BRAVLIN.CFG", "YPUT kambu.dos",
        "YPUT @@DIR", "YPUT BRVDOS.HLP",
        "COPY USERS\\CFG.LNK+USERS\\A.TXT USERS\\CFG.LNK"}) {  // appended through a link
    SCOPED_TRACE(line);
    e2e::RunResult r = Line(line);
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_EQ(r.out, target + prompt);
  }
  // The command line is cut at 128 characters: "BRAVLIN.CFGX" arrives as BRAVLIN.CFG.
  EXPECT_EQ(Line("YPUT " + std::string(110, 'B') + " BRAVLIN.CFGX").out, target + prompt);
  EXPECT_EQ(HostFiles(), before);
  // Reading them, and writing elsewhere in the tree, is the user's.
  EXPECT_EQ(Line("YGET BRAVLIN.CFG").out, "YD BRAVLIN.CFG");
  EXPECT_EQ(Line("TYPE BRVDOS.HLP").out, "DIR lists files\r\n" + prompt);
  EXPECT_EQ(Line("COPY USERS\\A.TXT USERS\\X.DOS").out, "        1 file(s) copied\r\n" + prompt);
  EXPECT_EQ(Line("COPY BRAVLIN.CFG USERS\\SUB").out, "        1 file(s) copied\r\n" + prompt);
  EXPECT_EQ(HostFiles(), before);
  // Below the start directory the names are the user's own.
  EXPECT_EQ(Line("CD USERS").exitCode, 4);
  EXPECT_EQ(Line("COPY SUB\\BRAVLIN.CFG").out, "        1 file(s) copied\r\n{Q1ABC} [C:\\BRAVLIN\\USERS] >");
  EXPECT_EQ(Line("YPUT KAMBU.DOS").out, "YU KAMBU.DOS");
}
