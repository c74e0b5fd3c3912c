/*
 * Turns counts, byte totals and packed stamps into fixed-width text. The functions keep no state,
 * and the count lines are built from ThousandsText and PadLeft so that their columns line up.
 */
#include "platform/command/listing.h"

#include "platform/dos/datetime.h"

namespace command {

namespace {

constexpr size_t kCountWidth = 9;
constexpr size_t kBytesWidth = 15;

std::string TwoDigits(int value) {
  // The remainder shortens a year to its last two digits: 1994 gives "94" and 2005 gives "05".
  std::string text = std::to_string(value % 100);
  return text.size() < 2 ? "0" + text : text;
}

}  // namespace

std::string ThousandsText(uint64_t value) {
  std::string digits = std::to_string(value);
  std::string text;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: in 54645 that is at i = 2,
    // giving 54,645. The test of i keeps 123 from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::string DateColumn(uint32_t packed) {
  dos::DateTime time = dos::UnpackDateTime(packed);
  return TwoDigits(time.month) + "-" + TwoDigits(time.day) + "-" + TwoDigits(time.year);
}

std::string TimeColumn(uint32_t packed) {
  dos::DateTime time = dos::UnpackDateTime(packed);
  // Hours 0 and 12 both show as 12, told apart by the "a" or "p"; 13 shows as 1.
  int hour = time.hour % 12 == 0 ? 12 : time.hour % 12;
  std::string text = std::to_string(hour) + ":" + TwoDigits(time.minute) + (time.hour < 12 ? "a" : "p");
  return PadLeft(text, 6);
}

std::string PadLeft(std::string_view text, size_t width) {
  std::string padded(text);
  if (padded.size() < width) padded.insert(0, width - padded.size(), ' ');
  return padded;
}

std::string PadRight(std::string_view text, size_t width) {
  std::string padded(text);
  if (padded.size() < width) padded.append(width - padded.size(), ' ');
  return padded;
}

std::string FileCountLine(uint64_t files, uint64_t bytes) {
  return PadLeft(ThousandsText(files), kCountWidth) + " file(s)" + PadLeft(ThousandsText(bytes), kBytesWidth) +
         " bytes";
}

std::string BytesFreeLine(uint64_t bytes) {
  // The 8 is the length of " file(s)", so this number ends in the same column as the bytes of
  // FileCountLine.
  return PadLeft(ThousandsText(bytes), kCountWidth + 8 + kBytesWidth) + " bytes free";
}

std::string CopiedLine(uint64_t files) { return PadLeft(ThousandsText(files), kCountWidth) + " file(s) copied"; }

}  // namespace command
