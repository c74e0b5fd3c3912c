// The current time and date as BRVDOS and BRV7PSvr write them.
#pragma once

#include <string>

namespace common {

// The current time as hh:mm (24-hour clock).
std::string TimeText();

// The current date as dd-mm-yyyy.
std::string DateText();

}  // namespace common
