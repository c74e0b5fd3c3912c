/*
 * Splits a command's argument text into plain words and switches, then checks them against what
 * the command allows. SplitArguments runs first and its result feeds the other functions, with
 * CheckArguments turning a finding into the message shown.
 */
#include "platform/command/arguments.h"

#include "base/text.h"
#include "platform/command/messages.h"
#include "platform/dos/program.h"

namespace command {

Arguments SplitArguments(std::string_view args) {
  Arguments arguments;
  std::vector<std::string> words;
  dos::SplitAtBlanks(std::string(args), words);
  for (const std::string& word : words) {
    size_t slash = word.find('/');
    // True also when the word has no "/": find then gives npos, and substr takes the whole word.
    if (slash != 0) {
      Token token{word.substr(0, slash), false};
      arguments.words.push_back(token.text);
      arguments.tokens.push_back(token);
    }
    // "A/p/w" leaves the word A, then the switches "/P" and "/W", each running up to the next "/".
    while (slash != std::string::npos) {
      size_t next = word.find('/', slash + 1);
      std::string text = next == std::string::npos ? word.substr(slash) : word.substr(slash, next - slash);
      arguments.tokens.push_back({base::UpperCase(text), true});
      slash = next;
    }
  }
  return arguments;
}

bool HasSwitch(const Arguments& arguments, std::string_view name) {
  for (const Token& token : arguments.tokens) {
    // The comparison is exact, so name must be given in upper case with its "/".
    if (token.isSwitch && token.text == name) return true;
  }
  return false;
}

bool FindUnknownSwitch(const Arguments& arguments, std::string_view allowed, std::string& unknown) {
  std::vector<std::string> known;
  dos::SplitAtBlanks(std::string(allowed), known);
  for (const Token& token : arguments.tokens) {
    if (!token.isSwitch) continue;
    bool found = false;
    for (const std::string& name : known) found = found || token.text == name;
    if (!found) {
      unknown = token.text;
      return true;
    }
  }
  return false;
}

bool CheckArguments(const Arguments& arguments, std::string_view allowedSwitches, size_t maxWords) {
  std::string unknown;
  if (FindUnknownSwitch(arguments, allowedSwitches, unknown)) {
    ShowError(InvalidSwitchText(unknown));
    return false;
  }
  if (arguments.words.size() > maxWords) {
    // The index is that of the first word too many: with maxWords 1, "A B C" names B.
    ShowError(TooManyParametersText(arguments.words[maxWords]));
    return false;
  }
  return true;
}

}  // namespace command
