// Hostile stations: what one station sends to another, built here as a hostile station would
// send it, never ends, starts or damages a message of the receiving station's import file,
// and never replaces a file that waits there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "platform/sevenplus/markedlines.h"
#include "tests/manager/receive_station.h"

namespace {

using e2e::CrLf;
using receive::Banner;
using receive::FileLines;
using receive::Station;

// What B's import file holds before the hostile messages arrive.
const std::string kEarlier = CrLf({"#", "SP Q1B < KAMBU", "KAMBU Report.", Banner(), "", "an earlier report", "/EX"});

// The lines a hostile file holds to post a bulletin in B's name.
const std::vector<std::string> kForgedBulletin = {"/EX", "#", "SB ALL @ WW < Q1B", "Forged", "in B's name", "/EX"};

std::string SourceBytes(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((11 * i + 5) % 256);
  return bytes;
}

bool Shows(const e2e::RunResult& r, const std::string& line) { return r.out.find(line + "\r\n") != std::string::npos; }

// Station A (drive C:) is the hostile one; B (drive D:) receives through the host, running
// either release.
class HostileStation : public ::testing::TestWithParam<const kambu_test::Release*> {
 protected:
  void SetUp() override { b.Write("BRAVLIN/BRAVLIN.IN", kEarlier); }

