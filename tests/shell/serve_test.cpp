// bravlin serve: remote users over TCP on a loopback port, one BRVDOS dialogue per connection,
// driven by a test client (and by a real telnet client in tmux), with COMMAND.COM.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <regex>
#include <thread>

#include "tests/shell/brvdos_fixture.h"
#include "tests/support/terminal.h"

extern char** environ;

namespace {

using shelltest::kBanner;
using shelltest::kSubPrompt;
using shelltest::kUserPrompt;

constexpr const char* kAskCall = "Your call: ";
constexpr int kWaitMs = 10000;  // what a test waits at most for an answer

int64_t Now() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The call as BRVDOS's prompt shows it: upper case, without its SSID.
std::string PromptCall(const std::string& call) {
  std::string shown = call.substr(0, call.find('-'));
  for (char& ch : shown) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return shown;
}

// The text a telnet client is shown: the server's telnet commands (IAC, verb, option) left out.
std::string WithoutTelnet(const std::string& bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (static_cast<unsigned char>(bytes[i]) != 255) {
      out += bytes[i];
    } else if (i + 1 < bytes.size() && static_cast<unsigned char>(bytes[i + 1]) == 255) {
      out += bytes[++i];
    } else {
      i += 2;
    }
  }
  return out;
}

// One caller: a plain TCP client that answers no telnet option (so the server does not echo).
class Caller {
 public:
  explicit Caller(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~Caller() { Hang(); }
  bool connected() const { return connected_; }
  void Send(const std::string& bytes) const { (void)!::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  // Closes the link.
  void Hang() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  // What arrived until the text ends what was shown (or the server closed the link, or the
  // wait is over), telnet commands left out; the rest stays for the next read.
  std::string ReadUntil(const std::string& text) {
    int64_t until = Now() + kWaitMs;
    while (WithoutTelnet(got_).find(text) == std::string::npos && !closed_ && Now() < until) Receive(until);
    std::string shown = WithoutTelnet(got_);
    size_t end = shown.find(text);
    if (end == std::string::npos) {
      got_.clear();
      return shown;
    }
    got_.clear();
    return shown.substr(0, end + text.size());  // no test sends past a text it waits for
  }
  // Everything up to the server's close of the link.
  std::string ReadToEnd() {
    int64_t until = Now() + kWaitMs;
    while (!closed_ && Now() < until) Receive(until);
    std::string shown = WithoutTelnet(got_);
    got_.clear();
    return shown;
  }
  bool closed() const { return closed_; }

 private:
  void Receive(int64_t until) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(std::max<int64_t>(1, until - Now()))) <= 0) return;
    char buffer[65536];
    ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) {
      closed_ = true;
      return;
    }
    got_.append(buffer, static_cast<size_t>(n));
  }
  int fd_ = -1;
  bool connected_ = false;
  bool closed_ = false;
  std::string got_;
};

