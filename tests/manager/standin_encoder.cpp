// Test double: a 7PLUS.EXE of another make whose outcome a test chooses, through variables of
// the host environment:
//   STANDIN_EXIT   its exit code (0 when unset)
//   STANDIN_PARTS  for "PATH\NAME.EXT -sb SIZE ...": how many part files it writes (3 when
//                  unset), NAME.P01 ... or NAME.7PL for one, each starting " go_7+. nnn of mmm"
//   STANDIN_PART_ORDER  the order in which it writes the parts, such as "3,1,2" (1, 2, ... when
//                  unset)
//   STANDIN_LINE   a line that it puts into the first part file and the correction file,
//                  with "%XX" standing for the byte of hex value XX (%00 NUL, %0D CR, %1A Ctrl-Z)
//   STANDIN_INFO_LINE  the same for the encoded info file
//   STANDIN_SKIP   "INFO": the encoded info file is not written; "COR": no correction file
//   STANDIN_INPUT_LOG  a host file to which it appends "NUL" when its standard input is the
//                  null device, else "OTHER", one line per start
// For "NAME.ERR PATH" it writes NAME.COR; for "_NAME.INF" it writes _NAME.7PL. It writes in its
// current directory, as 7PLUS.EXE does.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && Upper(text.substr(text.size() - end.size())) == end;
}

// The name after the last "\" up to its first ".".
std::string BaseOf(const std::string& path) {
  std::string name = path.substr(path.find_last_of('\\') + 1);
  return Upper(name.substr(0, name.find('.')));
}

void WriteText(const std::string& name, const std::string& text) {
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr) std::exit(3);
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

// The variable's line with its %XX bytes, and CR LF; "" when it is unset.
std::string ExtraLine(const char* variable) {
  std::string text = Env(variable);
  if (text.empty()) return "";
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      line += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 2;
    } else {
      line += text[i];
    }
  }
  return line + "\r\n";
}

std::string Number(int value, const char* format) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

void WriteParts(const std::string& path) {
  std::string base = BaseOf(path);
  std::string partsText = Env("STANDIN_PARTS");
  int parts = partsText.empty() ? 3 : std::atoi(partsText.c_str());
  std::vector<int> order;
  std::string orderText = Env("STANDIN_PART_ORDER");
  for (std::size_t at = 0; at < orderText.size(); at = orderText.find(',', at) + 1) {
    order.push_back(std::atoi(orderText.c_str() + at));
    if (orderText.find(',', at) == std::string::npos) break;
  }
  if (order.empty()) {
    for (int part = 1; part <= parts; ++part) order.push_back(part);
  }
  for (int part : order) {
    std::string name = base + (parts == 1 ? ".7PL" : ".P" + Number(part, "%02X"));
    std::string text = " go_7+. " + Number(part, "%03d") + " of " + Number(parts, "%03d") + " " + base + "\r\n";
    if (part == 1) text += ExtraLine("STANDIN_LINE");
    text += "code line of part " + std::to_string(part) + "\r\n";
    WriteText(name, text);
  }
}

void NoteInput() {
  std::string log = Env("STANDIN_INPUT_LOG");
  if (log.empty()) return;
  struct stat input, null;
  bool isNull =
      fstat(0, &input) == 0 && stat("/dev/null", &null) == 0 && S_ISCHR(input.st_mode) && input.st_rdev == null.st_rdev;
  std::FILE* file = std::fopen(log.c_str(), "ab");
  if (file == nullptr) std::exit(3);
  std::fputs(isNull ? "NUL\n" : "OTHER\n", file);
  std::fclose(file);
}

}  // namespace

int main(int argc, char** argv) {
  NoteInput();
  if (argc < 2) return 1;
  std::string first = argv[1];
  bool encode = argc >= 3 && std::string(argv[2]) == "-sb";
  if (encode) {
    WriteParts(first);
  } else if (EndsWith(first, ".ERR") && Env("STANDIN_SKIP") != "COR") {
    std::string name = BaseOf(first) + ".COR";
    WriteText(name, " go_text. " + name + "\r\n" + ExtraLine("STANDIN_LINE") + "correction\r\n");
  } else if (EndsWith(first, ".INF") && Env("STANDIN_SKIP") != "INFO") {
    std::string base = BaseOf(first);
    WriteText(base + ".7PL", " go_7+. 001 of 001 " + base + "\r\n" + ExtraLine("STANDIN_INFO_LINE"));
  }
  return std::atoi(Env("STANDIN_EXIT").c_str());
}
