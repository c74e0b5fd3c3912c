#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The marked lines around the code lines of a part: the header (" go_7+."), the name line
// (part 1 only) and the stop line (" stop_7+.").

namespace sevenplus {

constexpr std::string_view kHeaderStart = " go_7+.";
constexpr std::string_view kStopStart = " stop_7+";

struct PartHeader {
  int part = 0;
  int partCount = 0;
  std::string headerName;
  std::uint32_t size = 0;
  int linesPerPart = 0;
  bool nameLineFollows = false;
};

std::string HeaderLine(const PartHeader& header, int linesInPart);

enum class HeaderProblem { none, markerMissing, checkFailed, fieldsWrong };

// Reads the fields by white space, as other programs write them in varying columns. The
// name is cleaned to a plain 8.3 name, so it can never name a path.
HeaderProblem ReadHeaderLine(std::string_view line, PartHeader& header);

std::string NameLine(std::string_view fullName);

// The full name of a sound name line; false when the line fails its check.
bool ReadNameLine(std::string_view line, std::string& fullName);

// name8 upper case; a single part is "NAME.7PL", else "NAME.Pxx/yy".
std::string StopLine(std::string_view name8, int part, int partCount, std::uint32_t stamp);

// The time stamp of a sound stop line that has one; 0 otherwise.
std::uint32_t ReadStopStamp(std::string_view line);

}  // namespace sevenplus
