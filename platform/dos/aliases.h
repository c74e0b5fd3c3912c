// The DOS names of host names: a host name that is an 8.3 name stands as it is; any other gets
// an 8.3 alias in the form DOS users know from Windows and DOSBox, such as LONGFI~1.JPE.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dos {

// An 8.3 name as it stands, in any letter case: a base of 1 to 8 characters, at most one dot
// and then 1 to 3 characters, each a character that a DOS name may hold (printable ASCII but
// blank and " * + , / : ; < = > ? [ \ ] |, or a code page letter from 80h on). A name whose
// bytes from 80h on form UTF-8 letters ("café.bin") is a host's name in UTF-8, no DOS name.
bool IsShortName(std::string_view name);

// Whether a host name is seen under its own name: an 8.3 name, "." and "..", or a hidden name
// (a leading dot) that a DOS name could hold; every other one is seen under an alias.
bool KeepsHostName(std::string_view hostName);

// Whether a name has the form of an alias: a base ending in "~" and a number of at most six
// digits. Only such a name can be one, or keep a number from the aliases of its directory.
bool AliasShaped(std::string_view name);

// The key of a name's place in name order: "." and ".." first, then the name in upper case;
// names with the same key go in the order of their bytes.
std::string NameOrderKey(std::string_view name);

struct FolderName {
  std::string host;  // as the host stores it
  std::string dos;   // the host name, or its alias; empty when the name gets none
};

// Gives the names of one host directory their DOS names. An alias is up to six usable
// characters of the base (the name before its last dot) in upper case, "~", a number, and
// up to three usable characters of the last extension: "longfilename.jpeg" is LONGFI~1.JPE,
// "my pic.bin" MYPIC~1.BIN, "a.b.c" AB~1.C. Usable are the letters, the digits and ! # $ % - _,
// the characters that a 7plus 8.3 name keeps too. The numbers go to the names in name order,
// each the lowest that gives an alias equal in no letter case to a name of the directory or
// to an alias given before (the base is cut for longer numbers: LONGF~10), so an alias stays
// the same for as long as the directory's names do.
void GiveDosNames(std::vector<FolderName>& names);

}  // namespace dos
