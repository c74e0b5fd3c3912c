// Host environment changes inside a test that are undone on every way out of it, a failed
// ASSERT included.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace e2e {

class ScopedEnv {
 public:
  ScopedEnv() = default;
  // Sets each variable (an empty optional unsets it) for the life of this object.
  ScopedEnv(std::initializer_list<std::pair<const std::string, std::optional<std::string>>> changes);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

  void Set(const std::string& name, const std::string& value);
  void Unset(const std::string& name);

 private:
  // Keeps a variable's value from before this object first changed it.
  void Remember(const std::string& name);

  std::map<std::string, std::optional<std::string>> before_;
};

}  // namespace e2e
