// Directories that a path resolution walked before in this run, so that the files of one
// directory do not walk its path again, component by component; and the names of the
// directories listed for a name in any letter case, each listed once per run, so that neither
// a new name of a directory that gets many (the parts of a set) nor each of many names looked
// up in a directory named in the wrong case lists it again. Each program assumes that nothing
// else changes its files while it runs: the layer keeps the names up to date with its own
// creates, renames and deletes, and drops them when something else may have changed them.
#pragma once

#include <string>
#include <vector>

namespace dos {

// The host path of a directory remembered under key, when that path still leads to the very
// directory that was walked; false otherwise.
bool KnownDirectory(const std::string& key, std::string& host);

// Remembers a directory whose every component was found by its exact name and is visible.
void RememberDirectory(const std::string& key, const std::string& host);

// The names of a host directory equal to name in any letter case, in name order, from the
// run's listing of the directory (listed once, then kept as the layer changed it) or from a
// fresh listing that replaces it. False when the directory cannot be listed.
enum class Listing { ofTheRun, fresh };
bool NamesInAnyCase(const std::string& hostDir, const std::string& name, Listing listing,
                    std::vector<std::string>& hostNames);

// The layer made or removed the entry at a host path (directory, "/", name).
void NoteCreated(const std::string& hostPath);
void NoteRemoved(const std::string& hostPath);

// Drops every remembered directory and listing (after the layer renamed or removed a
// directory, remapped drives or ran a child).
void ForgetKnownDirectories();

}  // namespace dos
