// COMP: two files of the same size compared byte by byte, the first ten differences shown by
// offset and value, then "Compare more files (Y/N) ?" (no further input answers N).
#include <cstdint>

#include "platform/command/arguments.h"
#include "platform/command/entries.h"
#include "platform/command/internal.h"
#include "platform/command/messages.h"
#include "platform/command/streams.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"

namespace command {

namespace {

constexpr int kMismatchLimit = 10;
constexpr size_t kCompareBlock = 32768;

// Digits are put in front from the lowest up, then padded with zeros: Hex(10, 2) is "0A". The do
// loop runs once even for 0, which gives "0".
std::string Hex(uint64_t value, size_t minDigits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  do {
    text.insert(text.begin(), kDigits[value % 16]);
    value /= 16;
  } while (value > 0);
  if (text.size() < minDigits) text.insert(0, minDigits - text.size(), '0');
  return text;
}

// A second name that is a directory names the first file's name in it.
std::string SecondName(const std::string& first, const std::string& second) {
  if (!NamesDirectory(second)) return second;
  std::string firstDirectory, name;
  dos::SplitLastName(first, firstDirectory, name);
  return dos::JoinPath(second, name);
}

// size counts only when the result is true; otherwise the error is already shown, and the caller
// adds none.
bool OpenToCompare(const std::string& name, dos::DosFile& file, uint64_t& size) {
  if (dos::OpenFile(name, dos::OpenMode::Read, file) == dos::kOk && dos::FileSize(file, size) == dos::kOk) return true;
  dos::IgnoreError(dos::CloseFile(file), "the open or its size failed: that is reported");
  ShowError("Can't find/open file: " + name);
  return false;
}

// Compares the bytes of two open files of one size; true when they are the same.
bool CompareBytes(dos::DosFile& one, dos::DosFile& two) {
  std::string blockOne(kCompareBlock, '\0'), blockTwo(kCompareBlock, '\0');
  uint64_t offset = 0;
  int mismatches = 0;
  // The limit is tested here and in the inner loop, so neither the rest of the block nor a further
  // block is compared after the tenth difference.
  while (mismatches < kMismatchLimit) {
    size_t gotOne = 0, gotTwo = 0;
    if (dos::ReadBlock(one, blockOne.data(), blockOne.size(), gotOne) != dos::kOk ||
        dos::ReadBlock(two, blockTwo.data(), blockTwo.size(), gotTwo) != dos::kOk) {
      ShowError("Read error");
      return false;
    }
    // Only bytes read from both files are compared, and a count of 0 from either ends the loop.
    size_t got = gotOne < gotTwo ? gotOne : gotTwo;
    if (got == 0) break;
    for (size_t i = 0; i < got && mismatches < kMismatchLimit; ++i) {
      if (blockOne[i] == blockTwo[i]) continue;
      ++mismatches;
      // offset counts the bytes of the earlier blocks: after one full block of 32768, a difference
      // at index 5 is shown as 8005.
      OutLine("Compare error at OFFSET " + Hex(offset + i, 1));
      // Without the cast, a byte above 7F could be negative as a char and turn into a huge number
      // when widened to uint64_t.
      OutLine("file1 = " + Hex(static_cast<unsigned char>(blockOne[i]), 2));
      OutLine("file2 = " + Hex(static_cast<unsigned char>(blockTwo[i]), 2));
    }
    offset += got;
  }
  if (mismatches == kMismatchLimit) OutLine("10 Mismatches - ending compare");
  return mismatches == 0;
}

bool CompareFiles(const std::string& first, const std::string& secondGiven) {
  std::string second = SecondName(first, secondGiven);
  OutLine("Comparing " + first + " and " + second + "...");
  dos::DosFile one, two;
  uint64_t sizeOne = 0, sizeTwo = 0;
  if (!OpenToCompare(first, one, sizeOne)) return false;
  // Stays false when the second file does not open or the sizes differ, so these count as a
  // difference in the exit code.
  bool same = false;
  if (OpenToCompare(second, two, sizeTwo)) {
    if (sizeOne != sizeTwo) {
      OutLine("Files are different sizes");
    } else {
      same = CompareBytes(one, two);
      if (same) OutLine("Files compare OK");
    }
  }
  return same;
}

// A name from the command line, or asked for on standard input; false when the input ended.
bool NameToCompare(std::string& name, std::string_view question) {
  // A name already set is used without asking, so a name from the command line serves the first
  // round only.
  if (!name.empty()) return true;
  Out(question);
  if (!InLine(name)) {
    OutLine("");
    return false;
  }
  // An empty answer ends the command just as the end of input does.
  return !name.empty();
}

bool AnotherCompare() {
  Out("Compare more files (Y/N) ? ");
  std::string answer;
  // Only the first character counts: "yes" is Y, while " y", an empty line or the end of input is
  // N.
  char choice = InLine(answer) && !answer.empty() && (answer[0] == 'Y' || answer[0] == 'y') ? 'Y' : 'N';
  OutLine(std::string(1, choice));
  return choice == 'Y';
}

}  // namespace

int Compare(const std::string& args) {
  Arguments arguments = SplitArguments(args);
  if (!CheckArguments(arguments, "", 2)) return kExitFailed;
  std::string first = arguments.words.size() > 0 ? arguments.words[0] : "";
  std::string second = arguments.words.size() > 1 ? arguments.words[1] : "";
  bool allSame = true;
  // The second name is asked for only once the first is there.
  while (NameToCompare(first, "Name of first file to compare: ") &&
         NameToCompare(second, "Name of second file to compare: ")) {
    // CompareFiles stands on the left of && so that it still runs after an earlier pair differed;
    // one difference keeps allSame false to the end.
    allSame = CompareFiles(first, second) && allSame;
    OutLine("");
    if (!AnotherCompare()) return allSame ? kExitOk : kExitFailed;
    // Emptied names make NameToCompare ask again in the next round.
    first.clear();
    second.clear();
  }
  // Reached when a name is missing, which fails the command even if all earlier pairs were the
  // same.
  return kExitFailed;
}

}  // namespace command
