// The end-of-file mark of DOS text files.
#pragma once

constexpr char kEndOfFileMark[] = "\x1a";
