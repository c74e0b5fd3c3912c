// A test double of the encoder 7PLUS.EXE for the manager's tests, until the real one is there.
// It honours the two encoding command tails the manager gives, "FILE -sb BYTES [-r a[-b]]"
// and "FILE", and leaves files of the shape the manager relies on: in the current directory,
// named after FILE (NAME.P01, NAME.P02 ... or NAME.7PL for one part), each beginning with
// " go_7+. nnn of mmm NAME.EXT" and ending with " stop_7+. (NAME.Pnn/mm)". The data lines are
// the file's bytes in hexadecimal, 31 bytes a line. Parts are split as the real encoder splits
// them (62 file bytes for every 71 bytes of "-sb", less two lines), so that both give the same
// number of parts. Any other tail: exit code 1, nothing written.
#include <algorithm>
#include <cstdio>
#include <string>

#include "common/text.h"
#include "platform/dos/dos.h"

namespace {

constexpr long kBytesPerLine = 31;

struct EncodeRequest {
  std::string file;
  long partBytes = 0;  // 0: one part
  long firstPart = 1;
  long lastPart = 255;
};

bool ReadNumber(const std::string& text, long& value) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  value = std::stol(text);
  return true;
}

bool ReadRequest(EncodeRequest& request) {
  int count = dos::ParamCount();
  if (count != 1 && count != 3 && count != 5) return false;
  request.file = dos::ParamStr(1);
  if (count >= 3 && (dos::ParamStr(2) != "-sb" || !ReadNumber(dos::ParamStr(3), request.partBytes))) return false;
  if (count == 5) {
    if (dos::ParamStr(4) != "-r") return false;
    std::string range = dos::ParamStr(5);
    std::string first = Contains(range, "-") ? TextBefore(range, "-") : range;
    std::string last = Contains(range, "-") ? TextAfter(range, "-") : range;
    if (!ReadNumber(first, request.firstPart) || !ReadNumber(last, request.lastPart)) return false;
  }
  return true;
}

std::string Hex(const std::string& bytes) {
  std::string text;
  char two[3];
  for (unsigned char byte : bytes) {
    std::snprintf(two, sizeof two, "%02X", byte);
    text += two;
  }
  return text;
}

std::string Number(long value, const char* format) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  dos::Startup(argc, argv);
  EncodeRequest request;
  std::string bytes;
  if (!ReadRequest(request) || dos::ReadWholeFile(request.file, bytes) != dos::kOk) dos::Halt(1);

  std::string directory, fileName;
  dos::SplitLastName(request.file, directory, fileName);
  fileName = UpperCase(fileName);
  while (!fileName.empty() && fileName.back() == '.') fileName.pop_back();
  std::string name8 = Cut(Contains(fileName, ".") ? TextBefore(fileName, ".") : fileName, 8);

  long size = static_cast<long>(bytes.size());
  long partSize = 62 * (request.partBytes / 71 - 2);
  if (partSize <= 0 || partSize > size) partSize = size > 0 ? size : 1;
  long parts = (size + partSize - 1) / partSize;
  if (parts == 0) parts = 1;

  for (long part = request.firstPart; part <= request.lastPart && part <= parts; ++part) {
    std::string partName = name8 + (parts == 1 ? ".7PL" : ".P" + Number(part, "%02lX"));
    std::string text = " go_7+. " + Number(part, "%03ld") + " of " + Number(parts, "%03ld") + " " + fileName +
                       " " + Number(static_cast<long>(bytes.size()), "%07ld") + " (test double)\r\n";
    for (long at = (part - 1) * partSize; at < part * partSize && at < size; at += kBytesPerLine) {
      long length = std::min<long>(kBytesPerLine, part * partSize - at);
      text += Hex(bytes.substr(static_cast<size_t>(at), static_cast<size_t>(length))) + "\r\n";
    }
    std::string stopName = parts == 1 ? partName : partName + "/" + Number(parts, "%02lX");
    text += " stop_7+. (" + stopName + ")\r\n";
    if (dos::WriteWholeFile(partName, text) != dos::kOk) dos::Halt(1);
  }
  dos::Halt(0);
}
