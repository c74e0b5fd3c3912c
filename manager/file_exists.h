// Whether a file can be opened for reading; the test leaves no file open.
#pragma once

#include <string>

bool FileExists(const std::string& path);
