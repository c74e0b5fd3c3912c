// The host import file "\BRAVLIN.IN" and the manager's import messages.
//
// An import message is a block of lines: "#", a header line, a title line, body lines, "/EX".
// Every message is built whole in memory and appended with one write, so a failure never
// leaves half a message behind the last whole one.
#pragma once

#include <string>
#include <string_view>

#include "common/import_file.h"
#include "manager/config.h"
#include "manager/run_state.h"

// The start of every manager message: "#", the header line, the title line.
std::string MessageStart(std::string_view header, std::string_view title);

// The release's request text + call + " @ " + homeBbs: "Please Send ERR-Files to Q1XYZ @ Q6UVW"
// in 2.7.
std::string ErrorFileRequestLine(const RunState& run, const ManagerConfig& config);

// Appends a whole message to run.importPath (the shared appender with its Ctrl-Z rule).
void AppendToImportFile(const RunState& run, std::string_view message);

// "This server can only be used by the SysOp !", to run.sender; held back, with a console
// line, when the sender holds a control character.
void WriteRefusal(const RunState& run);

// "File " + name + " not exist !" and the listing of the work directory, to run.sender.
void WriteNameError(const RunState& run, const ManagerConfig& config, const std::string& name);

// The request grammar, to run.sender.
void WriteSyntaxError(const RunState& run, const ManagerConfig& config);

// One part message for the part file partFileName of the current directory (to
// run.destination); deletes the part file. A part file that cannot be opened is left alone.
void WritePartMessage(const RunState& run, const ManagerConfig& config, const std::string& partFileName);

// Queues every part file of name (a file name, possibly with a directory part) found in the
// current directory, counts them in run.partCount, writes the report to the SysOp and changes
// back to the start directory. In COR mode the report speaks of a correction file. In a
// directory that other programs or stations share, only the files that isKind takes are
// queued; the others of the name are neither sent, counted nor deleted.
using FileKind = bool (*)(const std::string& fileName);
void QueuePartsAndReport(RunState& run, const ManagerConfig& config, const std::string& name,
                         FileKind isKind = nullptr);

// After an encoding of name that failed with exitCode: deletes the part files of name in the
// current directory, since some are missing or cut short, queues none, reports the failure to
// the SysOp and changes back to the start directory. isKind as for QueuePartsAndReport.
void DiscardPartsAndReport(RunState& run, const ManagerConfig& config, const std::string& name, int exitCode,
                           FileKind isKind = nullptr);
