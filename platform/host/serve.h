// bravlin serve: remote users over TCP, one BRVDOS dialogue per connection, each in a process
// of its own with a C:\BRAVLIN (and so a state file) of its own.
#pragma once

#include <optional>
#include <string>

#include "platform/dos/charset.h"

namespace host {

constexpr int kServePort = 2323;

struct ServeOptions {
  std::string address = "127.0.0.1";
  int port = kServePort;
  int maxSessions = 8;
  int idleSeconds = 600;      // no line for this long ends a dialogue
  int sessionSeconds = 3600;  // a dialogue lasts at most this long
  std::string logPath;        // a DOS path; empty: standard error
  dos::Charset charset = dos::Charset::kCp437;
};

// Reads the options (--name VALUE or --name=VALUE) from the command line's word first to the
// last; false with what is wrong in error.
bool ReadServeOptions(int first, ServeOptions& options, std::string& error);

// The words of bravlin DOS from first on: the call and --charset NAME (charset stays empty
// without it); false with what is wrong.
bool ReadDosOptions(int first, std::string& call, std::optional<dos::Charset>& charset, std::string& error);

// Listens (or takes the listening socket a service manager hands over) and serves until
// SIGTERM or SIGINT, which end every session with EXIT. Returns bravlin's exit code.
int Serve(const ServeOptions& options);

}  // namespace host
