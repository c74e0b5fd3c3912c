/*
 * Reads the line once from left to right, with pos as the place reached by both ReadFindRequest
 * and ReadQuoted. Switches may stand before or after the string, file names only after it. The
 * first problem ends the reading and leaves request partly filled.
 */
#include "platform/command/findargs.h"

#include "base/text.h"

namespace command {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The quoted string from the quote at pos on; false when it does not end.
bool ReadQuoted(std::string_view args, size_t& pos, std::string& text) {
  ++pos;
  while (pos < args.size()) {
    if (args[pos] == '"') {
      // A doubled quote is tested before a closing one: "a""b" in the line gives a"b.
      if (pos + 1 < args.size() && args[pos + 1] == '"') {
        text += '"';
        pos += 2;
        continue;
      }
      ++pos;
      return true;
    }
    text += args[pos++];
  }
  return false;
}

// Expects the switch in upper case.
bool SetSwitch(const std::string& text, FindRequest& request) {
  if (text == "/V") request.invert = true;
  else if (text == "/C") request.countOnly = true;
  else if (text == "/N") request.numbers = true;
  else if (text == "/I") request.ignoreCase = true;
  else return false;
  return true;
}

}  // namespace

FindProblem ReadFindRequest(std::string_view args, FindRequest& request, std::string& bad) {
  bool haveText = false;
  size_t pos = 0;
  while (pos < args.size()) {
    if (IsBlank(args[pos])) {
      ++pos;
      continue;
    }
    if (args[pos] == '"' && !haveText) {
      if (!ReadQuoted(args, pos, request.text)) return FindProblem::badFormat;
      haveText = true;
      continue;
    }
    // A word ends at a blank or before a slash that is not its first character, so /V/C is two
    // switches and A/N is the file A and then /N.
    size_t start = pos;
    while (pos < args.size() && !IsBlank(args[pos]) && (pos == start || args[pos] != '/')) ++pos;
    std::string word(args.substr(start, pos - start));
    if (word[0] == '/') {
      if (!SetSwitch(base::UpperCase(word), request)) {
        bad = base::UpperCase(word);
        return FindProblem::badSwitch;
      }
      continue;
    }
    if (!haveText) return FindProblem::badFormat;
    request.files.push_back(word);
  }
  // Reached without a string when the line is blank or holds only switches.
  return haveText ? FindProblem::none : FindProblem::missingString;
}

}  // namespace command
