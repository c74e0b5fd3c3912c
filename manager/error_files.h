// Error files: sending back the one a failed decode leaves, and answering one that another
// station sent about a file of ours with a correction file.
#pragma once

#include <string>

#include "manager/config.h"
#include "manager/run_state.h"

namespace manager {

// An answer to the station that sent the message in hand needs the route line of that message,
// a sender in its header (a header "<  CALL" leaves "SP  @ BBS"), and header fields taken from
// that message (sender, BBS text, the AUTO7P title text) without a control character, which
// would end or cut the import message. Without them the console names what stays (what: "not
// sent") and the result is false.
bool HasAddressee(const RunState& run, const std::string& name, const std::string& what);

// Appends the error-file message for the error file name of the current directory to
// run.destination and deletes the file. Without an addressee (the message had no route
// line), with a header field holding a control character, or with a line that would end or
// cut the import message, nothing is written, the console says so and the file stays.
void SendErrorFile(const RunState& run, const ManagerConfig& config, const std::string& name);

// Answers the received error file held in "KAMBU.TMP": 7PLUS.EXE builds the correction file
// from it and the sent file of the work directory, and the correction file goes back in COR
// mode. A correction file that was not made (7PLUS.EXE not found, an exit code other than 0,
// no file) or holds a line that would end or cut a message is not sent: the report says why,
// and the error file stays in the answer directory for a later run. The current directory,
// the manager directory, is kept. An error file without an addressee, or with a header field
// holding a control character, is not answered.
void AnswerErrorReport(RunState& run, const ManagerConfig& config);

}  // namespace manager
