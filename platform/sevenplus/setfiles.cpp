#include "platform/sevenplus/setfiles.h"

#include <algorithm>

#include "base/text.h"
#include "platform/dos/dos.h"
#include "platform/dos/durable.h"
#include "platform/sevenplus/hexnumber.h"
#include "platform/sevenplus/markedlines.h"

namespace sevenplus {

namespace {

// The number of a numbered file's DOS name (letter and two hex digits after the dot), 0 when it
// is none.
int NumberOf(const std::string& name, char letter) {
  std::string extension = base::UpperCase(base::TextAfter(name, "."));
  std::uint32_t number = 0;
  bool numbered = extension.size() == 3 && extension[0] == letter && ReadHex(extension.substr(1), 0xFF, number);
  return numbered ? static_cast<int>(number) : 0;
}

std::string NumberedMask(const std::string& base, char letter) { return base + "." + letter + "??"; }

}  // namespace

std::vector<NumberedFile> NumberedFiles(const std::string& directory, const std::string& base, char letter) {
  std::vector<NumberedFile> files;
  dos::SearchRec rec;
  // The run's own listing: a decode searches its folder for several kinds of files.
  for (int error = dos::FindFirstOfTheRun(directory + NumberedMask(base, letter), 0, rec); error == dos::kOk;
       error = dos::FindNext(rec)) {
    if (int number = NumberOf(rec.name, letter); number > 0) files.push_back({number, directory + rec.name, rec.size});
  }
  std::sort(files.begin(), files.end(),
            [](const NumberedFile& a, const NumberedFile& b) { return a.number < b.number; });
  return files;
}

std::vector<dos::FolderName> EntriesOfBase(const std::string& directory, const std::string& base) {
  std::vector<dos::FolderName> entries;
  if (dos::EntriesOfTheRun(directory + base + ".*", entries) != dos::kOk) entries.clear();
  return entries;
}

bool MayBeAmong(const std::vector<dos::FolderName>& entries, const std::string& name) {
  return std::any_of(entries.begin(), entries.end(), [&](const dos::FolderName& entry) {
    return dos::SameNameIgnoringCase(entry.host, name) || dos::SameNameIgnoringCase(entry.dos, name);
  });
}

std::vector<std::string> NumberedAmong(const std::vector<dos::FolderName>& entries, const std::string& directory,
                                       const std::string& base, char letter) {
  std::vector<std::pair<int, std::string>> found;
  for (const dos::FolderName& entry : entries) {
    // As the search finds them: by their DOS names, hidden ones left out.
    if (entry.dos.empty() || entry.dos[0] == '.' || !dos::MatchesPattern(entry.dos, NumberedMask(base, letter)))
      continue;
    if (int number = NumberOf(entry.dos, letter); number > 0) found.emplace_back(number, directory + entry.dos);
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> paths;
  for (auto& [number, path] : found) paths.push_back(std::move(path));
  return paths;
}

std::string ReadFileOrStop(const std::string& dosPath) {
  std::string bytes;
  dos::Check(dos::ReadWholeFile(dosPath, bytes));
  return bytes;
}

namespace {

constexpr std::size_t kMostBeforeHeader = 1 << 20;
constexpr std::size_t kMostFromHeader = 1 << 20;
constexpr std::size_t kPartPiece = 64 * 1024;

// The offset of the first header that starts a line of text at or after from; npos without one.
std::size_t HeaderOffset(std::string_view text, std::size_t from) {
  for (std::size_t at = text.find(kHeaderStart, from); at != std::string_view::npos;
       at = text.find(kHeaderStart, at + 1)) {
    if (at == 0 || text[at - 1] == '\n' || text[at - 1] == '\r') return at;
  }
  return std::string_view::npos;
}

}  // namespace

std::string ReadPartOrStop(const std::string& dosPath) {
  std::string bytes;
  ReadPartOrStop(dosPath, bytes);
  return bytes;
}

void ReadPartOrStop(const std::string& dosPath, std::string& bytes) {
  dos::DosFile file;
  dos::Check(dos::OpenFile(dosPath, dos::OpenMode::Read, file));
  bytes.clear();
  std::size_t limit = kMostBeforeHeader;
  bool headerFound = false;
  while (bytes.size() < limit) {
    std::size_t old = bytes.size();
    std::size_t want = std::min(kPartPiece, limit - old);
    int error = dos::kOk;
    // Read straight into the room, which is never zeroed first.
    bytes.resize_and_overwrite(old + want, [&](char* data, std::size_t) {
      std::size_t got = 0;
      error = dos::ReadBlock(file, data + old, want, got);
      return old + got;
    });
    dos::Check(error);
    // A header may begin in the bytes read before.
    if (!headerFound) {
      std::size_t header = HeaderOffset(bytes, old - std::min(old, kHeaderStart.size()));
      headerFound = header != std::string::npos;
      if (headerFound) limit = header + kMostFromHeader;
    }
    // A block read short has met the end of the file.
    if (bytes.size() < old + want) break;
  }
}

void WriteFileOrStop(const std::string& dosPath, std::string_view bytes, std::uint32_t stamp) {
  // Under a temporary name until it is whole and on the disk: a file cut short by a full disk
  // or a kill would pass for a whole one.
  dos::Check(dos::WriteFileInPlace(dosPath, bytes, stamp));
}

void AddFileOrStop(dos::FileBatch& batch, const std::string& dosPath, std::string_view bytes, std::uint32_t stamp) {
  dos::Check(dos::AddFileToBatch(batch, dosPath, bytes, stamp));
}

void PlaceFilesOrStop(dos::FileBatch& batch) { dos::Check(dos::PlaceFiles(batch)); }

void AddFilesMadeOrStop(dos::FileBatch& batch, const std::vector<std::string>& dosPaths,
                        const std::function<std::string_view(int)>& make, const base::TaskRunner& runner,
                        const std::function<void()>& meanwhile) {
  dos::Check(dos::AddFilesMadeByTasks(batch, dosPaths, make, 0, runner, meanwhile));
}

void DeleteIfPresent(const std::string& dosPath) {
  if (FileExists(dosPath)) dos::Check(dos::DeleteFile(dosPath));
}

}  // namespace sevenplus
