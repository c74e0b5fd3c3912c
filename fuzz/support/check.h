// What a harness checks after each input. A failed check aborts, so that libFuzzer keeps the
// input as a crash and the corpus driver fails its test.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// What Fail removes before it aborts (the temporary drive).
void OnFail(void (*remove)());

[[noreturn]] void Fail(std::string_view what, std::string_view detail = {});

inline void Expect(bool condition, std::string_view what, std::string_view detail = {}) {
  if (!condition) Fail(what, detail);
}

// The pieces of an input that carries several files, cut at every separator line
// "--8<--" (with its LF); a fuzzer finds the separator through the seeds that use it.
std::vector<std::string_view> SplitFiles(std::string_view input);

// How a message of an import file starts: KAMBU's with a "#" line, then the header and the
// title line; BRVCC's with the header line.
enum class MessageStart { hashLine, headerLine };

// The import file holds whole messages only: each one its start, body lines and a "/EX"
// line, with no line inside that starts with "/EX" or holds NUL, CR or Ctrl-Z, every line
// ending in CR LF, and nothing after the last "/EX" line.
void CheckWholeMessages(std::string_view importFile, std::string_view what, MessageStart start);

}  // namespace fuzz
