// The build's switches: with BUILD_TESTING=OFF the build configures without GoogleTest and
// holds the programs, their install and package rules, and no test, benchmark or harness.
// (.ci/build-without-gtest also builds and installs that way with GoogleTest's files hidden.)
#include <gtest/gtest.h>

#include <string>

#include "tests/install/host_tools.h"
#include "tests/support/e2e.h"

namespace {

TEST(BuildOptions, WithoutTestsTheBuildNeedsNoGoogleTestAndHoldsOnlyThePrograms) {
  e2e::TempDir build;
  e2e::RunResult configure = e2e::Start({"/usr/bin/env",
                                         {"cmake", "-S", BRAVLIN_SOURCE_DIR, "-B", build.path(), "-DBUILD_TESTING=OFF",
                                          "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON"},
                                         "",
                                         HostToolsEnvironment(),
                                         ""});
  ASSERT_EQ(configure.exitCode, 0) << configure.out << configure.err;
  e2e::RunResult targets = e2e::Start(
      {"/usr/bin/env", {"cmake", "--build", build.path(), "--target", "help"}, "", HostToolsEnvironment(), ""});
  ASSERT_EQ(targets.exitCode, 0) << targets.err;
  for (const char* wanted : {"... kambu\n", "... kambu17a\n", "... brvdos\n", "... brvcc\n", "... brv7psvr\n",
                             "... bravlin\n", "... sevenplus_exe\n", "... command_com\n", "... programs\n",
                             "... install\n", "... uninstall\n", "... package\n"}) {
    EXPECT_NE(targets.out.find(wanted), std::string::npos) << wanted << targets.out;
  }
  for (const char* unwanted : {"_test\n", "_tests\n", "test_main", "e2e\n", "fuzz_", "_bench\n", "... test\n"}) {
    EXPECT_EQ(targets.out.find(unwanted), std::string::npos) << unwanted << targets.out;
  }
}

}  // namespace
