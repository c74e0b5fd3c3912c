// The building blocks of the format: alphabet, CRC, line checks and code lines.

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "platform/sevenplus/alphabet.h"
#include "platform/sevenplus/codeline.h"
#include "platform/sevenplus/crc16.h"
#include "platform/sevenplus/linechecks.h"
#include "platform/sevenplus/markedlines.h"
#include "tests/sevenplus/vectorfiles.h"

namespace sevenplus {
namespace {

using sevenplus_test::FromHex;

// Pins the lowest layers of the format to fixed values: the byte for each symbol value, the 16-bit
// CRC, the check that closes a marked line, and the 69-byte code line that carries 62 data bytes.
// Encoding and decoding are checked against known vectors first, then against random lines, then
// against deliberate damage. The code line tests also lean on the alphabet, so a fault there shows
// up in both places. The tests share the header constant and the byte builders but no changing
// state.
TEST(Alphabet, HasTheRangesOfTheFormat) {
  struct Case {
    int value;
    int byte;
  };
  const Case cases[] = {{0, 0x21},   {8, 0x29},   {9, 0x2B},   {92, 0x7E},  {93, 0x80}, {109, 0x90},
                        {110, 0x92}, {111, 0x94}, {139, 0xB0}, {182, 0xDB}, {215, 0xFC}};
  for (const Case& c : cases) {
    EXPECT_EQ(SymbolOf(c.value), c.byte) << c.value;
    EXPECT_EQ(ValueOfSymbol(static_cast<unsigned char>(c.byte)), c.value) << c.value;
  }
}

TEST(Alphabet, LeavesOutTheNonSymbols) {
  // The set drops duplicates, so a size of 216 proves that no two values share a byte.
  std::set<int> symbols;
  for (int value = 0; value < kSymbolCount; ++value) symbols.insert(SymbolOf(value));
  EXPECT_EQ(symbols.size(), 216u);
  for (int byte : {0x00, 0x0A, 0x0D, 0x20, 0x2A, 0x7F, 0x91, 0x93, 0xFD, 0xFE, 0xFF}) {
    EXPECT_EQ(ValueOfSymbol(static_cast<unsigned char>(byte)), -1) << byte;
    EXPECT_EQ(symbols.count(byte), 0u) << byte;
  }
}

TEST(Crc16, IsTheRemainderWithoutAppendedZeros) {
  EXPECT_EQ(Crc16("123456789"), 0xBEEF);
  EXPECT_EQ(Crc16(""), 0);
  // A message shorter than the 16-bit register is its own remainder, hence plain 0x41.
  EXPECT_EQ(Crc16("A"), 0x41);
  // The bytes k 00 00 give the CCITT table entry of k.
  EXPECT_EQ(Crc16(std::string("\x01\x00\x00", 3)), 0x1021);
  // The length is passed because the literal would otherwise end at its first zero byte.
  EXPECT_EQ(Crc16(std::string("\x80\x00\x00", 3)), 0x9188);
  EXPECT_EQ(Crc16(std::string("\xFF\x00\x00", 3)), 0x1EF0);
}

TEST(Crc16, ReversedReadsLastByteFirst) { EXPECT_EQ(Crc16Reversed("987654321"), 0xBEEF); }

// The header of vector v1 with its check symbol D5 and trailer B1 3B.
const std::string kHeaderV1 = FromHex("20 67 6F 5F 37 2B 2E 20 30 30 31 20 6F 66 20 30 30 31 20 4F 4E 45 2E "
                                      "42 49 4E 20 20 20 20 20 20 30 30 30 30 30 30 31 20 30 30 34 30 20 30 "
                                      "30 31 20 28 37 50 4C 55 53 20 76 32 2E 32 29 20 B0 B1 B2 2A D5 B1 3B");

TEST(LineChecks, MarkedLineGetsCheckSymbolAndTrailer) {
  // Offsets 0 to 61 are the text. MarkedLine has to add the seven bytes from the marker B0 B1 at
  // 62 to the trailer at 67 and 68.
  std::string line = MarkedLine(kHeaderV1.substr(0, 62), ' ', kFlagNameLine);
  EXPECT_EQ(line, kHeaderV1);
  EXPECT_TRUE(MarkedLineIsSound(line));
}

TEST(LineChecks, DamagedOrStrippedLinesFail) {
  std::string damaged = kHeaderV1;
  damaged[20] = 'X';
  EXPECT_FALSE(MarkedLineIsSound(damaged));
  EXPECT_TRUE(HasMarker(damaged));
  std::string stripped = kHeaderV1;
  // 0x30 and 0x31 are B0 and B1 without their top bit, which is what a 7-bit path leaves of the
  // marker.
  stripped[62] = '\x30';
  stripped[63] = '\x31';
  EXPECT_FALSE(HasMarker(stripped));
  EXPECT_FALSE(MarkedLineIsSound(stripped));
  // 65 bytes keep the marker but end before the check symbol at offset 66.
  EXPECT_FALSE(MarkedLineIsSound(kHeaderV1.substr(0, 65)));
}

TEST(HeaderLine, LinesThatDoNotStartLikeAHeaderAreRefusedEvenWhenTheirCheckPasses) {
  // Five bytes: the marker pair, two text bytes and the check symbol that fits them.
  const std::string shortLine = FromHex("B0 B1 2E 2B 25");
  ASSERT_TRUE(MarkedLineIsSound(shortLine));
  for (const std::string& line : {shortLine, MarkedLine("SP ALL", ' ', kFlagPlain)}) {
    PartHeader header;
    // The preset value shows that a refused line leaves this field as the caller set it.
    header.part = 7;
    EXPECT_EQ(ReadHeaderLine(line, header), HeaderProblem::fieldsWrong) << line;
    EXPECT_EQ(header.part, 7) << line;
  }
  PartHeader header;
  EXPECT_EQ(ReadHeaderLine(kHeaderV1, header), HeaderProblem::none);
  EXPECT_EQ(header.headerName, "ONE.BIN");
}

struct CodeLineCase {
  std::string bytes;
  int lineNumber;
  std::string expected;
};

class CodeLineExamples : public ::testing::TestWithParam<CodeLineCase> {};

TEST_P(CodeLineExamples, EncodeAndDecode) {
  const CodeLineCase& c = GetParam();
  std::string line = EncodeCodeLine(c.bytes, c.lineNumber);
  EXPECT_EQ(line, c.expected);
  CodeLine decoded;
  ASSERT_TRUE(DecodeCodeLine(line, decoded));
  EXPECT_EQ(decoded.number, c.lineNumber % kLineNumberLimit);
  std::string padded = c.bytes;
  // A code line does not tell how many of its bytes count: "A" comes back followed by 61 zeros, so
  // the file size has to trim the last line.
  padded.resize(kBytesPerLine, '\0');
  EXPECT_EQ(decoded.bytes, padded);
}

std::string Bytes00To3D() {
  std::string bytes;
  for (int i = 0; i < 62; ++i) bytes += static_cast<char>(i);
  return bytes;
}

std::string P5000Line44() {
  std::string bytes;
  for (int i = 44 * 62; i < 45 * 62; ++i) bytes += static_cast<char>((7 * i + 3) % 256);
  return bytes;
}

// In the first vector the padding zeros come out as sixty 0x21, the symbol of value 0, behind the
// four symbols that carry the "A".
INSTANTIATE_TEST_SUITE_P(
    Vectors, CodeLineExamples,
    ::testing::Values(CodeLineCase{"A", 0,
                                   FromHex("AD D2 38 58") + std::string(60, '\x21') + FromHex("7B 2F 21 F3 A4")},
                      CodeLineCase{Bytes00To3D(), 0,
                                   FromHex("E6 BD 21 21 63 72 51 8F 9E 4D 8D C6 21 6E 45 73 9D D6 A8 ED 32 F8 2B "
                                           "A4 B9 25 E6 6E EB 96 3E 4F C6 5C E9 3B 5B 40 AC 30 9A 34 BB 97 8D 61 "
                                           "CA 5B 63 D0 E9 E1 F1 86 4C 9E 34 5E 94 D9 AA B2 F0 83 51 66 21 66 7C")},
                      CodeLineCase{P5000Line44(), 4,
                                   FromHex("95 CC 9B A6 24 7C 89 6E 3F C1 34 4E 9D 3B F6 3A EE 7A DC 57 A9 40 25 "
                                           "22 64 66 B1 ED 47 5D 3C B8 36 4C F4 83 5B AF C1 CB 5A D9 4F 7B BA B6 "
                                           "97 51 31 55 2C DE 32 9C 8A CB A9 FB 5F 68 68 3A F0 73 79 C3 22 86 6F")}));

TEST(CodeLine, RandomLinesComeBack) {
  // The fixed seed makes a failing round repeatable.
  std::mt19937 random(7);
  for (int round = 0; round < 500; ++round) {
    std::string bytes(62, '\0');  // the bytes of one code line
    for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
    int number = static_cast<int>(random() % 512);
    std::string line = EncodeCodeLine(bytes, number);
    ASSERT_EQ(line.size(), 69u);
    // Blanks, CR and LF have no symbol value, so this also proves that a code line cannot be split
    // or trimmed by text handling.
    for (char c : line) ASSERT_GE(ValueOfSymbol(static_cast<unsigned char>(c)), 0);
    CodeLine decoded;
    ASSERT_TRUE(DecodeCodeLine(line, decoded));
    EXPECT_EQ(decoded.bytes, bytes);
    EXPECT_EQ(decoded.number, number);
  }
}

TEST(CodeLine, DamagedLinesAreRefused) {
  std::string line = EncodeCodeLine(Bytes00To3D(), 3);
  CodeLine decoded;
  std::string changed = line;
  // The next symbol value is still a valid symbol, with 215 wrapping to 0, so the refusal must
  // come from the line's check and not from the alphabet.
  changed[10] = static_cast<char>(SymbolOf((ValueOfSymbol(static_cast<unsigned char>(changed[10])) + 1) % 216));
  EXPECT_FALSE(DecodeCodeLine(changed, decoded));
  std::string notSymbol = line;
  notSymbol[5] = ' ';
  EXPECT_FALSE(DecodeCodeLine(notSymbol, decoded));
  // Offset 66 is the last byte the decoder needs, so 66 bytes are one too few.
  EXPECT_FALSE(DecodeCodeLine(line.substr(0, 66), decoded));
  // Bytes after offset 66 (trailer, trailing blanks) do not matter.
  EXPECT_TRUE(DecodeCodeLine(line.substr(0, 67) + "  junk", decoded));
  EXPECT_FALSE(DecodeCodeLine("", decoded));
}

}  // namespace
}  // namespace sevenplus
