// bravlin: the host's side of a 7plus exchange between two stations, as far as the
// companion programs need it: passing one station's import messages on to another station
// and handing them to that station's KAMBU; and a remote user's DOS dialogue with BRVDOS,
// at a terminal, on standard input and output, or for remote users over TCP (bravlin serve).
#include <optional>
#include <string>

#include "base/text.h"
#include "platform/dos/console.h"
#include "platform/dos/error.h"
#include "platform/dos/program.h"
#include "platform/host/caller.h"
#include "platform/host/dialogue.h"
#include "platform/host/extract.h"
#include "platform/host/forward.h"
#include "platform/host/serve.h"

namespace {

// Leaves through Halt as the process's exit code, in the same way as the DOS error numbers that
// Fail passes on.
constexpr int kUsageError = 1;

const char* const kCommandLines[] = {
    "FORWARD <import-file> <incoming-file> <BBS.REGION>",
    "EXTRACT <incoming-file> [<manager>]",
    "DOS [--charset <set>] <call>",
    "serve [<options>]",
};

const char* const kNotes[] = {
    "  bravlin FORWARD <import-file> <incoming-file> <BBS.REGION>",
    "      Imports the station's host import file: every message whose header names a",
    "      route (SP CALL @ BBS < FROM) is appended to the other station's incoming",
    "      message file as the host stores it (header, title, route line",
    "      R:yymmdd/hhmmZ @:BBS.REGION #:nnnn naming the sending BBS, body, /EX);",
    "      messages for the station itself are shown here. The import file is deleted.",
    "",
    "  bravlin EXTRACT <incoming-file> [<manager>]",
    "      Runs KAMBU EXTRACT <incoming-file> in the file's directory, the station's",
    "      directory that holds KAMBU.CFG; KAMBU is looked for there and then on PATH.",
    "      A station of another release names its manager (KAMBU17A).",
    "",
    "  bravlin DOS [--charset <set>] <call>",
    "      Holds a remote user's DOS dialogue on standard input and output: BRVDOS <call> 0",
    "      opens it in the current directory (which holds BRAVLIN.CFG), then every line",
    "      typed runs BRVDOS <call> 1 <words of the line>. EXIT, a refused command or the",
    "      end of the input ends it; host commands (YU, YD, L 10, ...) are shown, never",
    "      carried out. BRVDOS is looked for in the current directory and then on PATH.",
    "      A terminal shows its own characters; on a pipe or socket (inetd, ax25d) lines",
    "      end with CR, LF, CR LF or CR NUL, BS and DEL edit, Ctrl-C drops the line, and",
    "      --charset cp437|utf-8|latin-1 sets the characters (cp437 by default).",
    "",
    "  bravlin serve [--listen <address>:<port>] [--max-sessions <n>] [--idle-time <s>]",
    "                [--session-time <s>] [--log <file>] [--charset <set>]",
    "      Serves remote users over TCP (telnet or plain lines; 127.0.0.1:2323, at most 8",
    "      sessions, 600 s idle, 3600 s per session by default): asks each caller's call,",
    "      then holds a DOS dialogue as bravlin DOS does, each with a state file of its",
    "      own. One log line per connect, line and disconnect goes to standard error or",
    "      the file. SIGTERM or Ctrl-C ends every session with EXIT.",
    "",
    "  Paths are DOS paths (D:\\BRAVLIN\\INCOMING.TXT).",
    "  Exit code: 0 done, 1 wrong command line, a DOS error number when a file fails;",
    "  EXTRACT ends with KAMBU's exit code, DOS with 0 when the dialogue ended.",
};

const dos::ProgramCard kCard{"bravlin", "bravlin: the host's side of a 7plus exchange between stations", kCommandLines,
                             kNotes};

// A wrong command line is an error: the usage goes to standard error.
[[noreturn]] void WrongCommandLine(const std::string& what = "") {
  dos::WriteErrLine("bravlin: wrong command line" + (what.empty() ? "" : ": " + what));
  dos::ShowHelp(kCard, dos::WriteErrLine);
  dos::Halt(kUsageError);
}

// The line names what failed, as a run-time error does.
void Fail(int error) {
  std::string what(dos::NotedFailure(error));
  dos::WriteOutLine("bravlin: " + std::string(dos::ErrorText(error)) + " (DOS error " + std::to_string(error) + ")" +
                    (what.empty() ? "" : ": " + what));
  dos::Halt(error);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace host;
  dos::Startup(argc, argv, kCard);
  std::string command = base::UpperCase(dos::ParamStr(1));
  bool helpAsked = (command == "--HELP" || command == "-H") && dos::ParamCount() == 1;
  if (command.empty() || helpAsked) {
    dos::ShowHelp(kCard);
    dos::Halt(0);
  }
  if (command == "FORWARD" && dos::ParamCount() == 4) {
    if (int error = ForwardMessages(dos::ParamStr(2), dos::ParamStr(3), dos::ParamStr(4))) Fail(error);
    dos::Halt(0);
  }
  if (command == "EXTRACT" && (dos::ParamCount() == 2 || dos::ParamCount() == 3)) {
    std::string manager = dos::ParamCount() == 3 ? base::UpperCase(dos::ParamStr(3)) : "KAMBU";
    int exitCode = 0;
    if (int error = RunStationExtract(dos::ParamStr(2), manager, exitCode)) Fail(error);
    dos::Halt(exitCode);
  }
  if (command == "DOS" && dos::ParamCount() >= 2) {
    std::string call, error;
    std::optional<dos::Charset> charset;
    if (!ReadDosOptions(2, call, charset, error)) WrongCommandLine(error);
    if (!IsCall(call)) WrongCommandLine("not a call: " + call);
    dos::Halt(RunDosDialogue(base::UpperCase(call), charset));
  }
  if (command == "SERVE") {
    ServeOptions options;
    std::string error;
    if (!ReadServeOptions(2, options, error)) WrongCommandLine(error);
    dos::Halt(Serve(options));
  }
  WrongCommandLine();
}
