// Drive letters mapped onto host directories, and the current drive and directory per drive.
#pragma once

#include <string>

#include "platform/dos/error.h"

namespace dos {

// Reads the drive mappings (DOS_DRIVE_<L>, with the C: and Z: defaults) and places the program
// at the DOS directory of the host's current directory. Returns a DOS error: 15 when the host
// directory lies in no mapped drive or was removed (the note of the failure says which).
// Called once by Startup; tests may call it again. A program's path as the kernel names it
// (executablePathIsReal) has no link in it and is taken as it is.
DosError InitDrives(const std::string& executableHostPath, bool executablePathIsReal = false);

// 0 for A: ... 25 for Z:; -1 when the text does not start with a drive letter.
int DriveIndex(char letter);
bool DriveMapped(int drive);
// "DOS_DRIVE_D names no folder" when the drive's variable is set to a folder that is not
// there (the drive is then unmapped); "" otherwise.
std::string MissingDriveFolder(int drive);
const std::string& DriveRoot(int drive);  // the host directory of a mapped drive

int CurrentDrive();
// The current directory of a drive below its root, components joined by "\" ("" at the root).
const std::string& DriveDirectory(int drive);
void SetDriveDirectory(int drive, const std::string& directory);
void SetCurrentDrive(int drive);

// "C:\KAMBU\7PTEMP": the current directory of a drive (the current drive when drive is -1).
std::string GetCurrentDir(int drive = -1);

// Every mapped drive as DOS_DRIVE_<L>=<host dir>, for a child's environment.
std::string DriveEnvironment(int drive);

// The current directories of all mapped drives, "C:\A;D:\", and back: what parent and child
// hand each other so that a child's CD is seen by its parent.
std::string EncodeDirectories();
void ApplyDirectories(const std::string& encoded);

}  // namespace dos
