// The volume line of DIR and VOL.
#pragma once

#include <string>

namespace command {

// " Volume in drive C has no label": host drives carry no label and no serial number.
std::string VolumeLine(int drive);

}  // namespace command
