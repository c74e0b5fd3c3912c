// TYPE: a text file to the command's output, up to its end-of-file mark.
#include "base/text.h"
#include "platform/command/arguments.h"
#include "platform/command/internal.h"
#include "platform/command/messages.h"
#include "platform/command/streams.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"

namespace command {

namespace {

constexpr size_t kTypeBlock = 32768;

}  // namespace

int Type(const std::string& args) {
  Arguments arguments = SplitArguments(args);
  if (!CheckArguments(arguments, "", 1)) return kExitFailed;
  if (arguments.words.empty()) {
    ShowError(kRequiredParameterMissing);
    return kExitFailed;
  }
  const std::string& name = arguments.words[0];
  dos::DosFile file;
  // OpenToRead has already shown the reason, so only the exit code is left to give.
  if (!OpenToRead(name, file)) return kExitFailed;
  std::string block(kTypeBlock, '\0');
  int error = dos::kOk;
  while (true) {
    size_t got = 0;
    error = dos::ReadBlock(file, block.data(), block.size(), got);
    // A read of 0 bytes is the end of the file; an error leaves the loop too and is reported below
    // it.
    if (error != dos::kOk || got == 0) break;
    std::string_view bytes(block.data(), got);
    size_t mark = bytes.find(base::kEndOfFileMark);
    // Without a mark the count is npos and the whole block goes out; with a mark at offset 5,
    // bytes 0 to 4 do and the reading ends.
    Out(bytes.substr(0, mark));
    if (mark != std::string_view::npos) break;
  }
  if (error != dos::kOk) {
    ShowError(ErrorMessage(error));
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace command
