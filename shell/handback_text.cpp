#include "shell/handback_text.h"

#include "base/text.h"

namespace shell {

namespace {

const char* const kDeviceNames[] = {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4",
                                    "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3",
                                    "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};

bool LetterOrDigit(char c) { return base::IsLetter(c) || base::IsDigit(c); }

bool NameCharacter(char c) { return LetterOrDigit(c) || c == '_' || c == '-' || c == '~'; }

bool Part(const std::string& text, size_t longest) {
  if (text.empty() || text.size() > longest) return false;
  for (char c : text) {
    if (!NameCharacter(c)) return false;
  }
  return true;
}

}  // namespace

bool TransferName(const std::string& name) {
  long dot = base::PositionOf(name, ".");
  std::string base = dot == 0 ? name : base::TextFrom(name, 1, dot - 1);
  if (!Part(base, 8) || !(LetterOrDigit(base.front()) || base.front() == '_')) return false;
  if (dot != 0 && !Part(base::TextFrom(name, dot + 1, base::kMaxText), 3)) return false;
  for (const char* device : kDeviceNames) {
    if (base::UpperText(base) == device) return false;
  }
  return true;
}

bool PlainHostText(const std::string& text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) return false;
  }
  return true;
}

}  // namespace shell
