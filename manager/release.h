// The manager's releases, 2.7 and the earlier 1.7a, are one program with two records: every
// step is shared, and where the releases differ the step reads its release's field here. The
// two mains pick their record.
#pragma once

#include <cstddef>
#include <span>

namespace manager {

struct Release {
  // The banner line, banner + credit + bannerEnd, heads the screens and the messages.
  const char* banner;
  const char* bannerEnd;
  const char* plainCredit;  // nullptr: the credit is stored scrambled and unscrambled at start-up

  // The help screen's labels before the settings, and its last line before the credit.
  struct HelpTexts {
    const char* call;
    const char* homeBbs;
    const char* maxLength;
    const char* workDir;
    const char* signOff;
  } help;

  // The set-up's prompts, each after the indent that its banner line has too; the work
  // directory is asked with a line and a prompt.
  struct SetupTexts {
    const char* indent;
    const char* call;
    const char* homeBbs;
    const char* maxLength;
    const char* workDirLine;
    const char* workDir;
  } setup;

  // The name and syntax error messages come from "KAMBU" rather than from the SysOp's call.
  bool errorsFromKambu;
  // The syntax error message's lines after "Syntax error..." and its empty line.
  std::span<const char* const> syntaxHelp;
  // Part messages end with this + call + " @ " + homeBbs.
  const char* errorFileRequest;
  // Part messages in COR mode start with the banner line and an empty line.
  bool corModeBanner;

  // The line buffer and the fields that it fills keep at most this many characters.
  size_t lineMax;
  // A "go_7+" count above 255 is refused and an age limit outside 16 bits is no number;
  // without the checks they are kept modulo 256 and 65536.
  bool checksNumberRanges;

  // The request: the text after which the destination line names the destination ("TO S" or
  // "TO "), and whether the INF7 and INFO lines and the INFO message exist; without them
  // only the line after the destination line is read, for its PART.
  const char* destinationKeyword;
  bool readsInfoLines;

  // A send is encoded in the directory named by TEMP rather than in "\KAMBU\7PTEMP"; 7PLUS.EXE
  // is then looked up from the start directory, its arguments are not shown, and of the files
  // of the sent name in that shared directory only the encoder's part files go out.
  bool encodesInTemp;

  // Decoding: a correction file is decoded by its own name (NAME.COR -k) rather than by its
  // base name; each decode report is followed by an acknowledgement to the sending station
  // unless its address holds "AUTO7P"; the Scroll Lock state goes on after each report.
  bool decodesCorrectionByName;
  bool acknowledgesDecode;
  bool setsScrollLock;

  // The directory tree "\KAMBU", "CONVERT" and "7PTEMP" is made at start-up; without it, the
  // first "EXTRACT" makes "\KAMBU" and "\KAMBU\CONVERT".
  bool makesTreeAtStart;
  // The directory in which an error file of another station is answered: "\KAMBU\7PTEMP", or
  // "\KAMBU" among the files that other stations sent, of which only the correction file that
  // 7PLUS.EXE builds there goes out.
  const char* correctionDir;
};

// KAMBU 2.7.
extern const Release kRelease27;
// KAMBU 1.7a, the earlier and smaller release.
extern const Release kRelease17a;

}  // namespace manager