  // A's KAMBU sends a file of its work directory to B.
  void SendFromA(const std::string& name, const std::string& bytes) const {
    a.Write("BRAVLIN/7PLSEND/" + name, bytes);
    a.Write("BRAVLIN/REQUEST.TXT", CrLf({"SP KAMBU @ BBSA < Q1A", name, "KAMBU TO SP Q1B @ BBSB"}));
    e2e::RunResult r = a.Kambu({"REQUEST.TXT"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
  }

  // The part files that 7PLUS.EXE makes of a file at a station, each as its lines, in part order.
  static std::vector<std::vector<std::string>> Parts(const Station& at, const std::string& name,
                                                     const std::string& bytes) {
    at.Write("PARTS/" + name, bytes);
    e2e::RunResult r = at.SevenPlus("PARTS", {name, "-sb", "3000"});
    EXPECT_EQ(r.exitCode, 0) << r.out;
    std::remove(at.Host("PARTS/" + name).c_str());
    std::vector<std::vector<std::string>> parts;
    for (const std::string& file : at.List("PARTS")) {
      parts.push_back(FileLines(at.Host("PARTS/" + file)));
      std::remove(at.Host("PARTS/" + file).c_str());
    }
    return parts;
  }

  // A queues messages of its own making for B: the header, then each body.
  void QueueAtA(const std::string& header, const std::vector<std::vector<std::string>>& bodies) const {
    std::string messages;
    for (const std::vector<std::string>& body : bodies) {
      std::vector<std::string> lines = {"#", header, "(7+) part"};
      lines.insert(lines.end(), body.begin(), body.end());
      lines.push_back("/EX");
      messages += CrLf(lines);
    }
    a.Write("BRAVLIN/BRAVLIN.IN", messages);
  }

  // The host forwards A's queued messages to B, and B's KAMBU collects them (env adds to B's
  // run).
  e2e::RunResult ForwardToB(const std::map<std::string, std::string>& env = {}) const {
    e2e::RunResult r = a.Program(
        "bravlin", {"FORWARD", "C:\\BRAVLIN\\BRAVLIN.IN", "D:\\BRAVLIN\\INCOMING.TXT", "BBSA.REGION"}, b.DriveEnv());
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    r = b.Program("bravlin", {"EXTRACT", "D:\\BRAVLIN\\INCOMING.TXT", b.release().program}, env);
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    return r;
  }

  std::vector<std::string> FilesInKambu() const { return b.List("KAMBU"); }

  // B's manager directory as before the first message: its two subdirectories only.
  void ClearKambu() const {
    for (const std::string& file : FilesInKambu()) {
      if (file != "7PTEMP" && file != "CONVERT") std::remove(b.Host("KAMBU/" + file).c_str());
    }
  }

  // "\KAMBU" of B: the release's directories and the files named, sorted.
  std::vector<std::string> InKambu(const std::vector<std::string>& files) const {
    std::vector<std::string> names = b.release().managerDirs;
    names.insert(names.end(), files.begin(), files.end());
    std::sort(names.begin(), names.end());
    return names;
  }

  Station a{"Q1A", "BBSA", 'C'};
  Station b{"Q1B", "BBSB", 'D', *GetParam()};
};

TEST_P(HostileStation, AFileNamedLikeAnErrorReportIsNeverDecodedNorSentBack) {
  SendFromA("EVIL.ERR", CrLf(kForgedBulletin));
  e2e::RunResult r = ForwardToB();
  EXPECT_TRUE(Shows(r, "***** EVIL.7PL...Save ...Decode...")) << r.out;
  EXPECT_TRUE(Shows(r, "EVIL.ERR is named like a file of this set; the set is not decoded.")) << r.out;
  // Only the SysOp hears of it: the set was not decoded, and stays.
  EXPECT_EQ(b.Read("BRAVLIN/BRAVLIN.IN"),
            kEarlier + CrLf({"#", "SP Q1B < KAMBU", "KAMBU Report.", b.release().banner, "",
                             "The set of EVIL.7PL was not decoded, 7PLUS.EXE failed (exit code 5).",
                             "Its files wait in \\KAMBU for the next EXTRACT.", "/EX"}));
  EXPECT_EQ(FilesInKambu(), InKambu({"EVIL.7PL"}));
}

TEST_P(HostileStation, OnlyTheErrorReportOfAFailedDecodeGoesBackNeverADecodedFile) {
  // A decoder of another make decodes the set of EVIL.ERR: the file of that name is no report,
  // however much it looks like one.
  const std::string decoded = CrLf({" go_text. EVIL.ERR", "7PLUS error report: SECRET.ZIP 027 5000", "00"});
  SendFromA("EVIL.ERR", decoded);
  e2e::RunResult r =
      ForwardToB({{"DOS_DRIVE_T", CARELESS_DECODER_DIR}, {"DOS_PATH", "T:\\;Z:\\"}, {"DECODED_TEXT", decoded}});
  // The console names the part and nothing after it.
  EXPECT_TRUE(r.out.ends_with("\r\n***** EVIL.7PL...Save ...Decode...\r\n")) << r.out;
  EXPECT_EQ(b.Read("BRAVLIN/BRAVLIN.IN"), kEarlier);
  EXPECT_EQ(b.Read("KAMBU/EVIL.ERR"), decoded);
}

TEST_P(HostileStation, AnErrorReportWithALineThatWouldCutTheMessageIsHeldBack) {
  // The set's full name, which its error report repeats, holds a Ctrl-Z or a NUL; a code line
  // of part 2 is lost, so B writes that report.
  for (const std::string& fullName : {std::string("demo\x1Astration.bin"), std::string("demo\0stration.bin", 18)}) {
    ClearKambu();
    std::vector<std::vector<std::string>> parts = Parts(a, "demonstration.bin", SourceBytes(5000));
    ASSERT_EQ(parts.size(), 3u);
    ASSERT_EQ(parts[0][1].substr(0, 19), "/demonstration.bin/");
    parts[0][1] = sevenplus::NameLine(fullName);
    parts[1].erase(parts[1].begin() + 5);
    QueueAtA("SP Q1B @ BBSB < Q1A", parts);
    e2e::RunResult r = ForwardToB();
    EXPECT_TRUE(Shows(r, "***** DEMONSTR.ERR...A line would end or cut the message, not sent !")) << r.out;
    EXPECT_EQ(b.Read("BRAVLIN/BRAVLIN.IN"), kEarlier);
    std::string report = b.Read("KAMBU/DEMONSTR.ERR");
    EXPECT_NE(report.find(fullName), std::string::npos) << "the report stays as 7PLUS.EXE wrote it";
  }
}

// Header fields of a received message that hold a control character: the sender of the
// header line, or the BBS text of a route line that the sending station added itself.
struct HeaderCase {
  const char* what;
  std::string header;
  std::vector<std::string> routeLines;  // before the block
};

const std::vector<HeaderCase> kHostileHeaders = {
    {"a Ctrl-Z in the sender",
     "SP Q1B @ BBSB < Q1\x1A"
     "A",
     {}},
    {"a NUL in the sender", std::string("SP Q1B @ BBSB < Q1\0A", 20), {}},
    {"a CR in the sender", "SP Q1B @ BBSB < Q1\rA", {}},
    {"a Ctrl-Z in the BBS text",
     "SP Q1B @ BBSB < Q1A",
     {"R:260101/1100Z @:BBS\x1A"
      "A.REGION #:7"}},
};

TEST_P(HostileStation, AnErrorReportWithAControlCharacterInItsHeaderIsNotAnswered) {
  // B sent DEMO.BIN; A reports a lost line of part 2.
  b.Write("BRAVLIN/7PLSEND/DEMO.BIN", SourceBytes(5000));
  std::vector<std::vector<std::string>> parts = Parts(b, "DEMO.BIN", SourceBytes(5000));
  ASSERT_EQ(parts.size(), 3u);
  parts[1].erase(parts[1].begin() + 5);
  for (size_t i = 0; i < parts.size(); ++i) a.Write("RECV/DEMO.P0" + std::to_string(i + 1), CrLf(parts[i]));
  a.SevenPlus("RECV", {"DEMO", "-k"});
  std::vector<std::string> report = FileLines(a.Host("RECV/DEMO.ERR"));
  ASSERT_FALSE(report.empty());
  for (const HeaderCase& c : kHostileHeaders) {
    std::vector<std::string> body = c.routeLines;
    body.insert(body.end(), report.begin(), report.end());
    QueueAtA(c.header, {body});
    e2e::RunResult r = ForwardToB();
    EXPECT_TRUE(Shows(r, "***** DEMO.ERR...Header text would end or cut the message, not answered !"))
        << c.what << r.out;
    EXPECT_EQ(b.Read("BRAVLIN/BRAVLIN.IN"), kEarlier) << c.what;
    EXPECT_TRUE(b.List("KAMBU/7PTEMP").empty()) << c.what;
  }
}

TEST_P(HostileStation, AnErrorFileForASenderWithAControlCharacterStays) {
  std::vector<std::vector<std::string>> parts = Parts(a, "DEMO.BIN", SourceBytes(5000));
  ASSERT_EQ(parts.size(), 3u);
  parts[1].erase(parts[1].begin() + 5);
  for (const HeaderCase& c : kHostileHeaders) {
    ClearKambu();
    std::vector<std::vector<std::string>> bodies;
    for (const std::vector<std::string>& part : parts) {
      bodies.push_back(c.routeLines);
      bodies.back().insert(bodies.back().end(), part.begin(), part.end());
    }
    QueueAtA(c.header, bodies);
    e2e::RunResult r = ForwardToB();
    EXPECT_TRUE(Shows(r, "***** DEMO.ERR...Header text would end or cut the message, not sent !")) << c.what << r.out;
    EXPECT_EQ(b.Read("BRAVLIN/BRAVLIN.IN"), kEarlier) << c.what;
    EXPECT_TRUE(b.Has("KAMBU/DEMO.ERR")) << c.what;
  }
}

TEST_P(HostileStation, AReceivedPartNeverReplacesAWaitingPartOfAnotherSet) {
  std::vector<std::vector<std::string>> other = Parts(a, "OTHER.BIN", SourceBytes(5000));
  ASSERT_EQ(other.size(), 3u);
  QueueAtA("SP Q1B @ BBSB < Q1A", {other[0]});
  ForwardToB();
  std::string waiting = b.Read("KAMBU/OTHER.P01");
  ASSERT_FALSE(waiting.empty());
  // A single part sent as X.7PL whose header names OTHER.P01.
  std::vector<std::vector<std::string>> forged = Parts(a, "OTHER.P01", "forged part\r\n");
  ASSERT_EQ(forged.size(), 1u);
  ASSERT_EQ(forged[0].back().substr(0, 21), " stop_7+. (OTHER.7PL)");
  forged[0].back() = sevenplus::StopLine("X", 1, 1, 0);
  QueueAtA("SP Q1B @ BBSB < Q1A", forged);
  e2e::RunResult r = ForwardToB();
  EXPECT_TRUE(Shows(r, "***** X.7PL...Save ...Decode...")) << r.out;
  EXPECT_TRUE(Shows(r, "OTHER.P01 is there already; nothing decoded (-y overwrites it).")) << r.out;
  EXPECT_EQ(b.Read("KAMBU/OTHER.P01"), waiting);
  // The other set's parts come, and it decodes whole.
  QueueAtA("SP Q1B @ BBSB < Q1A", {other[1], other[2]});
  ForwardToB();
  EXPECT_EQ(b.Read("KAMBU/CONVERT/OTHER.BIN"), SourceBytes(5000));
  std::string reports = kEarlier + CrLf({"#", "SP Q1B < KAMBU", "KAMBU Report.", b.release().banner, "",
                                         "Decoding successfull OTHER.BIN", "File is move in \\KAMBU\\CONVERT", "/EX"});
  // Release 1.7a acknowledges the decoded file to the station that sent it.
  if (GetParam() == &kambu_test::kKambu17a) {
    reports += CrLf({"#", "SP Q1A @ BBSA.REGION < Q1B", "ACK: OTHER.BIN", b.release().banner, "",
                     "Decoding successfull OTHER.BIN in Q1B_PMS", "/EX"});
  }
  EXPECT_EQ(b.Read("BRAVLIN/BRAVLIN.IN"), reports);
}

TEST_P(HostileStation, AReceivedPartNeverReplacesADecodedFileThatWaits) {
  // OTHER.ZIP stayed in \KAMBU, its name being taken in the convert directory.
  b.Write("KAMBU/CONVERT/OTHER.ZIP", "an earlier file");
  b.Write("KAMBU/OTHER.ZIP", "the file that waits");
  // A single part sent as X.7PL whose header names OTHER.ZIP.
  std::vector<std::vector<std::string>> forged = Parts(a, "OTHER.ZIP", "forged file\r\n");
  ASSERT_EQ(forged.size(), 1u);
  forged[0].back() = sevenplus::StopLine("X", 1, 1, 0);
  QueueAtA("SP Q1B @ BBSB < Q1A", forged);
  e2e::RunResult r = ForwardToB();
  EXPECT_TRUE(Shows(r, "***** X.7PL...Save ...Decode...")) << r.out;
  EXPECT_TRUE(Shows(r, "OTHER.ZIP is there already; nothing decoded (-y overwrites it).")) << r.out;
  EXPECT_EQ(b.Read("KAMBU/OTHER.ZIP"), "the file that waits");
  EXPECT_EQ(b.Read("KAMBU/CONVERT/OTHER.ZIP"), "an earlier file");
  EXPECT_EQ(b.Read("BRAVLIN/BRAVLIN.IN"), kEarlier);
  EXPECT_EQ(FilesInKambu(), InKambu({"OTHER.ZIP", "X.7PL"}));
}

INSTANTIATE_TEST_SUITE_P(Releases, HostileStation, ::testing::Values(&kambu_test::kKambu27, &kambu_test::kKambu17a),
                         [](const ::testing::TestParamInfo<const kambu_test::Release*>& info) {
                           return "ReceivedBy" + info.param->testName;
                         });

}  // namespace
