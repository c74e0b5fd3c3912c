#include "manager/collector_rules.h"

#include <bit>
#include <cctype>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/text.h"
#include "common/decimal_text.h"
#include "platform/dos/path.h"
#include "platform/sevenplus/names.h"

namespace manager {

namespace {

constexpr size_t kMaxSender = 20;
constexpr size_t kMaxBbs = 40;
constexpr size_t kMaxTextName = 12;
constexpr size_t kMaxReportName = 20;
constexpr size_t kMaxCountDigits = 3;

// "go_" is looked for by its rare "_": a search for its "g" would stop in nearly every word of
// a bulletin, and the header phase reads every line of them.
bool HoldsGoMark(const std::string& line) {
  for (size_t at = line.find('_', 2); at != std::string::npos; at = line.find('_', at + 1)) {
    if (line[at - 2] == 'g' && line[at - 1] == 'o') return true;
  }
  return false;
}

// The bytes any header rule looks for: "<" (a header line, the AUTO7P marker) and "_" (the
// "go_" mark) anywhere, "R" (a route line) and "/" ("/EX") where a line starts.
bool MayMatterInHeader(unsigned char c, unsigned char before) {
  return c == '<' || c == '_' || (before == '\n' && (c == 'R' || c == '/'));
}

// Looked at 32 bytes at a time: nearly no stretch of a bulletin holds one of them.
constexpr size_t kScanStep = 32;

#if defined(__SSE2__)
// A bit for each of the 32 bytes from at on that is one of the two.
uint32_t BytesOf(const unsigned char* at, char one, char other) {
  uint32_t bits = 0;
  for (int half = 0; half < 2; ++half) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * half));
    __m128i found =
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(one)), _mm_cmpeq_epi8(bytes, _mm_set1_epi8(other)));
    bits |= static_cast<uint32_t>(_mm_movemask_epi8(found)) << (16 * half);
  }
  return bits;
}

// A bit for each of the 32 bytes from at on that may matter (at[-1] is the byte before them):
// "<" and "_", and "R" and "/" where a line feed is before them.
uint32_t MayMatterBits(const unsigned char* at) {
  uint32_t starts = (BytesOf(at, '\n', '\n') << 1) | static_cast<uint32_t>(at[-1] == '\n');
  return BytesOf(at, '<', '_') | (starts & BytesOf(at, 'R', '/'));
}
#else
// In a form that the compiler turns into vector compares, and byte by byte only where one is.
uint32_t MayMatterBits(const unsigned char* at) {
  unsigned char any = 0;
  for (size_t i = 0; i < kScanStep; ++i) {
    any |= (at[i] == '<') | (at[i] == '_') | ((at[i - 1] == '\n') & ((at[i] == 'R') | (at[i] == '/')));
  }
  uint32_t bits = 0;
  for (size_t i = 0; any != 0 && i < kScanStep; ++i)
    bits |= static_cast<uint32_t>(MayMatterInHeader(at[i], at[i - 1])) << i;
  return bits;
}
#endif

// The first byte from `from` on (from > 0) that may matter in the header phase; size when none.
size_t FirstMayMatterInHeader(const unsigned char* bytes, size_t from, size_t size) {
  size_t at = from;
  for (; at + kScanStep <= size; at += kScanStep) {
    if (uint32_t bits = MayMatterBits(bytes + at)) return at + static_cast<size_t>(std::countr_zero(bits));
  }
  for (; at < size; ++at) {
    if (MayMatterInHeader(bytes[at], bytes[at - 1])) return at;
  }
  return size;
}

}  // namespace

size_t PlainHeaderLines(std::string_view bytes) {
  if (bytes.empty() || MayMatterInHeader(static_cast<unsigned char>(bytes[0]), '\n')) return 0;
  const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t first = FirstMayMatterInHeader(data, 1, bytes.size());
  // Up to the start of the line that holds it, or of the last line, which may go on after bytes.
  const void* lineEnd = memrchr(data, '\n', first);
  return lineEnd == nullptr ? 0 : static_cast<size_t>(static_cast<const unsigned char*>(lineEnd) - data) + 1;
}

bool IsHeaderLine(const std::string& line) {
  return (base::StartsWith(line, "SP") || base::StartsWith(line, "SB")) && base::Contains(line, "<");
}

std::string SenderFromHeader(const std::string& line) {
  long p = base::PositionOf(line, "<");
  std::string sender = base::TextFrom(line, p + 2, kMaxSender);
  // A blank right after "< " leaves no call to take.
  if (base::StartsWith(sender, " ")) return "";
  if (base::PositionOf(sender, " ") > 1) sender = base::TextBefore(sender, " ");
  return sender;
}

bool IsAuto7pMarker(const std::string& line) { return base::Contains(line, "<+AUTO7P"); }

std::string TitlePrefixFromMarker(const std::string& line, size_t fieldMax) {
  long q = base::PositionOf(line, "<+AUTO7P");
  return base::Cut(base::TextFrom(line, 1, q - 2), fieldMax);
}

