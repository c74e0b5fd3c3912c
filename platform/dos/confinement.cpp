#include "platform/dos/confinement.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/dos/confinement_run.h"
#include "platform/dos/error.h"
#include "platform/dos/exec.h"
#include "platform/dos/path.h"

namespace dos {

bool MakePipe(OwnedFd& readEnd, OwnedFd& writeEnd) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return false;
  readEnd.Reset(ends[0]);
  writeEnd.Reset(ends[1]);
  return true;
}

namespace {

// The kernel's Landlock interface as this layer uses it; the system's headers may be older
// than the kernel, so the layer states it itself.
struct RulesetAttr {
  uint64_t handledAccessFs = 0;
  uint64_t handledAccessNet = 0;
  uint64_t scoped = 0;
};
struct __attribute__((packed)) PathBeneathAttr {
  uint64_t allowedAccess;
  int32_t parentFd;
};
constexpr unsigned kAskVersion = 1U << 0;
constexpr int kRulePathBeneath = 1;
constexpr uint64_t kExecute = 1ULL << 0;
constexpr uint64_t kWriteFile = 1ULL << 1;
constexpr uint64_t kReadFile = 1ULL << 2;
constexpr uint64_t kReadDir = 1ULL << 3;
constexpr uint64_t kTruncate = 1ULL << 14;
constexpr uint64_t kIoctlDev = 1ULL << 15;
// The rights that concern a file itself; the others concern what a directory holds.
constexpr uint64_t kFileRights = kExecute | kWriteFile | kReadFile | kTruncate | kIoctlDev;
constexpr uint64_t kBindTcp = 1ULL << 0;
constexpr uint64_t kConnectTcp = 1ULL << 1;
constexpr uint64_t kScopeAbstractUnixSocket = 1ULL << 0;
constexpr uint64_t kScopeSignal = 1ULL << 1;
constexpr int kFirstNetworkVersion = 4;
constexpr int kFirstScopeVersion = 6;

// What every program needs to load and run: its libraries, the loader's cache, the kernel's
// own views of the process (read by the C library and by the sanitizers) and the devices
// that stand for nothing.
const char* const kSystemTrees[] = {"/usr",      "/lib",        "/lib32",           "/lib64", "/libx32",
                                    "/bin",      "/sbin",       "/etc/ld.so.cache", "/proc",  "/sys/devices/system/cpu",
                                    "/dev/zero", "/dev/urandom"};
const char* const kNullDevices[] = {"/dev/null", "/dev/full"};

long CreateRuleset(const RulesetAttr* attr, size_t size, unsigned flags) {
  return ::syscall(SYS_landlock_create_ruleset, attr, size, flags);
}

// Every file right the running kernel knows: it refuses a ruleset that names one it does not.
uint64_t KnownFileRights() {
  static const uint64_t known = [] {
    uint64_t rights = 0;
    for (int bit = 0; bit < 64; ++bit) {
      RulesetAttr attr;
      attr.handledAccessFs = 1ULL << bit;
      long fd = CreateRuleset(&attr, sizeof attr.handledAccessFs, 0);
      if (fd < 0) continue;
      rights |= attr.handledAccessFs;
      ::close(static_cast<int>(fd));
    }
    return rights;
  }();
  return known;
}

// Allows rights beneath a host path (a file takes its file rights only); a path that is not
// there is passed over.
DosError AllowBeneath(int ruleset, const std::string& hostPath, uint64_t rights) {
  OwnedFd place(::open(hostPath.c_str(), O_PATH | O_CLOEXEC));
  if (!place.Open()) return kOk;
  struct stat info;
  if (::fstat(place.fd, &info) != 0) return ErrorFromHost(errno);
  PathBeneathAttr rule{rights & KnownFileRights(), place.fd};
  if (!S_ISDIR(info.st_mode)) rule.allowedAccess &= kFileRights;
  if (::syscall(SYS_landlock_add_rule, ruleset, kRulePathBeneath, &rule, 0) != 0) return ErrorFromHost(errno);
  return kOk;
}

DosError AllowDosPaths(int ruleset, const std::vector<std::string>& dosPaths, uint64_t rights) {
  for (const std::string& dosPath : dosPaths) {
    ResolvedPath path;
    if (ResolvePath(dosPath, path) != kOk || !path.exists) continue;
    if (DosError error = AllowBeneath(ruleset, path.host, rights)) return error;
  }
  return kOk;
}

DosError BuildRuleset(const Confinement& confinement, OwnedFd& ruleset) {
  int version = KernelConfinementVersion();
  if (version <= 0) return kGeneralFailure;
  RulesetAttr attr;
  attr.handledAccessFs = KnownFileRights();
  if (version >= kFirstNetworkVersion) attr.handledAccessNet = kBindTcp | kConnectTcp;
  if (version >= kFirstScopeVersion) attr.scoped = kScopeAbstractUnixSocket | kScopeSignal;
  ruleset.Reset(static_cast<int>(CreateRuleset(&attr, sizeof attr, 0)));
  if (!ruleset.Open()) return ErrorFromHost(errno);
  const uint64_t readAndRun = kReadFile | kReadDir | kExecute;
  if (DosError error = AllowDosPaths(ruleset.fd, confinement.writableTrees, ~0ULL)) return error;
  if (DosError error = AllowDosPaths(ruleset.fd, confinement.readableTrees, readAndRun)) return error;
  for (const char* tree : kSystemTrees) {
    if (DosError error = AllowBeneath(ruleset.fd, tree, readAndRun)) return error;
  }
  for (const char* device : kNullDevices) {
    if (DosError error = AllowBeneath(ruleset.fd, device, kReadFile | kWriteFile | kTruncate | kIoctlDev)) return error;
  }
  return kOk;
}

// The fields of /proc/PID/stat after the program name, which may hold blanks and brackets:
// field 3 (the state) is the first.
bool StatFields(const char* pid, std::string& fields) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%s/stat", pid);
  OwnedFd file(::open(path, O_RDONLY | O_CLOEXEC));
  if (!file.Open()) return false;
  char buffer[1024];
  ssize_t got = ::read(file.fd, buffer, sizeof buffer - 1);
  if (got <= 0) return false;
  buffer[got] = '\0';
  const char* close = std::strrchr(buffer, ')');
  if (close == nullptr) return false;
  fields = close + 1;
  return true;
}

