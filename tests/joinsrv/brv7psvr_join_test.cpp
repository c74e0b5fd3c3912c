// BRV7PSvr with the real command processor and decoder: two sets in the working directory,
// one of several parts and one combined file, are joined and decoded into the completed-files
// directory, equal to the files that were encoded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/station.h"

namespace {

using Names = std::vector<std::string>;

// Bytes of every value, in an order that no text file has.
std::string Bytes(size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) {
    seed = seed * 1103515245u + 12345u;
    bytes[i] = static_cast<char>(seed >> 16);
  }
  return bytes;
}

TEST(Brv7psvrJoin, SetsOfTheWorkingDirectoryAreDecodedIntoTheCompletedDirectory) {
  e2e::Station c;
  c.SetEnv("DOS_PATH", "Z:\\");
  c.SetEnv("DOS_COMSPEC", "Z:\\COMMAND.COM");
  c.MakeDirs({"WORK", "OUT"});
  const std::string photo = Bytes(5000, 7);
  const std::string note = Bytes(300, 11);
  c.Write("SRC/PHOTO.BIN", photo);
  c.Write("SRC/NOTE.BIN", note);
  ASSERT_EQ(c.Run("7PLUS.EXE", {.args = {"C:\\SRC\\PHOTO.BIN", "-sb", "2000"}, .dir = "WORK"}).exitCode, 0);
  ASSERT_EQ(c.Run("7PLUS.EXE", {.args = {"C:\\SRC\\NOTE.BIN", "-sb", "2000"}, .dir = "WORK"}).exitCode, 0);
  ASSERT_EQ(c.List("WORK"), (Names{"NOTE.7PL", "PHOTO.P01", "PHOTO.P02", "PHOTO.P03", "PHOTO.P04"}));

  e2e::RunResult result = c.Run("brv7psvr", {.args = {"-i", "C:\\WORK", "-o", "C:\\OUT"}});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "");  // the decoder's output went to NUL
  EXPECT_NE(result.err.find("03:04 <7PL>  Trying to decode PHOTO.P01\r\n"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("03:04 <7PL>  Trying to decode NOTE.7PL\r\n"), std::string::npos) << result.err;
  EXPECT_EQ(c.List("OUT"), (Names{"NOTE.BIN", "PHOTO.BIN"}));
  EXPECT_EQ(c.Read("OUT/PHOTO.BIN"), photo);
  EXPECT_EQ(c.Read("OUT/NOTE.BIN"), note);
}

}  // namespace
