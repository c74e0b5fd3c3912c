// The whole DOS layer in one include, for programs.
#pragma once

#include "platform/dos/console.h"
#include "platform/dos/datetime.h"
#include "platform/dos/directory.h"
#include "platform/dos/diskspace.h"
#include "platform/dos/drives.h"
#include "platform/dos/environment.h"
#include "platform/dos/error.h"
#include "platform/dos/exec.h"
#include "platform/dos/file.h"
#include "platform/dos/machine.h"
#include "platform/dos/path.h"
#include "platform/dos/program.h"
#include "platform/dos/search.h"
#include "platform/dos/tasks.h"
