/*
 * Lays out KAMBU.CFG byte by byte and runs a release's program in the station's start directory.
 * The constructor makes that directory, WriteConfig puts the record there through InStart, and
 * Kambu starts the program in the same place. A test that needs settings therefore calls
 * WriteConfig before Kambu.
 */
#include "tests/manager/kambu_station.h"

namespace kambu_test {

const Release kKambu27{"kambu",
                       "7Plus manager for BRAVLIN v2.7 by Q9HLP and the BRAVLIN helpers",
                       "Please Send ERR-Files to ",
                       "Kambu27",
                       {"7PTEMP", "CONVERT"},
                       ""};
const Release kKambu17a{"kambu17a",           "7Plus manager for BRAVLIN  Q9HLP and the BRAVLIN helpers (v 1.7a)",
                        "Send ERR-Files to ", "Kambu17a",
                        {"CONVERT"},          "KAMBU"};

namespace {

std::string Field(const std::string& text, size_t room) {
  // The text must fit the room, because its length byte is taken before the resize. "500" with a
  // room of 6 becomes the byte 3, the three digits and three zero bytes.
  std::string field(1, static_cast<char>(text.size()));
  field += text;
  field.resize(room + 1, '\0');
  return field;
}

}  // namespace

std::string ConfigBytes(const Settings& settings) {
  // 8 + 8 + 41 + 7 bytes make up the 64.
  return Field(settings.call, 7) + Field(settings.homeBbs, 7) + Field(settings.workDir, 40) +
         Field(settings.maxLength, 6);
}

KambuStation::KambuStation(char letter, const std::string& startDir, const Release& release)
    : e2e::Station(letter), release_(release), startDir_(startDir) {
  MakeDirs({startDir_});
}

std::string KambuStation::InStart(const std::string& name) const {
  return startDir_.empty() ? name : startDir_ + "/" + name;
}

void KambuStation::WriteConfig(const Settings& settings) const { Write(InStart("KAMBU.CFG"), ConfigBytes(settings)); }

e2e::RunResult KambuStation::Kambu(const std::vector<std::string>& args, const std::string& input,
                                   const std::map<std::string, std::string>& env) const {
  return Run(release_.program, {.args = args, .dir = startDir_, .input = input, .env = env});
}

}  // namespace kambu_test
