#include "fuzz/support/check.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

namespace {

void (*cleanup)() = nullptr;

}  // namespace

void OnFail(void (*remove)()) { cleanup = remove; }

void Fail(std::string_view what, std::string_view detail) {
  std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
  if (!detail.empty()) std::fprintf(stderr, "%.*s\n", static_cast<int>(detail.size()), detail.data());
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
  files.push_back(input.substr(start));
  return files;
}

namespace {

enum class Place { between, header, title, body };

}  // namespace

void CheckWholeMessages(std::string_view importFile, std::string_view what, MessageStart start) {
  std::string context = std::string(what) + ": ";
  Place place = Place::between;
  size_t at = 0;
  while (at < importFile.size()) {
    size_t end = importFile.find("\r\n", at);
    if (end == std::string_view::npos) Fail(context + "a line without CR LF", importFile.substr(at));
    std::string_view line = importFile.substr(at, end - at);
    for (char c : line) {
      if (c == '\0' || c == '\r' || c == '\x1a') Fail(context + "NUL, CR or Ctrl-Z inside a line", line);
    }
    switch (place) {
      case Place::between:
        if (start == MessageStart::hashLine) {
          if (line != "#") Fail(context + "a message that does not start with \"#\"", line);
          place = Place::header;
          break;
        }
        if (line.substr(0, 3) == "/EX") Fail(context + "a message without header line", line);
        place = Place::body;
        break;
      case Place::header:
        if (line.substr(0, 3) == "/EX") Fail(context + "a message without header line", line);
        place = Place::title;
        break;
      case Place::title:
        if (line.substr(0, 3) == "/EX") Fail(context + "a message without title line", line);
        place = Place::body;
        break;
      case Place::body:
        if (line.substr(0, 3) == "/EX") {
          if (line != "/EX") Fail(context + "a line that starts with \"/EX\" inside a message", line);
          place = Place::between;
        }
        break;
    }
    at = end + 2;
  }
  if (place != Place::between) Fail(context + "the file ends inside a message");
}

}  // namespace fuzz
