/*
 * Turns settings into the bounds that hold for what the shell starts, and words the messages about
 * them. TakeBoundSetting fills run.bounds and run.settingFaults line by line, so it has to be done
 * before the other functions read them. RunConfinement converts the bounds into the form a start
 * takes, and StopMessage translates the stop reported afterwards. UserTreeFull and
 * KernelConfinementMissing are asked before a command runs, to refuse it.
 */
#include "shell/bounds.h"

#include "base/text.h"
#include "common/decimal_text.h"
#include "platform/dos/console.h"
#include "platform/dos/diskspace.h"
#include "platform/dos/environment.h"
#include "platform/dos/path.h"

namespace shell {

namespace {

constexpr uint64_t kMegabyte = 1024 * 1024;
// The fault text in TakeBoundSetting spells this number out, so the two must change together.
constexpr long kLargestBound = 999999;

// Ties a key to the RunBounds member it sets, so that one loop can serve every numeric key.
struct BoundKey {
  const char* key;
  long RunBounds::*bound;
};

const BoundKey kBoundKeys[] = {
    {"DOSCPUTIME", &RunBounds::cpuSeconds},     {"DOSRUNTIME", &RunBounds::wallSeconds},
    {"DOSMEMORY", &RunBounds::memoryMegabytes}, {"DOSFILESIZE", &RunBounds::fileMegabytes},
    {"DOSPROCESSES", &RunBounds::processes},    {"DOSTREESIZE", &RunBounds::treeMegabytes},
};
// Kept out of the table because its value is a word, not a number.
constexpr const char* kKernelKey = "DOSLANDLOCK";

struct StopLine {
  dos::Stop stop;
  const char* line;
};

const StopLine kStopLines[] = {
    {dos::Stop::processorTime, "ERROR: Command stopped: it used too much processor time."},
    {dos::Stop::wallTime, "ERROR: Command stopped: it ran too long."},
    {dos::Stop::memory, "ERROR: Command stopped: it used too much memory."},
    {dos::Stop::fileSize, "ERROR: Command stopped: it wrote too large a file."},
    {dos::Stop::processes, "ERROR: Command stopped: it started too many processes."},
};

// Whether an earlier line of the reading set the key: the first line of a key counts.
bool AlreadySet(std::vector<std::string>& keysSeen, const std::string& key) {
  // A key not seen before is recorded here too, so asking is also claiming. The callers ask before
  // they look at the value: after a faulty "DOSMEMORY abc", a later "DOSMEMORY 64" is passed over
  // and the default stays.
  for (const std::string& seen : keysSeen) {
    if (seen == key) return true;
  }
  keysSeen.push_back(key);
  return false;
}

// The folder of a DOS path ("Z:\COMMAND.COM" gives "Z:\").
std::string FolderOf(const std::string& dosPath) {
  std::string directory, name;
  dos::SplitLastName(dosPath, directory, name);
  // With no folder split off, the current directory stands in, so the caller does not get an empty
  // path.
  return directory.empty() ? "." : directory;
}

}  // namespace

void TakeBoundSetting(ShellRun& run, const std::string& key, const std::string& value,
                      std::vector<std::string>& keysSeen) {
  if (key == kKernelKey) {
    if (AlreadySet(keysSeen, key)) return;
    if (base::UpperText(value) == "REQUIRED") {
      run.bounds.kernelRequired = true;
    } else if (base::UpperText(value) != "OPTIONAL") {
      run.settingFaults.push_back(key + " " + value + ": neither REQUIRED nor OPTIONAL; OPTIONAL holds");
    }
    return;
  }
  for (const BoundKey& entry : kBoundKeys) {
    if (key != entry.key) continue;
    if (AlreadySet(keysSeen, key)) return;
    long number = 0;
    // 0 is refused like any other faulty value, so a setting cannot switch a bound off this way.
    if (common::ReadDecimal(value, false, number) && number >= 1 && number <= kLargestBound) {
      run.bounds.*entry.bound = number;
    } else {
      // The member has not been touched at this point, so the note names the value that stays in
      // force.
      run.settingFaults.push_back(key + " " + value + ": no whole number from 1 to 999999; " +
                                  std::to_string(run.bounds.*entry.bound) + " holds");
    }
    return;
  }
}

dos::Confinement RunConfinement(const ShellRun& run) {
  dos::Confinement confinement;
  const RunBounds& bounds = run.bounds;
  confinement.cpuSeconds = bounds.cpuSeconds;
  confinement.wallSeconds = bounds.wallSeconds;
  // Widened before multiplying: 999999 megabytes are about 1.05 * 10^12 bytes, more than 32 bits
  // hold.
  confinement.memoryBytes = static_cast<uint64_t>(bounds.memoryMegabytes) * kMegabyte;
  confinement.fileBytes = static_cast<uint64_t>(bounds.fileMegabytes) * kMegabyte;
  confinement.processes = bounds.processes;
  // The kernel rules need a user tree to name as writable; without one, only the numeric bounds
  // are set.
  confinement.kernelRules = dos::KernelConfinementVersion() > 0 && !run.userTree.empty();
  if (confinement.kernelRules) {
    confinement.writableTrees.push_back(run.userTree);
    confinement.readableTrees.push_back(FolderOf(dos::GetEnv("COMSPEC")));
    std::string path = dos::GetEnv("PATH");
    // Takes one PATH entry per round: "C:\DOS;;D:\BIN" adds C:\DOS and D:\BIN and skips the empty
    // entry between them. The loop ends because nothing is left after the last entry, so TextAfter
    // must give an empty text when no semicolon remains.
    while (!path.empty()) {
      std::string entry = base::Contains(path, ";") ? base::TextBefore(path, ";") : path;
      path = base::TextAfter(path, ";");
      if (!entry.empty()) confinement.readableTrees.push_back(entry);
    }
  }
  return confinement;
}

std::string StopMessage(dos::Stop stop) {
  for (const StopLine& entry : kStopLines) {
    if (entry.stop == stop) return entry.line;
  }
  return "";
}

bool UserTreeFull(const ShellRun& run) {
  uint64_t bytes = 0;
  // An unknown tree or a failed measurement counts as full, so that writing is refused when the
  // size is in doubt.
  if (run.userTree.empty() || dos::TreeBytes(run.userTree, bytes) != 0) return true;
  // A tree of exactly its bound is not yet full: with a bound of 1, 1048576 bytes pass and 1048577
  // do not.
  return bytes > static_cast<uint64_t>(run.bounds.treeMegabytes) * kMegabyte;
}

bool KernelConfinementMissing(const ShellRun& run, int kernelVersion) {
  return run.bounds.kernelRequired && kernelVersion <= 0;
}

void WriteConfinementNotes(const ShellRun& run, int kernelVersion) {
  // Faults are written before the kernel test, which returns early where Landlock is present and
  // would otherwise swallow them.
  for (const std::string& fault : run.settingFaults) dos::WriteErrLine("BRVDOS: BRAVLIN.CFG " + fault);
  if (kernelVersion > 0) return;
  dos::WriteErrLine(
      run.bounds.kernelRequired
          ? "BRVDOS: the kernel offers no Landlock, and DOSLANDLOCK REQUIRED refuses every command that starts a "
            "program"
          : "BRVDOS: the kernel offers no Landlock: what users start is held by the screening and the limits alone");
}

}  // namespace shell
