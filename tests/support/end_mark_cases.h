// The import file's end-of-file mark rule as one table, run against the shared appender and
// against every program that appends to an import file (KAMBU, BRVCC): a Ctrl-Z within the
// file's last 128 bytes cuts the file at the first such byte before the new text is added.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace e2e {

struct EndMarkCase {
  const char* what;
  std::string before;  // the import file before the program runs
  std::string kept;    // what of it stands before the new text
  bool exists = true;  // false: there is no import file
};

const std::vector<EndMarkCase>& EndMarkCases();

// A case shown by its description in a parameterised test's messages.
inline void PrintTo(const EndMarkCase& c, std::ostream* os) { *os << c.what; }

}  // namespace e2e