// Field n (1-based, as proc(5) counts) of the text after the program name.
long StatField(const std::string& fields, int n) {
  const char* at = fields.c_str();
  for (int field = 3; field < n && *at != '\0'; ++field) {
    while (*at == ' ') ++at;
    while (*at != ' ' && *at != '\0') ++at;
  }
  return std::strtol(at, nullptr, 10);
}

constexpr int kThreadsField = 20;

// Calls visit(pid text) for every process the host shows.
template <typename Visit>
void EachProcess(Visit visit) {
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return;
  while (struct dirent* entry = ::readdir(proc)) {
    if (entry->d_name[0] >= '1' && entry->d_name[0] <= '9') visit(entry->d_name);
  }
  ::closedir(proc);
}

// The threads of the processes of this process's user: the kernel counts them all against a
// process limit, so the run's own count comes on top.
long UserTasks() {
  long tasks = 0;
  uid_t user = ::getuid();
  EachProcess([&](const char* pid) {
    struct stat info;
    std::string fields;
    if (::stat((std::string("/proc/") + pid).c_str(), &info) == 0 && info.st_uid == user && StatFields(pid, fields)) {
      tasks += StatField(fields, kThreadsField);
    }
  });
  return tasks;
}

void SetLimit(int resource, uint64_t soft, uint64_t hard, int& error) {
  struct rlimit limit {
    static_cast<rlim_t>(soft), static_cast<rlim_t>(hard)
  };
  if (error == 0 && ::setrlimit(resource, &limit) != 0) error = errno;
}

// A program built with the address sanitizer reserves more address space than any memory
// limit allows: such a build runs its children without one.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSpaceLimit = false;
#else
constexpr bool kAddressSpaceLimit = true;
#endif

}  // namespace

int KernelConfinementVersion() {
  static const int version = [] {
    long abi = CreateRuleset(nullptr, 0, kAskVersion);
    return abi > 0 ? static_cast<int>(abi) : 0;
  }();
  return version;
}

DosError PrepareConfinement(const Confinement& confinement, PreparedConfinement& prepared) {
  // The kernel holds no process of root to the limit: there the run's own count alone holds.
  if (confinement.processes > 0) {
    prepared.processLimit = confinement.processes + (::getuid() == 0 ? 0 : UserTasks());
  }
  return confinement.kernelRules ? BuildRuleset(confinement, prepared.ruleset) : kOk;
}

int ConfineChild(const Confinement& confinement, const PreparedConfinement& prepared) {
  int error = 0;
  // A run killed at a limit leaves no core file in the user's folder.
  SetLimit(RLIMIT_CORE, 0, 0, error);
  if (confinement.cpuSeconds > 0) {
    // At the soft limit the kernel sends SIGXCPU, a second later SIGKILL.
    SetLimit(RLIMIT_CPU, static_cast<uint64_t>(confinement.cpuSeconds),
             static_cast<uint64_t>(confinement.cpuSeconds) + 1, error);
  }
  if (confinement.memoryBytes > 0 && kAddressSpaceLimit) {
    SetLimit(RLIMIT_AS, confinement.memoryBytes, confinement.memoryBytes, error);
  }
  if (confinement.fileBytes > 0) SetLimit(RLIMIT_FSIZE, confinement.fileBytes, confinement.fileBytes, error);
  if (prepared.processLimit > 0) {
    SetLimit(RLIMIT_NPROC, static_cast<uint64_t>(prepared.processLimit), static_cast<uint64_t>(prepared.processLimit),
             error);
  }
  if (error == 0 && prepared.ruleset.Open()) {
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        ::syscall(SYS_landlock_restrict_self, prepared.ruleset.fd, 0) != 0) {
      error = errno;
    }
  }
  return error;
}

