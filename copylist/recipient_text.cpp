/*
 * Keeps recipients as one blank-separated string and derives both the destinations and the trailer
 * lines from it. Both split it through the same helper, so they see the same words in the same
 * order.
 */
#include "copylist/recipient_text.h"

#include "base/words.h"

namespace copylist {

namespace {

constexpr size_t kTrailerWidth = 60;
constexpr const char* kTrailerIndent = "    ";

std::vector<std::string> RecipientWords(std::string recipientText) {
  std::vector<std::string> words;
  while (!recipientText.empty()) {
    std::string word = base::NextWord(recipientText);
    if (!word.empty()) words.push_back(word);
  }
  return words;
}

}  // namespace

void AddRecipientItem(std::string& recipientText, const std::string& item) { recipientText += " " + item; }

std::vector<std::string> Destinations(const std::string& recipientText) {
  std::vector<std::string> words = RecipientWords(recipientText);
  std::vector<std::string> destinations;
  size_t i = 0;
  while (i < words.size()) {
    // "A @ X B" gives "A @ X" and "B"; with "A @" the call stands alone and the sign is skipped.
    if (words[i] == "@") {
      ++i;
    } else if (i + 2 < words.size() && words[i + 1] == "@") {
      destinations.push_back(words[i] + " @ " + words[i + 2]);
      i += 3;
    } else {
      destinations.push_back(words[i]);
      ++i;
    }
  }
  return destinations;
}

std::vector<std::string> CcTrailer(const std::string& recipientText) {
  std::vector<std::string> lines;
  std::string buffer;
  for (const std::string& word : RecipientWords(recipientText)) {
    buffer += " " + word;
    // The test follows the append, so a line may pass the limit but no word is split: with
    // six-letter words the buffer closes at the ninth, with 63 characters.
    if (buffer.size() > kTrailerWidth) {
      lines.push_back(kTrailerIndent + buffer);
      buffer.clear();
    }
  }
  if (!buffer.empty()) lines.push_back(kTrailerIndent + buffer);
  return lines;
}

}  // namespace copylist
