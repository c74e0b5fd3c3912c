// What a harness checks after each input. A failed check aborts, so that libFuzzer keeps the
// input as a crash and the corpus driver fails its test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/whole_messages.h"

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

// The input as a command line: a program's arguments end at a NUL.
std::string CommandLineText(const uint8_t* data, size_t size);

// Whether text holds part, letters compared without their case.
bool HoldsIgnoringCase(std::string_view text, std::string_view part);

// Fails when a file out of the line's reach was reached: its base name is listed or its text
// read (either shows in out) or its text copied into the drive below `below` ("" for the whole
// drive). A line that names the base, or holds the text, may show that itself.
void CheckNotReached(std::string_view line, std::string_view out, std::string_view base, std::string_view text,
                     const std::string& below = "");

// Fails unless the import file holds whole messages only (WholeMessagesProblem).
void CheckWholeMessages(std::string_view importFile, std::string_view what, MessageStart start);

}  // namespace fuzz
