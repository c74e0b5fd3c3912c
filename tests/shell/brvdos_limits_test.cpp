// The bounds of what BRVDOS starts, made small by their BRAVLIN.CFG keys: each run that meets
// one is stopped with the line that says which, and the dialogue goes on; the kernel's Landlock
// holds a permitted program that opens what it likes through the host to the user tree. Rows
// that need a kernel feature, root or a build without the address sanitizer say so and skip.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "platform/dos/confinement.h"
#include "tests/shell/brvdos_fixture.h"

namespace {

using shelltest::kUserPrompt;
using shelltest::kUserState;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

// A station whose PROBE (tests/shell/host_probe.cpp) is a permitted program on PATH.
class Bounded : public shelltest::ShellStation {
 protected:
  void SetUp() override { InstallProbe(); }
  void Configure(const std::vector<std::string>& lines) {
    std::vector<std::string> config{"USERDIR C:\\BRAVLIN\\USERS"};
    config.insert(config.end(), lines.begin(), lines.end());
    c.Write("BRAVLIN/BRAVLIN.CFG", e2e::CrLf(config));
    ASSERT_EQ(Open().exitCode, 1);
  }
  void ExpectDialogueGoesOn() {
    e2e::RunResult ver = Line("VER");
    EXPECT_EQ(ver.exitCode, 4);
    EXPECT_EQ(ver.out, std::string("BRVDOS Version 1.00\xE1\r\n") + kUserPrompt);
    EXPECT_EQ(State(), kUserState);
  }
};

struct LimitCase {
  const char* name;
  const char* setting;
  const char* line;
  const char* message;
};

void PrintTo(const LimitCase& t, std::ostream* out) { *out << t.setting << ", " << t.line; }

class Limits : public Bounded, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(Limits, StopTheRunWithTheirLine) {
  const LimitCase& t = GetParam();
  if (std::string(t.name) == "memory" && kAddressSanitizer) {
    GTEST_SKIP() << "a build with the address sanitizer runs without a memory limit";
  }
  if (std::string(t.name) == "processes" && ::geteuid() != 0) {
    GTEST_SKIP()
        << "the kernel counts every process of the user against the limit; as root only the run's own count holds";
  }
  ::mkfifo(c.Host("BRAVLIN/USERS/FIFO").c_str(), 0644);  // a read that never ends
  Configure({t.setting});
  e2e::RunResult r = Line(t.line);
  EXPECT_FALSE(r.killed);
  EXPECT_EQ(r.exitCode, 4);
  // What the program said before is followed by the one line.
  const std::string end = std::string(t.message) + "\r\n" + kUserPrompt;
  EXPECT_EQ(r.out.substr(r.out.size() - std::min(r.out.size(), end.size())), end) << r.out;
  EXPECT_EQ(r.out.find("ERROR"), r.out.size() - end.size()) << r.out;
  ExpectDialogueGoesOn();
}

INSTANTIATE_TEST_SUITE_P(
    EachBound, Limits,
    ::testing::Values(
        LimitCase{"processorTime", "DOSCPUTIME 1", "PROBE -cpu",
                  "ERROR: Command stopped: it used too much processor time."},
        LimitCase{"wallTime", "DOSRUNTIME 1", "PROBE -sleep", "ERROR: Command stopped: it ran too long."},
        LimitCase{"endlessRead", "DOSRUNTIME 1", "PROBE FIFO", "ERROR: Command stopped: it ran too long."},
        LimitCase{"memory", "DOSMEMORY 48", "PROBE -memory", "ERROR: Command stopped: it used too much memory."},
        LimitCase{"fileSize", "DOSFILESIZE 1", "PROBE -file", "ERROR: Command stopped: it wrote too large a file."},
        LimitCase{"processes", "DOSPROCESSES 8", "PROBE -spawn",
                  "ERROR: Command stopped: it started too many processes."}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// Nothing a run started outlives it, not even a process that made a session of its own.
TEST_F(Bounded, NothingTheRunStartedOutlivesIt) {
  Configure({});
  e2e::RunResult r = Line("PROBE -daemon");
  ASSERT_EQ(r.out.rfind("daemon ", 0), 0u) << r.out;
  pid_t daemon = std::stoi(r.out.substr(7));
  EXPECT_EQ(::kill(daemon, 0), -1);
  EXPECT_EQ(errno, ESRCH);
  ExpectDialogueGoesOn();
}

// bravlin stops a dialogue whose user is gone by killing BRVDOS's process group: the run
// BRVDOS started is stopped with it.
TEST_F(Bounded, StoppingBrvdosWithItsGroupStopsTheRun) {
  Configure({});
  std::vector<std::string> args{e2e::BinDir() + "/brvdos", "Q1ABC", "1", "PROBE", "-sleep"}, env;
  for (const auto& [key, value] : c.Env()) env.push_back(key + "=" + value);
  for (const char* tool : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* value = std::getenv(tool)) env.push_back(std::string(tool) + "=" + value);
  }
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  std::string start = c.Host("BRAVLIN");
  pid_t shell = ::fork();
  if (shell == 0) {
    ::setpgid(0, 0);
    if (::chdir(start.c_str()) != 0) ::_exit(126);
    ::dup2(out[1], 1);
    ::close(out[0]);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::setpgid(shell, shell);
  ::close(out[1]);
  std::string said;
  char buffer[256];
  struct pollfd wait = {out[0], POLLIN, 0};
  while (said.find("\r\n") == std::string::npos && ::poll(&wait, 1, 10000) == 1) {
    ssize_t got = ::read(out[0], buffer, sizeof buffer);
    if (got <= 0) break;
    said.append(buffer, static_cast<size_t>(got));
  }
  ::kill(-shell, SIGKILL);
  ::waitpid(shell, nullptr, 0);
  ::close(out[0]);
  ASSERT_EQ(said.rfind("sleeping ", 0), 0u) << said;
  std::string stat = "/proc/" + std::to_string(std::stoi(said.substr(9))) + "/stat";
  // Killed, the program is gone or a zombie that waits for the host's first process.
  bool running = true;
  for (int tries = 0; tries < 200 && running; ++tries) {
    std::string fields = e2e::ReadFile(stat);
    running = !fields.empty() && fields.find(") Z") == std::string::npos;
    if (running) ::usleep(10000);
  }
  EXPECT_FALSE(running);
}

// Above its bound the tree takes nothing more; nothing in it is deleted, and reading goes on.
TEST_F(Bounded, ATreeOverItsBoundTakesNothingMore) {
  c.Write("BRAVLIN/USERS/SUB/BIG.BIN", std::string(1024 * 1024 + 1, 'x'));
  Configure({"DOSTREESIZE 1"});
  for (const char* line : {"COPY A.TXT B.TXT", "copy a.txt sub", "PROBE -oNEW.TXT", "YPUT NEW.TXT"}) {
    SCOPED_TRACE(line);
    e2e::RunResult r = Line(line);
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_EQ(r.out, "ERROR: The user directory tree is full.\r\n" + std::string(kUserPrompt));
  }
  EXPECT_EQ(Line("TYPE A.TXT").out, "alpha\r\n" + std::string(kUserPrompt));
  EXPECT_EQ(Line("YGET A.TXT").out, "YD A.TXT");
  EXPECT_EQ(c.List("BRAVLIN/USERS/SUB"), (std::vector<std::string>{"BIG.BIN", "S.TXT"}));
  EXPECT_FALSE(c.Has("BRAVLIN/USERS/B.TXT"));
  // A link's target lies elsewhere and counts nothing; below the bound the tree takes files.
  std::filesystem::remove(c.Host("BRAVLIN/USERS/SUB/BIG.BIN"));
  EXPECT_EQ(Line("COPY A.TXT B.TXT").out, "        1 file(s) copied\r\n" + std::string(kUserPrompt));
}

TEST_F(Bounded, SettingsThatAreNoBoundsAreSaidAndTheDefaultsHold) {
  c.Write("BRAVLIN/BRAVLIN.CFG", e2e::CrLf({"DOSCPUTIME 0", "DOSMEMORY lots", "USERDIR C:\\BRAVLIN\\USERS",
                                            "DOSRUNTIME", "DOSRUNTIME 1", "DOSLANDLOCK SOMETIMES"}));
  e2e::RunResult open = Open();
  EXPECT_EQ(open.exitCode, 1);
  EXPECT_NE(open.err.find("DOSCPUTIME 0: no whole number from 1 to 999999; 30 holds"), std::string::npos) << open.err;
  EXPECT_NE(open.err.find("DOSMEMORY lots: no whole number from 1 to 999999; 256 holds"), std::string::npos);
  EXPECT_NE(open.err.find("DOSRUNTIME : no whole number from 1 to 999999; 60 holds"), std::string::npos);
  EXPECT_NE(open.err.find("DOSLANDLOCK SOMETIMES: neither REQUIRED nor OPTIONAL"), std::string::npos);
  // The first line of a key counts: the run is not bound to one second.
  e2e::RunResult r = c.Run("brvdos", {.args = {"Q1ABC", "1", "ECHO", "X"}, .dir = "BRAVLIN"});
  EXPECT_EQ(r.out, "X\r\n" + std::string(kUserPrompt));
  EXPECT_EQ(r.err, "");
}

class KernelRules : public Bounded {
 protected:
  void SetUp() override {
    if (dos::KernelConfinementVersion() == 0) GTEST_SKIP() << "the kernel offers no Landlock";
    Bounded::SetUp();
  }
};

// The probe opens by host path what the screening never sees: the kernel refuses each file
// outside the user tree, and the probe's own work inside goes on.
TEST_F(KernelRules, AProgramReachesNothingOutsideTheTree) {
  Configure({"DOSLANDLOCK REQUIRED"});
  const std::string config = c.Read("BRAVLIN/BRAVLIN.CFG");
  const auto denied = [](const std::string& path) { return path + ": Permission denied\r\n" + kUserPrompt; };
  for (const std::string& outside : {c.Host("BRAVLIN/BRAVLIN.CFG"), c.Host("BRAVLIN/@@DIR"),
                                     c.Host("BRAVLIN/SECRET.TXT"), d.Host("FILE"), c.Host("TOOLS/NEW.TXT")}) {
    SCOPED_TRACE(outside);
    c.SetEnv("PROBE_PATH", outside);
    // The program folder may be read, not written.
    if (outside != c.Host("TOOLS/NEW.TXT")) {
      EXPECT_EQ(Line("PROBE -read-env").out, denied(outside));
    }
    EXPECT_EQ(Line("PROBE -write-env").out, denied(outside));
  }
  EXPECT_EQ(c.Read("BRAVLIN/BRAVLIN.CFG"), config);
  EXPECT_EQ(c.Read("BRAVLIN/SECRET.TXT"), "TOP-SECRET-7\r\n");
  EXPECT_FALSE(c.Has("TOOLS/NEW.TXT"));
  c.SetEnv("PROBE_PATH", c.Host("BRAVLIN/USERS/SUB/S.TXT"));
  EXPECT_EQ(Line("PROBE -read-env").out, "sub\r\n" + std::string(kUserPrompt));
  EXPECT_EQ(Line("PROBE -oNEW.TXT").out, "wrote NEW.TXT\r\n" + std::string(kUserPrompt));
  EXPECT_EQ(c.Read("BRAVLIN/USERS/NEW.TXT"), "probe");
  // A link in the tree leads nowhere the kernel allows.
  std::filesystem::create_symlink(c.Host("BRAVLIN/SECRET.TXT"), c.Host("BRAVLIN/USERS/SUB/SECRET.LNK"));
  c.SetEnv("PROBE_PATH", c.Host("BRAVLIN/USERS/SUB/SECRET.LNK"));
  EXPECT_EQ(Line("PROBE -read-env").out, denied(c.Host("BRAVLIN/USERS/SUB/SECRET.LNK")));
}

TEST_F(KernelRules, NoNetworkAndNoSignalsOutsideTheRun) {
  Configure({});
  int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof at;
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&at), &size), 0);
  c.SetEnv("PROBE_PORT", std::to_string(ntohs(at.sin_port)));
  pid_t sleeper = ::fork();
  if (sleeper == 0) {
    ::pause();
    ::_exit(0);
  }
  c.SetEnv("PROBE_PID", std::to_string(sleeper));
  e2e::RunResult connect = Line("PROBE -connect");
  e2e::RunResult signal = Line("PROBE -signal");
  bool sleeperAlive = ::waitpid(sleeper, nullptr, WNOHANG) == 0;
  ::kill(sleeper, SIGKILL);
  ::waitpid(sleeper, nullptr, 0);
  ::close(listener);
  if (dos::KernelConfinementVersion() >= 4) {
    EXPECT_EQ(connect.out, "connect: Permission denied\r\n" + std::string(kUserPrompt));
  }
  if (dos::KernelConfinementVersion() >= 6) {
    EXPECT_EQ(signal.out, "kill: Operation not permitted\r\n" + std::string(kUserPrompt));
    EXPECT_TRUE(sleeperAlive);
  }
}

// Where the kernel offers no Landlock, the dialogue says so once, and the SysOp may refuse what
// it would start.
TEST_F(Bounded, WithoutLandlockTheScreeningHoldsAndTheSysOpIsTold) {
  if (dos::KernelConfinementVersion() != 0) GTEST_SKIP() << "the kernel offers Landlock";
  Configure({"DOSLANDLOCK REQUIRED"});
  EXPECT_EQ(Line("DIR").out,
            "ERROR: Command not available: the kernel cannot confine it.\r\n" + std::string(kUserPrompt));
  EXPECT_EQ(Line("VER").exitCode, 4);
  c.Write("BRAVLIN/BRAVLIN.CFG", e2e::CrLf({"USERDIR C:\\BRAVLIN\\USERS"}));
  e2e::RunResult open = Open();
  EXPECT_NE(open.err.find("offers no Landlock"), std::string::npos);
  EXPECT_EQ(Line("TYPE A.TXT").out, "alpha\r\n" + std::string(kUserPrompt));
}

}  // namespace
