// 7plus metafiles (NAME.7MF, with the index appended or, after a "--8<--" line, in a NAME.7IX
// of its own), as a failed decode of this or another program leaves them. A metafile that
// reads must describe a sound set and write back to the same set.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/check.h"
#include "fuzz/support/sevenplus_set.h"
#include "platform/sevenplus/metafile.h"
#include "platform/sevenplus/setstate.h"

namespace {

void CheckSet(const sevenplus::SetState& set) {
  fuzz::CheckSetShape(set, "metafile set");
  fuzz::CheckMetafileReadsBack(set, "metafile set");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> files = fuzz::SplitFiles(input);
  sevenplus::SetState set;
  if (sevenplus::ReadMetafile(files[0], set)) CheckSet(set);
  if (files.size() >= 2) {
    sevenplus::SetState separate;
    if (sevenplus::ReadMetafileAndIndex(files[0], files[1], separate)) CheckSet(separate);
  }
  return 0;
}
