/*
 * Both functions cut an import file at CR LF and follow where in a message each line stands.
 * WholeMessagesProblem is the strict one and returns at the first breach; MessageHeaders checks
 * nothing, so its result means something only for a file the first has passed.
 */
#include "fuzz/support/whole_messages.h"

namespace fuzz {

namespace {

// What the next line is taken for. With MessageStart::headerLine, header and title are not used:
// the first line leads straight to body.
enum class Place { between, header, title, body };

std::string Problem(const char* what, std::string_view line) { return std::string(what) + ": " + std::string(line); }

}  // namespace

std::string WholeMessagesProblem(std::string_view importFile, MessageStart start) {
  Place place = Place::between;
  size_t at = 0;
  while (at < importFile.size()) {
    size_t end = importFile.find("\r\n", at);
    if (end == std::string_view::npos) return Problem("a line without CR LF", importFile.substr(at));
    std::string_view line = importFile.substr(at, end - at);
    for (char c : line) {
      // A CR can turn up here because only the pair CR LF ends a line, as in "a\rb" followed by CR
      // LF.
      if (c == '\0' || c == '\r' || c == '\x1a') return Problem("NUL, CR or Ctrl-Z inside a line", line);
    }
    // Only the first three characters count, so "/EXTRA" is caught too: inside a body it is
    // reported, as it is not exactly "/EX".
    bool endLine = line.substr(0, 3) == "/EX";
    switch (place) {
      case Place::between:
        if (start == MessageStart::hashLine) {
          if (line != "#") return Problem("a message that does not start with \"#\"", line);
          place = Place::header;
          break;
        }
        if (endLine) return Problem("a message without header line", line);
        place = Place::body;
        break;
      case Place::header:
        if (endLine) return Problem("a message without header line", line);
        place = Place::title;
        break;
      case Place::title:
        if (endLine) return Problem("a message without title line", line);
        place = Place::body;
        break;
      case Place::body:
        if (endLine) {
          if (line != "/EX") return Problem("a line that starts with \"/EX\" inside a message", line);
          place = Place::between;
        }
        break;
    }
    at = end + 2;
  }
  // An empty file passes, since place never left between. So does "#", a header, a title and
  // "/EX", a message without body lines.
  if (place != Place::between) return "the file ends inside a message";
  return "";
}

std::vector<std::string> MessageHeaders(std::string_view importFile, MessageStart start) {
  std::vector<std::string> headers;
  bool between = true;
  bool afterHash = false;
  size_t at = 0;
  while (at < importFile.size()) {
    size_t end = importFile.find("\r\n", at);
    if (end == std::string_view::npos) break;
    std::string_view line = importFile.substr(at, end - at);
    if (afterHash) {
      headers.emplace_back(line);
      afterHash = false;
    } else if (between) {
      if (start == MessageStart::hashLine) {
        afterHash = true;
      } else {
        headers.emplace_back(line);
      }
      // Cleared at the "#" line already, so that the header after it is taken through afterHash
      // and not as a new start.
      between = false;
    } else if (line.substr(0, 3) == "/EX") {
      between = true;
    }
    at = end + 2;
  }
  return headers;
}

}  // namespace fuzz
