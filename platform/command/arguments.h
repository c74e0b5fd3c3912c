// The words after a command name: split at blanks, and every "/" starts a switch ("DIR A/P" is
// the word A and the switch /P), never a path separator.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace command {

struct Token {
  std::string text;  // a switch keeps its "/" and is upper-cased
  bool isSwitch = false;
};

struct Arguments {
  std::vector<Token> tokens;       // in the order typed
  std::vector<std::string> words;  // the tokens that are no switches
};

Arguments SplitArguments(std::string_view args);

// Whether a switch ("/W") was given.
bool HasSwitch(const Arguments& arguments, std::string_view name);

// The first switch not among allowed ("/W /S /B"); true when there is one.
bool FindUnknownSwitch(const Arguments& arguments, std::string_view allowed, std::string& unknown);

// The command's check of its switches and word count, with the message shown when it fails:
// "Invalid switch - /X", "Too many parameters - X". False when the command must not run.
bool CheckArguments(const Arguments& arguments, std::string_view allowedSwitches, size_t maxWords);

}  // namespace command
