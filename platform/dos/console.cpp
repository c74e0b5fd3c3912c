#include "platform/dos/console.h"

#include "platform/dos/charset.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace dos {

namespace {

bool LocaleIsUtf8() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') {
      return std::strstr(value, "UTF-8") != nullptr || std::strstr(value, "utf8") != nullptr ||
             std::strstr(value, "utf-8") != nullptr || std::strstr(value, "UTF8") != nullptr;
    }
  }
  return false;
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written <= 0) return;  // a closed console loses the text, as on DOS
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

// Whether a console stream is a terminal, asked once: it stays what it is for the run.
bool IsTerminal(int fd) {
  static int known[3] = {-1, -1, -1};
  if (fd < 0 || fd > 2) return ::isatty(fd) != 0;
  if (known[fd] < 0) known[fd] = ::isatty(fd) != 0 ? 1 : 0;
  return known[fd] == 1;
}

void WriteConsole(int fd, std::string_view text) {
  if (IsTerminal(fd) && LocaleIsUtf8()) {
    WriteAll(fd, Cp437ToUtf8(text));
  } else {
    WriteAll(fd, text);
  }
}

// Standard output that is no terminal (a file or a pipe) gathers its texts and sends them in
// large writes; a terminal is shown each text at once. What is gathered goes out before
// standard input is read, before standard error is written, before a child starts and when
// the program ends.
constexpr size_t kGatheredOutput = 16384;
std::string gatheredOutput;

}  // namespace

void FlushConsole() {
  if (gatheredOutput.empty()) return;
  WriteAll(STDOUT_FILENO, gatheredOutput);
  gatheredOutput.clear();
}

void WriteOut(std::string_view text) {
  if (IsTerminal(STDOUT_FILENO)) {
    WriteConsole(STDOUT_FILENO, text);
    return;
  }
  static bool flushAtExit = false;
  if (!flushAtExit) {
    std::atexit(FlushConsole);
    flushAtExit = true;
  }
  gatheredOutput.append(text);
  if (gatheredOutput.size() >= kGatheredOutput) FlushConsole();
}

void WriteOutLine(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  WriteOut(line);
}

void WriteErr(std::string_view text) {
  FlushConsole();
  WriteConsole(STDERR_FILENO, text);
}

void WriteErrLine(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  WriteErr(line);
}

bool ReadInputLine(std::string& line) {
  FlushConsole();
  line.clear();
  char c;
  bool any = false;
  while (true) {
    ssize_t got = ::read(STDIN_FILENO, &c, 1);  // byte-wise: a child started next reads the rest
    if (got <= 0) break;
    any = true;
    if (c == '\n') break;
    line += c;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return any;
}

Charset TerminalCharset() { return LocaleIsUtf8() ? Charset::kUtf8 : Charset::kCp437; }

bool StandardErrorIsTerminal() { return IsTerminal(STDERR_FILENO); }

void ClearErrorScreen() {
  if (!StandardErrorIsTerminal()) return;
  FlushConsole();
  WriteAll(STDERR_FILENO, "\x1b[2J\x1b[H");
}

}  // namespace dos
