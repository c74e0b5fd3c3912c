#include "platform/host/serve.h"

#include <vector>

#include "common/find_program.h"
#include "platform/dos/console.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/link.h"
#include "platform/dos/network.h"
#include "platform/host/caller.h"
#include "platform/host/dialogue.h"
#include "platform/host/session_log.h"

namespace host {

namespace {

constexpr const char* kTooManyUsers = "Too many users, please try later\r\n";
// How often the server looks for ended sessions while no one calls.
constexpr int64_t kReapEveryMs = 200;

struct Server {
  ServeOptions options;
  int listener = -1;
  int logHandle = dos::kStandardError;
  std::vector<int> sessions;  // process ids
};

// One connection's whole life, in a process of its own.
int RunSession(const Server& server, int connection, const std::string& peer) {
  dos::CatchStopSignals(true);
  dos::CloseHandle(server.listener);
  UserLink link;
  link.input = link.output = connection;
  link.charset = server.options.charset;
  link.idleMs = static_cast<int64_t>(server.options.idleSeconds) * 1000;
  link.endsAt = dos::NowMilliseconds() + static_cast<int64_t>(server.options.sessionSeconds) * 1000;
  SessionLog log{server.logHandle, "-", peer};
  NoteEvent(log, "connect");
  OpenTelnetLink(link);
  std::string call;
  Heard heard = AskCall(link, call);
  if (heard != Heard::kLine) {
    NoteEnd(log, heard == Heard::kEnded ? "no call" : HeardText(heard));
    return 0;
  }
  log.call = call;
  if (!KeepDialogueApart(link, true)) {
    NoteEnd(log, "another dialogue holds the station");
    return 0;
  }
  return HoldDosDialogue(call, link, &log);
}

// "127.0.0.1:2323", "[::1]:2323".
std::string AddressText(const std::string& address, int port) {
  bool six = address.find(':') != std::string::npos;
  return (six ? "[" + address + "]" : address) + ":" + std::to_string(port);
}

void ForgetEnded(Server& server) {
  for (int ended = dos::EndedProcess(); ended > 0; ended = dos::EndedProcess()) {
    std::erase(server.sessions, ended);
  }
}

void TakeCaller(Server& server) {
  int connection = -1;
  std::string peer;
  if (dos::AcceptCaller(server.listener, connection, peer) != dos::kOk) return;
  ForgetEnded(server);
  if (static_cast<int>(server.sessions.size()) >= server.options.maxSessions) {
    dos::WriteAll(connection, kTooManyUsers, kClosingLineMs, dos::OnStop::kGoOn);
    NoteEvent(SessionLog{server.logHandle, "-", peer}, "refused (too many users)");
  } else {
    int process = dos::RunInProcess([&] { return RunSession(server, connection, peer); });
    if (process > 0) server.sessions.push_back(process);
  }
  dos::CloseHandle(connection);
}

}  // namespace

int Serve(const ServeOptions& options) {
  Server server;
  server.options = options;
  if (common::FindProgram("BRVDOS").empty()) {
    dos::WriteErrLine("bravlin serve: BRVDOS not found (in the current directory or on PATH)");
    return dos::kFileNotFound;
  }
  dos::CatchStopSignals(true);
  if (!options.logPath.empty()) {
    dos::DosFile file;
    if (int error = dos::AppendFile(options.logPath, file)) {
      dos::WriteErrLine("bravlin serve: cannot open the log " + options.logPath + ": " +
                        std::string(dos::ErrorText(error)));
      return error;
    }
    server.logHandle = dos::ReleaseHandle(file);  // kept open for every session
  }
  std::string where = "the socket handed over";
  int port = options.port;
  if (!dos::InheritedListener(server.listener)) {
    if (int error = dos::ListenOn(options.address, port, server.listener)) {
      dos::WriteErrLine("bravlin serve: cannot listen on " + AddressText(options.address, port) + ": " +
                        std::string(dos::ErrorText(error)));
      return error;
    }
    where = AddressText(options.address, port);
  }
  SessionLog serverLog{server.logHandle, "-", where};
  NoteEvent(serverLog, "listening (at most " + std::to_string(options.maxSessions) + " sessions)");
  while (!dos::StopRequested()) {
    dos::Waited waited = dos::WaitReadable(server.listener, kReapEveryMs, dos::OnStop::kWake);
    if (waited == dos::Waited::kReady) TakeCaller(server);
    ForgetEnded(server);
  }
  for (int session : server.sessions) dos::AskToStop(session);
  for (int session : server.sessions) dos::WaitForProcess(session);
  NoteEvent(serverLog, "stopped");
  return 0;
}

}  // namespace host
