#include "platform/dos/aliases.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "base/text.h"
#include "platform/dos/path.h"
#include "platform/dos/shared_file.h"

namespace dos {

namespace {

constexpr size_t kAliasBase = 6;
constexpr size_t kAliasExtension = 3;
constexpr int kLastNumber = 999999;

// Code page letters (80h to FFh) included, as DOS took them.
bool ShortNameCharacter(char c) {
  unsigned char byte = static_cast<unsigned char>(c);
  return byte > 0x20 && byte != 0x7F && c != '.' && std::strchr("\"*+,/:;<=>?[\\]|", c) == nullptr;
}

bool UsableCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || std::strchr("!#$%-_", c) != nullptr;
}

// The first usable characters of a piece of a name, at most limit, in upper case.
std::string Usable(std::string_view piece, size_t limit) {
  std::string out;
  for (char c : piece) {
    char upper = base::UpperCaseLetter(c);
    if (c != '\0' && UsableCharacter(upper) && out.size() < limit) out += upper;
  }
  return out;
}

// Whether the bytes from 80h on form UTF-8 letters, as a Linux host writes them ("café"); a
// DOS program's names hold code page 437 letters instead, which rarely do.
bool HoldsUtf8Letters(std::string_view name) {
  bool any = false;
  for (size_t i = 0; i < name.size();) {
    unsigned char lead = static_cast<unsigned char>(name[i]);
    size_t length = lead < 0x80                    ? 1
                    : lead >= 0xC2 && lead <= 0xDF ? 2
                    : lead >= 0xE0 && lead <= 0xEF ? 3
                    : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                   : 0;
    if (length == 0 || i + length > name.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(name[i + k]) & 0xC0) != 0x80) return false;
    }
    any = any || length > 1;
    i += length;
  }
  return any;
}

std::string Folded(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = base::UpperCaseLetter(c);
  return folded;
}

std::string Alias(const std::string& base, const std::string& extension, int number) {
  std::string digits = std::to_string(number);
  std::string alias = base.substr(0, std::min(base.size(), 7 - digits.size())) + "~" + digits;
  return extension.empty() ? alias : alias + "." + extension;
}

}  // namespace

bool IsShortName(std::string_view name) {
  size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view extension = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || extension.size() > 3) return false;
  if (dot != std::string_view::npos && extension.empty()) return false;
  if (HoldsUtf8Letters(name)) return false;
  return std::all_of(base.begin(), base.end(), ShortNameCharacter) &&
         std::all_of(extension.begin(), extension.end(), ShortNameCharacter);
}

bool KeepsHostName(std::string_view hostName) {
  if (hostName == "." || hostName == ".." || IsShortName(hostName)) return true;
  return hostName[0] == '.' && ValidDosName(std::string(hostName));
}

bool AliasShaped(std::string_view name) {
  std::string_view base = name.substr(0, name.find('.'));
  size_t tilde = base.rfind('~');
  if (tilde == std::string_view::npos || base.size() > 8) return false;
  std::string_view digits = base.substr(tilde + 1);
  return !digits.empty() && digits.size() <= std::to_string(kLastNumber).size() &&
         std::all_of(digits.begin(), digits.end(), base::IsDigit);
}

std::string NameOrderKey(std::string_view name) {
  if (name == ".") return std::string(1, '\0');
  if (name == "..") return std::string(2, '\0');
  return "\1" + Folded(name);
}

void GiveDosNames(std::vector<FolderName>& names) {
  std::unordered_set<std::string> taken;
  std::vector<FolderName*> aliased;
  for (FolderName& name : names) {
    taken.insert(Folded(name.host));
    if (KeepsHostName(name.host)) {
      name.dos = name.host;
    } else {
      name.dos.clear();
      // The rollback records beside shared files are the layer's own: they get no DOS name.
      if (!IsRollbackRecordName(name.host)) aliased.push_back(&name);
    }
  }
  std::vector<std::pair<std::string, FolderName*>> ordered;
  ordered.reserve(aliased.size());
  for (FolderName* name : aliased) ordered.emplace_back(NameOrderKey(name->host), name);
  std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second->host < b.second->host;
  });
  // The next number to try for each base and extension, so that many names of one base
  // do not try every number before theirs again.
  std::unordered_map<std::string, int> nextNumber;
  for (auto& [key, name] : ordered) {
    size_t dot = name->host.rfind('.');
    bool hasExtension = dot != std::string::npos && dot > 0;
    std::string base = Usable(hasExtension ? std::string_view(name->host).substr(0, dot) : name->host, kAliasBase);
    std::string extension = hasExtension ? Usable(std::string_view(name->host).substr(dot + 1), kAliasExtension) : "";
    int& number = nextNumber[base + "." + extension];
    for (++number; number <= kLastNumber; ++number) {
      std::string alias = Alias(base, extension, number);
      if (taken.insert(alias).second) {
        name->dos = alias;
        break;
      }
    }
  }
}

}  // namespace dos
