#pragma once

#include <string>

#include "platform/sevenplus/setstate.h"

// The name under which a decode or correction writes the rebuilt file.

namespace sevenplus {

// The set's full name where it is a long name that is safe here, else the header name (the 8.3
// name, as DOS programs have it). Safe is a name of one entry of the current folder that a
// program on this layer may give a new file: no folder part, no control characters, no blank
// or other character a DOS name cannot hold, no leading "." or "-" (a hidden file, or a switch
// to the next program), and no 7plus file name (a part, report, correction file or metafile of
// any set). The host folders of the layer take long names.
std::string RebuiltName(const SetState& set);

}  // namespace sevenplus
