/*
 * Holds the texts that describe the two programs on their cards. Both cards share one list of
 * command lines, while each has its own notes. A main hands its card to dos::Startup before the
 * run begins.
 */
#include "manager/program_cards.h"

namespace manager {

namespace {

// The empty entry is the call without an argument, which shows the help screen.
const char* const kCommandLines[] = {"", "REQUEST-FILE", "EXTRACT INCOMING-FILE", "DELETIME AGE"};

// Each element is one line of text, with the descriptions aligned by spaces. AGE is given in date
// steps because OlderThanLimit subtracts packed dates: 30 April to 1 May is one day but 3 steps.
const char* const kNotes27[] = {
    "Run it in the station's directory, which holds KAMBU.CFG (the first run asks its four",
    "settings at the terminal and writes it); paths are DOS paths (C:\\BRAVLIN\\REQ.TXT).",
    "  (no argument)           shows the help screen",
    "  REQUEST-FILE            carries out the SysOp's request message: encodes the named file",
    "                          of the work directory and appends its part messages to BRAVLIN.IN",
    "  EXTRACT INCOMING-FILE   collects the 7plus parts, error and correction files of an",
    "                          incoming message file, decodes complete sets into \\KAMBU\\CONVERT",
    "  DELETIME AGE            deletes the files of \\KAMBU more than AGE date steps (days) old",
};

const char* const kNotes17a[] = {
    "The earlier release of KAMBU, with the same modes and KAMBU.CFG. Run it in the station's",
    "directory, which holds KAMBU.CFG (the first run asks its four settings at the terminal and",
    "writes it); paths are DOS paths (C:\\BRAVLIN\\REQ.TXT).",
    "  (no argument)           shows the help screen",
    "  REQUEST-FILE            carries out the SysOp's request message, encoding in the",
    "                          directory that DOS_TEMP names",
    "  EXTRACT INCOMING-FILE   collects, decodes and acknowledges incoming 7plus messages",
    "  DELETIME AGE            deletes the files of \\KAMBU more than AGE date steps (days) old",
};

}  // namespace

// A const object at namespace scope is local to its source file by default; the extern
// declarations in the header are what let the mains link to these two.
const dos::ProgramCard kKambuCard{"kambu", "KAMBU 2.7, the 7plus manager", kCommandLines, kNotes27};
const dos::ProgramCard kKambu17aCard{"kambu17a", "KAMBU 1.7a, the earlier release of the 7plus manager", kCommandLines,
                                     kNotes17a};

}  // namespace manager
