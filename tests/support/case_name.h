// Names for the cases of a parameterised test, from the words that describe them.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace e2e {

// "an empty call" gives "AnEmptyCall", "7PLUS.EXE" gives "7PLUSEXE".
std::string CaseName(const std::string& what);

// Names the cases of a parameterised test after their "what" texts.
struct NameByWhat {
  template <typename Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    return CaseName(info.param.what);
  }
};

}  // namespace e2e
