// The SysOp's settings ("KAMBU.CFG", one 64-byte record) and the manager's directory tree.
#pragma once

#include <cstddef>
#include <string>

#include "manager/run_state.h"

namespace manager {

constexpr size_t kCallMax = 7;
constexpr size_t kHomeBbsMax = 7;
constexpr size_t kWorkDirMax = 40;
constexpr size_t kMaxLengthMax = 6;

struct ManagerConfig {
  std::string call;       // SysOp's callsign, upper-case
  std::string homeBbs;    // SysOp's home BBS, upper-case
  std::string workDir;    // upper-case, normally ending in "\"
  std::string maxLength;  // largest part size for the encoder, as typed
};

constexpr const char* kConfigFileName = "KAMBU.CFG";
constexpr size_t kConfigRecordSize = 64;

constexpr const char* kManagerDir = "\\KAMBU";
constexpr const char* kTempDir = "\\KAMBU\\7PTEMP";

// The record: four length-prefixed strings at offsets 0, 8, 16 and 57; bytes after a text are 0.
std::string ConfigRecord(const ManagerConfig& config);
// The settings of a 64-byte record; a length byte beyond its field's room counts as that room.
ManagerConfig ConfigFromRecord(const std::string& record);

// Creates what is missing of "\KAMBU", "\KAMBU\CONVERT", "\KAMBU\7PTEMP" on the current drive
// and leaves the current directory at the start directory.
void MakeDirectories(const RunState& run);

// Changes to "\KAMBU" for the collector. A release that makes no tree at start-up makes
// "\KAMBU" and "\KAMBU\CONVERT" here when "\KAMBU" is missing.
void EnterManagerDir(const RunState& run);

// Reads "KAMBU.CFG" from the current directory, or, when it cannot be opened, asks the four
// settings on the console; true when they were asked, and are still to be written. A file
// shorter than one record is a run-time error. When the input ends before the four answers,
// the run ends without a change (kSetupWithoutAnswers).
bool LoadConfig(const RunState& run, ManagerConfig& config);

// Writes the settings as "KAMBU.CFG" in the current directory.
void WriteConfig(const ManagerConfig& config);

// The exit code of a set-up whose answers did not come: no KAMBU.CFG to be had.
constexpr int kSetupWithoutAnswers = 2;
constexpr const char* kSetupNeedsTerminal =
    "KAMBU.CFG is missing; run kambu once at a terminal to answer its questions";

}  // namespace manager
