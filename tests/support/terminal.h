// A real terminal for tests that type into a program as a person would: a tmux server of
// the test's own, a pane that runs the program, keys sent and the screen read.
#pragma once

#include <string>
#include <vector>

#include "tests/support/e2e.h"

namespace e2e {

// A tool on the PATH or in the usual folders; "" when it is not installed.
std::string FindTool(const std::string& name);
std::string FindTmux();

// A tmux server of the test's own (its socket in a temporary folder), killed at the end; its
// pane "dlg" is started with Tmux({"new-session", "-d", "-s", "dlg", ...}).
class Terminal {
 public:
  explicit Terminal(std::string tmux);
  ~Terminal();
  // Runs a tmux client and waits for it alone: the server that the first client starts keeps
  // the client's descriptors, so its output goes through a file, never a pipe.
  RunResult Tmux(std::vector<std::string> args) const;
  // Types a line and Enter.
  void Type(const std::string& line) const;
  std::string Screen() const;
  // Waits until the screen shows text; the screen as last seen.
  std::string WaitFor(const std::string& text) const;
  // Whether the program in the pane has ended (tmux keeps the dead pane's last screen).
  bool Ended() const;

 private:
  std::string tmux_;
  TempDir folder_;
};

}  // namespace e2e
