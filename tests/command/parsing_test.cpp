// The command line's parts: "/C", redirections, the command name, words and switches, COPY's
// sources and modes, FIND's string.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/command/arguments.h"
#include "platform/command/commandline.h"
#include "platform/command/copyplan.h"
#include "platform/command/findargs.h"

namespace {

using command::LineProblem;

// What follows the two characters "/C" is handed on untouched, its leading blank too: "/C DIR /W"
// gives " DIR /W", while the glued "/CDIR" gives "DIR". Blanks before the slash are skipped.
TEST(CommandLine, SlashCInAnyCaseWithBlanksBefore) {
  std::string line;
  EXPECT_TRUE(command::TakeCommandLine("/C DIR /W", line));
  EXPECT_EQ(line, " DIR /W");
  EXPECT_TRUE(command::TakeCommandLine("   /c dir", line));
  EXPECT_EQ(line, " dir");
  EXPECT_TRUE(command::TakeCommandLine("/CDIR", line));
  EXPECT_EQ(line, "DIR");
  // A line is refused unless "/C" is the first thing in it after blanks. Only the result is
  // checked here, not what a refusal leaves in line.
  EXPECT_FALSE(command::TakeCommandLine("", line));
  EXPECT_FALSE(command::TakeCommandLine("/", line));
  EXPECT_FALSE(command::TakeCommandLine("DIR /C", line));
  EXPECT_FALSE(command::TakeCommandLine("/K DIR", line));
}

// One line and what must be left of it. The fields after problem are compared only when problem is
// none.
struct RedirectionCase {
  std::string line;
  // When true, signs between double quotes are plain text. When false they count even there: ECHO
  // "a>b" is cut to ECHO "a and the output goes to a file named b".
  bool quotesProtect;
  LineProblem problem;
  std::string rest, input, output;
  bool append;
};

// TakeRedirections cuts each sign and its file name out of the line but leaves the blanks around
// them. "DIR > A > B" therefore keeps two blanks after DIR, and the last output name, B, wins.
TEST(CommandLine, RedirectionsGluedOrWithBlanks) {
  const std::vector<RedirectionCase> cases = {
      {"TYPE A.TXT > B.TXT", false, LineProblem::none, "TYPE A.TXT ", "", "B.TXT", false},
      {"TYPE A.TXT>B.TXT", false, LineProblem::none, "TYPE A.TXT", "", "B.TXT", false},
      {"ECHO x >>LOG.TXT", false, LineProblem::none, "ECHO x ", "", "LOG.TXT", true},
      {"FIND \"x\"<IN.TXT>NUL", false, LineProblem::none, "FIND \"x\"", "IN.TXT", "NUL", false},
      {"> A.TXT DIR", false, LineProblem::none, " DIR", "", "A.TXT", false},
      {"DIR > A > B", false, LineProblem::none, "DIR  ", "", "B", false},
      {"FIND \"a>b|c\" F.TXT", true, LineProblem::none, "FIND \"a>b|c\" F.TXT", "", "", false},
      {"ECHO \"a>b\"", false, LineProblem::none, "ECHO \"a", "", "b\"", false},
      {"DIR | FIND X", false, LineProblem::pipe, "", "", "", false},
      {"FIND \"a\" | MORE", true, LineProblem::pipe, "", "", "", false},
      {"DIR >", false, LineProblem::syntax, "", "", "", false},
      {"DIR > <X", false, LineProblem::syntax, "", "", "", false},
      {"ECHO a && b ; $(rm -rf x) `id`", false, LineProblem::none, "ECHO a && b ; $(rm -rf x) `id`", "", "", false},
  };
  for (const RedirectionCase& c : cases) {
    // The call rewrites its argument, so it works on a copy and c.line stays whole for the failure
    // messages.
    std::string line = c.line;
    dos::Redirection redirection;
    EXPECT_EQ(command::TakeRedirections(line, c.quotesProtect, redirection), c.problem) << c.line;
    if (c.problem != LineProblem::none) continue;
    EXPECT_EQ(line, c.rest) << c.line;
    EXPECT_EQ(redirection.input, c.input) << c.line;
    EXPECT_EQ(redirection.output, c.output) << c.line;
    EXPECT_EQ(redirection.appendOutput, c.append) << c.line;
  }
}

TEST(CommandLine, CommandNameEndsAtBlankSwitchOrAfterAnInternalName) {
  const std::vector<std::vector<std::string>> cases = {
      // line, name, args
      {" DIR /W", "DIR", " /W"},
      {"DIR/W", "DIR", "/W"},
      {"CD..", "CD", ".."},
      {"cd\\SUB", "cd", "\\SUB"},
      {"ECHO.", "ECHO", "."},
      {"CHDIR..\\..", "CHDIR", "..\\.."},
      {"Z:\\7PLUS.EXE -k -y X", "Z:\\7PLUS.EXE", " -k -y X"},
      {"CDPLAYER.EXE", "CDPLAYER.EXE", ""},
      {"DIR;", "DIR;", ""},
      {"DIR,X", "DIR,X", ""},
      {"  ", "", ""},
  };
  for (const auto& c : cases) {
    std::string name, args;
    command::SplitCommandName(c[0], name, args);
    EXPECT_EQ(name, c[1]) << c[0];
    EXPECT_EQ(args, c[2]) << c[0];
  }
  EXPECT_TRUE(command::StartsWithFind(" find \"x\""));
  EXPECT_TRUE(command::StartsWithFind("FIND/I \"x\""));
  EXPECT_FALSE(command::StartsWithFind("FINDSTR x"));
}

// A slash ends the word before it and starts a switch, which is put in capitals: "a/p" gives the
// word a and the switch /P. Only blanks part words; ";", "=" and "," stay in the text.
TEST(Arguments, EverySlashStartsASwitch) {
  command::Arguments arguments = command::SplitArguments("  a/p  SUB\\X /w/S ; x=y,z /");
  std::vector<std::string> texts;
  // The prefix lets one comparison check both the kind of each token and the order of words and
  // switches among each other.
  for (const command::Token& token : arguments.tokens) texts.push_back((token.isSwitch ? "S:" : "W:") + token.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"W:a", "S:/P", "W:SUB\\X", "S:/W", "S:/S", "W:;", "W:x=y,z", "S:/"}));
  EXPECT_EQ(arguments.words, (std::vector<std::string>{"a", "SUB\\X", ";", "x=y,z"}));
  EXPECT_TRUE(command::HasSwitch(arguments, "/W"));
  EXPECT_FALSE(command::HasSwitch(arguments, "/B"));
  std::string unknown;
  // The first switch outside the permitted list is the one named: /P here, though the lone "/" at
  // the end is not in the list either.
  EXPECT_TRUE(command::FindUnknownSwitch(arguments, "/W /S", unknown));
  EXPECT_EQ(unknown, "/P");
  EXPECT_FALSE(command::FindUnknownSwitch(command::SplitArguments("/w /s"), "/W /S", unknown));
}

