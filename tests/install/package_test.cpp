// The Debian package: built with CPack from the build folder, named bravlin_<version>_<arch>.deb,
// holding the installed tree under /usr with stripped programs, compressed manual pages and
// the documents Debian asks for, its dependencies declared; unpacked into a scratch root, the
// two-station exchange runs from it; lintian, where it is installed, reports no error.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/install/host_tools.h"
#include "tests/support/e2e.h"

namespace {

using Names = std::vector<std::string>;

e2e::RunResult HostTool(const std::vector<std::string>& args, const std::string& cwd = "",
                        const std::map<std::string, std::string>& env = HostToolsEnvironment()) {
  return e2e::Start({"/usr/bin/env", args, cwd, env, "", 240});
}

bool HostToolFound(const std::string& tool) { return HostTool({"sh", "-c", "command -v " + tool}).exitCode == 0; }

// Whether an ELF file still has its symbol table or debug information.
bool Unstripped(const std::string& path) {
  e2e::RunResult sections = HostTool({"readelf", "-S", "-W", path});
  return sections.out.find(" .symtab ") != std::string::npos || sections.out.find(" .debug_info ") != std::string::npos;
}

// One package, built once: its contents, the demo from the unpacked tree, lintian.
TEST(DebianPackage, HoldsTheInstalledTreeRunsTheDemoAndPassesLintian) {
  for (const char* tool : {"cpack", "dpkg-deb", "dpkg-shlibdeps", "readelf"}) {
    if (!HostToolFound(tool)) GTEST_SKIP() << tool << " is not installed";
  }
  e2e::TempDir out;
  e2e::TempDir root;
  e2e::RunResult arch = HostTool({"dpkg", "--print-architecture"});
  ASSERT_EQ(arch.exitCode, 0);
  e2e::RunResult cpack =
      HostTool({"cpack", "--config", BRAVLIN_BUILD_DIR "/CPackConfig.cmake", "-B", out.path()}, BRAVLIN_BUILD_DIR);
  ASSERT_EQ(cpack.exitCode, 0) << cpack.out << cpack.err;
  std::string deb = out / ("bravlin_" BRAVLIN_VERSION "_" + arch.out.substr(0, arch.out.find('\n')) + ".deb");
  ASSERT_TRUE(e2e::Exists(deb)) << cpack.out;
  e2e::RunResult unpack = HostTool({"dpkg-deb", "-x", deb, root.path()});
  ASSERT_EQ(unpack.exitCode, 0) << unpack.err;

  // The tree: stripped programs in /usr/lib/bravlin, relative links in /usr/bin, compressed
  // manual pages, the documents with Debian's copyright file and changelog.
  Names built = e2e::ListDir(e2e::BinDir());
  EXPECT_EQ(e2e::ListDir(root / "usr/lib/bravlin"), built);
  for (const std::string& program : built) EXPECT_FALSE(Unstripped(root / ("usr/lib/bravlin/" + program))) << program;
  EXPECT_EQ(e2e::ListDir(root / "usr/bin"), (Names{"bravlin", "brv7psvr", "brvcc", "brvdos", "kambu", "kambu17a"}));
  for (const std::string& command : e2e::ListDir(root / "usr/bin")) {
    EXPECT_EQ(std::filesystem::read_symlink(root / ("usr/bin/" + command)).string(), "../lib/bravlin/" + command);
  }
  Names pages;
  for (const std::string& program : built) pages.push_back(program + ".1.gz");
  EXPECT_EQ(e2e::ListDir(root / "usr/share/man/man1"), pages);
  EXPECT_EQ(e2e::ListDir(root / "usr/share/doc/bravlin"),
            (Names{"README.md", "bravlin-serve.service", "bravlin-serve.socket", "changelog.gz", "copyright",
                   "station-setup.md"}));
  e2e::RunResult fields = HostTool({"dpkg-deb", "-f", deb, "Package", "Version", "Depends"});
  EXPECT_EQ(fields.exitCode, 0);
  // dpkg-shlibdeps finds the libraries: the C library (and a sanitizer build's runtimes).
  EXPECT_EQ(fields.out.rfind("Package: bravlin\nVersion: " BRAVLIN_VERSION "\nDepends: ", 0), 0u) << fields.out;
  EXPECT_NE(fields.out.find("libc6 (>= "), std::string::npos) << fields.out;

  // The two-station exchange, with the programs of the unpacked package only.
  std::map<std::string, std::string> env = HostToolsEnvironment();
  env["BIN"] = root / "usr/bin";
  e2e::RunResult demo = HostTool({"bash", BRAVLIN_SOURCE_DIR "/tests/demo/demo.sh"}, root.path(), env);
  EXPECT_EQ(demo.exitCode, 0) << demo.out << demo.err;
  EXPECT_NE(demo.out.find("Same: A/BRAVLIN/7PLSEND/DEMO2.BIN and B/KAMBU/CONVERT/DEMO2.BIN (6000 bytes)\n"),
            std::string::npos)
      << demo.out;

  if (!HostToolFound("lintian")) GTEST_SKIP() << "lintian is not installed (.ci/check-tools installs it)";
  e2e::RunResult lintian = HostTool({"lintian", "--tag-display-limit", "0", deb});
  EXPECT_EQ(lintian.out.find("E: "), std::string::npos) << lintian.out;
  EXPECT_EQ(lintian.exitCode, 0) << lintian.out << lintian.err;
}

}  // namespace
