/*
 * Turns the command tail of 7PLUS.EXE into a SevenPlusRun and decides which job it asks for.
 * ReadCommand must succeed first: it collects the options and names and splits the first name into
 * directory, base and extension. KindOfCommand then chooses from those fields and looks at the
 * disk only when they leave the choice open. A fault in the tail ends reading at once, with its
 * reason left in problem.
 */
#include "platform/sevenplus/arguments.h"

#include "base/text.h"
#include "platform/dos/dos.h"
#include "platform/sevenplus/hexnumber.h"
#include "platform/sevenplus/setfiles.h"

namespace sevenplus {

namespace {

const char* const kUsage[] = {
    "7PLUS.EXE - 7plus encoder and decoder",
    "  7PLUS file [-sb size] [-r range]  encode file into parts of at most size bytes",
    "                                    (range: 3, 2-4, 2-, -2 or a list 1,3)",
    "  7PLUS name [-k] [-y] [-f]         decode name.P01... or name.7PL into the current",
    "                                    directory; with name.7MF there, apply name.COR",
    "  7PLUS name.COR [-k] [-f]          apply one correction file to name.7MF",
    "  7PLUS name.ERR original           build name.COR from an error report and the",
    "                                    original file (or the directory that holds it)",
    "  -k removes the parts and other obsolete files of a set once it is decoded,",
    "  -y overwrites a file of the decoded name (without it, such a file and the set stay),",
    "  -f applies a correction made for another version.",
};

const char* const kCommandLines[] = {"FILE [-sb SIZE] [-r RANGE]", "NAME [-k] [-y] [-f]", "NAME.COR [-k] [-f]",
                                     "NAME.ERR ORIGINAL"};

// Takes the value after an option that needs one.
bool TakeValue(int& index, const std::string& option, std::string& value, std::string& problem) {
  // Whatever word follows is taken as the value, even one that looks like an option: "-sb -k"
  // makes "-k" the size text. Only the end of the tail counts as a missing value.
  if (index == dos::ParamCount()) {
    problem = "The option " + option + " needs a value.";
    return false;
  }
  // Moves the caller's loop index too, so that the value is not read again as a name.
  value = dos::ParamStr(++index);
  return true;
}

// Takes COR and C with two hexadecimal digits, such as C0A, the names that later correction files
// get. The extension must already be in upper case.
bool IsCorrectionExtension(const std::string& extension) {
  std::uint32_t number = 0;
  return extension == "COR" ||
         (extension.size() == 3 && extension[0] == 'C' && ReadHex(extension.substr(1), 0xFF, number));
}

// The metafile is looked for in the current directory, but the parts and the single .7PL file
// beside the name given.
bool SetFilesPresent(const SevenPlusRun& run) {
  return FileExists(run.base + ".7MF") || FileExists(run.directory + run.base + ".7PL") ||
         !NumberedFiles(run.directory, run.base, 'P').empty();
}

}  // namespace

bool ReadCommand(SevenPlusRun& run, std::string& problem) {
  for (int index = 1; index <= dos::ParamCount(); ++index) {
    std::string word = dos::ParamStr(index);
    // Only this copy is compared, so options work in either case while names and messages keep the
    // typed spelling.
    std::string option = base::UpperCase(word);
    if (option == "-SB") {
      if (!TakeValue(index, word, run.sizeText, problem)) return false;
      run.sizeGiven = true;
    } else if (option == "-R") {
      if (!TakeValue(index, word, run.rangeText, problem)) return false;
      run.rangeGiven = true;
    } else if (option == "-K") {
      run.removeObsolete = true;
    } else if (option == "-Y") {
      run.overwrite = true;
    } else if (option == "-F") {
      run.force = true;
    } else if (base::StartsWith(word, "-")) {
      problem = "Unknown option " + word + ".";
      return false;
    } else if (run.name.empty()) {
      run.name = word;
    } else if (run.secondName.empty()) {
      run.secondName = word;
    } else {
      problem = "Too many names: " + word + ".";
      return false;
    }
  }
  if (run.name.empty()) {
    problem = "No file or set named.";
    return false;
  }
  for (const std::string& name : {run.name, run.secondName}) {
    if (dos::HasWildcard(name)) {
      problem = "Wildcards are not taken: " + name + ".";
      return false;
    }
  }
  dos::SplitLastName(run.name, run.directory, run.lastName);
  // The last dot counts: "A.B.P01" gives base "A.B" and extension "P01". Without a dot, npos makes
  // the base the whole name; a name like ".COR" leaves it empty and is refused below.
  std::size_t dot = run.lastName.rfind('.');
  run.base = run.lastName.substr(0, dot);
  run.extension = dot == std::string::npos ? "" : base::UpperCase(run.lastName.substr(dot + 1));
  if (run.base.empty()) {
    problem = "No file or set named.";
    return false;
  }
  return true;
}

const dos::ProgramCard kSevenPlusCard{"7PLUS.EXE", "7PLUS.EXE, the 7plus encoder and decoder", kCommandLines, kUsage};

void ShowUsage() {
  for (const char* line : kUsage) dos::WriteOutLine(line);
}

int Refuse(const std::string& text, int exitCode) {
  dos::WriteOutLine(text);
  return exitCode;
}

// The order decides: -sb or -r means encoding whatever the extension, and a known extension
// settles the job before any file is looked for. Of the part extensions only P01 means decoding;
// P02 falls through to encoding.
CommandKind KindOfCommand(const SevenPlusRun& run) {
  if (run.sizeGiven || run.rangeGiven) return CommandKind::encode;
  if (run.extension == "ERR") return CommandKind::buildCorrection;
  if (IsCorrectionExtension(run.extension)) return CommandKind::applyCorrection;
  if (run.extension == "7PL" || run.extension == "P01") return CommandKind::decode;
  if (run.extension.empty() && SetFilesPresent(run)) return CommandKind::decode;
  return CommandKind::encode;
}

}  // namespace sevenplus