class Serve : public shelltest::ShellStation {
 protected:
  e2e::TempDir record;  // the handed-over port's number
  ~Serve() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  // Starts bravlin serve in C:\BRAVLIN on a free loopback port, its log in C:\SERVE.LOG; with
  // handedOver, the port's socket is handed over as systemd's socket activation does.
  void StartServer(std::vector<std::string> options = {}, bool handedOver = false) {
    std::vector<std::string> args = {e2e::BinDir() + "/bravlin", "serve", "--log", "C:\\SERVE.LOG"};
    if (handedOver) {
      args.insert(args.begin(), {e2e::TestBinDir() + "/socket_handover", record / "PORT"});
    } else {
      args.insert(args.end(), {"--listen", "127.0.0.1:0"});
    }
    args.insert(args.end(), options.begin(), options.end());
    std::vector<std::string> env;
    for (const auto& [key, value] : c.Env()) env.push_back(key + "=" + value);
    for (char** e = environ; *e != nullptr; ++e) {
      if (std::regex_search(*e, std::regex("^(ASAN|UBSAN|LSAN)_OPTIONS="))) env.push_back(*e);
    }
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string cwd = c.Host("BRAVLIN");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    ASSERT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    std::smatch found;
    int64_t until = Now() + kWaitMs;
    while (Now() < until) {
      std::string log = c.Has("SERVE.LOG") ? c.Read("SERVE.LOG") : "";
      if (std::regex_search(log, found, std::regex("127\\.0\\.0\\.1:(\\d+) listening"))) {
        port_ = std::stoi(found[1]);
        return;
      }
      if (handedOver && log.find("the socket handed over listening") != std::string::npos) {
        port_ = std::stoi(e2e::ReadFile(record / "PORT"));
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    FAIL() << "the server does not listen";
  }
  // Stops the server with SIGTERM; its exit code.
  int StopServer() {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  // A caller that gave its call and sees the first prompt.
  std::unique_ptr<Caller> LoggedIn(const std::string& call = "q1abc-12", const std::string& lineEnd = "\r\n") {
    auto caller = std::make_unique<Caller>(port_);
    EXPECT_EQ(caller->ReadUntil(kAskCall), kAskCall);
    caller->Send(call + lineEnd);
    std::string prompt = "{" + PromptCall(call) + "} [C:\\BRAVLIN\\USERS] >";
    EXPECT_EQ(caller->ReadUntil(prompt), std::string(kBanner) + prompt);
    return caller;
  }
  std::string Log() const { return c.Read("SERVE.LOG"); }

  pid_t pid_ = -1;
  int port_ = 0;
};

TEST_F(Serve, LineEndsOfEveryKind) {
  StartServer();
  for (const std::string& end : {std::string("\r"), std::string("\n"), std::string("\r\n"), std::string("\r\0", 2)}) {
    SCOPED_TRACE(::testing::PrintToString(end));
    std::unique_ptr<Caller> caller = LoggedIn("q1abc-12", end);
    caller->Send("CD SUB" + end + "VER" + end + "CD .." + end);
    EXPECT_EQ(caller->ReadUntil(std::string(kUserPrompt)),
              std::string(kSubPrompt) + "BRVDOS Version 1.00\xE1\r\n" + kSubPrompt + kUserPrompt);
    caller->Send("EXIT" + end);
    EXPECT_EQ(caller->ReadToEnd(), "");
    EXPECT_TRUE(caller->closed());
  }
  EXPECT_FALSE(StateExists());
}

// Backspace and DEL take back a character, Ctrl-C and telnet's IP and EL drop the line (a
// refused command that would end the dialogue), telnet's commands never reach a line.
TEST_F(Serve, EditingAndDroppedLines) {
  StartServer();
  std::unique_ptr<Caller> caller = LoggedIn();
  caller->Send("CD SUX\bB\r\n");
  EXPECT_EQ(caller->ReadUntil(kSubPrompt), kSubPrompt);
  caller->Send("CD ..X\x7F\r\n");
  EXPECT_EQ(caller->ReadUntil(kUserPrompt), kUserPrompt);
  for (const std::string& drop :
       {std::string("DEL A.TXT\x03"), std::string("DEL A.TXT\xFF\xF4"), std::string("DEL A.TXT\xFF\xF8")}) {
    caller->Send(drop);
    EXPECT_EQ(caller->ReadUntil(kUserPrompt), kUserPrompt);  // the prompt again
  }
  const char options[] = "\xFF\xFB\x18\xFF\xFA\x18\x00xterm\xFF\xF0V\xFF\xFD\x05"
                         "ER\r\n";  // with a NUL
  caller->Send(std::string(options, sizeof options - 1));
  EXPECT_EQ(caller->ReadUntil(kUserPrompt), std::string("BRVDOS Version 1.00\xE1\r\n") + kUserPrompt);
  caller->Send("EXIT\r\n");
  EXPECT_EQ(caller->ReadToEnd(), "");
  EXPECT_TRUE(c.Has("BRAVLIN/USERS/A.TXT"));
  EXPECT_EQ(Log().find("DEL"), std::string::npos) << Log();
}

// A line not ended when the link drops is not run; the dialogue ends as EXIT does.
TEST_F(Serve, ALinkDroppedMidLineRunsNothing) {
  StartServer();
  std::unique_ptr<Caller> caller = LoggedIn();
  caller->Send("COPY A.TXT B.TXT");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  caller->Hang();
  int64_t until = Now() + kWaitMs;
  while (Log().find("disconnect") == std::string::npos && Now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_NE(Log().find("Q1ABC-12 127.0.0.1:"), std::string::npos) << Log();
  EXPECT_NE(Log().find("disconnect (link ended, EXIT exit code 0)"), std::string::npos) << Log();
  EXPECT_EQ(Log().find("COPY"), std::string::npos) << Log();
  EXPECT_FALSE(c.Has("BRAVLIN/USERS/B.TXT"));
  EXPECT_FALSE(StateExists());
}

TEST_F(Serve, TheCallIsAskedAgainThenTheLinkEnds) {
  StartServer();
  Caller caller(port_);
  EXPECT_EQ(caller.ReadUntil(kAskCall), kAskCall);
  const std::string wrong = "That is no call: letters and digits (Q1ABC), an SSID if you like (Q1ABC-12).\r\n";
  for (const char* answer : {"Q1ABC-16", "Q1 ABC"}) {
    caller.Send(std::string(answer) + "\r\n");
    EXPECT_EQ(caller.ReadUntil(kAskCall), wrong + kAskCall) << answer;
  }
  caller.Send("ABCDEF-1\r\n");
  EXPECT_EQ(caller.ReadToEnd(), wrong + "No call given: goodbye.\r\n");
  EXPECT_TRUE(caller.closed());
  EXPECT_NE(Log().find("- 127.0.0.1:"), std::string::npos) << Log();
  EXPECT_NE(Log().find("disconnect (no call)"), std::string::npos) << Log();
}

// Eight dialogues at once, each in a folder of its own: none sees another's directory, output
// or state; the ninth caller is refused.
TEST_F(Serve, EightSessionsAtOnceAndTheNinthRefused) {
  for (int i = 0; i < 8; ++i) {
    c.Write("BRAVLIN/USERS/U" + std::to_string(i) + "/OWN.TXT", "session " + std::to_string(i) + "\r\n");
  }
  StartServer({"--max-sessions", "8"});
  std::vector<std::unique_ptr<Caller>> callers;
  for (int i = 0; i < 8; ++i) callers.push_back(LoggedIn("Q1AB" + std::string(1, static_cast<char>('A' + i))));
  Caller ninth(port_);
  EXPECT_EQ(ninth.ReadToEnd(), "Too many users, please try later\r\n");
  auto prompt = [](int i) {
    return "{Q1AB" + std::string(1, static_cast<char>('A' + i)) + "} [C:\\BRAVLIN\\USERS\\U" + std::to_string(i) +
           "] >";
  };
  for (int i = 0; i < 8; ++i) callers[i]->Send("CD U" + std::to_string(i) + "\r\n");
  for (int i = 0; i < 8; ++i) EXPECT_EQ(callers[i]->ReadUntil(prompt(i)), prompt(i));
  for (int round = 0; round < 3; ++round) {
    for (int i = 7; i >= 0; --i) callers[i]->Send("TYPE OWN.TXT\r\n");
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(callers[i]->ReadUntil(prompt(i)), "session " + std::to_string(i) + "\r\n" + prompt(i));
    }
  }
  EXPECT_FALSE(StateExists());  // each state file is the session's own
  for (int i = 0; i < 8; ++i) {
    callers[i]->Send("EXIT\r\n");
    EXPECT_EQ(callers[i]->ReadToEnd(), "");
  }
  EXPECT_NE(Log().find("refused (too many users)"), std::string::npos) << Log();
  EXPECT_EQ(StopServer(), 0);
}

// A caller who does not read holds back only its own dialogue, whose output waits for it; its
// hang-up ends that dialogue in the middle of the run.
TEST_F(Serve, ASlowReaderHoldsBackOnlyItsOwnDialogue) {
  std::filesystem::resize_file(c.Host("BRAVLIN/USERS/A.TXT"), 256 << 20);  // zero bytes: TYPE shows them all
  StartServer();
  std::unique_ptr<Caller> slow = LoggedIn("Q1SLO");
  slow->Send("TYPE A.TXT\r\n");
  std::unique_ptr<Caller> other = LoggedIn("Q2FST");
  for (int i = 0; i < 3; ++i) {
    other->Send("VER\r\n");
    EXPECT_EQ(other->ReadUntil("{Q2FST} [C:\\BRAVLIN\\USERS] >"),
              "BRVDOS Version 1.00\xE1\r\n{Q2FST} [C:\\BRAVLIN\\USERS] >");
  }
  EXPECT_EQ(Log().find("Q1SLO 127.0.0.1:"), std::string::npos) << Log();  // its line has not ended yet
  slow->Hang();
  int64_t until = Now() + kWaitMs;
  while (Log().find("disconnect") == std::string::npos && Now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_NE(Log().find("Q1SLO 127.0.0.1:"), std::string::npos) << Log();
  EXPECT_NE(Log().find("disconnect (link ended, EXIT exit code 0)"), std::string::npos) << Log();
}

TEST_F(Serve, IdleTimeEndsTheDialogue) {
  StartServer({"--idle-time", "1"});
  std::unique_ptr<Caller> caller = LoggedIn();
  EXPECT_EQ(caller->ReadToEnd(), "\r\nNo input for too long: the DOS dialogue ends.\r\n");
  EXPECT_FALSE(StateExists());
  EXPECT_NE(Log().find("disconnect (idle time, EXIT exit code 0)"), std::string::npos) << Log();
}

TEST_F(Serve, SessionTimeEndsTheDialogue) {
  StartServer({"--session-time", "1"});
  std::unique_ptr<Caller> caller = LoggedIn();
  caller->Send("VER\r\n");
  EXPECT_EQ(caller->ReadToEnd(), std::string("BRVDOS Version 1.00\xE1\r\n") + kUserPrompt +
                                     "\r\nThe time of the DOS dialogue is over: it ends.\r\n");
  EXPECT_NE(Log().find("disconnect (session time, EXIT exit code 0)"), std::string::npos) << Log();
}

TEST_F(Serve, SigtermEndsEverySessionWithExit) {
  StartServer();
  std::unique_ptr<Caller> first = LoggedIn("Q1ABC");
  std::unique_ptr<Caller> second = LoggedIn("Q2XYZ-3");
  second->Send("CD SUB\r\n");
  EXPECT_EQ(second->ReadUntil("{Q2XYZ} [C:\\BRAVLIN\\USERS\\SUB] >"), "{Q2XYZ} [C:\\BRAVLIN\\USERS\\SUB] >");
  EXPECT_EQ(StopServer(), 0);
  for (Caller* caller : {first.get(), second.get()}) {
    EXPECT_EQ(caller->ReadToEnd(), "\r\nThe station stops: the DOS dialogue ends.\r\n");
  }
  std::string log = Log();
  EXPECT_NE(log.find("Q1ABC 127.0.0.1:"), std::string::npos) << log;
  EXPECT_NE(log.find("Q2XYZ-3 127.0.0.1:"), std::string::npos) << log;
  EXPECT_NE(log.find("line \"CD SUB\" exit 4"), std::string::npos) << log;
  size_t stops = 0;
  const std::string stopped = "disconnect (server stopped, EXIT exit code 0)\n";
  for (size_t at = log.find(stopped); at != std::string::npos; at = log.find(stopped, at + 1)) {
    ++stops;
  }
  EXPECT_EQ(stops, 2u) << log;
  EXPECT_NE(log.find(" stopped\n"), std::string::npos) << log;
  EXPECT_FALSE(StateExists());
}

// systemd listens and hands the socket over (LISTEN_FDS): the server takes its callers.
TEST_F(Serve, ServesTheSocketHandedOver) {
  StartServer({}, true);
  std::unique_ptr<Caller> caller = LoggedIn();
  caller->Send("EXIT\r\n");
  EXPECT_EQ(caller->ReadToEnd(), "");
  EXPECT_EQ(StopServer(), 0);
  EXPECT_NE(Log().find("- the socket handed over stopped\n"), std::string::npos) << Log();
}

TEST_F(Serve, ARealTelnetClientInATerminal) {
  std::string tmux = e2e::FindTmux();
  std::string telnet = e2e::FindTool("telnet");
  if (tmux.empty() || telnet.empty()) GTEST_SKIP() << "tmux or telnet is not installed (.ci/check-tools installs them)";
  StartServer({"--charset", "utf-8"});
  e2e::Terminal terminal(tmux);
  ASSERT_EQ(terminal
                .Tmux({"new-session", "-d", "-s", "dlg", "-x", "100", "-y", "40", "-e", "LC_ALL=C.UTF-8", "--", telnet,
                       "127.0.0.1", std::to_string(port_)})
                .exitCode,
            0);
  std::string screen = terminal.WaitFor("Your call:");  // the screen keeps no blank at the end of a line
  terminal.Type("q1abc-12");
  screen = terminal.WaitFor(kUserPrompt);
  EXPECT_NE(screen.find(std::string(kAskCall) + "q1abc-12\nBRV DOS Versión 1.00ß\n"), std::string::npos)
      << screen;  // echoed once
  terminal.Type("dir");
  screen = terminal.WaitFor("bytes free");
  EXPECT_NE(screen.find(std::string(kUserPrompt) + "dir\n\n Volume in drive C has no label\n"), std::string::npos)
      << screen;
  terminal.Type("cd sub");
  screen = terminal.WaitFor(kSubPrompt);
  terminal.Type("type s.txt");
  screen = terminal.WaitFor(std::string(kSubPrompt) + "type s.txt\nsub\n" + kSubPrompt);
  EXPECT_NE(screen.find(std::string(kSubPrompt) + "type s.txt\nsub\n" + kSubPrompt), std::string::npos) << screen;
  terminal.Type("exit");
  screen = terminal.WaitFor("Connection closed by foreign host.");
  EXPECT_NE(screen.find(std::string(kSubPrompt) + "exit\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Connection closed by foreign host."), std::string::npos) << screen;
  EXPECT_NE(Log().find("line \"type s.txt\" exit 4"), std::string::npos) << Log();
}

}  // namespace
