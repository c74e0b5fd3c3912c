/*
 * Formats the DOS layer's clock as text, with one reading per call so that the fields of a result
 * belong together. A time and a date come from separate readings, so midnight may fall between
 * them.
 */
#include "common/clock_text.h"

#include <cstdint>

#include "base/text.h"
#include "platform/dos/datetime.h"

namespace common {

namespace {

constexpr size_t kTimeMax = 8;
constexpr size_t kDateMax = 64;
constexpr size_t kYearMax = 4;

}  // namespace

std::string TimeText() {
  dos::DateTime now = dos::GetDateTime();
  return base::Cut(
      base::PadNumber(static_cast<uint16_t>(now.hour), 2) + ":" + base::PadNumber(static_cast<uint16_t>(now.minute), 2),
      kTimeMax);
}

std::string DateText() {
  dos::DateTime now = dos::GetDateTime();
  // The year is not padded, unlike day and month: 5 March 2024 gives 05-03-2024.
  std::string year = base::Cut(std::to_string(static_cast<uint16_t>(now.year)), kYearMax);
  return base::Cut(base::PadNumber(static_cast<uint16_t>(now.day), 2) + "-" +
                       base::PadNumber(static_cast<uint16_t>(now.month), 2) + "-" + year,
                   kDateMax);
}

}  // namespace common
