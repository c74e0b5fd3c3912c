#include "platform/host/line_input.h"

namespace host {

namespace {

// Telnet's commands (RFC 854) and the two options the server takes part in.
enum : unsigned char {
  kSe = 240,
  kIp = 244,
  kEc = 247,
  kEl = 248,
  kSb = 250,
  kWill = 251,
  kWont = 252,
  kDo = 253,
  kDont = 254,
  kIac = 255,
};
enum : unsigned char { kEchoOption = 1, kSuppressGoAhead = 3 };
enum TelnetState { kData = 0, kCommand, kOption, kSubnegotiation, kSubnegotiationCommand };

constexpr char kCtrlC = 3;
constexpr char kBackspace = 8;
constexpr char kDelete = 127;

std::string Command(unsigned char verb, unsigned char option) {
  return {static_cast<char>(kIac), static_cast<char>(verb), static_cast<char>(option)};
}

void Echo(LineInput& input, std::string_view text) {
  if (input.echoing) input.toSend += text;
}

void EndLine(LineInput& input, TypedLines& typed) {
  typed.push_back({input.line, false});
  input.line.clear();
  Echo(input, "\r\n");
}

void DropLine(LineInput& input, TypedLines& typed) {
  input.line.clear();
  typed.push_back({"", true});
  Echo(input, "^C\r\n");
}

// Takes back the last character: in UTF-8 its continuation bytes go with it.
void TakeBack(LineInput& input) {
  if (input.line.empty()) return;
  if (input.charset == dos::Charset::kUtf8) {
    while (input.line.size() > 1 && (static_cast<unsigned char>(input.line.back()) & 0xC0) == 0x80) {
      input.line.pop_back();
    }
  }
  input.line.pop_back();
  Echo(input, "\b \b");
}

// One byte of the user's data (not of a telnet command).
void TakeData(LineInput& input, char c, TypedLines& typed) {
  bool afterCr = input.afterCr;
  input.afterCr = false;
  if (afterCr && (c == '\n' || c == '\0')) return;
  if (c == '\r') {
    input.afterCr = true;
    EndLine(input, typed);
  } else if (c == '\n') {
    EndLine(input, typed);
  } else if (c == kBackspace || c == kDelete) {
    TakeBack(input);
  } else if (c == kCtrlC) {
    DropLine(input, typed);
  } else if (static_cast<unsigned char>(c) < 32 && c != '\t') {
    // Other control characters (cursor keys, NUL) have no place in a command line.
  } else if (input.line.size() < kLongestTypedLine) {
    input.line += c;
    std::string_view typed(&c, 1);
    Echo(input, input.telnet ? TelnetData(typed) : std::string(typed));
  }
}

// The answer to the client's WILL, WONT, DO or DONT: the server echoes and suppresses
// go-ahead when asked, refuses every other option and never answers what it already agreed.
void TakeOption(LineInput& input, unsigned char verb, unsigned char option) {
  if (verb == kDo) {
    if (option == kEchoOption) {
      input.echoing = true;
    } else if (option != kSuppressGoAhead) {
      input.toSend += Command(kWont, option);
    }
  } else if (verb == kDont) {
    if (option == kEchoOption && input.echoing) {
      input.echoing = false;
      input.toSend += Command(kWont, option);
    }
  } else if (verb == kWill) {
    input.toSend += Command(option == kSuppressGoAhead ? kDo : kDont, option);
  }
}

void TakeTelnet(LineInput& input, unsigned char byte, TypedLines& typed) {
  switch (input.telnetState) {
    case kData:
      if (byte == kIac) {
        input.telnetState = kCommand;
      } else {
        TakeData(input, static_cast<char>(byte), typed);
      }
      return;
    case kCommand:
      input.telnetState = kData;
      if (byte == kIac) {
        TakeData(input, static_cast<char>(byte), typed);
      } else if (byte >= kWill) {
        input.telnetVerb = byte;
        input.telnetState = kOption;
      } else if (byte == kSb) {
        input.telnetState = kSubnegotiation;
      } else if (byte == kIp || byte == kEl) {
        DropLine(input, typed);
      } else if (byte == kEc) {
        TakeBack(input);
      }
      return;  // NOP, data mark, break, go-ahead, ... mean nothing here
    case kOption:
      input.telnetState = kData;
      TakeOption(input, input.telnetVerb, byte);
      return;
    case kSubnegotiation:
      if (byte == kIac) input.telnetState = kSubnegotiationCommand;
      return;
    default:  // kSubnegotiationCommand
      input.telnetState = byte == kSe ? kData : kSubnegotiation;
      return;
  }
}

}  // namespace

std::string TelnetOpening() { return Command(kWill, kEchoOption) + Command(kWill, kSuppressGoAhead); }

void TakeTyped(LineInput& input, std::string_view bytes, TypedLines& typed) {
  for (char c : bytes) {
    if (input.telnet) {
      TakeTelnet(input, static_cast<unsigned char>(c), typed);
    } else {
      TakeData(input, c, typed);
    }
  }
}

std::string TelnetData(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (static_cast<unsigned char>(c) == kIac) out += c;
  }
  return out;
}

}  // namespace host