bool IsRouteLine(const std::string& line) { return base::StartsWith(line, "R:"); }

std::string BbsFromRouteLine(const std::string& line) {
  long a = base::PositionOf(line, "@");
  std::string bbs = base::TextFrom(line, a + 1, kMaxBbs);
  if (base::StartsWith(bbs, ":")) {
    long blank = base::PositionOf(bbs, " ");
    bbs = blank == 0 ? "" : base::TextFrom(bbs, 2, blank - 2);
  }
  return bbs;
}

std::string AnswerDestination(const std::string& sender, const std::string& bbs, size_t fieldMax) {
  return base::Cut("SP " + sender + " @ " + bbs, fieldMax);
}

bool EndsHeader(const std::string& line) { return HoldsGoMark(line) || base::StartsWith(line, "/EX"); }

bool IsTextStart(const std::string& line) { return base::Contains(line, "go_text."); }

std::string NameFromTextStart(const std::string& line) {
  long g = base::PositionOf(line, "go_text.");
  return base::TextFrom(line, g + 9, kMaxTextName);
}

bool IsPartStart(const std::string& line) { return base::Contains(line, "go_7+"); }

int PartCountFromStart(const std::string& line) {
  long o = base::PositionOf(line, "of");
  std::string count = base::TextFrom(line, o + 3, kMaxCountDigits);
  while (base::StartsWith(count, "0")) count.erase(0, 1);
  long value = 0;
  return common::ReadDecimal(count, false, value) ? static_cast<int>(value) : 0;
}

bool IsReportLine(const std::string& line) { return base::Contains(line, "error report:"); }

std::string ReportNameFromLine(const std::string& line) {
  long e = base::PositionOf(line, "error report:");
  return base::TextBefore(base::TextFrom(line, e + 14, kMaxReportName), " ");
}

bool EndsBlock(const std::string& line) { return base::Contains(line, "stop_") || base::StartsWith(line, "/EX"); }

bool MarksIncomplete(const std::string& line) { return base::Contains(line, "/EX"); }

std::string NameFromStopLine(const std::string& line, size_t fieldMax) {
  long a = base::PositionOf(line, "(");
  long b = base::PositionOf(line, ")");
  std::string s = base::TextFrom(line, a + 1, b);
  return base::Cut(base::Contains(s, "/") ? base::TextBefore(s, "/") : base::TextBefore(s, ")"), fieldMax);
}

std::string TitlePrefixBeforeName(const std::string& prefix, const std::string& name) {
  return base::TextBefore(prefix, name);
}

// A DOS name is the same name in any letter case: a lower-case error file taken for a part
// would be decoded and sent back as this station's own error file.
bool IsErrorFileName(const std::string& name) { return base::Contains(base::UpperCase(name), ".ERR"); }

bool IsCorrectionFileName(const std::string& name) { return base::Contains(base::UpperCase(name), ".COR"); }

std::string MetafileOfCorrection(const std::string& name, size_t fieldMax) {
  return base::Cut(base::TextFrom(name, 1, base::PositionOf(base::UpperCase(name), ".COR")) + "7MF", fieldMax);
}

std::string MetafileOfSet(const std::string& name, size_t fieldMax) {
  return base::Cut(base::TextBefore(name, ".") + ".7MF", fieldMax);
}

namespace {

// The extension after the name's last dot, upper-cased; "" without one.
std::string Extension(const std::string& name) {
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? "" : base::UpperCase(name.substr(dot + 1));
}

// letter and two hex digits, the number not 00.
bool IsNumberedExtension(const std::string& extension, char letter) {
  return extension.size() == 3 && extension[0] == letter && extension != std::string(1, letter) + "00" &&
         std::isxdigit(static_cast<unsigned char>(extension[1])) &&
         std::isxdigit(static_cast<unsigned char>(extension[2]));
}

}  // namespace

bool IsPartFile(const std::string& name) {
  std::string extension = Extension(name);
  return extension == "7PL" || IsNumberedExtension(extension, 'P');
}

bool IsCorrectionFilePart(const std::string& name) {
  std::string extension = Extension(name);
  return extension == "COR" || IsNumberedExtension(extension, 'C');
}

bool IsReceivedKindName(const std::string& name) {
  // DOS drops trailing dots: "X.P01." is X.P01.
  size_t end = name.find_last_not_of('.');
  std::string trimmed = end == std::string::npos ? "" : name.substr(0, end + 1);
  // Of the exchange's files, metafiles and their index are not taken in.
  std::string extension = Extension(trimmed);
  return extension != "7MF" && extension != "7IX" && sevenplus::IsSevenPlusFileName(trimmed);
}

bool IsPlainName(const std::string& name) {
  // A leading "-" would reach 7PLUS.EXE as one of its switches. A DOS name has a base name
  // before its dot: ".", ".." and "..." name directories, ".P01" a hidden file.
  if (name.empty() || name[0] == '.' || name[0] == '-') return false;
  return dos::ValidDosName(name);
}

}  // namespace manager
