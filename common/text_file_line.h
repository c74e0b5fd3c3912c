// Reading a text file line by line through the layer's reader (dos::ReadLine), each line cut
// to its field's length.
//
// The line readers of the programs, and the rule of each. A line ends at LF unless a row says
// otherwise; "last line" is a last line without LF; a Ctrl-Z that does not end the text is an
// ordinary byte of its line.
//
//   reader                      CR                     cut                Ctrl-Z          last line
//   dos::ReadLine               one before LF dropped  none               ordinary        true, delivered
//   dos::ReadLinePiece          kept                   `most` per piece   ordinary        delivered
//   dos::ReadInputLine (stdin)  one before LF dropped  none               ordinary        true, delivered
//   ReadTextLine                one before LF dropped  maxLength          ordinary        true, delivered
//   ReadTextLineToMark          one before LF dropped  maxLength          ends the text   true, delivered
//   ReadBlockLine               every CR dropped       255                ordinary        false, delivered
//   ReadBlockTextLine           every CR dropped       255                ends the text   false, delivered
//   sevenplus::TakeLine,        LF, CR and CR LF each  none               ordinary        counts; an empty
//     SplitLines (in memory)      end a line                                               end does not
//   TextLinesOf (in memory)     one before LF dropped  none               ordinary        delivered
//   LineInput (bravlin's        CR, LF, CR LF, CR NUL  kLongestTypedLine  dropped with    not a line until
//     terminal and telnet)        end a line                              the controls    it ends
//
// Who reads what with which: dos::ReadLine BRVDOS's state file and COMP's answers from
// `< FILE`; dos::ReadLinePiece FIND's files and redirected input (bounded memory for lines of
// any length; FIND ends the text at a Ctrl-Z itself); dos::ReadInputLine KAMBU's set-up
// answers and COMMAND.COM's console; ReadTextLine KAMBU's incoming message file,
// error, part and info files; ReadTextLineToMark KAMBU's request message file and BRVCC's
// copy-list files; ReadBlockLine BRVDOS's BRAVLIN.CFG; ReadBlockTextLine BRVCC's mail file and
// BRVDOS's help file; sevenplus::TakeLine 7PLUS.EXE's part files, error reports and correction
// files; TextLinesOf the import file bravlin forwards and KAMBU's run records; LineInput a remote user's
// typed lines. (The metafile's index lines, inside metafile.cpp, end at LF only, and one
// without its LF makes the index unsound.)
#pragma once

#include <cstddef>
#include <string>

#include "platform/dos/file.h"

namespace common {

// Reads the next line, keeping its first maxLength characters (the rest of the line is
// skipped). False, with an empty line, when none is left. A read failure is a run-time error.
bool ReadTextLine(dos::DosFile& file, std::string& line, size_t maxLength);

// The same for a DOS text whose text ends at an end-of-file mark (Ctrl-Z): the line ends
// before the mark and nothing after it is read, so that no mark is copied into a host import
// file, where it would cut off what follows it. False, too, for a mark that starts a line.
bool ReadTextLineToMark(dos::DosFile& file, std::string& line, size_t maxLength);

}  // namespace common
