/*
 * Builds the copy in a temporary file beside the target, stamps it, and then gives it the target's
 * name. WriteAll opens the temporary file and passes it with one shared buffer to AppendSource for
 * each source in turn. The old target is replaced only after the sources have been read, so it may
 * itself be one of them. An error skips the steps that follow and leads to the deletion of the
 * temporary file.
 */
#include "platform/command/filecopy.h"

#include <cstdint>

#include "base/text.h"
#include "platform/dos/datetime.h"
#include "platform/dos/directory.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/dos/search.h"

namespace command {

namespace {

constexpr size_t kCopyBlock = 65536;
// No more than 1000: TemporaryName pads to three digits, and with a fourth digit 3 - number.size()
// would wrap round to a huge count.
constexpr int kTemporaryNames = 1000;

// A name in the target's directory that nothing holds yet: "~COPY000.TMP" and on.
int TemporaryName(const std::string& target, std::string& temporary) {
  std::string directory, name;
  dos::SplitLastName(target, directory, name);
  for (int n = 0; n < kTemporaryNames; ++n) {
    std::string number = std::to_string(n);
    // For n = 7 the number "7" gets two zeros in front, which gives "~COPY007.TMP".
    std::string candidate = directory + "~COPY" + std::string(3 - number.size(), '0') + number + ".TMP";
    dos::ResolvedPath path;
    if (int error = dos::ResolvePath(candidate, path)) return error;
    if (!path.exists) {
      temporary = candidate;
      return dos::kOk;
    }
  }
  // Every candidate name is taken.
  return dos::kAccessDenied;
}

int AppendSource(const CopySource& source, dos::DosFile& out, std::string& block) {
  dos::DosFile in;
  if (int error = dos::OpenFile(source.path, dos::OpenMode::Read, in)) return error;
  int error = dos::kOk;
  while (error == dos::kOk) {
    size_t got = 0;
    error = dos::ReadBlock(in, block.data(), block.size(), got);
    if (error != dos::kOk || got == 0) break;
    // In ASCII mode a mark at offset 40 of 100 bytes read makes keep 40: those 40 bytes are
    // written without the mark, and keep < got then ends this source.
    size_t keep = got;
    if (source.ascii) {
      std::string_view bytes(block.data(), got);
      size_t mark = bytes.find(base::kEndOfFileMark);
      if (mark != std::string_view::npos) keep = mark;
    }
    error = dos::WriteBlock(out, block.data(), keep);
    if (keep < got) break;
  }
  return error;
}

int WriteAll(const std::vector<CopySource>& sources, const std::string& temporary, bool markEnd) {
  dos::DosFile out;
  if (int error = dos::CreateFile(temporary, out)) return error;
  std::string block(kCopyBlock, '\0');
  int error = dos::kOk;
  for (const CopySource& source : sources) {
    if (error == dos::kOk) error = AppendSource(source, out, block);
  }
  if (error == dos::kOk && markEnd)
    error = dos::WriteBlock(out, base::kEndOfFileMark.data(), base::kEndOfFileMark.size());
  // Closed here after a failed write too. An error from closing counts only when nothing failed
  // before it.
  int closeError = dos::CloseFile(out);
  return error != dos::kOk ? error : closeError;
}

// The null device takes the bytes and keeps nothing; the sources must still be readable.
int CopyToNowhere(const std::vector<CopySource>& sources) {
  for (const CopySource& source : sources) {
    dos::DosFile in;
    if (int error = dos::OpenFile(source.path, dos::OpenMode::Read, in)) return error;
  }
  return dos::kOk;
}

}  // namespace

int WriteCopyTarget(const std::vector<CopySource>& sources, const std::string& target, bool markEnd, bool keepTime) {
  std::string directory, name;
  dos::SplitLastName(target, directory, name);
  // Only the last part of the name is compared, so NUL behind a directory is the null device as
  // well.
  if (dos::SameNameIgnoringCase(name, "NUL")) return CopyToNowhere(sources);
  dos::ResolvedPath path;
  if (int error = dos::ResolvePath(target, path)) return error;
  if (path.exists) {
    uint8_t attributes = 0;
    if (int error = dos::GetAttributes(target, attributes)) return error;
    // Refused before a temporary file is made.
    if (attributes & (dos::kReadOnly | dos::kDirectory)) return dos::kAccessDenied;
  }
  std::string temporary;
  if (int error = TemporaryName(target, temporary)) return error;
  // WriteAll has closed the file when it returns, so no later write can change the stamp set
  // below.
  int error = WriteAll(sources, temporary, markEnd);
  // A copy keeps its source's stamp; a joined file is new and gets the DOS clock's. The stamp
  // goes on before the file takes the target's name, so that a failure leaves the target as
  // it was.
  uint32_t stamp = dos::PackDateTime(dos::GetDateTime());
  if (error == dos::kOk && keepTime && !sources.empty()) error = dos::GetFileTime(sources.front().path, stamp);
  if (error == dos::kOk) error = dos::SetFileTime(temporary, stamp);
  if (error == dos::kOk) {
    // path still tells whether the target existed before the copy began.
    error = path.exists ? dos::ReplaceFile(temporary, target) : dos::RenameFile(temporary, target);
  }
  if (error != dos::kOk) {
    // This also runs when the temporary file could not be created, so the deletion may fail in its
    // turn; error keeps the first failure.
    dos::IgnoreError(dos::DeleteFile(temporary), "the copy's own failure is what is reported");
    return error;
  }
  return dos::kOk;
}

}  // namespace command
