/*
 * Drives a tmux server through short client commands: Tmux spawns a client, waits for it and
 * returns its exit code and output, and the other Terminal methods are built on it. Typing and
 * reading address the target "dlg", so a test must first start a session of that name through
 * Tmux. WaitFor and Ended ask again at intervals until they see what they want or run out of
 * tries.
 */
#include "tests/support/terminal.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

extern char** environ;

namespace e2e {

std::string FindTool(const std::string& name) {
  std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  path += ":/usr/bin:/usr/local/bin:/bin";
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    std::string candidate = path.substr(start, end - start) + "/" + name;
    std::error_code unreadable;  // a PATH folder this user may not look into is passed over
    // An empty PATH entry has end equal to start and is skipped; it would otherwise look for the
    // tool in the host's root folder.
    if (end > start && std::filesystem::exists(candidate, unreadable)) return candidate;
    start = end + 1;
  }
  return "";
}

std::string FindTmux() { return FindTool("tmux"); }

Terminal::Terminal(std::string tmux) : tmux_(std::move(tmux)) {
  WriteFile(folder_ / "tmux.conf", "set -g remain-on-exit on\n");  // keep the last screen
}

Terminal::~Terminal() { Tmux({"kill-server"}); }

RunResult Terminal::Tmux(std::vector<std::string> args) const {
  args.insert(args.begin(), {tmux_, "-S", folder_ / "socket", "-f", folder_ / "tmux.conf"});
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which must stay unchanged until the spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::string outPath = folder_ / "out.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // A test run inside a tmux session must not reach that session's server.
  std::vector<char*> envp;
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::string(*e).rfind("TMUX=", 0) != 0) envp.push_back(*e);
  }
  envp.push_back(nullptr);
  // The exit code stays -1 when spawning or waiting fails; err stays empty, as the client's error
  // output is discarded.
  RunResult result;
  pid_t pid = 0;
  int status = 0;
  if (posix_spawn(&pid, tmux_.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0 &&
      ::waitpid(pid, &status, 0) == pid) {
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = ReadFile(outPath);
  }
  posix_spawn_file_actions_destroy(&actions);
  return result;
}

void Terminal::Type(const std::string& line) const {
  // With -l the text is sent as plain characters, so a line reading "Enter" is typed out; the key
  // itself needs the second call.
  Tmux({"send-keys", "-t", "dlg", "-l", line});
  Tmux({"send-keys", "-t", "dlg", "Enter"});
}

std::string Terminal::Screen() const { return Tmux({"capture-pane", "-p", "-t", "dlg"}).out; }

std::string Terminal::WaitFor(const std::string& text) const {
  std::string screen;
  // At most 200 looks with 50 ms pauses, some 10 seconds plus the clients' own time. Running out
  // is not reported, so the caller must check the returned screen for the text.
  for (int i = 0; i < 200; ++i) {
    screen = Screen();
    if (screen.find(text) != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return screen;
}

bool Terminal::Ended() const {
  for (int i = 0; i < 200; ++i) {
    // Depends on remain-on-exit from the settings file: without it the pane would close with its
    // program and could not be asked.
    if (Tmux({"display-message", "-p", "-t", "dlg", "#{pane_dead}"}).out == "1\n") return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace e2e
