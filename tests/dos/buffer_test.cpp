// Written lines wait in a buffer: they reach the file whole and in order, before any other use
// of it, any path operation, a fatal error and the program's end; a failed write shows at close.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "tests/dos/fixture.h"

namespace {

using BufferTest = DosDrive;

TEST_F(BufferTest, LinesAndBlocksKeepTheirOrder) {
  dos::DosFile file;
  ASSERT_EQ(dos::CreateFile("OUT.TXT", file), 0);
  ASSERT_EQ(dos::WriteLine(file, "one"), 0);
  ASSERT_EQ(dos::WriteText(file, "two"), 0);
  ASSERT_EQ(dos::WriteLine(file, "three"), 0);
  uint64_t size = 0;
  ASSERT_EQ(dos::FileSize(file, size), 0);
  // Five bytes for "one" with its line end, three for "two", which WriteText leaves without one,
  // and seven for "three" make 15. The count is right only if FileSize takes in what still waits
  // in the buffer.
  EXPECT_EQ(size, 15u);
  ASSERT_EQ(dos::Seek(file, 0), 0);
  char head[5] = {};
  size_t got = 0;
  ASSERT_EQ(dos::ReadBlock(file, head, 5, got), 0);
  EXPECT_EQ(std::string(head, got), "one\r\n");
  ASSERT_EQ(dos::CloseFile(file), 0);
  EXPECT_EQ(drive.Read("OUT.TXT"), "one\r\ntwothree\r\n");
}

TEST_F(BufferTest, ManyLinesArriveWhole) {
  dos::DosFile file;
  ASSERT_EQ(dos::CreateFile("MANY.TXT", file), 0);
  std::string expected;
  // The lines come to 228890 bytes: 88890 digits in the numbers 0 to 19999, and seven more bytes a
  // line for "line " and the line end. A piece lost, doubled or swapped anywhere between two
  // flushes shows in the comparison.
  for (int i = 0; i < 20000; ++i) {
    std::string line = "line " + std::to_string(i);
    ASSERT_EQ(dos::WriteLine(file, line), 0);
    expected += line + "\r\n";
  }
  ASSERT_EQ(dos::CloseFile(file), 0);
  EXPECT_EQ(drive.Read("MANY.TXT"), expected);
}

TEST_F(BufferTest, APathOperationSeesTheLinesOfAnOpenFile) {
  dos::DosFile file;
  ASSERT_EQ(dos::CreateFile("OPEN.TXT", file), 0);
  ASSERT_EQ(dos::WriteLine(file, "written"), 0);
  std::string bytes;
  // The file is still open and was neither closed nor sought, so the read by name finds the line
  // only because the path operation first writes out the buffers of open files.
  ASSERT_EQ(dos::ReadWholeFile("OPEN.TXT", bytes), 0);
  EXPECT_EQ(bytes, "written\r\n");
}

// Runs in the child process of EXPECT_EXIT. Codes 99 and 98 tell a failed setup from the expected
// end with code 5.
void WriteLinesThenFail() {
  dos::DosFile file;
  if (dos::CreateFile("LOG.TXT", file) != 0) std::_Exit(99);
  if (dos::WriteLine(file, "before the failure") != 0) std::_Exit(98);
  dos::FatalIoError(dos::kAccessDenied);
}

TEST_F(BufferTest, AFatalErrorWritesTheLinesFirst) {
  EXPECT_EXIT(WriteLinesThenFail(), ::testing::ExitedWithCode(dos::kAccessDenied), "Runtime error 5");
  EXPECT_EQ(drive.Read("LOG.TXT"), "before the failure\r\n");
}

void WriteLinesBeyondRoom() {
  // Without this the signal for passing the file size limit would kill the process. Ignored, it
  // lets the write return an error that the layer can report.
  std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit;
  limit.rlim_cur = limit.rlim_max = 100;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  dos::DosFile file;
  if (dos::CreateFile("FULL.TXT", file) != 0) std::_Exit(99);
  // Each line takes 20 bytes with its line end, so 50 lines make 1000 bytes against a limit of
  // 100.
  for (int i = 0; i < 50; ++i) {
    dos::IgnoreError(dos::WriteLine(file, "a line of the file"), "the lines' failure shows at the close");
  }
  // The result of the close becomes the exit code, which is how the parent process gets to see it.
  std::_Exit(dos::CloseFile(file));
}

TEST_F(BufferTest, AWriteThatFailsInTheBufferShowsAtClose) {
  EXPECT_EXIT(WriteLinesBeyondRoom(), ::testing::ExitedWithCode(dos::kDiskFull), "");
}

// A directory walked before is used again only while its path leads to it.
TEST_F(BufferTest, AWalkedDirectoryReplacedByTheHostIsWalkedAgain) {
  e2e::TempDir outside;
  e2e::WriteFile(outside / "DIR/FILE.TXT", "secret");
  Put("WORK/SUB/FILE.TXT", "inside");
  dos::ResolvedPath path;
  ASSERT_EQ(dos::ResolvePath("WORK\\SUB\\FILE.TXT", path), 0);
  EXPECT_TRUE(path.exists);
  std::filesystem::rename(drive.Host("WORK/SUB"), drive.Host("WORK/OLD"));
  std::filesystem::create_symlink(outside / "DIR", drive.Host("WORK/SUB"));
  // The same DOS path now runs through a link that leaves the drive. A remembered walk used
  // without a check would still report the file as found.
  EXPECT_EQ(dos::ResolvePath("WORK\\SUB\\FILE.TXT", path), dos::kPathNotFound);
  ASSERT_EQ(dos::ResolvePath("WORK\\OLD\\FILE.TXT", path), 0);
  EXPECT_TRUE(path.exists);
  std::filesystem::remove(drive.Host("WORK/SUB"));
  // The directory returns under a lower-case name. The DOS path matches it in any case, and
  // path.host must show the new host spelling, not the remembered "SUB".
  std::filesystem::rename(drive.Host("WORK/OLD"), drive.Host("WORK/sub"));
  ASSERT_EQ(dos::ResolvePath("WORK\\SUB\\FILE.TXT", path), 0);
  EXPECT_TRUE(path.exists);
  EXPECT_EQ(path.host, drive.Host("WORK/sub/FILE.TXT"));
}

}  // namespace
