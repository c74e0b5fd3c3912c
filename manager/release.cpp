/*
 * Defines the two records by which the shared steps tell the releases apart. It is data only: a
 * step reads the field it needs from run.release, so changing a value here changes each step that
 * reads it.
 */
#include "manager/release.h"

#include "manager/config.h"

namespace manager {

namespace {

// The record's span takes its length from the array, so lines can be added or removed without a
// count to adjust.
constexpr const char* kSyntaxHelp27[] = {
    "SP KAMBU",
    "FILE_NAME",
    "KAMBU TO S(P/B) DEST @ ROUTE<CR>",
    "PART [a/a-b]<CR>",
    "INF7 Line to describe the program you sent<CR>",
    "INFO [TO S(P/B) DEST @ ROUTE]<CR>",
    "  Here the text of the INFO message...",
    "",
    "Note: The PART ,INF7 and INFO parameters are optional",
};

// Names no INF7 or INFO line, in keeping with readsInfoLines being false in this release's record.
constexpr const char* kSyntaxHelp17a[] = {
    "SP KAMBU", "(Nom_fichier)", "KAMBU TO S[P/B] DEST [@ ROUTE]", "[PART [a/a-b]]", "",
};

}  // namespace

// The initializers must keep the order in which Release declares its fields. A field left out
// would still compile and be zero, false or null. The lineMax of 80 bounds more than message
// lines: PartFilesOf also cuts its search pattern, directory included, to that length. With
// checksNumberRanges set, an age limit of 40000 is refused and nothing is purged.
const Release kRelease27{
    .banner = "7Plus manager for BRAVLIN v2.7 by ",
    .bannerEnd = "",
    .plainCredit = nullptr,
    .help = {.call = "  Your CALL ............ : ",
             .homeBbs = "  Your Home-BBS ........ : ",
             .maxLength = "  Max length of 7+ files : ",
             .workDir = "  Work directory ....... : ",
             .signOff = "                   73 de "},
    .setup = {.indent = "  ",
              .call = "Your CALL ........... (Q1XYZ) : ",
              .homeBbs = "Your Home-BBS ......  (Q6UVW) : ",
              .maxLength = "Max length of 7+ files (3600) : ",
              .workDirLine = "Work directory (where you put the binary files to send)",
              .workDir = "(C:\\BRAVLIN\\7PLSEND\\) ....... : "},
    .errorsFromKambu = false,
    .syntaxHelp = kSyntaxHelp27,
    .errorFileRequest = "Please Send ERR-Files to ",
    .corModeBanner = true,
    .lineMax = 80,
    .checksNumberRanges = true,
    .destinationKeyword = "TO S",
    .readsInfoLines = true,
    .encodesInTemp = false,
    .decodesCorrectionByName = false,
    .acknowledgesDecode = false,
    .setsScrollLock = true,
    .makesTreeAtStart = true,
    .correctionDir = kTempDir,
};

// Here an age limit of 40000 is kept as -25536 instead of being refused, and a part message in COR
// mode goes straight from its title to the part's first line. Since encodesInTemp and
// correctionDir both place the encoder's output among files of other origin, the isKind filter of
// PartFilesOf matters for this release.
const Release kRelease17a{
    .banner = "7Plus manager for BRAVLIN  ",
    .bannerEnd = " (v 1.7a)",
    .plainCredit = "Q9HLP and the BRAVLIN helpers",
    .help = {.call = "Your CALL ........... : ",
             .homeBbs = "Your Home-BBS ....... : ",
             .maxLength = "Max legth of 7+ files : ",
             .workDir = "Work directory .......: ",
             .signOff = "                            73 de "},
    .setup = {.indent = "",
              .call = "Your CALL ........... (Q1XYZ) : ",
              .homeBbs = "Your Home-BBS ......  (Q6RST) : ",
              .maxLength = "Max length of 7+ files (3600) : ",
              .workDirLine = "Work directory (where you put the binary files to send)",
              .workDir = "(C:\\BRAVLIN\\7PLSEND\\) ....... : "},
    .errorsFromKambu = true,
    .syntaxHelp = kSyntaxHelp17a,
    .errorFileRequest = "Send ERR-Files to ",
    .corModeBanner = false,
    .lineMax = 255,
    .checksNumberRanges = false,
    .destinationKeyword = "TO ",
    .readsInfoLines = false,
    .encodesInTemp = true,
    .decodesCorrectionByName = true,
    .acknowledgesDecode = true,
    .setsScrollLock = false,
    .makesTreeAtStart = false,
    .correctionDir = kManagerDir,
};

}  // namespace manager
