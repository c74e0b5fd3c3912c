/*
 * Chooses the name for the rebuilt file, falling back to set.headerName as soon as one test on
 * set.fullName fails.
 */
#include "platform/sevenplus/rebuiltname.h"

#include "platform/dos/aliases.h"
#include "platform/dos/path.h"
#include "platform/sevenplus/names.h"

namespace sevenplus {

std::string RebuiltName(const SetState& set) {
  const std::string& name = set.fullName;
  bool safe = !dos::IsShortName(name) && dos::NewEntryName(name) && name[0] != '-' && !IsSevenPlusFileName(name);
  return safe ? name : set.headerName;
}

}  // namespace sevenplus
