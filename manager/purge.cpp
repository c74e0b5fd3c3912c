/*
 * Deletes the files of the manager directory whose packed date-time lies further back than the
 * given limit, and shows a line for each. The argument is read first, so that an unusable one ends
 * the mode before anything is shown or touched. The clock is read once, so that all files are
 * measured against the same moment.
 */
#include "manager/purge.h"

#include <cstdint>

#include "manager/banner.h"
#include "manager/packed_age.h"
#include "platform/dos/console.h"
#include "platform/dos/datetime.h"
#include "platform/dos/directory.h"
#include "platform/dos/error.h"
#include "platform/dos/search.h"

namespace manager {

namespace {

constexpr size_t kNameColumn = 14;

std::string DeleteLine(const std::string& name) {
  std::string line = name;
  // "FOO.P01" gets 7 spaces to reach column 14; a longer name is kept whole.
  if (line.size() < kNameColumn) line.append(kNameColumn - line.size(), ' ');
  return line + "Delete !";
}

}  // namespace

void PurgeOldFiles(RunState& run, const ManagerConfig&, const std::string& ageText) {
  int16_t limit = 0;
  if (!ReadAgeLimit(ageText, run.release->checksNumberRanges, limit)) return;
  dos::WriteOutLine(BannerLine(run));
  dos::WriteOutLine("");
  dos::WriteOutLine("7+ Files epur...");
  dos::WriteOutLine("");
  uint32_t now = dos::PackDateTime(dos::GetDateTime());
  // The search pattern and the found names carry no directory, so both rely on this one being
  // current. It stays current after the return.
  dos::Check(dos::ChangeDir(kManagerDir));
  dos::SearchRec found;
  for (int result = dos::FindFirst("*.*", dos::kArchive, found); result == dos::kOk; result = dos::FindNext(found)) {
    if (!OlderThanLimit(now, found.time, limit)) continue;
    dos::WriteOutLine(DeleteLine(found.name));
    dos::Check(dos::DeleteFile(found.name));
  }
}

}  // namespace manager
