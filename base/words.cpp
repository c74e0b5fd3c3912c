/*
 * Splits text at runs of separators, either into all its words at once or by consuming a string
 * word by word. Words returns views into the caller's text, which must outlive them.
 */
#include "base/words.h"

#include "base/text.h"

namespace base {

std::vector<std::string_view> Words(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && separators.find(text[i]) != std::string_view::npos) ++i;
    size_t start = i;
    while (i < text.size() && separators.find(text[i]) == std::string_view::npos) ++i;
    // Trailing separators leave start at the end of the text, where no word is added.
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

std::string NextWord(std::string& s) {
  if (s.empty()) return "";
  std::string t = s;
  if (t.back() == '\r') t.pop_back();
  size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  if (i == t.size()) {
    // Nothing but blanks was left; clearing s lets a caller loop until it is empty.
    s.clear();
    return "";
  }
  size_t start = i;
  while (i < t.size() && t[i] != ' ') ++i;
  std::string word = Cut(t.substr(start, i - start), kMaxText);
  while (i < t.size() && t[i] == ' ') ++i;
  s = i == t.size() ? std::string() : t.substr(i);
  return word;
}

}  // namespace base
