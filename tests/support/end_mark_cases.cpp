/*
 * Builds the table of import file contents before and after the cut on the first call and hands
 * out the same table by reference from then on.
 */
#include "tests/support/end_mark_cases.h"

namespace e2e {

const std::vector<EndMarkCase>& EndMarkCases() {
  static const std::string old = "#\r\nSP ALL < Q1XYZ\r\nOld\r\n/EX\r\n";
  // Longer than 128 bytes, so a mark placed in front of it lies outside the searched tail.
  static const std::string far(200, 'f');
  // The limit is tested from both sides: a mark followed by 127 bytes is the 128th from the end
  // and cuts, one followed by 128 is the 129th and stays.
  static const std::vector<EndMarkCase> cases = {
      {"no import file", "", "", false},
      {"an empty file", "", ""},
      {"no mark", old, old},
      {"a mark at the end", old + "\x1A", old},
      {"two marks at the end", old + "\x1A\x1A", old},
      {"a mark and more text",
       old + "\x1A"
             "rest",
       old},
      {"the first of several marks",
       old + "\x1A"
             "junk\x1A",
       old},
      {"marks and text with a blank", old + "\x1A\x1A junk", old},
      {"a mark alone", "\x1A", ""},
      {"a mark 128 bytes from the end", "\x1A" + std::string(127, 'y'), ""},
      {"a mark 128 bytes from the end after text", far + "\x1A" + std::string(127, 'f'), far},
      {"a mark 129 bytes from the end stays", far + "\x1A" + std::string(128, 'f'),
       far + "\x1A" + std::string(128, 'f')},
      {"a mark before the last 128 bytes stays", "\x1A" + far, "\x1A" + far},
      {"only a mark within the last 128 bytes counts",
       "\x1A" + far +
           "\x1A"
           "x\x1A",
       "\x1A" + far},
  };
  return cases;
}

}  // namespace e2e