// Name and mode are joined in one string, so a single comparison covers both.
struct PlanCase {
  std::string args;
  std::vector<std::string> sources;  // name:mode (u, a, b)
  std::string target;                // "" when none
};

std::string ModeLetter(command::CopyMode mode) {
  return mode == command::CopyMode::ascii ? "a" : mode == command::CopyMode::binary ? "b" : "u";
}

// A switch counts for the name it follows and for later names until another switch comes. In "/B
// A.TXT/A +B.TXT C.TXT/B" the /A overrules /B for A.TXT, B.TXT inherits it, and C.TXT gets its own
// /B. A plus, with or without blanks, makes the next name a source, so "A.TXT +B.TXT" has no
// target.
TEST(CopyPlan, SourcesJoinedByPlusAndTheModeOfEachName) {
  const std::vector<PlanCase> cases = {
      {"A.TXT B.TXT", {"A.TXT:u"}, "B.TXT:u"},
      {"A.TXT+B.TXT C.TXT", {"A.TXT:u", "B.TXT:u"}, "C.TXT:u"},
      {"A.TXT + B.TXT C.TXT", {"A.TXT:u", "B.TXT:u"}, "C.TXT:u"},
      {"A.TXT+ B.TXT", {"A.TXT:u", "B.TXT:u"}, ""},
      {"A.TXT +B.TXT", {"A.TXT:u", "B.TXT:u"}, ""},
      {"/A A.TXT B.TXT", {"A.TXT:a"}, "B.TXT:a"},
      {"A.TXT/A B.TXT", {"A.TXT:a"}, "B.TXT:a"},
      {"A.TXT B.TXT /A", {"A.TXT:u"}, "B.TXT:a"},
      {"/B A.TXT/A +B.TXT C.TXT/B", {"A.TXT:a", "B.TXT:a"}, "C.TXT:b"},
      {"*.TXT SUB", {"*.TXT:u"}, "SUB:u"},
  };
  for (const PlanCase& c : cases) {
    command::CopyPlan plan;
    std::string extra;
    ASSERT_EQ(command::ReadCopyPlan(command::SplitArguments(c.args), plan, extra), command::CopyPlanProblem::none)
        << c.args;
    std::vector<std::string> sources;
    for (const command::CopyName& name : plan.sources) sources.push_back(name.named + ":" + ModeLetter(name.mode));
    EXPECT_EQ(sources, c.sources) << c.args;
    EXPECT_EQ(plan.hasTarget ? plan.target.named + ":" + ModeLetter(plan.target.mode) : "", c.target) << c.args;
  }
}

