#include "platform/sevenplus/setfiles.h"

#include <algorithm>

#include "base/text.h"
#include "platform/dos/dos.h"
#include "platform/dos/durable.h"
#include "platform/sevenplus/hexnumber.h"

namespace sevenplus {

std::vector<NumberedFile> NumberedFiles(const std::string& directory, const std::string& base,
                                        char letter) {
  std::vector<NumberedFile> files;
  dos::SearchRec rec;
  for (int error = dos::FindFirst(directory + base + "." + letter + "??", 0, rec); error == dos::kOk;
       error = dos::FindNext(rec)) {
    std::string extension = UpperCase(TextAfter(rec.name, "."));
    std::uint32_t number = 0;
    if (extension.size() == 3 && extension[0] == letter &&
        ReadHex(extension.substr(1), 0xFF, number) && number > 0) {
      files.push_back({static_cast<int>(number), directory + rec.name, rec.size});
    }
  }
  std::sort(files.begin(), files.end(),
            [](const NumberedFile& a, const NumberedFile& b) { return a.number < b.number; });
  return files;
}

std::string ReadFileOrStop(const std::string& dosPath) {
  std::string bytes;
  ReadFileOrStop(dosPath, bytes);
  return bytes;
}

void ReadFileOrStop(const std::string& dosPath, std::string& bytes) {
  dos::Check(dos::ReadWholeFile(dosPath, bytes));
}

void WriteFileOrStop(const std::string& dosPath, std::string_view bytes, std::uint32_t stamp) {
  // Under a temporary name until it is whole and on the disk: a file cut short by a full disk
  // or a kill would pass for a whole one.
  dos::Check(dos::WriteFileInPlace(dosPath, bytes, stamp));
}

void DeleteIfPresent(const std::string& dosPath) {
  if (FileExists(dosPath)) dos::Check(dos::DeleteFile(dosPath));
}

}  // namespace sevenplus
