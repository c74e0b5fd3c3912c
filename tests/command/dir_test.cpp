// DIR and TREE on a drive with fixed time stamps; the listings compared byte for byte.
#include <filesystem>

#include "tests/command/command_fixture.h"
#include "tests/support/e2e.h"

namespace command_test {
namespace {

using e2e::CrLf;

// The expected texts below count on these sizes and times; change an entry here and they must
// change with it.
class Listing : public CommandProcessor {
 protected:
  void SetUp() override {
    File("A.TXT", "alpha\r\n");
    // Five digits bring out the thousands comma: with the 7 bytes of A.TXT and the 9 of README the
    // root comes to 12,361 bytes.
    File("BIG.DAT", std::string(12345, 'x'));
    File("README", "read me\r\n");
    // Noon, and half past midnight in the next line, are the edges of the 12-hour clock: they must
    // show as 12:00p and 12:30a.
    File("SUB/NOTE.TXT", "note\r\n", "2026-01-01T12:00:00");
    File("SUB/DEEP/X.TXT", "x", "2026-01-01T00:30:00");
    // Its 10 bytes and its name must be missing from the expected listings and totals.
    File(".HIDDEN", "not listed");
    // Folders are stamped after the files, since creating an entry in a folder sets the folder's
    // own modification time anew.
    Folder("SUB/DEEP", "2025-12-31T23:59:00");
    Folder("SUB");
    Folder("EMPTY", "2025-07-04T09:05:00");
  }
};

// DIR /S puts a blank line between volume and directory, so its header is written out in that test
// instead.
const std::string kRootHeader = CrLf({"", " Volume in drive C has no label", " Directory of C:\\", ""});

TEST_F(Listing, PlainListingOfTheCurrentDirectory) {
  EXPECT_EQ(MaskBytesFree(Out("DIR")), kRootHeader + CrLf({
                                                         "A        TXT             7 01-02-26   3:04a",
                                                         "BIG      DAT        12,345 01-02-26   3:04a",
                                                         "EMPTY        <DIR>         07-04-25   9:05a",
                                                         "README                   9 01-02-26   3:04a",
                                                         "SUB          <DIR>         12-24-25   6:30p",
                                                         "        5 file(s)         12,361 bytes",
                                                         "<free> bytes free",
                                                     }));
}

TEST_F(Listing, WideListing) {
  EXPECT_EQ(MaskBytesFree(Out("dir /w")),
            kRootHeader + CrLf({
                              "A.TXT           BIG.DAT         [EMPTY]         README          [SUB]",
                              "        5 file(s)         12,361 bytes",
                              "<free> bytes free",
                          }));
  EXPECT_EQ(MaskBytesFree(Out("DIR/W", 0, "SUB")),
            CrLf({"", " Volume in drive C has no label", " Directory of C:\\SUB", "",
                  "[.]             [..]            [DEEP]          NOTE.TXT", "        4 file(s)              6 bytes",
                  "<free> bytes free"}));
}

TEST_F(Listing, BareNamesAndBareNamesOfTheWholeTree) {
  EXPECT_EQ(Out("DIR /B"), CrLf({"A.TXT", "BIG.DAT", "EMPTY", "README", "SUB"}));
  EXPECT_EQ(Out("DIR /B /S"), CrLf({"C:\\A.TXT", "C:\\BIG.DAT", "C:\\EMPTY", "C:\\README", "C:\\SUB", "C:\\SUB\\DEEP",
                                    "C:\\SUB\\NOTE.TXT", "C:\\SUB\\DEEP\\X.TXT"}));
  EXPECT_EQ(Out("DIR *.TXT /S /B"), CrLf({"C:\\A.TXT", "C:\\SUB\\NOTE.TXT", "C:\\SUB\\DEEP\\X.TXT"}));
}

TEST_F(Listing, SubdirectoriesWithTheirTotals) {
  // Both . and .. bear the stamp of the listed folder itself: under DEEP the .. line has 11:59p,
  // not the 6:30p of SUB. The grand total adds the blocks, 4 + 3 entries and 6 + 1 bytes, so both
  // come to 7; free space is given once, at the end.
  EXPECT_EQ(MaskBytesFree(Out("DIR /S", 0, "SUB")), CrLf({
                                                        "",
                                                        " Volume in drive C has no label",
                                                        "",
                                                        " Directory of C:\\SUB",
                                                        "",
                                                        ".            <DIR>         12-24-25   6:30p",
                                                        "..           <DIR>         12-24-25   6:30p",
                                                        "DEEP         <DIR>         12-31-25  11:59p",
                                                        "NOTE     TXT             6 01-01-26  12:00p",
                                                        "        4 file(s)              6 bytes",
                                                        "",
                                                        " Directory of C:\\SUB\\DEEP",
                                                        "",
                                                        ".            <DIR>         12-31-25  11:59p",
                                                        "..           <DIR>         12-31-25  11:59p",
                                                        "X        TXT             1 01-01-26  12:30a",
                                                        "        3 file(s)              1 bytes",
                                                        "",
                                                        "Total files listed:",
                                                        "        7 file(s)              7 bytes",
                                                        "<free> bytes free",
                                                    }));
  // A directory where nothing matches is left out.
  EXPECT_EQ(MaskBytesFree(Out("DIR X.* /S")), CrLf({
                                                  "",
                                                  " Volume in drive C has no label",
                                                  "",
                                                  " Directory of C:\\SUB\\DEEP",
                                                  "",
                                                  "X        TXT             1 01-01-26  12:30a",
                                                  "        1 file(s)              1 bytes",
                                                  "",
                                                  "Total files listed:",
                                                  "        1 file(s)              1 bytes",
                                                  "<free> bytes free",
                                              }));
}

TEST_F(Listing, PatternsFilesAndDirectoriesNamed) {
  const std::string subHeader = CrLf({"", " Volume in drive C has no label", " Directory of C:\\SUB", ""});
  const std::string noteLine = "NOTE     TXT             6 01-01-26  12:00p";
  struct Case {
    std::string line, expected;
  };
  const std::vector<Case> cases = {
      {"DIR *.TXT", kRootHeader + CrLf({"A        TXT             7 01-02-26   3:04a",
                                        "        1 file(s)              7 bytes", "<free> bytes free"})},
      // A name without an extension stands for every extension.
      {"DIR README", kRootHeader + CrLf({"README                   9 01-02-26   3:04a",
                                         "        1 file(s)              9 bytes", "<free> bytes free"})},
      {"DIR sub\\*.txt", subHeader + CrLf({noteLine, "        1 file(s)              6 bytes", "<free> bytes free"})},
      {"DIR SUB\\NOTE.TXT",
       subHeader + CrLf({noteLine, "        1 file(s)              6 bytes", "<free> bytes free"})},
      {"DIR C:\\SUB\\N*", subHeader + CrLf({noteLine, "        1 file(s)              6 bytes", "<free> bytes free"})},
      {"DIR SUB",
       subHeader + CrLf({".            <DIR>         12-24-25   6:30p", "..           <DIR>         12-24-25   6:30p",
                         "DEEP         <DIR>         12-31-25  11:59p", noteLine,
                         "        4 file(s)              6 bytes", "<free> bytes free"})},
      {"DIR EMPTY", CrLf({"", " Volume in drive C has no label", " Directory of C:\\EMPTY", "",
                          ".            <DIR>         07-04-25   9:05a", "..           <DIR>         07-04-25   9:05a",
                          "        2 file(s)              0 bytes", "<free> bytes free"})},
  };
  for (const Case& c : cases) EXPECT_EQ(MaskBytesFree(Out(c.line)), c.expected) << c.line;
}

// How much is printed before the message shows how far the command got: a folder that exists gives
// its header first, a missing one just the volume line, a bad drive, switch or parameter nothing
// else.
TEST_F(Listing, NothingFoundAndNoSuchDrive) {
  EXPECT_EQ(Out("DIR NOSUCH", 1), kRootHeader + CrLf({"File not found"}));
  EXPECT_EQ(Out("DIR *.XYZ", 1), kRootHeader + CrLf({"File not found"}));
  EXPECT_EQ(Out("DIR NOSUCH\\*.*", 1), CrLf({"", " Volume in drive C has no label", "File not found"}));
  EXPECT_EQ(Out("DIR /B *.XYZ", 1), CrLf({"File not found"}));
  EXPECT_EQ(Out("DIR Q:", 1), CrLf({"Invalid drive specification"}));
  EXPECT_EQ(Out("DIR /P", 1), CrLf({"Invalid switch - /P"}));
  EXPECT_EQ(Out("DIR A/o", 1), CrLf({"Invalid switch - /O"}));
  EXPECT_EQ(Out("DIR A B", 1), CrLf({"Too many parameters - B"}));
}

TEST_F(Listing, TreeOfDirectories) {
  EXPECT_EQ(Out("TREE"), CrLf({"Directory PATH listing", "C:\\",
                               "\xC3\xC4\xC4\xC4"
                               "EMPTY",
                               "\xC0\xC4\xC4\xC4"
                               "SUB",
                               "    \xC0\xC4\xC4\xC4"
                               "DEEP"}));
  EXPECT_EQ(Out("TREE /A"), CrLf({"Directory PATH listing", "C:\\", "+---EMPTY", "\\---SUB", "    \\---DEEP"}));
  EXPECT_EQ(Out("TREE SUB\\DEEP"), CrLf({"Directory PATH listing", "C:\\SUB\\DEEP", "No subdirectories exist", ""}));
}

TEST_F(Listing, TreeWithFiles) {
  EXPECT_EQ(Out("TREE /F"), CrLf({
                                "Directory PATH listing",
                                "C:\\",
                                "\xB3   A.TXT",
                                "\xB3   BIG.DAT",
                                "\xB3   README",
                                "\xB3",
                                "\xC3\xC4\xC4\xC4"
                                "EMPTY",
                                "\xC0\xC4\xC4\xC4"
                                "SUB",
                                "    \xB3   NOTE.TXT",
                                "    \xB3",
                                "    \xC0\xC4\xC4\xC4"
                                "DEEP",
                                "            X.TXT",
                                "",
                            }));
  EXPECT_EQ(Out("TREE sub /f /a"),
            CrLf({"Directory PATH listing", "C:\\SUB", "|   NOTE.TXT", "|", "\\---DEEP", "        X.TXT", ""}));
  EXPECT_EQ(Out("TREE NOSUCH", 1), CrLf({"Invalid path - NOSUCH"}));
  EXPECT_EQ(Out("TREE Q:\\", 1), CrLf({"Invalid drive specification"}));
}

TEST_F(Listing, LinksAreListedButNeverEntered) {
  // BACK leads up to SUB, which makes a loop: entering it would give SUB\DEEP\BACK\DEEP\BACK and
  // so on without end.
  std::filesystem::create_directory_symlink(c.Host("SUB"), c.Host("SUB/DEEP/BACK"));
  std::string tree = Out("TREE /A", 0, "SUB");
  EXPECT_EQ(tree, CrLf({"Directory PATH listing", "C:\\SUB", "\\---DEEP", "    \\---BACK"}));
  std::string bare = Out("DIR /B /S", 0, "SUB");
  EXPECT_EQ(bare, CrLf({"C:\\SUB\\DEEP", "C:\\SUB\\NOTE.TXT", "C:\\SUB\\DEEP\\BACK", "C:\\SUB\\DEEP\\X.TXT"}));
}

}  // namespace
}  // namespace command_test
