#pragma once

#include <string>
#include <string_view>

// The two names a set carries: the 8.3 name of the header, stop line and part files, and
// the full name of the name line.

namespace sevenplus {

constexpr std::size_t kFullNameLimit = 60;

// Whether a byte of a file name stands as it is in the 8.3 name; every other one becomes "_".
// The manager asks the same before it sends, since it finds the parts by the file's own name.
bool KeptInShortName(char c);

struct SetNames {
  std::string name8;       // base of the 8.3 name, lower case: "p5000"
  std::string headerName;  // "P5000.BIN", or "NOEXT" without an extension
  std::string fullName;    // the file name as given, at most 60 bytes
};

// Derives both names from a file name without directory. name8 is empty for a name that
// yields no base (a leading dot); such a file cannot be encoded.
SetNames NamesForFile(std::string_view fileName);

// The names of a file that a directory search found: a file found under its 8.3 alias
// (LONGFI~1.JPE, dosName other than hostName) goes under that alias, "~" kept, so that its
// parts are LONGFI~1.P01 and up, and the name line carries its host name (longfilename.jpeg);
// any other file as NamesForFile gives it.
SetNames NamesForFoundFile(std::string_view dosName, std::string_view hostName);

// The names of a header's name as a set's file gives it (header, error report, correction
// file, index): as NamesForFile, but an alias's "~" stands.
SetNames NamesForHeader(std::string_view headerName);

// True for the names of the files of the exchange itself: parts (.Pnn, .7PL), error reports
// (.ERR), correction files (.COR, .Cnn), metafiles and their index (.7MF, .7IX), in any case.
bool IsSevenPlusFileName(std::string_view name);

// True when name, in any case, is a file of the set base of partCount parts: a part BASE.P01
// to BASE.Pnn of that count, BASE.7PL, its error report BASE.ERR, a correction file BASE.COR
// or BASE.C01 to BASE.Cnn, its metafile BASE.7MF or index BASE.7IX (nn in hex, as the files
// are numbered). A decoded file of such a name would take the place of one of them; any other
// name (MANUAL.PDF, SETUP.CAB of a set of fewer than 171 parts, X.C01 of another set) is none.
bool IsFileOfSet(std::string_view name, std::string_view base, int partCount);

// The 8.3 base (before the dot) of a header name, in upper case: "P5000".
std::string HeaderBase(std::string_view headerName);

// Lower-casing changes A to Z only, as upper-casing changes a to z only.
std::string LowerCaseAscii(std::string_view text);

}  // namespace sevenplus
