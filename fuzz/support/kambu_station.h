// A KAMBU station on the temporary drive, run in-process as the program's main runs it, of
// either release: settings "Q1B @ BBSB", work directory C:\SEND\ with the files the station
// sent, an import file that already holds one message of an earlier run, and for 1.7a the
// directory C:\TEMP that TEMP names.
#pragma once

#include <string>
#include <vector>

#include "manager/release.h"

namespace fuzz {

// Both releases, for harnesses that run each input through each.
inline const manager::Release* const kReleases[] = {&manager::kRelease27, &manager::kRelease17a};

// Empties the drive and writes the settings, the work files and the earlier message.
void PrepareKambuDrive(const manager::Release& release);

// Runs KAMBU in C:\ with the command line args, as main does.
void RunKambu(const manager::Release& release, const std::vector<std::string>& args);

// After the run: the earlier message is still the first of the import file, the import file
// holds whole messages only, each from the manager or the SysOp, the work files are
// unchanged, the encoder's directory is empty, nothing outside the drive changed and every
// file left has a DOS name.
void CheckKambuRun(const manager::Release& release);

}  // namespace fuzz
