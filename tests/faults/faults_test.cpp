// Failing disks and vanishing files, end to end on a station's drive: each fault ends the run
// with its DOS error exit code or its stated console line, and every message that the import
// file held before, or that the run wrote before the fault, stays whole and unchanged.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/faults/fault_station.h"

namespace {

using namespace faults;

// A file without write permission must stop the send before anything is added to it, so the import
// file still equals kEarlier after the failed run. The second run then starts from the same state
// as the first and must queue the set in full.
TEST_F(Faults, AReadOnlyImportFileStopsASendWithError5AndTheRetrySendsTheWholeSet) {
  ChangeMode(a.Host(kImportFile), std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  e2e::RunResult r = Kambu({"REQ.TXT"});
  EXPECT_EQ(r.exitCode, 5);
  EXPECT_EQ(r.err, "Runtime error 5: access denied: C:\\BRAVLIN\\BRAVLIN.IN\r\n");
  EXPECT_EQ(ImportFile(), kEarlier);

  ChangeMode(a.Host(kImportFile), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  r = Kambu({"REQ.TXT"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ExpectWholeMessagesAfterTheEarlierOne();
  // The whole list is compared, in file order, so a part left over from the failed run, a part
  // queued twice or a report placed before the parts would each fail here.
  std::vector<std::string> titles = Titles(ImportFile());
  EXPECT_EQ(titles, (std::vector<std::string>{"Earlier report.", "(7+) DATA.P01 [1/4]", "(7+) DATA.P02 [2/4]",
                                              "(7+) DATA.P03 [3/4]", "(7+) DATA.P04 [4/4]", "Kambu Report."}));
}

TEST_F(Faults, AReadOnlyImportFileStopsAnExtractWithError5AndKeepsTheIncomingFile) {
  WriteIncomingSet();
  // Kept from before the fault, to show byte for byte that the failed run did not touch its input,
  // which the rerun needs.
  std::string incoming = a.Read(kIncoming);
  ChangeMode(a.Host(kImportFile), std::filesystem::perms::owner_read);
  e2e::RunResult r = Kambu({"EXTRACT", IncomingPath()});
  EXPECT_EQ(r.exitCode, 5);
  EXPECT_EQ(r.err, "Runtime error 5: access denied: C:\\BRAVLIN\\BRAVLIN.IN\r\n");
  EXPECT_EQ(ImportFile(), kEarlier);
  // The decoded file is in place, and the host can hand the messages over again.
  EXPECT_EQ(a.Read("KAMBU/CONVERT/NEWS.TXT"), "News of the day\r\n");
  EXPECT_EQ(a.Read(kIncoming), incoming);
  ChangeMode(a.Host(kImportFile), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // The rerun finishes the decode on record: its report, once, and the rest of the messages.
  r = Kambu({"EXTRACT", IncomingPath()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ExpectWholeMessagesAfterTheEarlierOne();
  // Cutting off kEarlier leaves just what the two runs added. An exact comparison of that rest
  // proves that the decode is reported once, although it took two runs to get there.
  EXPECT_EQ(
      ImportFile().substr(kEarlier.size()),
      CrLf({"#", "SP Q1A < KAMBU", "KAMBU Report.", "7Plus manager for BRAVLIN v2.7 by Q9HLP and the BRAVLIN helpers",
            "", "Decoding successfull NEWS.TXT", "File is move in \\KAMBU\\CONVERT", "/EX"}));
  // The incoming file may go only now, once its report is in the import file.
  EXPECT_FALSE(a.Has(kIncoming));
  EXPECT_EQ(a.List("KAMBU"), (std::vector<std::string>{"7PTEMP", "CONVERT"}));
}

TEST_F(Faults, AReadOnlyManagerDirectoryStopsAnExtractWithError5) {
  WriteIncomingSet();
  std::string incoming = a.Read(kIncoming);
  std::vector<std::string> before = a.List("KAMBU");
  // Read and execute without write lets a process list the directory and open what is in it, but
  // not make, rename or delete entries there.
  ChangeMode(a.Host("KAMBU"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  // Root would pass the permission check on the directory, so the run goes through the launcher
  // that drops those capabilities. The second argument holds the launcher's own arguments, none
  // here, and the third those of the manager.
  e2e::RunResult r = Launched("without_override", {}, {"EXTRACT", IncomingPath()});
  EXPECT_EQ(r.exitCode, 5) << r.out << r.err;
  // The path named is the manager's temporary file, so the run stops there, with the import file,
  // the incoming file and the directory listing all as they were.
  EXPECT_EQ(r.err, "Runtime error 5: access denied: C:\\KAMBU\\KAMBU.TMP\r\n");
  EXPECT_EQ(ImportFile(), kEarlier);
  EXPECT_EQ(a.Read(kIncoming), incoming);
  EXPECT_EQ(a.List("KAMBU"), before);
}

TEST_F(Faults, AFullDiskWhileQueueingEndsWithError39AfterTheLastWholePartMessage) {
  // The parts (3000 bytes at most) are written; the import file reaches the limit with the
  // third part message.
  e2e::RunResult r = Launched("limit_file_size", {"7000"}, {"REQ.TXT"});
  EXPECT_EQ(r.exitCode, 39) << r.out << r.err;
  EXPECT_EQ(r.err, "Runtime error 39: disk full: C:\\BRAVLIN\\BRAVLIN.IN\r\n");
  ExpectWholeMessagesAfterTheEarlierOne();
  std::vector<std::string> titles = Titles(ImportFile());
  // The earlier message and two parts: at up to 3000 bytes a part, two part messages stay below
  // 7000 and the third would pass it. There is no report, because the run ends at the fault.
  ASSERT_EQ(titles.size(), 3u);
  // Starts at 1 to skip the earlier message. Twelve characters reach up to the first digit of the
  // part number, so the check does not depend on which parts got in.
  for (size_t i = 1; i < titles.size(); ++i) EXPECT_EQ(titles[i].substr(0, 12), "(7+) DATA.P0") << titles[i];
}

// Here the disk fills up for the decoder, not for the manager. The manager goes on, ends with 0
// and puts the decoder's exit code 39 into its report, so the fault shows in the message and on
// standard error but not in the exit code.
TEST_F(Faults, AFullDiskWhileDecodingKeepsTheSetAndReportsTheFailure) {
  // Three parts of about 2900 bytes fit, the decoded file of 5000 bytes does not.
  WriteIncomingSet("NEWS.BIN", WorkBytes(5000));
  e2e::RunResult r = Launched("limit_file_size", {"4000"}, {"EXTRACT", IncomingPath()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("***** NEWS.P03...Save ...Decode...\r\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.err, "Runtime error 39: disk full: C:\\KAMBU\\NEWS.BIN\r\n");
  ExpectWholeMessagesAfterTheEarlierOne();
  EXPECT_EQ(Titles(ImportFile()), (std::vector<std::string>{"Earlier report.", "KAMBU Report."}));
  EXPECT_NE(ImportFile().find("The set of NEWS.P03 was not decoded, 7PLUS.EXE failed (exit code 39).\r\n"
                              "Its files wait in \\KAMBU for the next EXTRACT.\r\n"),
            std::string::npos);
  // The three parts stay for the next EXTRACT, and no cut-off NEWS.BIN is left beside them or in
  // CONVERT.
  EXPECT_EQ(a.List("KAMBU"), (std::vector<std::string>{"7PTEMP", "CONVERT", "NEWS.P01", "NEWS.P02", "NEWS.P03"}));
  EXPECT_EQ(a.List("KAMBU/CONVERT"), std::vector<std::string>{});
}

// No incoming set is written first, so the path names no file. That counts as nothing to do: exit
// code 0, no output and no empty report.
TEST_F(Faults, AVanishedIncomingFileIsNoRun) {
  e2e::RunResult r = Kambu({"EXTRACT", IncomingPath()});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(ImportFile(), kEarlier);
  EXPECT_EQ(a.List("KAMBU"), (std::vector<std::string>{"7PTEMP", "CONVERT"}));
}

// The file is there when the run starts and gone before it ends. The decoded file and the report
// must already be complete by then, so error 2 costs the station nothing but the exit code.
TEST_F(Faults, AnIncomingFileThatVanishesDuringTheRunEndsWithError2AfterTheWholeReport) {
  WriteIncomingSet();
  e2e::RunResult r = KambuWithVanishingFile({"EXTRACT", IncomingPath()}, "C:\\BRAVLIN\\INCOMING.TXT");
  EXPECT_EQ(r.exitCode, 2) << r.out << r.err;
  EXPECT_EQ(r.err, "Runtime error 2: file not found: C:\\BRAVLIN\\INCOMING.TXT\r\n");
  ExpectWholeMessagesAfterTheEarlierOne();
  EXPECT_EQ(Titles(ImportFile()), (std::vector<std::string>{"Earlier report.", "KAMBU Report."}));
  EXPECT_EQ(a.Read("KAMBU/CONVERT/NEWS.TXT"), "News of the day\r\n");
}

// A missing file to send does not fail the run: the encoder's exit code 2 becomes a line of the
// report, the count of messages is 0 and the exit code stays 0.
TEST_F(Faults, AFileToSendDeletedBeforeEncodingIsReportedAsNotSent) {
  e2e::RunResult r = KambuWithVanishingFile({"REQ.TXT"}, "C:\\BRAVLIN\\7PLSEND\\DATA.BIN");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("File C:\\BRAVLIN\\7PLSEND\\DATA.BIN not found.\r\n"), std::string::npos) << r.out;
  EXPECT_EQ(ImportFile(), kEarlier + CrLf({"#", "SP Q1A < KAMBU", "Kambu Report.",
                                           "7Plus manager for BRAVLIN v2.7 by Q9HLP and the BRAVLIN helpers", "",
                                           "The file DATA.BIN will not be sent to : SP Q1B @ BBSB",
                                           "7PLUS.EXE failed (exit code 2), no part is sent.", "", "",
                                           "Number of 7+ messages : 0", "/EX"}));
  EXPECT_EQ(a.List("KAMBU/7PTEMP"), std::vector<std::string>{});
}

}  // namespace

namespace {

TEST(BrvccFaults, AReadOnlyCurrentDirectoryWithoutImportFileEndsWithError5) {
  e2e::Station c;
  c.Write("BRAVLIN/MAIL.TXT", CrLf({"SP ALL < Q7ZZZ", "Title", ".CC Q7AAA"}));
  ChangeMode(c.Host("BRAVLIN"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  // The launcher starts its first argument with execv, which does not search PATH, so the program
  // is given with its full host path.
  e2e::RunResult r = c.Run(e2e::TestBinDir() + "/without_override",
                           {.args = {e2e::BinDir() + "/brvcc", "MAIL.TXT"}, .dir = "BRAVLIN"});
  // Write permission comes back before the checks, since entries of a directory without it cannot
  // be deleted.
  ChangeMode(c.Host("BRAVLIN"), std::filesystem::perms::owner_all);
  EXPECT_EQ(r.exitCode, 5) << r.out << r.err;
  EXPECT_EQ(r.err, "Runtime error 5: access denied: C:\\BRAVLIN\\BRVCC.IN\r\n");
  // Neither an empty BRVCC.IN nor a temporary file may be left behind.
  EXPECT_EQ(c.List("BRAVLIN"), std::vector<std::string>{"MAIL.TXT"});
}

}  // namespace
