/*
 * Sets up a station's drive for tests of the receiving side and builds the mail that is fed to it.
 * Message makes the lines of one stored message, Lines joins several into CR LF text, and Extract
 * puts that text on the drive before it starts KAMBU on it. The run methods are const but still
 * change files on the drive, so successive runs on one Station see what earlier ones left.
 */
#include "tests/manager/receive_station.h"

namespace receive {

std::vector<std::string> FileLines(const std::string& hostPath) { return TextLines(e2e::ReadFile(hostPath)); }

std::string Banner() { return kambu_test::kKambu27.banner; }

std::vector<std::string> ExtractHeading(const std::string& dosPath, const std::string& banner) {
  return {banner, "", "Search for 7+ Files in " + dosPath + " ...", ""};
}

std::vector<std::string> Message(const std::string& header, const std::string& title, const std::string& bbs,
                                 const std::vector<std::string>& body) {
  std::vector<std::string> lines = {header, title};
  if (!bbs.empty()) lines.push_back("R:260101/1200Z @:" + bbs + " #:0042");
  lines.insert(lines.end(), body.begin(), body.end());
  lines.push_back("/EX");
  return lines;
}

std::string Lines(const std::vector<std::vector<std::string>>& messages) {
  std::string text;
  for (const std::vector<std::string>& message : messages) text += e2e::CrLf(message);
  return text;
}

Station::Station(const std::string& call, const std::string& homeBbs, char drive, const kambu_test::Release& release)
    : KambuStation(drive, "BRAVLIN", release) {
  MakeDirs({"BRAVLIN/7PLSEND"});
  // The configured work directory carries a closing backslash, so on drive C: it reads
  // C:\BRAVLIN\7PLSEND\.
  WriteConfig({call, homeBbs, Dos("BRAVLIN/7PLSEND") + "\\", "3000"});
}

e2e::RunResult Station::Program(const std::string& program, const std::vector<std::string>& args,
                                const std::map<std::string, std::string>& env) const {
  return Run(program, {.args = args, .dir = "BRAVLIN", .env = env});
}

e2e::RunResult Station::Kambu(const std::vector<std::string>& args,
                              const std::map<std::string, std::string>& env) const {
  // The two-argument Kambu hides the base class's one, so the call has to be qualified.
  return KambuStation::Kambu(args, "", env);
}

e2e::RunResult Station::SevenPlus(const std::string& dirBelow, const std::vector<std::string>& args) const {
  return Run("7PLUS.EXE", {.args = args, .dir = dirBelow});
}

e2e::RunResult Station::Extract(const std::string& incoming, const std::map<std::string, std::string>& env) const {
  // The same file as IncomingPath() names in DOS form; the two paths must stay in step, or KAMBU
  // would be pointed at a file that was not written.
  Write("BRAVLIN/INCOMING.TXT", incoming);
  return Kambu({"EXTRACT", IncomingPath()}, env);
}

std::map<std::string, std::string> NoSevenPlus() { return {{"DOS_PATH", "C:\\NOWHERE"}}; }

}  // namespace receive
