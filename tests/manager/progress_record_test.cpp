// The progress record of an EXTRACT (KAMBU.POS): rewritten in place into two slots in turn, it
// gives a rerun the offset of the last whole write, and 0 for another file or other bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "manager/run_record.h"
#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "tests/dos/fixture.h"

namespace manager {

namespace {

using ProgressRecord = DosDrive;

const std::string kIncoming = "C:\\IN.TXT";

std::string Messages(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "SB ALL < Q1A\r\nmessage " + std::to_string(i) + "\r\n/EX\r\n";
  return text;
}

// The offset after the first count lines of text.
uint64_t LinesEnd(const std::string& text, int count) {
  size_t at = 0;
  for (int i = 0; i < count; ++i) at = text.find('\n', at) + 1;
  return at;
}

// A run of the incoming file: resumes where the record says, reads lines, records after each
// count of lines in records; the offset it resumed at.
uint64_t Extract(const std::vector<int>& records) {
  RunState run;
  dos::DosFile incoming;
  EXPECT_EQ(dos::OpenFile(kIncoming, dos::OpenMode::Read, incoming), dos::kOk);
  ResumeIncoming(run, kIncoming, incoming);
  uint64_t resumed = run.progress.offset;
  std::string line;
  for (int lines : records) {
    for (int i = 0; i < lines; ++i) EXPECT_TRUE(dos::ReadLine(incoming, line));
    RecordProgress(run, incoming);
  }
  FlushProgressRecord(run);
  EXPECT_EQ(dos::CloseFile(incoming), dos::kOk);
  if (run.progress.record.handle >= 0) {
    EXPECT_EQ(dos::CloseFile(run.progress.record), dos::kOk);
  }
  return resumed;
}

// Flips a byte of the host file at offset, as a write cut short by a power cut may leave it.
void Spoil(const std::string& path, long offset) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(offset);
  file.put('\x5A');
}

TEST_F(ProgressRecord, ARerunResumesAtTheLastWholeRecordOfTheSameBytes) {
  const std::string text = Messages(2000);  // past one read-ahead of the layer
  Put("IN.TXT", text);
  EXPECT_EQ(Extract({9}), 0u);
  EXPECT_EQ(Extract({}), LinesEnd(text, 9));
  // Two more records from there: the rerun takes the later one.
  EXPECT_EQ(Extract({3000, 1500}), LinesEnd(text, 9));
  EXPECT_EQ(Extract({}), LinesEnd(text, 4509));
}

TEST_F(ProgressRecord, ATornSlotLeavesTheOneBeforeAndOtherBytesStartAgain) {
  Put("IN.TXT", Messages(50));
  const uint64_t one = Messages(1).size();
  EXPECT_EQ(Extract({3, 3}), 0u);  // slot 1 holds message 1, slot 0 message 2
  Spoil(drive.Host("KAMBU.POS"), 20);
  EXPECT_EQ(Extract({}), one);
  Spoil(drive.Host("KAMBU.POS"), 512 + 20);
  EXPECT_EQ(Extract({}), 0u);
  // Whole slots, but another incoming file, or the same one with other bytes before the offset.
  EXPECT_EQ(Extract({6}), 0u);
  Put("OTHER.TXT", Messages(50));
  {
    RunState run;
    dos::DosFile other;
    ASSERT_EQ(dos::OpenFile("C:\\OTHER.TXT", dos::OpenMode::Read, other), dos::kOk);
    ResumeIncoming(run, "C:\\OTHER.TXT", other);
    EXPECT_EQ(run.progress.offset, 0u);
    EXPECT_EQ(dos::CloseFile(other), dos::kOk);
    EXPECT_EQ(dos::CloseFile(run.progress.record), dos::kOk);
  }
  EXPECT_EQ(Extract({}), 2 * one);
  std::string changed = Messages(50);
  changed[5] = 'X';
  Put("IN.TXT", changed);
  EXPECT_EQ(Extract({}), 0u);
}

// The bytes of hex digits.
std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (size_t at = 0; at + 1 < hex.size(); at += 2)
    bytes += static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16));
  return bytes;
}

TEST_F(ProgressRecord, ARecordOfAnEarlierHashStartsAgainAndLosesNothing) {
  Put("IN.TXT", Messages(50));
  // As the earlier hash (four lanes of a multiply-rotate) wrote it for this file at the end of
  // message 3 (slot 0) and of message 1 (slot 1).
  const std::string slot0 =
      "4B414D4255504F5302000000000000005A0000000000000031A285D4FF18A4C7EAC814B98C51883900000000000000001E000000"
      "000000000B1C7F91B04666BF860CD2C2B8B79EB1";
  const std::string slot1 =
      "4B414D4255504F5301000000000000001E000000000000000B1C7F91B04666BFEAC814B98C51883900000000000000000000000000"
      "000000E2CD2B148DE9CE693D6B47B2A7C7E3F4";
  Put("KAMBU.POS", FromHex(slot0) + std::string(512 - 72, '\0') + FromHex(slot1));
  EXPECT_EQ(Extract({3}), 0u);  // its checks fail: no message is passed over
  EXPECT_EQ(Extract({}), Messages(1).size());
}

TEST_F(ProgressRecord, ClearingRemovesTheRecord) {
  Put("IN.TXT", Messages(5));
  EXPECT_EQ(Extract({3}), 0u);
  ASSERT_TRUE(drive.Has("KAMBU.POS"));
  RunState run;
  ClearProgressRecord(run);
  EXPECT_FALSE(drive.Has("KAMBU.POS"));
  ClearProgressRecord(run);  // none there: nothing to do
}

}  // namespace

}  // namespace manager
