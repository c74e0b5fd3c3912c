/*
 * Checks the text that ErrorText gives for the DOS error numbers used by the layer, and that a
 * number without a text of its own, here 99, gives "general failure".
 */
#include <gtest/gtest.h>

#include "platform/dos/error.h"

namespace {

TEST(ErrorTextTest, EachDosErrorHasItsText) {
  struct Case {
    int error;
    const char* text;
  } cases[] = {
      {dos::kFileNotFound, "file not found"},
      {dos::kPathNotFound, "path not found"},
      {dos::kAccessDenied, "access denied"},
      {dos::kInvalidDrive, "invalid drive"},
      {dos::kCurrentDirectory, "attempt to remove the current directory"},
      {dos::kNoMoreFiles, "no more files"},
      {dos::kHandleEof, "reached end of file"},  // a read that ends before the record is complete
      {dos::kDiskFull, "disk full"},
      {99, "general failure"},
  };
  for (const Case& c : cases) EXPECT_EQ(dos::ErrorText(c.error), c.text) << c.error;
  // These two are compared as plain numbers, since a changed constant would pass the table above
  // unnoticed.
  EXPECT_EQ(dos::kHandleEof, 38);
  EXPECT_EQ(dos::kCurrentDirectory, 16);
}

}  // namespace
