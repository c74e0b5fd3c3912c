/*
 * Prints a failed check to standard error and aborts, and cuts the raw input into files or a
 * command line. The checks here reach Fail directly or through Expect, and Fail runs the cleanup
 * registered with OnFail before it aborts. Searches of the output ignore letter case, while the
 * search through the drive's files compares exact bytes.
 */
#include "fuzz/support/check.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/text.h"
#include "fuzz/support/drive.h"

namespace fuzz {

namespace {

void (*cleanup)() = nullptr;

// Bytes outside printable ASCII as \xNN, so that a detail with NUL or CR shows whole.
void PrintVisible(std::string_view text) {
  // As a signed char, byte 0xff would be extended and print as ffffffff; unsigned gives \xff.
  for (unsigned char c : text) {
    if (c == '\n' || (c >= 0x20 && c < 0x7f)) {
      std::fputc(c, stderr);
    } else {
      std::fprintf(stderr, "\\x%02x", c);
    }
  }
  std::fputc('\n', stderr);
}

}  // namespace

void OnFail(void (*remove)()) { cleanup = remove; }

void Fail(std::string_view what, std::string_view detail) {
  std::fprintf(stderr, "fuzz check failed: ");
  PrintVisible(what);
  if (!detail.empty()) PrintVisible(detail);
  // abort runs no atexit handlers, so the cleanup has to happen here.
  if (cleanup != nullptr) cleanup();
  std::abort();
}

std::vector<std::string_view> SplitFiles(std::string_view input) {
  constexpr std::string_view kSeparator = "--8<--\n";
  std::vector<std::string_view> files;
  size_t start = 0;
  for (;;) {
    size_t at = input.find(kSeparator, start);
    if (at == std::string_view::npos) break;
    files.push_back(input.substr(start, at - start));
    start = at + kSeparator.size();
  }
  // The rest is kept even when empty, so callers can read files[0] of an empty input; "A--8<--\nB"
  // gives "A" and "B".
  files.push_back(input.substr(start));
  return files;
}

std::string CommandLineText(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  // Without a NUL, find gives npos and substr keeps the whole text.
  return text.substr(0, text.find('\0'));
}

bool HoldsIgnoringCase(std::string_view text, std::string_view part) {
  return base::Contains(base::UpperCase(text), base::UpperCase(part));
}

void CheckNotReached(std::string_view line, std::string_view out, std::string_view base, std::string_view text,
                     const std::string& below) {
  if (!HoldsIgnoringCase(line, base)) {
    Expect(!HoldsIgnoringCase(out, base), "a name out of reach is listed: " + std::string(base), line);
  }
  if (!HoldsIgnoringCase(line, text)) {
    Expect(!HoldsIgnoringCase(out, text), "a file out of reach is read: " + std::string(text), line);
    Expect(!DriveHolds(text, below), "a file out of reach is copied in: " + std::string(text), line);
  }
}

void CheckWholeMessages(std::string_view importFile, std::string_view what, MessageStart start) {
  std::string problem = WholeMessagesProblem(importFile, start);
  if (!problem.empty()) Fail(std::string(what) + ": " + problem, importFile);
}

}  // namespace fuzz
