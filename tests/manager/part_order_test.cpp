// A set's parts go out in name order, P01, P02, ..., on a host whose folder lists them in
// another order (a hashed folder lists in hash order).
#include <filesystem>
#include <string>
#include <vector>

#include "tests/manager/kambu_fixture.h"

namespace kambu_test {
namespace {

constexpr int kParts = 9;

std::string PartName(int number) { return "FOO.P0" + std::to_string(number); }

class PartOrderTest : public KambuTest {
 protected:
  void SetUp() override { WriteConfig(); }

  // The order in which this host lists the part names, made one after another as the encoder
  // makes them, in a folder of the drive.
  std::vector<std::string> HostOrder() const {
    drive.MakeDirs({"ORDER"});
    for (int number = 1; number <= kParts; ++number) drive.Write("ORDER/" + PartName(number), "");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(drive.Host("ORDER"))) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
};

TEST_F(PartOrderTest, PartsAreQueuedAndReportedInNameOrder) {
  std::vector<std::string> inNameOrder;
  for (int number = 1; number <= kParts; ++number) inNameOrder.push_back(PartName(number));
  if (HostOrder() == inNameOrder) GTEST_SKIP() << "this host lists the parts in name order";

  std::string bytes;
  for (size_t i = 0; i < 2100; ++i) bytes += static_cast<char>((7 * i + 3) % 256);
  WriteWorkFile("FOO.ZIP", bytes);
  WriteRequest("REQ.TXT", {"SP KAMBU < Q1XYZ", "FOO.ZIP", "KAMBU TO SP ALL @ WW"});
  ASSERT_EQ(Kambu({"REQ.TXT"}).exitCode, 0);

  std::vector<std::string> messages = ImportMessages();
  ASSERT_EQ(messages.size(), kParts + 1u);
  for (int number = 1; number <= kParts; ++number) {
    std::string title = "(7+) " + PartName(number) + " [" + std::to_string(number) + "/" + std::to_string(kParts) + "]";
    EXPECT_EQ(TextLines(messages[number - 1]).at(2), title);
  }
  EXPECT_EQ(messages.back(), Report("FOO.ZIP", "SP ALL @ WW", "", kParts));
}

}  // namespace
}  // namespace kambu_test
