#include "base/text.h"
#include "platform/dos/program.h"
#include "platform/host/serve.h"

namespace host {

namespace {

constexpr uint64_t kMostSeconds = 7 * 24 * 3600;
constexpr uint64_t kMostSessions = 1000;
constexpr uint64_t kHighestPort = 65535;

// The option at word index: "--name=VALUE", or "--name" and the next word; false when its
// value is missing.
bool NextOption(int& index, std::string& name, std::string& value) {
  std::string word = dos::ParamStr(index);
  if (base::Contains(word, "=")) {
    name = base::TextBefore(word, "=");
    value = base::TextAfter(word, "=");
    ++index;
    return true;
  }
  name = word;
  value = dos::ParamStr(index + 1);
  index += 2;
  return index - 1 <= dos::ParamCount();
}

bool ReadNumber(const std::string& text, uint64_t lowest, uint64_t highest, int& number) {
  uint64_t value = 0;
  if (!base::ReadDigits(text, highest, value) || value < lowest) return false;
  number = static_cast<int>(value);
  return true;
}

// "ADDRESS:PORT", "[IPV6]:PORT" or ":PORT" (the default address).
bool ReadListen(const std::string& text, ServeOptions& options) {
  size_t colon = text.rfind(':');
  if (colon == std::string::npos) return false;
  std::string address = base::TextFrom(text, 1, static_cast<long>(colon));
  if (address.size() >= 2 && address.front() == '[' && address.back() == ']') {
    address = base::TextFrom(address, 2, base::Length(address) - 2);
  }
  if (!address.empty()) options.address = address;
  return ReadNumber(base::TextFrom(text, static_cast<long>(colon) + 2, base::kMaxText), 0, kHighestPort, options.port);
}

bool ReadCharset(const std::string& value, dos::Charset& charset, std::string& error) {
  if (dos::CharsetNamed(value, charset)) return true;
  error = "--charset takes cp437, utf-8 or latin-1";
  return false;
}

struct NumberOption {
  const char* name;
  uint64_t lowest, highest;
  int ServeOptions::*field;
};
const NumberOption kNumberOptions[] = {
    {"--max-sessions", 1, kMostSessions, &ServeOptions::maxSessions},
    {"--idle-time", 1, kMostSeconds, &ServeOptions::idleSeconds},
    {"--session-time", 1, kMostSeconds, &ServeOptions::sessionSeconds},
};

bool KnownServeOption(const std::string& name) {
  for (const NumberOption& option : kNumberOptions) {
    if (name == option.name) return true;
  }
  return name == "--charset" || name == "--log" || name == "--listen";
}

bool TakeServeOption(const std::string& name, const std::string& value, ServeOptions& options, std::string& error) {
  if (name == "--charset") return ReadCharset(value, options.charset, error);
  if (name == "--log") {
    options.logPath = value;
    return true;
  }
  if (name == "--listen") {
    if (ReadListen(value, options)) return true;
    error = "--listen takes ADDRESS:PORT (127.0.0.1:2323, [::1]:2323, :2323)";
    return false;
  }
  for (const NumberOption& option : kNumberOptions) {
    if (name != option.name) continue;
    if (ReadNumber(value, option.lowest, option.highest, options.*option.field)) return true;
    error = name + " takes a number from " + std::to_string(option.lowest) + " to " + std::to_string(option.highest);
    return false;
  }
  error = "unknown option: " + name;
  return false;
}

}  // namespace

bool ReadServeOptions(int first, ServeOptions& options, std::string& error) {
  for (int index = first; index <= dos::ParamCount();) {
    std::string name, value;
    if (!NextOption(index, name, value)) {
      error = KnownServeOption(name) ? name + " needs a value" : "unknown option: " + name;
      return false;
    }
    if (!TakeServeOption(name, value, options, error)) return false;
  }
  return true;
}

bool ReadDosOptions(int first, std::string& call, std::optional<dos::Charset>& charset, std::string& error) {
  call.clear();
  for (int index = first; index <= dos::ParamCount();) {
    std::string word = dos::ParamStr(index);
    if (!base::StartsWith(word, "--")) {
      if (!call.empty()) {
        error = "one call only";
        return false;
      }
      call = word;
      ++index;
      continue;
    }
    std::string name, value;
    if (!NextOption(index, name, value) || name != "--charset") {
      error = name == "--charset" ? "--charset needs a value" : "unknown option: " + name;
      return false;
    }
    dos::Charset named = dos::Charset::kCp437;
    if (!ReadCharset(value, named, error)) return false;
    charset = named;
  }
  if (call.empty()) error = "a call is needed";
  return !call.empty();
}

}  // namespace host
