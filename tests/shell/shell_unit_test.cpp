// BRVDOS's operations in-process on a temporary drive: the prompt's cut, the mode, COPY's
// argument rules, the screening tests in their order with the confinement test last, and the
// marker files.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/text.h"
#include "platform/dos/directory.h"
#include "platform/dos/path.h"
#include "shell/classify.h"
#include "shell/command_processor.h"
#include "shell/prompt.h"
#include "shell/screening.h"
#include "shell/startup.h"
#include "tests/dos/fixture.h"

namespace shell {

namespace {

const char* const kDir = "ERROR: DIR with invalid argument.";
const char* const kCopy = "ERROR: COPY with invalid arguments.";
const char* const kElements = "ERROR: Invalid attempt to access non authorized elements.";
const char* const kRedirection = "ERROR: Redirection not allowed.";
const char* const kTarget = "ERROR: Not authorized to target directory.";
const char* const kCd = "ERROR: Not authorized to perform command.";

TEST(CutAt, ReturnsTheTextBeforeTheSeparatorAndKeepsTheRest) {
  struct Case {
    const char* s;
    const char* before;
    const char* rest;
  } cases[] = {
      {"Q1ABC-12", "Q1ABC", "12"}, {"Q1ABC", "Q1ABC", ""}, {"Q1ABC-", "Q1ABC", ""}, {"-X", "", "X"}, {"", "", ""},
      {"A-B-C", "A", "B-C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s);
    std::string s = c.s;
    EXPECT_EQ(CutAt(s, '-'), c.before);
    EXPECT_EQ(s, c.rest);
  }
}

TEST(Mode, ZeroAndEveryTextThatIsNoIntegerOpenADialogue) {
  for (const char* text : {"0", "", "ABC", "1X", "-0", "0000", "12345678901", "+"}) {
    EXPECT_TRUE(OpensDialogue(text)) << text;
  }
  for (const char* text : {"1", "+5", "-3", "42"}) {
    EXPECT_FALSE(OpensDialogue(text)) << text;
  }
}

TEST(ChildCommandLine, IsSlashCTheWordAsTypedASpaceAndTheTailCutAt128) {
  EXPECT_EQ(ChildCommandLine("dir", "/w"), " /C dir /w");
  EXPECT_EQ(ChildCommandLine("VOL", ""), " /C VOL ");  // an empty tail leaves the space
  const std::string tail(130, 'x');
  EXPECT_EQ(ChildCommandLine("TYPE", tail), " /C TYPE " + std::string(119, 'x'));
}

class Screening : public DosDrive {
 protected:
  void SetUp() override {
    DosDrive::SetUp();
    Put("BRAVLIN/USERS/SUB/A.TXT", "a");
    Put("BRAVLIN/USERS/A.TXT", "a");
    Put("BRAVLIN/USERSX/A.TXT", "x");
    Put("BRAVLIN/SECRET.TXT", "s");
    Put("BRAVLIN/PKZIP.DOS");
    Put("OLD/BRAVLIN/USERS/A.TXT", "o");
    std::filesystem::create_symlink(drive.Host("BRAVLIN"), drive.Host("BRAVLIN/USERS/LINK"));
    std::filesystem::create_symlink(drive.Host("BRAVLIN/SECRET.TXT"), drive.Host("BRAVLIN/USERS/FILE.LNK"));
    run.startDirectory = "C:\\BRAVLIN";
    run.userDirectory = "C:\\BRAVLIN\\USERS";
    ASSERT_EQ(dos::CanonicalPath(run.userDirectory, run.userTree), 0);
    ASSERT_EQ(dos::ChangeDir(run.userDirectory), 0);
  }
  ShellRun run;
};

TEST_F(Screening, CopyArgumentsAllowedJudgesSourceAndTargetOnly) {
  struct Case {
    const char* tail;
    bool allowed;
  } cases[] = {
      {"A.TXT B.TXT", true},
      {"A.TXT ..\\B.TXT", false},
      {"/B ..\\A.TXT B.TXT", false},
      {"A.TXT+\\X.TXT B.TXT", false},
      {"C:\\BRAVLIN\\USERS\\A.TXT B.TXT", true},
      {"a.txt c:\\bravlin\\users\\b.txt", true},
      {"C:\\X.TXT B.TXT", false},
      {"\\BRAVLIN\\USERS\\A.TXT B.TXT", true},
      {"\\X.TXT B.TXT", false},
      {"A B C ..\\D", true},  // a third file word is not looked at
      {"/A /B A.TXT", true},
      {"/V ..\\X", false},  // any other switch is a file word
      {"", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CopyArgumentsAllowed(run, c.tail), c.allowed) << c.tail;
  }
}

TEST_F(Screening, TestsInTheirOrderThenTheConfinementTest) {
  const std::string pad(115, 'B');
  struct Case {
    std::string word, tail;
    const char* message;
  } cases[] = {
      {"dir", "/w", ""},
      {"DIR", "A/P", kDir},
      {"dir", "/p", kDir},
      {"DIR", "/P > X", kDir},  // the first failing test decides
      {"COPY", "A.TXT ..\\B.TXT", kCopy},
      {"COPY", "A.TXT+\\X.TXT B.TXT", kCopy},
      {"C:\\X\\PROG", "", kElements},
      {"TYPE", "A.TXT > B.TXT", kRedirection},
      {"TYPE", "A.TXT|FIND", kRedirection},
      {"TYPE", "<A.TXT", kRedirection},
      {"TYPE", "C:\\AUTOEXEC.BAT", kTarget},
      {"TYPE", "C:\\BRAVLIN\\USERS\\A.TXT", ""},
      {"TYPE", "\\AUTOEXEC.BAT", kTarget},
      {"TYPE", "\\BRAVLIN\\USERS\\A.TXT", ""},
      {"TYPE", "C:\\AUTOEXEC.BAT C:\\BRAVLIN\\USERS\\A.TXT", kTarget},
      {"TYPE", "..\\X.TXT", kTarget},
      {"DIR", "..\\..", kTarget},
      // A CD is judged before it runs, missing directories by the place their path leads to.
      {"CD", "..", kCd},
      {"CD", "\\BRAVLIN\\USERSX", kCd},
      {"CD", "..\\NOPE\\X", kCd},
      {"CD", "SUB", ""},
      {"CD", "NOPE\\X", ""},
      // The substring tests let these pass; the confinement test does not.
      {"TYPE", "C:\\BRAVLIN\\USERSX\\A.TXT", kTarget},
      {"TYPE", "\\OLD\\BRAVLIN\\USERS\\A.TXT", kTarget},
      {"TYPE", "T:FILE", kTarget},
      {"DIR", "Z:", kTarget},
      {"VOL", "Z:", kTarget},
      {"DIR", "LINK", kTarget},
      {"TYPE", "LINK\\SECRET.TXT", kTarget},
      {"TYPE", "FILE.LNK", kTarget},
      {"COPY", "A.TXT+Z:X.TXT B.TXT", kTarget},
      {"COPY", "A.TXT LINK", kTarget},
      {"TYPE", "NOPE\\X.TXT", kTarget},
      {"TYPE", "Q:X.TXT", kTarget},
      {"DIR", "Z:\\*.*", kTarget},
      {"DIR", "T:*.*/W", kTarget},
      {"ECHO", "Z:", kTarget},
      // A pattern that matches a host link leading out of the tree reads through it.
      {"FIND", "\"s\" *.*", kTarget},
      {"FIND", "\"s\"FILE.LNK", kTarget},  // the file name glued to the string's closing quote
      {"FIND", "\"s t\"T:FILE", kTarget},
      {"FIND", "\"s\"A.TXT", ""},
      {"COPY", "*.LNK SUB", kTarget},
      {"TYPE", "FILE.*", kTarget},
      {"DIR", "LIN?", kTarget},
      // Inside the tree: switches, wildcards, concatenation, the drive's own current directory.
      {"DIR", "SUB\\*.* /W", ""},
      {"DIR", "*.TXT/W", ""},
      {"DIR", "C:S*.*", ""},
      {"DIR", "C:", ""},
      {"COPY", "A.TXT+SUB\\A.TXT B.TXT", ""},
      {"TYPE", "sub\\a.txt", ""},
      {"ECHO", "HELLO WORLD", ""},
      {"PKZIP", "-V A.ZIP", ""},
      // A permitted program gets its words as typed, and the DOS layer reads "/" as a
      // separator; the command processor's own commands read it as a switch.
      {"PKZIP", "-V C:/AUTOEXEC.BAT", kTarget},
      {"PKZIP", "/BRAVLIN/SECRET.TXT", kTarget},
      {"PKZIP", "-V A.ZIP C:/BRAVLIN/USERS/A.TXT", ""},
      {"PKZIP", "-V -dZ:X A.ZIP", kTarget},  // a drive-relative path glued to an option
      {"PKZIP", "-V -o=Z: A.ZIP", kTarget},
      {"PKZIP", "-x\\BRAVLIN\\SECRET.TXT", kTarget},
      {"PKZIP", "-dC:SUB A.ZIP", ""},
      {"PKZIP", "SUB/A.TXT -V", ""},
      {"TYPE", "C:/BRAVLIN/SECRET.TXT", ""},
      // Only what reaches the command processor is judged: " /C TYPE " and the tail are cut at
      // 128 characters, so "Z:" arrives whole after 115 characters and cut to "Z" after 117.
      {"TYPE", pad + " Z:", kTarget},
      {"TYPE", pad + "BB Z:", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word + " " + c.tail);
    std::string verb = base::UpperCase(c.word);
    ArgumentReader reader = verb == "PKZIP" ? ArgumentReader::program : ArgumentReader::commandProcessor;
    EXPECT_EQ(ScreeningMessage(run, c.word, verb, c.tail, reader), c.message);
  }
}

TEST_F(Screening, NoPathLiesInAUserTreeThatCannotBeResolved) {
  run.userTree.clear();
  EXPECT_EQ(ScreeningMessage(run, "TYPE", "TYPE", "A.TXT", ArgumentReader::commandProcessor), kTarget);
  EXPECT_EQ(ScreeningMessage(run, "ECHO", "ECHO", "", ArgumentReader::commandProcessor), "");
}

TEST_F(Screening, MarkerFilesAreLiteralNamesInTheStartDirectory) {
  EXPECT_TRUE(MarkerFileExists(run, "PKZIP"));
  Put("BRAVLIN/USERS/SUB.DOS");
  Put("BRAVLIN/PK.X.DOS");
  for (const char* verb :
       {"PK*", "PKZI?", "..\\PKZIP", "\\BRAVLIN\\PKZIP", "C:PKZIP", "PK.X", "/PKZIP", "LIST", "SUB"}) {
    EXPECT_FALSE(MarkerFileExists(run, verb)) << verb;
  }
}

}  // namespace

}  // namespace shell
