// The documentation: every program's manual page formats without a warning and has its
// sections; the station guide's commands work as written.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/install/host_tools.h"
#include "tests/support/e2e.h"

namespace {

const std::string kManDir = BRAVLIN_SOURCE_DIR "/docs/man";

TEST(ManualPages, OnePerProgramWithItsSections) {
  EXPECT_EQ(e2e::ListDir(kManDir), (std::vector<std::string>{"7PLUS.EXE.1", "COMMAND.COM.1", "bravlin.1", "brv7psvr.1",
                                                             "brvcc.1", "brvdos.1", "kambu.1", "kambu17a.1"}));
  for (const std::string& page : e2e::ListDir(kManDir)) {
    std::string text = e2e::ReadFile(kManDir + "/" + page);
    for (const char* section :
         {"NAME", "SYNOPSIS", "DESCRIPTION", "DOS COMMAND LINE", "FILES", "ENVIRONMENT", "EXIT STATUS", "EXAMPLE"}) {
      EXPECT_NE(text.find("\n.SH " + std::string(section) + "\n"), std::string::npos) << page << ": " << section;
    }
  }
}

TEST(ManualPages, FormatWithoutWarnings) {
  // groff -ww -z is what man --warnings -l runs, without the pager.
  for (const std::string& page : e2e::ListDir(kManDir)) {
    std::string path = kManDir + "/" + page;
    e2e::RunResult groff =
        e2e::Start({"/usr/bin/env", {"groff", "-ww", "-z", "-man", path}, "", HostToolsEnvironment(), ""});
    EXPECT_EQ(groff.exitCode, 0) << page;
    EXPECT_EQ(groff.err, "") << page;
  }
}

// The guide's shell blocks, in order.
std::string GuideScript() {
  std::vector<std::string> lines = e2e::TextLines(e2e::ReadFile(BRAVLIN_SOURCE_DIR "/docs/station-setup.md"));
  std::string script = "set -euo pipefail\n";
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != "```sh") continue;
    size_t j = i + 1;
    for (; j < lines.size() && lines[j] != "```"; ++j) script += lines[j] + "\n";
    i = j;
  }
  return script;
}

TEST(StationGuide, ItsCommandsWorkAsWritten) {
  e2e::TempDir home;
  std::string script = GuideScript();
  ASSERT_NE(script.find("make install PREFIX=~/.local"), std::string::npos);
  std::map<std::string, std::string> env = HostToolsEnvironment();
  env["HOME"] = home.path();
  env["BUILD"] = BRAVLIN_BUILD_DIR;  // make install uses this build, already up to date
  e2e::RunResult result = e2e::Start({"/usr/bin/env", {"bash", "-c", script}, BRAVLIN_SOURCE_DIR, env, ""});
  EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
  // What the steps leave: the installed link, KAMBU's tree, the copies, the file at station B.
  EXPECT_TRUE(std::filesystem::is_symlink(home / ".local/bin/kambu"));
  EXPECT_TRUE(e2e::Exists(home / "bbs/KAMBU/CONVERT"));
  EXPECT_EQ(e2e::ListDir(home / "bbs/BRAVLIN/7PLSEND"), (std::vector<std::string>{"PIC.BIN"}));
  EXPECT_NE(e2e::ReadFile(home / "bbs/BRAVLIN/BRVCC.IN").find("SP Q7BBB @ Q7CCC < Q7AAA\r\n"), std::string::npos);
  EXPECT_EQ(e2e::ReadFile(home / "bbs-b/KAMBU/CONVERT/PIC.BIN"), e2e::ReadFile(home / "bbs/BRAVLIN/7PLSEND/PIC.BIN"));
  // The dialogue: what each BRVDOS run wrote, with the exit code the guide checked; EXIT took
  // the state file away.
  for (const char* written :
       {"\r\n\r\n{Q1XYZ} [C:\\BRAVLIN\\USERS] > (exit code 1)\n",
        "Welcome to the station.\n{Q1XYZ} [C:\\BRAVLIN\\USERS] > (exit code 4)\n",
        "DIR DIR lists the files of the current directory.\r\n{Q1XYZ} [C:\\BRAVLIN\\USERS] > (exit code 4)\n",
        "\nYD README.TXT (exit code 3)\n", "\n (exit code 0)\n",
        "{Q1XYZ} [C:\\BRAVLIN\\USERS] >ERROR: Not authorized to perform command.\r\n{Q1XYZ} [C:\\BRAVLIN\\USERS] >"
        "Host command: YD README.TXT\r\n",
        // The caller of bravlin serve, and the server's log of it.
        "Your call: BRV DOS Versi\xA2n 1.00\xE1\r\n", "] >Welcome to the station.\n{Q1XYZ} [C:\\BRAVLIN\\USERS] >",
        "Q1XYZ-2 127.0.0.1:", "line \"TYPE README.TXT\" exit 4\n", "line \"EXIT\" exit 0\n"}) {
    EXPECT_NE(result.out.find(written), std::string::npos) << written << "\n" << result.out;
  }
  EXPECT_FALSE(e2e::Exists(home / "bbs/BRAVLIN/@@DIR"));
}

}  // namespace
