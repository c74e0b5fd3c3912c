// The layer's internal header: host file-system helpers and host-level lookups that only the
// layer's own .cpp files (and the layer's tests in tests/dos) use. No public header of the
// layer includes it, and programs outside the layer never do.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos/error.h"

namespace dos {

struct FolderName;

// The host path with links and "." / ".." resolved; false when it leads to nothing.
bool RealHostPath(const std::string& path, std::string& real);
std::string HostDirName(const std::string& path);
// The last name of a host path ("b" of "/a/b").
std::string HostFileName(const std::string& path);
std::string JoinHost(const std::string& dir, const std::string& name);

struct HostEntry {
  std::string name;
  bool isDirectory = false;
  bool writable = true;
  uint64_t size = 0;
  int64_t modified = 0;  // seconds since the epoch
};

// Reads what the host knows of one path (following links); false when it does not exist.
bool StatHost(const std::string& path, HostEntry& entry);

// Writes all bytes to a host handle (a short write is disk full, 39). It touches nothing of
// the layer, so that tasks (tasks.h) may call it, each on a handle of its own.
DosError WriteAllOnHost(int handle, const char* in, size_t size);

// Starts sending what was written to a host handle to the disk, without waiting for it: a
// flush that follows waits for less. A failure is left for that flush to report. It touches
// nothing of the layer, as WriteAllOnHost.
void StartHostWriteback(int handle);
// The same, and waits until it is written (not yet flushed: its size and place on the disk may
// still wait for the flush).
void WaitForHostWriteback(int handle);

// Gives a host file a packed DOS date and time as its times (a DOS error number).
DosError SetHostFileTime(const std::string& hostPath, uint32_t packed);

// Sends a host folder's entries to the disk (a DOS error number; a file system that keeps
// them by other means and cannot flush a folder counts as done).
DosError SyncHostFolder(const std::string& hostDir);

// The names in a host directory, without "." and "..", in the host's order, each followed by a
// NUL, and how many there are; false, with errno set, when it cannot be read.
bool ListHostDirectory(const std::string& dir, std::string& names, size_t& count);

}  // namespace dos

namespace dos {

// Appends what a descriptor delivers until its end (every writer gone) or, when it does not
// block, until nothing more is there.
void ReadAvailable(int fd, std::string& text);

// A host path below root as a DOS directory text ("KAMBU\\7PTEMP", "" for root itself);
// false when it is not inside root.
bool RelativeDirectory(const std::string& root, const std::string& hostDir, std::string& out);

// Reads what the host knows of one path without following a link; false when there is no
// entry. isLink tells whether the entry is a link (entry then describes the link itself).
bool LookHost(const std::string& path, HostEntry& entry, bool& isLink);

// Whether a host entry of a directory can be seen by the programs (no link leading out of its
// drive, nor one leading nowhere), with what the host knows of the entry (a link's target) and
// whether it is a link, in one look at the host for an entry that is no link.
bool LookVisibleEntry(int drive, const std::string& hostDir, const std::string& hostName, HostEntry& entry,
                      bool& isLink);
// The visible entry of a host directory that a DOS name names: the exact host name (one look at
// the host, the usual case), else the first in name order that equals it in any letter case,
// else the host name whose alias it is, from the run's listing of the directory (in a large
// directory not listed, a name of few letters by a look at each of its spellings). Its host name
// and the name under which DOS sees it (found.dos: the name, that host name, or the alias),
// what the host knows of it and whether it is a link, as LookVisibleEntry. A name that no DOS
// name could hold names nothing.
bool FindDirectoryEntry(int drive, const std::string& hostDir, const std::string& name, FolderName& found,
                        HostEntry& entry, bool& isLink);

// The DOS attributes of a host entry called name.
uint8_t AttributesOf(const std::string& name, const HostEntry& entry);

}  // namespace dos
