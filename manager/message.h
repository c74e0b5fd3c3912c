// The manager's import messages for the host import file "\BRAVLIN.IN".
//
// An import message is a block of lines: "#", a header line, a title line, body lines, "/EX".
// Every message is built whole in memory and appended with one write, so a failure never
// leaves half a message behind the last whole one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/import_file.h"
#include "manager/config.h"
#include "manager/run_state.h"

namespace manager {

// The start of every manager message: "#", the header line, the title line.
std::string MessageStart(std::string_view header, std::string_view title);

// The release's request text + call + " @ " + homeBbs: "Please Send ERR-Files to Q1XYZ @ Q6UVW"
// in 2.7.
std::string ErrorFileRequestLine(const RunState& run, const ManagerConfig& config);

// Appends a whole message to run.importPath (the shared appender with its Ctrl-Z rule) within
// the run's hold of the file: the messages since the last commit go together or not at all
// when the run is killed.
void AppendToImportFile(const RunState& run, std::string_view message);

// Commits the messages appended so far and releases the import file: before anything they
// came from (a part file, an error file, the incoming file) is deleted, and at the end of
// every incoming message and of the run.
void CommitMessages(const RunState& run);

// The size of the import file with every message appended so far, and its text from a size
// on ("" when it is smaller now, having been taken by the host): what a run wrote since.
uint64_t ImportFileSize(const RunState& run);
// The size of the import file with its committed messages only (a killed run's appends cut off).
uint64_t CommittedImportSize(const RunState& run);
std::string ImportTextSince(const RunState& run, uint64_t size);

}  // namespace manager
