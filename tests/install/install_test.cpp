// The installed tree: every program and stand-in in lib/bravlin, links of the programs people
// start in bin, the manual pages and documents in share; and a two-station exchange run from
// that tree only.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/install/host_tools.h"
#include "tests/support/e2e.h"

namespace {

using Names = std::vector<std::string>;

const Names kCommands = {"bravlin", "brv7psvr", "brvcc", "brvdos", "kambu", "kambu17a"};

class Installed : public ::testing::Test {
 protected:
  e2e::TempDir prefix;

  void SetUp() override {
    e2e::RunResult result = e2e::Start({"/usr/bin/env",
                                        {"cmake", "--install", BRAVLIN_BUILD_DIR, "--prefix", prefix.path()},
                                        "",
                                        HostToolsEnvironment(),
                                        ""});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
  }
};

TEST_F(Installed, EveryProgramInLibWithLinksOfTheCommandsInBin) {
  Names built = e2e::ListDir(e2e::BinDir());
  EXPECT_EQ(e2e::ListDir(prefix / "lib/bravlin"), built);
  Names linked;
  for (const std::string& name : kCommands) {
    if (std::find(built.begin(), built.end(), name) != built.end()) linked.push_back(name);
  }
  ASSERT_GE(linked.size(), 4u);  // bravlin, brv7psvr, brvcc and kambu at least
  EXPECT_EQ(e2e::ListDir(prefix / "bin"), linked);
  Names pages;
  for (const std::string& name : linked) {
    std::filesystem::path link = prefix / ("bin/" + name);
    ASSERT_TRUE(std::filesystem::is_symlink(link)) << name;
    // Relative, so that the tree can be moved as a whole.
    EXPECT_EQ(std::filesystem::read_symlink(link).string(), "../lib/bravlin/" + name);
  }
  for (const std::string& name : built) pages.push_back(name + ".1");
  EXPECT_EQ(e2e::ListDir(prefix / "share/man/man1"), pages);
  EXPECT_EQ(e2e::ReadFile(prefix / "share/man/man1/kambu.1"), e2e::ReadFile(BRAVLIN_SOURCE_DIR "/docs/man/kambu.1"));
  EXPECT_EQ(e2e::ListDir(prefix / "share/doc/bravlin"),
            (Names{"README.md", "bravlin-serve.service", "bravlin-serve.socket", "station-setup.md"}));
}

TEST_F(Installed, ProgramsAreStripped) {
  for (const std::string& program : e2e::ListDir(prefix / "lib/bravlin")) {
    e2e::RunResult sections = e2e::Start(
        {"/usr/bin/env", {"readelf", "-S", "-W", prefix / ("lib/bravlin/" + program)}, "", HostToolsEnvironment(), ""});
    ASSERT_EQ(sections.exitCode, 0) << program << sections.err;
    EXPECT_EQ(sections.out.find(" .symtab "), std::string::npos) << program;
    EXPECT_EQ(sections.out.find(" .debug_info "), std::string::npos) << program;
  }
}

// make uninstall removes every file and link the install put there, and the folders of our
// own; the shared folders (bin, share/man/man1) stay, with whatever else they hold.
TEST_F(Installed, UninstallRemovesWhatTheInstallPutThere) {
  e2e::WriteFile(prefix / "bin/other", "another package's program");
  e2e::RunResult result = e2e::Start({"/usr/bin/env",
                                      {"cmake", "--build", BRAVLIN_BUILD_DIR, "--target", "uninstall"},
                                      "",
                                      HostToolsEnvironment(),
                                      ""});
  ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
  EXPECT_EQ(e2e::ListDir(prefix / "bin"), Names{"other"});
  EXPECT_EQ(e2e::ListDir(prefix / "share/man/man1"), Names{});
  EXPECT_FALSE(e2e::Exists(prefix / "lib/bravlin"));
  EXPECT_FALSE(e2e::Exists(prefix / "share/doc/bravlin"));
}

TEST_F(Installed, TwoStationExchangeRunsFromTheInstalledTree) {
  // The demo's programs are the links in bin: each finds 7PLUS.EXE on its own Z:, the folder of
  // the installed executable.
  std::map<std::string, std::string> env = HostToolsEnvironment();
  env["BIN"] = prefix / "bin";
  e2e::RunResult result =
      e2e::Start({"/usr/bin/env", {"bash", BRAVLIN_SOURCE_DIR "/tests/demo/demo.sh"}, prefix.path(), env, ""});
  EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
  EXPECT_NE(result.out.find("Same: A/BRAVLIN/7PLSEND/DEMO1.BIN and B/KAMBU/CONVERT/DEMO1.BIN (5000 bytes)\n"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("Same: A/BRAVLIN/7PLSEND/DEMO2.BIN and B/KAMBU/CONVERT/DEMO2.BIN (6000 bytes)\n"),
            std::string::npos)
      << result.out;
}

}  // namespace
