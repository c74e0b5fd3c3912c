// Directories that a path resolution walked before in this run, so that the files of one
// directory do not walk its path again, component by component.
#pragma once

#include <string>

namespace dos {

// The host path of a directory remembered under key, when that path still leads to the very
// directory that was walked; false otherwise.
bool KnownDirectory(const std::string& key, std::string& host);

// Remembers a directory whose every component was found by its exact name and is visible.
void RememberDirectory(const std::string& key, const std::string& host);

// Drops every remembered directory and listing (after the layer renamed or removed a
// directory, remapped drives or ran a child).
void ForgetKnownDirectories();

}  // namespace dos
