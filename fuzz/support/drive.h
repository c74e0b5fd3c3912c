// A temporary drive C: for harnesses that run a program's steps in-process, beside a folder
// that stands for the rest of the host, and the checks after each input: nothing outside the
// drive changed and every file left in it has a DOS name.
//
//   <top>/drive    drive C: (DOS_DRIVE_C), emptied before each input
//   <top>/outside  files the programs must never reach; C:\OUT is a link to it, which the
//                  layer hides
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// A file outside the drive, and its text: neither may ever reach what a program writes.
constexpr std::string_view kOutsideName = "SECRET.TXT";
constexpr std::string_view kOutsideText = "not for the programs";

// Makes the folders once per process, sets the DOS environment (drive C:, drive Z: = the
// folder of the built programs, a fixed clock, no PATH/COMSPEC/TEMP of the caller).
void SetUpDrive();

// No program can be started: PATH names C:\BIN and drive Z: is C:\BIN, which the drive lacks.
void WithoutPrograms();

// Empties the drive and the captured output, makes the link out of it again, and places the
// layer at C:\.
void ResetDrive();

// Places the layer at C:\ again, with the drive mappings as they are set now.
void PlaceLayerAtRoot();

// Sets up the layer as a program's start does (dos::Startup) for the command line args, in
// the DOS directory `dir` of drive C: ("" for the root, "BRAVLIN"), as the host starts it there.
void StartProgram(const std::string& dir, const std::vector<std::string>& args);

// Host path of a name below the drive ("KAMBU/X.TXT").
std::string OnDrive(const std::string& relative);

void WriteHostFile(const std::string& relative, const std::string& bytes);
// The bytes of a file below the drive; "" when it does not exist.
std::string ReadHostFile(const std::string& relative);

// What the programs wrote on standard output since the drive was reset.
std::string CapturedOutput();

// Whether a file of the drive, or of a folder below it (links not followed), holds the bytes.
bool DriveHolds(std::string_view bytes, const std::string& below = "");

// The drive's entries but those below one folder ("USERS/Q1A"), with mode, size and bytes:
// compared before and after a run, it shows any change outside that folder.
std::map<std::string, std::string> DriveStateBut(const std::string& skipped);

// Fails when anything outside the drive differs from the state after SetUpDrive.
void CheckOutside();

// Fails when anything outside the drive differs from the state after SetUpDrive, or when an
// entry of the drive (but the link out) has a name a DOS file name cannot hold.
void CheckDrive();

}  // namespace fuzz
