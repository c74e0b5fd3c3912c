// The text rules by which the collector reads the lines of an incoming message: header,
// AUTO7P marker and route lines, and the start, report and stop lines of a 7plus block.
// fieldMax is the release's length of the field that a text is kept in.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace manager {

// Header phase.
bool IsHeaderLine(const std::string& line);
std::string SenderFromHeader(const std::string& line);
bool IsAuto7pMarker(const std::string& line);
std::string TitlePrefixFromMarker(const std::string& line, size_t fieldMax);
bool IsRouteLine(const std::string& line);
std::string BbsFromRouteLine(const std::string& line);
std::string AnswerDestination(const std::string& sender, const std::string& bbs, size_t fieldMax);
bool EndsHeader(const std::string& line);
// The length of the whole lines at the start of bytes (which begin a line) that none of the
// header phase's rules takes, so that they need not be read one by one: lines without "<" and
// "_" that do not start with "R" or "/".
size_t PlainHeaderLines(std::string_view bytes);

// Block phase.
bool IsTextStart(const std::string& line);
std::string NameFromTextStart(const std::string& line);
bool IsPartStart(const std::string& line);
// The part count after "of " as a number, 0 when it is not one; it may exceed 255.
int PartCountFromStart(const std::string& line);
bool IsReportLine(const std::string& line);
std::string ReportNameFromLine(const std::string& line);
bool EndsBlock(const std::string& line);
bool MarksIncomplete(const std::string& line);
std::string NameFromStopLine(const std::string& line, size_t fieldMax);

// Names of the set.
std::string TitlePrefixBeforeName(const std::string& prefix, const std::string& name);
bool IsErrorFileName(const std::string& name);
bool IsCorrectionFileName(const std::string& name);
std::string MetafileOfCorrection(const std::string& name, size_t fieldMax);
std::string MetafileOfSet(const std::string& name, size_t fieldMax);
// The files that 7PLUS.EXE writes to send a set, in any letter case: the parts NAME.7PL and
// NAME.P01 to NAME.PFF, and the correction file NAME.COR or its parts NAME.C01 to NAME.CFF.
bool IsPartFile(const std::string& name);
bool IsCorrectionFilePart(const std::string& name);
// A name that stands for one file directly inside its directory and that 7PLUS.EXE takes
// as a name.
bool IsPlainName(const std::string& name);
// A name of the files that travel between stations: a part (.Pnn, .7PL), an error file (.ERR)
// or a correction file (.COR, .Cnn). A received block of any other name (a metafile, an index,
// a file to be decoded) would take the place of what 7PLUS.EXE writes itself.
bool IsReceivedKindName(const std::string& name);

}  // namespace manager
