#pragma once

#include <string>
#include <vector>

#include "platform/sevenplus/arguments.h"
#include "platform/sevenplus/setfiles.h"
#include "platform/sevenplus/setstate.h"

// The end of a decode or correction run: the rebuilt file, or the error report and
// metafile that ask for the missing lines; the set's files that are then obsolete.

namespace sevenplus {

// A set whose file is named like one of this set's own files (a part of its count, its error
// report, correction files, metafile or index) is refused with one line: a file from another
// station must never stand in for one of them, nor replace one that waits. True when refused.
bool RefuseSetFileName(const SevenPlusRun& run, const SetState& set);

// Whether the file of the header's name is there already and holds this set (its size and
// every line received): a decode that was cut short after its file was in place, by a kill
// while it removed the set's files. Says so in one line.
bool DecodedBefore(const SetState& set);

// The rebuilt file under the header's name in the current directory, with the set's date
// and time; the metafile is then obsolete and goes. A file there that holds the set already
// stays as it is. False, with nothing written or removed, when another file of that name is
// there and -y was not given.
bool WriteRebuiltFile(const SevenPlusRun& run, const SetState& set);
// What follows once the rebuilt file is in place: the metafile and its index go, and the
// decode is told.
void EndRebuild(const SevenPlusRun& run, const SetState& set);

// BASE.ERR and BASE.7MF (with its index) in the current directory.
void WriteReportAndMetafile(const SevenPlusRun& run, const SetState& set);

// With -k, after a rebuild: the part files, correction files and error reports of the
// set. The rebuilt file itself is never taken, whatever its name.
void RemoveObsoleteFiles(const SevenPlusRun& run, const SetState& set);
// The same with the part files as a search of this run found them (no second search).
void RemoveObsoleteFiles(const SevenPlusRun& run, const SetState& set, const std::vector<NumberedFile>& parts);

// The metafile's index in a file of its own, as other programs keep it.
std::string IndexFileName(const SevenPlusRun& run);
std::string MetafileName(const SevenPlusRun& run);

}  // namespace sevenplus
