// The names of the host directories that a program looked into for a name in any letter case
// or under an alias: each listed once per run, so that neither a new name of a directory that
// gets many (the parts of a set) nor each of many names looked up in a directory named in the
// wrong case lists it again. Each program assumes that nothing else changes its files while it
// runs: the layer keeps the names up to date with its own creates, renames and deletes, and
// drops them when something else may have changed them (a child's run).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/aliases.h"

namespace dos {

// The run's listing of a directory, or a fresh one that replaces it.
enum class Listing { ofTheRun, fresh };

// The entries of a host directory that a DOS name names: the host names equal to it in any
// letter case, in name order, and then the host name whose alias it is. Each comes with the
// name under which the DOS path sees it (the host name, or the alias). False when the
// directory cannot be listed.
bool NamesInAnyCase(const std::string& hostDir, const std::string& name, Listing listing,
                    std::vector<FolderName>& candidates);

// Every name of a host directory with its DOS name (names without one are left out), from the
// run's listing or a fresh one that becomes the run's, so that the aliases a search returns are
// those that later lookups find. False when the directory cannot be listed.
bool ListFolder(const std::string& hostDir, Listing listing, std::vector<FolderName>& names);

// The host names of a directory that wanted takes, from the run's listing (made now when there
// is none): what a look at the host's names alone needs, with no DOS names given to them. False
// when the directory cannot be listed.
bool HostNamesOfTheRun(const std::string& hostDir, bool (*wanted)(std::string_view), std::vector<std::string>& names);

// The host names of a directory that match a DOS mask, from the run's listing (made now when
// there is none), with no DOS names given to the others.
bool HostNamesMatchingOfTheRun(const std::string& hostDir, std::string_view mask, std::vector<std::string>& names);

// The DOS name of a host name of a directory, from the run's listing: the name itself where it
// stands as it is, else its alias. False when it has none.
bool DosNameIn(const std::string& hostDir, const std::string& hostName, std::string& dosName);

// A host path below root as DOS names joined by "\\" ("" for root itself): a host name that a
// DOS name could not hold (one with a "\\" in it, say) stands there as its alias, so that the
// text reads back as the same path. False when the path is not inside root, or a name on the
// way has no DOS name.
bool DosPathBelow(const std::string& root, const std::string& hostPath, std::string& out);

// The layer made or removed the entry at a host path (directory, "/", name).
void NoteCreated(const std::string& hostPath);
void NoteRemoved(const std::string& hostPath);
// The same for several names of one host directory, with one look at it.
void NoteEntries(const std::string& hostDir, const std::vector<std::string>& names, bool exist);

// Drops every listing.
void ForgetListings();

// Whether the run has a listing of a host directory.
bool ListedInTheRun(const std::string& hostDir);

// Whether a look at each of `looks` names of a host directory costs less than its listing: the
// kernel lists about a dozen entries (some 256 bytes of a directory on tmpfs, ext4 or btrfs) in
// the time it takes to look up one missing name, so the directory holds more than 256 bytes
// for each look. False when it cannot be looked at.
bool LooksCheaperThanListing(const std::string& hostDir, size_t looks);

}  // namespace dos
