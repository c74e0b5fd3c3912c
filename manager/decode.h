// Decoding a saved part set with 7PLUS.EXE, moving the decoded file into the convert
// directory and reporting it to the SysOp.
#pragma once

#include <string>

#include "manager/config.h"
#include "manager/run_state.h"

namespace manager {

// name is the saved part or correction file; run.partCount is the set's part count (0 for a
// correction file). Decodes when every part is present, else writes "Wait ...". The current
// directory, the manager directory, is kept.
// Whether every part of name's set (run.partCount of them) is in the current directory, as
// the 8-bit counter counts them.
bool SetComplete(RunState& run, const std::string& name);

// While 7PLUS.EXE runs and its outcome is reported, the decode is recorded (KAMBU.DEC).
void DecodeSet(RunState& run, const ManagerConfig& config, const std::string& name);

// Finishes a decode that a kill cut short (its record is there): the sending of the error
// report it wrote, 7PLUS.EXE again while the set's first part is there, else the move of the
// decoded file into the convert directory.
void ResumeDecode(RunState& run, const ManagerConfig& config);

// A part was saved under name in the manager directory: the counts of the sets it belongs to
// grow by one.
void NoteSavedPart(RunState& run, const std::string& name);
// The manager directory changed otherwise (a decode, an answered error file): the next count
// lists it again.
void ForgetSetTallies(RunState& run);

// The console's Scroll Lock state goes on as a mark after a decode report.
void SetScrollLock();

}  // namespace manager
