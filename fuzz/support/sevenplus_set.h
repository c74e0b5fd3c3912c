// Checks of a 7plus set that the 7plus harnesses share: its shape, and its metafile read back.
// Header only, for the harnesses that link the 7plus codec.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "fuzz/support/check.h"
#include "platform/sevenplus/codeline.h"
#include "platform/sevenplus/metafile.h"
#include "platform/sevenplus/partplan.h"
#include "platform/sevenplus/setstate.h"

namespace fuzz {

// Fails unless the set's data fits its size, it has lines per part and a missing flag per line.
// `what` names the set in the messages ("set", "metafile set").
inline void CheckSetShape(const sevenplus::SetState& set, std::string_view what) {
  const std::string name(what);
  Expect(set.data.size() == set.size, name + " data and size differ");
  Expect(set.linesPerPart > 0, "a " + name + " without lines per part");
  Expect(set.missing.size() == static_cast<size_t>(sevenplus::LineCountOf(set.size)),
         name + " missing flags and line count differ");
}

// Fails unless the set's metafile reads back as the same set, its received lines included.
inline void CheckMetafileReadsBack(const sevenplus::SetState& set, std::string_view what) {
  const std::string name(what);
  sevenplus::SetState read;
  Expect(sevenplus::ReadMetafile(sevenplus::MetafileBytes(set), read),
         "the metafile of a " + name + " does not read back");
  Expect(read.headerName == set.headerName && read.size == set.size && read.linesPerPart == set.linesPerPart &&
             read.stamp == set.stamp && read.missing == set.missing,
         "the metafile of a " + name + " reads back as another set");
  for (size_t line = 0; line < set.missing.size(); ++line) {
    if (set.missing[line]) continue;
    size_t at = line * sevenplus::kBytesPerLine;
    Expect(read.data.compare(at, sevenplus::kBytesPerLine, set.data, at, sevenplus::kBytesPerLine) == 0,
           "the metafile of a " + name + " loses received lines");
  }
}

}  // namespace fuzz
