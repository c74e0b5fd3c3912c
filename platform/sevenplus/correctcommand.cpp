/*
 * Resumes an incomplete set from its metafile and tries to fill the lines it still lacks. One
 * SetState is loaded first and then handed to each source in turn, re-sent parts before correction
 * files. When no line is missing any more, the decoded file is written; otherwise a new report and
 * metafile record what is left.
 */
#include "platform/sevenplus/correctcommand.h"

#include "platform/dos/dos.h"
#include "platform/sevenplus/correction.h"
#include "platform/sevenplus/decoder.h"
#include "platform/sevenplus/exitcodes.h"
#include "platform/sevenplus/metafile.h"
#include "platform/sevenplus/problemtexts.h"
#include "platform/sevenplus/setfiles.h"
#include "platform/sevenplus/setoutcome.h"

namespace sevenplus {

namespace {

struct CorrectionNote {
  ApplyProblem problem;
  const char* text;
};

// ApplyProblem::none has no entry, so WriteCorrectionNote prints nothing for a file that was
// applied.
const CorrectionNote kCorrectionNotes[] = {
    {ApplyProblem::noCorrectionLine, "is no correction file; passed over"},
    {ApplyProblem::crcMismatch, "fails its CRC; passed over"},
    {ApplyProblem::crcMissing, "has no CRC line; passed over (-f takes it)"},
    {ApplyProblem::otherOriginal, "is for another file; passed over"},
    {ApplyProblem::stampsDiffer, "was made from another version of the file (-f takes it)"},
};

void WriteCorrectionNote(const std::string& path, ApplyProblem problem) {
  for (const CorrectionNote& note : kCorrectionNotes) {
    if (note.problem == problem) dos::WriteOutLine(path + " " + note.text + ".");
  }
}

bool ReadSetFromMetafile(const SevenPlusRun& run, SetState& set) {
  std::string metafile = ReadFileOrStop(MetafileName(run));
  if (FileExists(IndexFileName(run))) {
    return ReadMetafileAndIndex(metafile, ReadFileOrStop(IndexFileName(run)), set);
  }
  return ReadMetafile(metafile, set);
}

// Parts that can add nothing are not even read. A part with a problem is reported and the loop
// goes on to the next one.
void ApplyResentParts(const SevenPlusRun& run, SetState& set) {
  for (const NumberedFile& part : NumberedFiles(run.directory, run.base, 'P')) {
    if (!PartHasMissingLines(set, part.number)) continue;
    PartProblem problem = ApplyPart(set, ReadPartOrStop(part.path));
    if (problem != PartProblem::none) dos::WriteOutLine(part.path + " " + PartProblemText(problem) + ".");
  }
}

// A file that is no correction file, or fails its CRC, was damaged on the way: even -f
// does not take it.
bool IsDamaged(ApplyProblem problem) {
  return problem == ApplyProblem::noCorrectionLine || problem == ApplyProblem::crcMismatch;
}

// A named file is returned without a look at the disk, so CorrectCommand has to check that it
// exists.
std::vector<std::string> CorrectionFiles(const SevenPlusRun& run, const std::string& correctionFile) {
  if (!correctionFile.empty()) return {correctionFile};
  std::vector<std::string> paths;
  std::string first = run.directory + run.base + ".COR";
  if (FileExists(first)) paths.push_back(first);
  for (const NumberedFile& file : NumberedFiles(run.directory, run.base, 'C')) paths.push_back(file.path);
  return paths;
}

}  // namespace

int CorrectCommand(const SevenPlusRun& run, const std::string& correctionFile) {
  if (!FileExists(MetafileName(run))) {
    dos::WriteOutLine("No metafile " + MetafileName(run) + " to correct.");
    return kExitNotFound;
  }
  SetState set;
  if (!ReadSetFromMetafile(run, set)) {
    dos::WriteOutLine(MetafileName(run) + " is damaged; nothing done.");
    return kExitBadFile;
  }
  if (RefuseSetFileName(run, set)) return kExitBadFile;
  // Naming one correction file limits the run to that file; re-sent parts are then left alone.
  if (correctionFile.empty()) ApplyResentParts(run, set);
  // Used or damaged: with -k they go when lines are still missing, so that the correction
  // the new error report asks for can take their name.
  std::vector<std::string> obsolete;
  bool applied = false;
  for (const std::string& path : CorrectionFiles(run, correctionFile)) {
    // Once the set is complete, further correction files are neither read nor noted as obsolete.
    if (MissingLineCount(set) == 0) break;
    if (!FileExists(path)) {
      dos::WriteOutLine("Correction file " + path + " not found.");
      return kExitNotFound;
    }
    ApplyProblem problem = ApplyCorrection(set, ReadFileOrStop(path), run.force);
    WriteCorrectionNote(path, problem);
    // ApplyCorrection gives this answer before it fills any line, and only without -f. The run
    // ends here, ahead of the code that writes a report and metafile.
    if (problem == ApplyProblem::stampsDiffer) return kExitStampsDiffer;
    // Means that a file was accepted, not that it filled a line. It only chooses between the two
    // exit codes at the end; lines gained from re-sent parts do not count.
    applied = applied || problem == ApplyProblem::none;
    if (problem == ApplyProblem::none || IsDamaged(problem)) obsolete.push_back(path);
  }
  if (MissingLineCount(set) == 0) {
    // When the decoded file is not written, the return comes before the clean-up, so the set's
    // files remain for another run, for instance with -y.
    if (!WriteRebuiltFile(run, set)) return kExitFileExists;
    RemoveObsoleteFiles(run, set);
    return kExitOk;
  }
  // Must come before the deletions below: the lines taken from the correction files are so far
  // only in memory, and the metafile has to hold them before their source goes.
  WriteReportAndMetafile(run, set);
  if (run.removeObsolete) {
    for (const std::string& path : obsolete) DeleteIfPresent(path);
  }
  return applied ? kExitStillMissing : kExitIncomplete;
}

}  // namespace sevenplus
