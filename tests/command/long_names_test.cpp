// A folder holding host names that are no DOS names: DIR shows their 8.3 aliases, with the
// long name at the end of the line; TYPE, COPY, FIND and COMP take the aliases.
#include "tests/command/command_fixture.h"
#include "tests/support/e2e.h"

namespace command_test {
namespace {

using e2e::CrLf;

class LongNames : public CommandProcessor {
 protected:
  void SetUp() override {
    File("longfilename.jpeg", "a picture\r\n");
    File("my pic.bin", "blank in the name\r\n");
    File("a.b.c", "two dots\r\n");
    File("SHORT.TXT", "short\r\n");
    File("caf\xC3\xA9 \x1B[2J.txt", "odd bytes\r\n");
    File("long folder/inner file.txt", "inside\r\n");
    Folder("long folder");
  }
};

TEST_F(LongNames, DirShowsAliasesAndLongNames) {
  EXPECT_EQ(
      MaskBytesFree(Out("DIR")),
      CrLf({"", " Volume in drive C has no label", " Directory of C:\\", "",
            "AB~1     C              10 01-02-26   3:04a a.b.c", "CAF2J~1  TXT            11 01-02-26   3:04a",
            "LONGFI~1 JPE            11 01-02-26   3:04a longfilename.jpeg",
            "LONGFO~1     <DIR>         12-24-25   6:30p long folder",
            "MYPIC~1  BIN            19 01-02-26   3:04a my pic.bin", "SHORT    TXT             7 01-02-26   3:04a",
            "        6 file(s)             58 bytes", "<free> bytes free"}));
  EXPECT_EQ(Out("DIR /B /S"), CrLf({"C:\\AB~1.C", "C:\\CAF2J~1.TXT", "C:\\LONGFI~1.JPE", "C:\\LONGFO~1",
                                    "C:\\MYPIC~1.BIN", "C:\\SHORT.TXT", "C:\\LONGFO~1\\INNERF~1.TXT"}));
  EXPECT_EQ(MaskBytesFree(Out("DIR *.JPE")), CrLf({"", " Volume in drive C has no label", " Directory of C:\\", "",
                                                   "LONGFI~1 JPE            11 01-02-26   3:04a longfilename.jpeg",
                                                   "        1 file(s)             11 bytes", "<free> bytes free"}));
}

TEST_F(LongNames, TypeCopyFindAndCompTakeAliases) {
  EXPECT_EQ(Out("TYPE LONGFI~1.JPE"), "a picture\r\n");
  EXPECT_EQ(Out("TYPE longfo~1\\innerf~1.txt"), "inside\r\n");
  EXPECT_EQ(Out("COPY MYPIC~1.BIN COPY.BIN"), "        1 file(s) copied\r\n");
  EXPECT_EQ(c.Read("COPY.BIN"), "blank in the name\r\n");
  EXPECT_EQ(Out("FIND \"dots\" AB~1.C"), CrLf({"", "---------- AB~1.C", "two dots"}));
  EXPECT_EQ(Out("COMP MYPIC~1.BIN COPY.BIN"),
            CrLf({"Comparing MYPIC~1.BIN and COPY.BIN...", "Files compare OK", "", "Compare more files (Y/N) ? N"}));
  // New files get the DOS names given: an alias is never made on disk for them.
  c.MakeDirs({"OUT"});
  Out("COPY *.* OUT");
  EXPECT_EQ(c.List("OUT"), (std::vector<std::string>{"AB~1.C", "CAF2J~1.TXT", "COPY.BIN", "LONGFI~1.JPE", "MYPIC~1.BIN",
                                                     "SHORT.TXT"}));
  EXPECT_EQ(c.Read("OUT/LONGFI~1.JPE"), "a picture\r\n");
}

}  // namespace
}  // namespace command_test
