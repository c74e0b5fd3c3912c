// A KAMBU station on the temporary drive, run in-process as the program's main would run it:
// settings "Q1B @ BBSB", work directory C:\SEND\ with the files the station sent, and an
// import file that already holds one message of an earlier run.
#pragma once

#include <string>

#include "manager/config.h"
#include "manager/run_state.h"

namespace fuzz {

struct KambuStation {
  RunState run;
  ManagerConfig config;
};

// Empties the drive, writes the settings, the work files and the earlier message, and starts
// the run up to the point where main looks at its command line.
void StartKambu(KambuStation& station);

// After the run: the earlier message is still the first of the import file, the import file
// holds whole messages only, the work files are unchanged, the encoder's directory is empty,
// nothing outside the drive changed and every file left has a DOS name.
void CheckKambuRun();

}  // namespace fuzz
