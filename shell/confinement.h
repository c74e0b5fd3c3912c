// The confinement test: does a path lead into the user tree? Paths are resolved as the DOS
// layer resolves them for every program (drive, current directory, "." and "..", letter case,
// host links) and compared component by component with where the user directory lies.
#pragma once

#include <string>

#include "shell/shell_run.h"

namespace shell {

// True when the place a DOS path leads to is the user directory or lies below it. A path
// that cannot be resolved (unmapped drive, missing directory on the way) is outside.
bool InUserTree(const ShellRun& run, const std::string& dosPath);

// The user directory as DOS compares names, in upper case: DOS names carry no case, so a
// USERDIR written "c:\users" is the place "C:\USERS" that upper-cased paths are tested against.
std::string DosUserDirectory(const ShellRun& run);

// Every word of a text (as NextWord splits it) read as the command processor reads an
// argument lies in the tree: a word's path is its text before its first "/" (the rest is a
// switch), each piece between "+" signs is a path of its own (COPY joins sources), and a
// piece with wildcards is judged by the directory it searches and by every entry it matches.
// For a reader of directories a directory is judged by everything below it too.
bool EveryWordInUserTree(const ShellRun& run, const std::string& words, bool readsDirectories);

// Every path a CD's words name (each word's text before its first "/") is a place in the tree,
// judged by the deepest place on its way that exists: a directory missing inside the tree is
// the user's own ("Invalid directory"), and one outside is outside whether it exists or not.
bool CdTargetsInUserTree(const ShellRun& run, const std::string& words);

// The argument words as they reach the command processor: after the 128-character cut of its
// command line, without the command word.
std::string ChildArguments(const std::string& word, const std::string& tail);

// Who reads the argument words: the command processor's own commands take "/" as the start
// of a switch; a permitted program gets each word as typed, and the DOS layer takes "/" as a
// path separator, so there every word is judged as a whole path too.
enum class ArgumentReader { commandProcessor, program };

// Every argument word that reaches the command processor, after the cut of its command
// line, lies in the user tree as its reader reads it.
bool ChildArgumentsInUserTree(const ShellRun& run, const std::string& word, const std::string& tail,
                              ArgumentReader reader);

}  // namespace shell
