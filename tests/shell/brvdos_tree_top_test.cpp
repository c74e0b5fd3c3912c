// BRVDOS with COMMAND.COM at the top of the user tree: the patterns every user types there
// ("*.*" matches "." and ".."), a USERDIR written in lower case, and a CD that aims outside,
// which answers the same whether the directory there exists or not.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/text.h"
#include "tests/shell/brvdos_fixture.h"

namespace {

using shelltest::kSubPrompt;
using shelltest::kUserPrompt;
using shelltest::kUserState;

const char* const kTarget = "ERROR: Not authorized to target directory.\r\n";
const char* const kCdRefused = "ERROR: Not authorized to perform command.\r\n";

class UsualTree : public shelltest::ShellStation {};

// C:\BRAVLIN\USERS\SUB as the user directory: a tree without links, whose ".." is outside.
class CleanTree : public shelltest::ShellStation {
 protected:
  void SetUp() override {
    c.Write("BRAVLIN/BRAVLIN.CFG", e2e::CrLf({"USERDIR C:\\BRAVLIN\\USERS\\SUB"}));
    c.Write("BRAVLIN/USERS/SUB/B.TXT", "find x here\r\n");
    c.MakeDirs({"BRAVLIN/USERS/SUB/INNER"});
    ASSERT_EQ(Open().exitCode, 1);
  }
};

TEST_F(CleanTree, PatternsThatMatchDotAndDotDotRunAtTheTop) {
  for (const char* line : {"DIR *.*", "DIR *", "dir *.* /w", "DIR ????????.???"}) {
    SCOPED_TRACE(line);
    e2e::RunResult r = Line(line);
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_FALSE(base::Contains(r.out, "ERROR")) << r.out;
    EXPECT_TRUE(base::Contains(r.out, "B") && base::Contains(r.out, "INNER") && base::Contains(r.out, "S")) << r.out;
    EXPECT_TRUE(base::Contains(r.out, "Directory of C:\\BRAVLIN\\USERS\\SUB")) << r.out;
  }
  e2e::RunResult copy = Line("COPY *.* INNER");
  EXPECT_EQ(copy.out, "B.TXT\r\nS.TXT\r\n        2 file(s) copied\r\n" + std::string(kSubPrompt));
  EXPECT_EQ(c.Read("BRAVLIN/USERS/SUB/INNER/B.TXT"), "find x here\r\n");
  // FIND and COMP take no wildcards, as in DOS: the command processor answers, not the screening.
  e2e::RunResult find = Line("FIND \"x\" *.*");
  EXPECT_EQ(find.out, "File not found - *.*\r\n" + std::string(kSubPrompt));
  e2e::RunResult comp = Line("COMP *.* INNER");
  EXPECT_FALSE(base::Contains(comp.out, "ERROR")) << comp.out;
  EXPECT_TRUE(base::Contains(comp.out, "Comparing")) << comp.out;
  EXPECT_EQ(State(), "C:\\BRAVLIN\\USERS\\SUB\r\n");
}

// In the usual station the tree holds links that lead out of it: a pattern that matches one
// is refused, one that matches none runs.
TEST_F(UsualTree, PatternsMatchingALinkOutAreRefusedTheOthersRun) {
  ASSERT_EQ(Open().exitCode, 1);
  for (const char* line : {"DIR *.*", "DIR *", "COPY *.* SUB", "FIND \"x\" *.*", "COMP *.* SUB", "DIR L*"}) {
    EXPECT_EQ(Line(line).out, kTarget + std::string(kUserPrompt)) << line;
  }
  e2e::RunResult dir = Line("DIR *.TXT");
  EXPECT_FALSE(base::Contains(dir.out, "ERROR")) << dir.out;
  EXPECT_TRUE(base::Contains(dir.out, "A        TXT")) << dir.out;
  EXPECT_EQ(Line("COPY *.TXT SUB").out, "A.TXT\r\n        1 file(s) copied\r\n" + std::string(kUserPrompt));
  EXPECT_EQ(State(), kUserState);
}

// DOS names carry no case: a lower-case USERDIR serves as the upper-case one does.
TEST_F(UsualTree, ALowerCaseUserDirectoryServesAsTheUpperCaseOne) {
  for (const char* userDir : {"c:\\bravlin\\users", "C:\\Bravlin\\Users\\"}) {
    SCOPED_TRACE(userDir);
    c.Write("BRAVLIN/BRAVLIN.CFG", e2e::CrLf({std::string("USERDIR ") + userDir}));
    ASSERT_EQ(Open().exitCode, 1);
    const std::string sub = "C:\\BRAVLIN\\USERS\\SUB\r\n";
    ExpectSteps({
        {"CD SUB", kSubPrompt, sub},
        {"CD ..", kUserPrompt, kUserState},
        {"cd \\bravlin\\users\\sub", kSubPrompt, sub},
        {"CD \\BRAVLIN\\USERS", kUserPrompt, kUserState},
        {"CD C:\\BRAVLIN\\USERS\\SUB", kSubPrompt, sub},
        {"TYPE C:\\BRAVLIN\\USERS\\A.TXT", "alpha\r\n" + std::string(kSubPrompt), sub},
        {"CD ..", kUserPrompt, kUserState},
        {"CD ..", kCdRefused + std::string(kUserPrompt), kUserState},
        {"TYPE \\BRAVLIN\\SECRET.TXT", kTarget + std::string(kUserPrompt), kUserState},
    });
  }
}

// Each pair aims outside the tree at a directory that exists and at one that does not: the
// answers are the same, and the command processor never runs.
TEST_F(UsualTree, ACdOutsideAnswersTheSameWhetherTheDirectoryExists) {
  UseRecordingProcessor();
  c.MakeDirs({"BRAVLIN/PRIVATE/INNER"});
  ASSERT_EQ(Open().exitCode, 1);
  const std::pair<const char*, const char*> pairs[] = {
      {"CD ..\\PRIVATE", "CD ..\\NOPE"},
      {"CD ..\\PRIVATE\\INNER", "CD ..\\..\\NOPE"},
      {"CD ..\\PRIVATE\\INNER", "CD ..\\NOPE\\INNER"},
      {"CD SUB\\..\\..\\PRIVATE", "CD SUB\\..\\..\\NOPE"},
      {"CD \\BRAVLIN\\USERS\\..\\PRIVATE", "CD \\BRAVLIN\\USERS\\..\\NOPE\\X"},
      {"CD LINK\\PRIVATE", "CD LINK\\NOPE"},
      {"CD C:\\BRAVLIN\\USERSX", "CD C:\\BRAVLIN\\USERSY"},
      {"CD D:\\", "CD D:\\NOPE"},
  };
  for (const auto& [exists, missing] : pairs) {
    e2e::RunResult one = Line(exists), other = Line(missing);
    EXPECT_EQ(one.out, other.out) << exists << " / " << missing;
    EXPECT_TRUE(base::Contains(one.out, "ERROR: Not authorized")) << exists << ": " << one.out;
    EXPECT_EQ(State(), kUserState);
  }
  EXPECT_TRUE(Recorded().empty());
  // A directory missing inside the tree is the command processor's to answer.
  EXPECT_EQ(Line("CD NOPE\\X").exitCode, 4);
  EXPECT_EQ(Recorded(), std::vector<std::string>{"/C CD NOPE\\X"});
}

}  // namespace