namespace {

constexpr int kParentField = 4;

// The children the kernel lists for each thread of a process ("/proc/PID/task/TID/children");
// false when it keeps no such list (a kernel built without it).
bool ListedChildren(pid_t pid, std::vector<pid_t>& children) {
  std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* threads = ::opendir(tasks.c_str());
  if (threads == nullptr) return true;  // the process is gone
  bool listed = true;
  while (struct dirent* thread = ::readdir(threads)) {
    if (thread->d_name[0] < '1' || thread->d_name[0] > '9') continue;
    OwnedFd list(::open((tasks + "/" + thread->d_name + "/children").c_str(), O_RDONLY | O_CLOEXEC));
    if (!list.Open()) {
      listed = listed && errno != ENOENT;
      continue;
    }
    std::string text;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(list.fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
    const char* at = text.c_str();
    char* end = nullptr;
    for (long child = std::strtol(at, &end, 10); end != at; child = std::strtol(at, &end, 10)) {
      children.push_back(static_cast<pid_t>(child));
      at = end;
    }
  }
  ::closedir(threads);
  return listed;
}

// The children of a process: from the kernel's lists, or else from every process's parent.
std::vector<pid_t> ChildrenOf(pid_t parent) {
  std::vector<pid_t> children;
  if (ListedChildren(parent, children)) return children;
  children.clear();
  EachProcess([&](const char* pid) {
    std::string fields;
    if (StatFields(pid, fields) && StatField(fields, kParentField) == parent) children.push_back(std::atoi(pid));
  });
  return children;
}

bool Holds(const std::vector<pid_t>& pids, pid_t pid) { return std::find(pids.begin(), pids.end(), pid) != pids.end(); }

// A run that keeps starting processes as fast as they are ended is given up after so many rounds.
constexpr int kMostRounds = 64;

}  // namespace

RunReaper::RunReaper() {
  ::prctl(PR_GET_CHILD_SUBREAPER, &wasReaper, 0, 0, 0);
  ::prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0);
  earlierChildren = ChildrenOf(::getpid());
}

RunReaper::~RunReaper() { ::prctl(PR_SET_CHILD_SUBREAPER, wasReaper, 0, 0, 0); }

std::vector<pid_t> RunProcesses(const RunReaper& reaper) {
  std::vector<pid_t> run;
  for (pid_t child : ChildrenOf(::getpid())) {
    if (!Holds(reaper.earlierChildren, child)) run.push_back(child);
  }
  // Then the children of each process the run holds, as they are found.
  for (size_t next = 0; next < run.size(); ++next) {
    for (pid_t child : ChildrenOf(run[next])) {
      if (!Holds(run, child)) run.push_back(child);
    }
  }
  return run;
}

void KillRunProcesses(const RunReaper& reaper) {
  for (pid_t pid : RunProcesses(reaper)) ::kill(pid, SIGKILL);
}

void EndWhatTheRunLeft(const RunReaper& reaper) {
  for (int round = 0; round < kMostRounds; ++round) {
    std::vector<pid_t> left = RunProcesses(reaper);
    if (left.empty()) return;
    for (pid_t pid : left) ::kill(pid, SIGKILL);
    // Those that were this process's children are reaped; the others come back to it as
    // orphans once their parents are gone, and are reaped in a later round.
    for (pid_t child : ChildrenOf(::getpid())) {
      if (Holds(left, child)) ::waitpid(child, nullptr, 0);
    }
  }
}

Stop StopOfEnd(const Confinement& confinement, int exitCode, const struct rusage& usage) {
  long cpuUsed = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec;
  if (exitCode == kKilledBySignal + SIGXCPU) return Stop::processorTime;
  if (exitCode == kKilledBySignal + SIGKILL && confinement.cpuSeconds > 0 && cpuUsed >= confinement.cpuSeconds) {
    return Stop::processorTime;
  }
  if (exitCode == kKilledBySignal + SIGXFSZ && confinement.fileBytes > 0) return Stop::fileSize;
  // A program whose memory is refused mostly ends with a failure: one that came near the limit.
  uint64_t largest = static_cast<uint64_t>(usage.ru_maxrss) * 1024;
  if (exitCode != 0 && kAddressSpaceLimit && confinement.memoryBytes > 0 &&
      largest >= confinement.memoryBytes / 4 * 3) {
    return Stop::memory;
  }
  return Stop::none;
}

}  // namespace dos