// Switches and a plus alone name no source. Once B is the target in "A B+C", the plus does not
// make C a further source: C is reported as one name too many.
TEST(CopyPlan, NothingToCopyOrTooManyNames) {
  command::CopyPlan plan;
  std::string extra;
  EXPECT_EQ(command::ReadCopyPlan(command::SplitArguments(""), plan, extra), command::CopyPlanProblem::noSource);
  EXPECT_EQ(command::ReadCopyPlan(command::SplitArguments("/B +"), plan, extra), command::CopyPlanProblem::noSource);
  EXPECT_EQ(command::ReadCopyPlan(command::SplitArguments("A B C"), plan, extra), command::CopyPlanProblem::tooMany);
  EXPECT_EQ(extra, "C");
  EXPECT_EQ(command::ReadCopyPlan(command::SplitArguments("A B+C"), plan, extra), command::CopyPlanProblem::tooMany);
  EXPECT_EQ(extra, "C");
}

TEST(CopyPlan, WildcardTargetTakesTheSourcesCharacters) {
  EXPECT_EQ(command::WildcardTargetName("A.TXT", "*.BAK"), "A.BAK");
  EXPECT_EQ(command::WildcardTargetName("REPORT.TXT", "NEW?????.*"), "NEWORT.TXT");
  EXPECT_EQ(command::WildcardTargetName("REPORT.TXT", "X???.*"), "XEPO.TXT");
  EXPECT_EQ(command::WildcardTargetName("README", "*.OLD"), "README.OLD");
  EXPECT_EQ(command::WildcardTargetName("A.TXT", "*.*"), "A.TXT");
  EXPECT_EQ(command::WildcardTargetName("A.TXT", "*"), "A");
}

// Switches may be glued together or to a file name, before or after the string. Blanks inside the
// quotes are kept as typed.
TEST(FindArguments, SwitchesQuotedStringAndFiles) {
  command::FindRequest request;
  std::string bad;
  ASSERT_EQ(command::ReadFindRequest(" /v/c /N /i \"two  words\" A.TXT SUB\\B.TXT/N", request, bad),
            command::FindProblem::none);
  EXPECT_TRUE(request.invert && request.countOnly && request.numbers && request.ignoreCase);
  EXPECT_EQ(request.text, "two  words");
  EXPECT_EQ(request.files, (std::vector<std::string>{"A.TXT", "SUB\\B.TXT"}));

  // A doubled quote inside the string stands for one quote. Of the three at the end, two give the
  // quote after hi and the third closes the string.
  command::FindRequest quotes;
  ASSERT_EQ(command::ReadFindRequest("\"say \"\"hi\"\"\"", quotes, bad), command::FindProblem::none);
  EXPECT_EQ(quotes.text, "say \"hi\"");
  EXPECT_TRUE(quotes.files.empty());
}

// Switches alone still lack the string; a word in its place or a quote left open is a format
// error.
TEST(FindArguments, Problems) {
  const std::vector<std::pair<std::string, command::FindProblem>> cases = {
      {"", command::FindProblem::missingString},       {"/I", command::FindProblem::missingString},
      {"word A.TXT", command::FindProblem::badFormat}, {"\"open A.TXT", command::FindProblem::badFormat},
      {"/X \"a\"", command::FindProblem::badSwitch},
  };
  for (const auto& [args, problem] : cases) {
    command::FindRequest request;
    std::string bad;
    EXPECT_EQ(command::ReadFindRequest(args, request, bad), problem) << args;
  }
  // Switches after the string are checked as well, and the bad one is reported in capitals.
  command::FindRequest request;
  std::string bad;
  command::ReadFindRequest("\"a\" /q", request, bad);
  EXPECT_EQ(bad, "/Q");
}

}  // namespace
