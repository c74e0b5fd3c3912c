// TREE: the directories below a directory as a drawn tree, with /F their files too, with /A
// in plain characters instead of the code page's line drawing.
#include <vector>

#include "platform/command/arguments.h"
#include "platform/command/entries.h"
#include "platform/command/internal.h"
#include "platform/command/messages.h"
#include "platform/command/streams.h"
#include "platform/dos/error.h"
#include "platform/dos/path.h"

namespace command {

namespace {

struct TreeLines {
  std::string_view branch;   // a subdirectory with more after it
  std::string_view last;     // the last subdirectory
  std::string_view through;  // the line down past a level that has more to come
};

// Code page 437 line drawing: "├───", "└───", "│   ".
constexpr TreeLines kDrawn = {"\xC3\xC4\xC4\xC4", "\xC0\xC4\xC4\xC4", "\xB3   "};
constexpr TreeLines kPlain = {"+---", "\\---", "|   "};

struct TreeRequest {
  bool files = false;
  TreeLines lines = kDrawn;
};

void TreeLine(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  OutLine(line);
}

// The files of a directory (with /F) and then its subdirectories, each with what lies below it.
void ShowLevel(const TreeRequest& request, const std::string& directory, const std::string& indent) {
  std::vector<Subdirectory> subdirectories;
  Subdirectories(directory, subdirectories);
  if (request.files) {
    std::vector<dos::SearchRec> files;
    SortedEntries(dos::JoinPath(directory, "*.*"), 0, files);
    std::string fileIndent = indent + std::string(subdirectories.empty() ? "    " : request.lines.through);
    for (const dos::SearchRec& file : files) TreeLine(fileIndent + file.name);
    if (!files.empty()) TreeLine(fileIndent);
  }
  for (size_t i = 0; i < subdirectories.size(); ++i) {
    bool last = i + 1 == subdirectories.size();
    std::string directoryPath, name;
    dos::SplitLastName(subdirectories[i].path, directoryPath, name);
    TreeLine(indent + std::string(last ? request.lines.last : request.lines.branch) + name);
    if (subdirectories[i].link) continue;
    ShowLevel(request, subdirectories[i].path, indent + std::string(last ? "    " : request.lines.through));
  }
}

}  // namespace

int Tree(const std::string& args) {
  Arguments arguments = SplitArguments(args);
  if (!CheckArguments(arguments, "/F /A", 1)) return kExitFailed;
  TreeRequest request;
  request.files = HasSwitch(arguments, "/F");
  if (HasSwitch(arguments, "/A")) request.lines = kPlain;
  std::string start = arguments.words.empty() ? "." : arguments.words[0];
  dos::ResolvedPath path;
  int error = dos::ResolvePath(start, path);
  if (error == dos::kInvalidDrive) {
    ShowError(kInvalidDrive);
    return kExitFailed;
  }
  if (error != dos::kOk || !path.exists || !path.isDirectory) {
    ShowError("Invalid path - " + start);
    return kExitFailed;
  }
  std::string top = dos::DosText(path);
  OutLine("Directory PATH listing");
  OutLine(top);
  ShowLevel(request, top, "");
  std::vector<Subdirectory> subdirectories;
  Subdirectories(top, subdirectories);
  if (subdirectories.empty()) {
    OutLine("No subdirectories exist");
    OutLine("");
  }
  return kExitOk;
}

}  // namespace command
