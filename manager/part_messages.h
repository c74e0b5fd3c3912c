// Queueing the part files of a sent file, one import message each, and the report to the SysOp.
#pragma once

#include <string>
#include <vector>

#include "manager/config.h"
#include "manager/run_state.h"

namespace manager {

// One part message for the part file partFileName of the current directory (to
// run.destination); false, with nothing written, when the part file cannot be opened. The
// caller deletes the part.
bool WritePartMessage(const RunState& run, const ManagerConfig& config, const std::string& partFileName);

// Queues every part file of name (a file name, possibly with a directory part) found in the
// current directory, counts them in run.partCount, writes the report to the SysOp, deletes the
// queued parts and changes back to the start directory; the caller commits the messages
// (CommitMessages) as its last step. In COR mode the report speaks of a correction file. In a
// directory that other programs or stations share, only the files that isKind takes are
// queued; the others of the name are neither sent, counted nor deleted.
using FileKind = bool (*)(const std::string& fileName);
void QueuePartsAndReport(RunState& run, const ManagerConfig& config, const std::string& name,
                         FileKind isKind = nullptr);

// The same for the files given, of the current directory, in their order.
void QueueFilesAndReport(RunState& run, const ManagerConfig& config, const std::string& name,
                         const std::vector<std::string>& files);

// The part files of name that QueuePartsAndReport would queue, in the order of the search.
std::vector<std::string> PartFilesOf(const RunState& run, const std::string& name, FileKind isKind = nullptr);

// After an encoding of name that failed: deletes the part files of name in the current
// directory, since some may be missing, cut short or unfit to be sent, queues none, reports
// the failure (one line, such as "7PLUS.EXE failed (exit code 31), no part is sent.") to the
// SysOp and changes back to the start directory. isKind as for QueuePartsAndReport.
void DiscardPartsAndReport(RunState& run, const ManagerConfig& config, const std::string& name,
                           const std::string& failure, FileKind isKind = nullptr);

// The same report without deleting anything, for a caller that removes what it made itself.
void ReportNotSent(RunState& run, const ManagerConfig& config, const std::string& name, const std::string& failure);

}  // namespace manager
