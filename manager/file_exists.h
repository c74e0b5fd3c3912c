// The manager asks the layer whether a file exists, as 7PLUS.EXE does.
#pragma once

#include "platform/dos/file.h"

using dos::FileExists;
