/*
 * Turns one word of the CC list into recipient text. A word with "@" is split and rebuilt with
 * blanks around the sign, because Destinations recognises "@" only as a word of its own.
 */
#include "copylist/cc_word.h"

#include "base/text.h"
#include "copylist/copy_list_file.h"
#include "copylist/recipient_text.h"

namespace copylist {

std::string TextBeforeAt(const std::string& text) {
  // The position counts from 1, with 0 for no match: "AB@C" gives 3, so two characters are taken.
  long at = base::PositionOf(text, "@");
  return at == 0 ? text : base::TextFrom(text, 1, at - 1);
}

std::string TextAfterAt(const std::string& text) { return base::TextAfter(text, "@"); }

std::string ExpandCcWord(const std::string& word) {
  std::string recipientText;
  if (base::Contains(word, "@")) {
    std::string call = TextBeforeAt(word);
    std::string route = TextAfterAt(word);
    if (!call.empty() && !route.empty()) {
      AddRecipientItem(recipientText, call + " @ " + route);
    } else if (!call.empty()) {
      AddRecipientItem(recipientText, call);
    }
  } else if (!AddCopyListItems(word + ".CC", recipientText)) {
    // No copy-list file of that name: the word is a callsign.
    AddRecipientItem(recipientText, word);
  }
  return recipientText;
}

}  // namespace copylist
