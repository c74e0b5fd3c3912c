/*
 * Changes the process environment and puts it back on destruction: Set and Unset first pass the
 * name to Remember, and the destructor replays what was recorded there.
 */
#include "tests/support/scoped_env.h"

#include <cstdlib>

namespace e2e {

ScopedEnv::ScopedEnv(std::initializer_list<std::pair<const std::string, std::optional<std::string>>> changes) {
  for (const auto& [name, value] : changes) {
    if (value) {
      Set(name, *value);
    } else {
      Unset(name);
    }
  }
}

ScopedEnv::~ScopedEnv() {
  for (const auto& [name, value] : before_) {
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
}

void ScopedEnv::Remember(const std::string& name) {
  // The first record wins, so an Unset followed by a Set still restores the value from before
  // both.
  if (before_.count(name) != 0) return;
  const char* value = std::getenv(name.c_str());
  // An empty optional means the variable did not exist, which makes the destructor unset it rather
  // than leave it empty.
  before_[name] = value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

void ScopedEnv::Set(const std::string& name, const std::string& value) {
  Remember(name);
  ::setenv(name.c_str(), value.c_str(), 1);
}

void ScopedEnv::Unset(const std::string& name) {
  Remember(name);
  ::unsetenv(name.c_str());
}

}  // namespace e2e
