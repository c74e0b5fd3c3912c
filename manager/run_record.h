// What an EXTRACT has finished, kept in the manager directory for a rerun after a kill: the
// decode in hand (KAMBU.DEC, while 7PLUS.EXE runs and its outcome is reported) and how far
// the incoming file is handled (KAMBU.POS). Both are written in place and flushed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "manager/run_state.h"

constexpr const char* kDecodeRecord = "KAMBU.DEC";
constexpr const char* kProgressRecord = "KAMBU.POS";

// The decode of the set of name (the saved part or correction file), with the message fields
// its answers need and the files of its base name that were there before it.
struct DecodeInHand {
  std::string name;
  std::vector<std::string> before;
};

// In the current directory, the manager directory.
void RecordDecode(const RunState& run, const DecodeInHand& decode);
// False when no decode was cut short; else the record, with run.partCount, run.destination,
// run.titlePrefix and run.toAuto7p as they were.
bool ReadDecodeRecord(RunState& run, DecodeInHand& decode);
void ClearDecodeRecord();

// How far the incoming file at path is handled: its messages up to offset, whose bytes give
// hash.
struct IncomingProgress {
  std::string path;
  uint64_t offset = 0;
  uint64_t hash = 0;
};

// Where an EXTRACT of the same incoming file was cut short: the offset when the record names
// this path and the file's bytes up to it are the same, else 0 (progress starts there).
uint64_t ResumeOffset(const std::string& path, IncomingProgress& progress);
// The messages up to offset are handled: records it.
void RecordProgress(IncomingProgress& progress, uint64_t offset);
void ClearProgressRecord();
