// Finding the 7plus encoder "7PLUS.EXE", as the manager and the join server both do.
#pragma once

#include <string>

// "7PLUS.EXE" when it is in the current directory, else the first PATH entry holding it
// (entry + "\" unless the entry ends in "\" or ":", + "7PLUS.EXE"); "" when none does.
// A directory or volume label of that name is no hit.
std::string FindSevenPlus();
