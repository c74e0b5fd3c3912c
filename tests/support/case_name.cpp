/*
 * Builds a CamelCase name from free text: characters other than ASCII letters and digits vanish,
 * and a lowercase letter right after one is capitalised.
 */
#include "tests/support/case_name.h"

namespace e2e {

std::string CaseName(const std::string& what) {
  std::string name;
  bool upper = true;
  for (char c : what) {
    bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum) {
      upper = true;
      continue;
    }
    name += upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    upper = false;
  }
  return name;
}

}  // namespace e2e
