// Whether a host import file holds whole messages only, as the host will split it: the fuzz
// harnesses check it after every input, the fault tests after every fault.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// How a message of an import file starts: KAMBU's with a "#" line, then the header and the
// title line; BRVCC's with the header line.
enum class MessageStart { hashLine, headerLine };

// "" when every message is its start, body lines and a "/EX" line, with no line inside that
// starts with "/EX" or holds NUL, CR or Ctrl-Z, every line ends in CR LF and nothing follows
// the last "/EX" line; otherwise what is wrong, with the line.
std::string WholeMessagesProblem(std::string_view importFile, MessageStart start);

// The header lines of the messages of an import file that holds whole messages only.
std::vector<std::string> MessageHeaders(std::string_view importFile, MessageStart start);

}  // namespace fuzz
