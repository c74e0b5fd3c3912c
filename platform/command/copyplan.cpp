/*
 * Turns the tokens of a COPY line into a plan and builds target names from wildcards. ReadCopyPlan
 * gathers names into words, each a list of pieces joined by "+"; the first word becomes the
 * sources and the second the target. WildcardTargetName works apart from that, mapping base and
 * extension separately.
 */
#include "platform/command/copyplan.h"

namespace command {

namespace {

struct FileWord {
  std::vector<CopyName> pieces;
};

void SplitBase(const std::string& name, std::string& base, std::string& extension) {
  size_t dot = name.rfind('.');
  // A name whose only dot comes first, such as ".CFG", is all base.
  if (dot == std::string::npos || dot == 0) {
    base = name;
    extension.clear();
    return;
  }
  base = name.substr(0, dot);
  extension = name.substr(dot + 1);
}

std::string MapPart(const std::string& source, const std::string& pattern) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '*') {
      // The "*" takes the source from the same position on, so "README" onto "X*" gives "XEADME".
      // Anything in the pattern after the "*" is ignored.
      if (i < source.size()) out += source.substr(i);
      break;
    }
    if (pattern[i] == '?') {
      if (i < source.size()) out += source[i];
      continue;
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace

std::string WildcardTargetName(const std::string& sourceName, const std::string& pattern) {
  std::string sourceBase, sourceExtension, patternBase, patternExtension;
  SplitBase(sourceName, sourceBase, sourceExtension);
  SplitBase(pattern, patternBase, patternExtension);
  std::string base = MapPart(sourceBase, patternBase);
  std::string extension = MapPart(sourceExtension, patternExtension);
  return extension.empty() ? base : base + "." + extension;
}

CopyPlanProblem ReadCopyPlan(const Arguments& arguments, CopyPlan& plan, std::string& extra) {
  std::vector<FileWord> words;
  CopyMode current = CopyMode::unset;
  bool lastWasName = false;
  bool joinNext = false;
  for (const Token& token : arguments.tokens) {
    if (token.isSwitch) {
      current = token.text == "/A" ? CopyMode::ascii : CopyMode::binary;
      if (lastWasName) words.back().pieces.back().mode = current;
      // A second switch in a row leaves the name before it alone: in "A /A /B C", A is ascii and C
      // is binary.
      lastWasName = false;
      continue;
    }
    const std::string& text = token.text;
    // "A+B", "A +B", "A+ B" and "A + B" all end up as one word.
    bool join = (joinNext || text.front() == '+') && !words.empty();
    if (!join) words.push_back({});
    size_t start = 0;
    while (start <= text.size()) {
      size_t plus = text.find('+', start);
      if (plus == std::string::npos) plus = text.size();
      if (plus > start) words.back().pieces.push_back({text.substr(start, plus - start), current});
      start = plus + 1;
    }
    joinNext = text.back() == '+';
    lastWasName = !words.back().pieces.empty();
    // Only a word just begun can be empty here, as from a leading "+". Dropping it keeps the
    // front() and back() calls on pieces valid.
    if (words.back().pieces.empty()) words.pop_back();
  }
  if (words.empty()) return CopyPlanProblem::noSource;
  if (words.size() > 2 || (words.size() == 2 && words[1].pieces.size() > 1)) {
    extra = words.size() > 2 ? words[2].pieces.front().named : words[1].pieces[1].named;
    return CopyPlanProblem::tooMany;
  }
  plan.sources = words[0].pieces;
  plan.hasTarget = words.size() == 2;
  if (plan.hasTarget) plan.target = words[1].pieces.front();
  return CopyPlanProblem::none;
}

}  // namespace command
