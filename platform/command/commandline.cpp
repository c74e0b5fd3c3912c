/*
 * Takes a command line apart in text only, without opening a file or starting a program.
 * TakeCommandLine strips the "/C", TakeRedirections removes the file redirections, and
 * SplitCommandName divides the rest into name and arguments. StartsWithFind must see the line
 * before its redirections go, as its answer is meant for quotesProtect.
 */
#include "platform/command/commandline.h"

#include "base/text.h"
#include "platform/command/internal.h"

namespace command {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

size_t SkipBlanks(std::string_view text, size_t at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
  return at;
}

bool EndsRedirectName(char c) { return IsBlank(c) || c == '<' || c == '>' || c == '|'; }

// The plain name: up to a blank, a switch or a redirection.
size_t NameEnd(std::string_view line, size_t start) {
  size_t end = start;
  while (end < line.size() && !IsBlank(line[end]) && line[end] != '/' && line[end] != '<' && line[end] != '>' &&
         line[end] != '|') {
    ++end;
  }
  return end;
}

}  // namespace

bool TakeCommandLine(std::string_view tail, std::string& line) {
  size_t at = SkipBlanks(tail, 0);
  // Both characters of the switch must be there before they are read.
  if (tail.size() < at + 2) return false;
  if (tail[at] != '/' || (tail[at + 1] != 'C' && tail[at + 1] != 'c')) return false;
  line = std::string(tail.substr(at + 2));
  return true;
}

LineProblem TakeRedirections(std::string& line, bool quotesProtect, dos::Redirection& redirection) {
  std::string rest;
  bool inQuotes = false;
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (quotesProtect && c == '"') inQuotes = !inQuotes;
    // Quotes are copied too, and one left open protects the rest of the line.
    if (inQuotes || (c != '<' && c != '>' && c != '|')) {
      rest += c;
      ++i;
      continue;
    }
    if (c == '|') return LineProblem::pipe;
    bool append = c == '>' && i + 1 < line.size() && line[i + 1] == '>';
    i = SkipBlanks(line, i + (append ? 2 : 1));
    size_t start = i;
    while (i < line.size() && !EndsRedirectName(line[i])) ++i;
    // Also reached when another redirection sign follows at once, as in "> <A".
    if (i == start) return LineProblem::syntax;
    std::string name = line.substr(start, i - start);
    if (c == '<') {
      redirection.input = name;
    } else {
      redirection.output = name;
      redirection.appendOutput = append;
    }
  }
  // Only success changes line; after a problem, redirection may already hold names found earlier.
  // "TYPE A >B C" becomes "TYPE A  C", with the blanks on both sides kept.
  line = rest;
  return LineProblem::none;
}

void SplitCommandName(std::string_view line, std::string& name, std::string& args) {
  size_t start = SkipBlanks(line, 0);
  size_t end = NameEnd(line, start);
  name = std::string(line.substr(start, end - start));
  if (!IsInternal(name)) {
    // "CD.." and "CD\DOS": an internal name followed at once by "." or "\" is that command.
    for (size_t cut = 1; cut < name.size(); ++cut) {
      if ((name[cut] == '.' || name[cut] == '\\') && IsInternal(name.substr(0, cut))) {
        // Moving end back gives the cut part to args: "CD..\X" becomes the name "CD" and the args
        // "..\X".
        end = start + cut;
        name.resize(cut);
        break;
      }
    }
  }
  args = std::string(line.substr(end));
}

bool StartsWithFind(std::string_view line) {
  size_t start = SkipBlanks(line, 0);
  return base::UpperCase(line.substr(start, NameEnd(line, start) - start)) == "FIND";
}

}  // namespace command
