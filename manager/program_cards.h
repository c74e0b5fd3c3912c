// What kambu and kambu17a answer to --help and --version.
#pragma once

#include "platform/dos/program_card.h"

namespace manager {

extern const dos::ProgramCard kKambuCard;
extern const dos::ProgramCard kKambu17aCard;

}  // namespace manager
