// Queueing the part files of a sent file, one import message each, and the report to the SysOp.
#pragma once

#include <string>

#include "manager/config.h"
#include "manager/run_state.h"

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
