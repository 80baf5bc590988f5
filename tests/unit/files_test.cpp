#include "common/files.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;

#include "support/fresh_pc.hpp"

namespace quimbo {
namespace {

std::vector<Text> Items(const std::string& data) {
  ItemReader reader(data);
  std::vector<Text> items;
  while (auto item = reader.Next()) items.push_back(*item);
  return items;
}

TEST(ItemReader, ReadsItemsAsTheSettingsFileHoldsThem) {
  using V = std::vector<Text>;
  struct Case {
    std::string data;
    V want;
  };
  const Case cases[] = {
      {"  y  \r\n", {"y"}},
      {"\"a, b\"\r\n", {"a, b"}},
      {"y,q3\r\n", {"y", "q3"}},
      {"y\r\nq8\r\n", {"y", "q8"}},
      {"\r\n", {""}},
      {"", {}},
      {"   ", {}},
      {"y", {"y"}},  // the end of the file ends the item
      {"a\x1A"
       "b\r\n",
       {"a"}},                        // so does an end-of-text character, and the text with it
      {"a\n\rb\r\n", {"ab"}},         // a line feed inside an item is dropped, with a CR behind it
      {"\"q\"  ,x\r\n", {"q", "x"}},  // blanks after the closing quote, then the comma
      {"\"q\"z\r\n", {"q", "z"}},     // anything else stays for the next read
      {"\"a\rb\"\r\n", {"a\rb"}},     // line ends inside quotes belong to the item
      {"\t\"x\" y\r\n", {"x"}},       // tabs go before a quote; the rest after it is dropped
      {"\ty  \r\n", {"y"}},
      {"y\0es\r\n"s, {"yes"}},  // NULs are dropped everywhere
      {"\"open", {"open"}},
      {"000 01 02 03\r\n001\r\n", {"000 01 02 03", "001"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Items(c.data), c.want) << "data: " << c.data;
}

TEST(ItemReader, EndOfFileComesAfterTheLastCharacter) {
  ItemReader reader("y\r\n");
  EXPECT_FALSE(reader.AtEnd());
  reader.Next();
  EXPECT_TRUE(reader.AtEnd());
  ItemReader stopped(
      "y\r\n\x1A"
      "more");
  stopped.Next();
  EXPECT_TRUE(stopped.AtEnd());
}

class FilesTest : public testing::PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    testing::FreshDirectory(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
};

TEST_F(FilesTest, WritesLinesEndedByCrLf) {
  OpenFile("quimbo.cfg", FileMode::Writing);
  WriteLine("y");
  WriteLine("q8");
  CloseFiles();
  EXPECT_EQ(testing::ReadFile("quimbo.cfg"), "y\r\nq8\r\n");
  OpenFile("QUIMBO.CFG", FileMode::Reading);  // names match without regard to letter case
  EXPECT_EQ(ReadItem(), "y");
  EXPECT_EQ(AtEndOfFile(), 0);
  EXPECT_EQ(ReadItem(), "q8");
  EXPECT_EQ(AtEndOfFile(), -1);
  CloseFiles();
  CloseFiles();  // closing what is closed does nothing
}

TEST_F(FilesTest, ReadingFailures) {
  EXPECT_EXIT(OpenFile("missing.cfg", FileMode::Reading), ::testing::ExitedWithCode(0),
              testing::ReportPattern("File not found"));
  EXPECT_EXIT(ReadItem(), ::testing::ExitedWithCode(0), testing::ReportPattern("Bad file name or number"));
  testing::WriteFile("empty.cfg", "");
  EXPECT_EXIT(
      {
        OpenFile("empty.cfg", FileMode::Reading);
        ReadItem();
      },
      ::testing::ExitedWithCode(0), testing::ReportPattern("Input past end of file"));
}

// A sprite file: marker, two unused words, the length L, then the data.
std::string Sprite(unsigned length, const std::string& data, std::uint8_t marker = 0xFD) {
  std::string header = {static_cast<char>(marker),     1, 2, 3, 4, static_cast<char>(length & 0xFF),
                        static_cast<char>(length >> 8)};
  return header + data;
}

TEST_F(FilesTest, SpriteFileFillsTheTableFromItsPosition) {
  std::string data(1224, '\0');
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i / 204 + 1);
  testing::WriteFile("2quimbo.spr", Sprite(1224, data + "behind", 0x00));
  ImageTable table(6, 204);
  LoadImageFile("2quimbo.spr", table, table.Slot(1));
  EXPECT_EQ(table.Slot(4), 612);
  EXPECT_EQ(table.data()[612], 4);
  EXPECT_EQ(table.data()[1223], 6);
  ImageTable one(2, 204);
  testing::WriteFile("one.spr", Sprite(3, "abc"));
  LoadImageFile("one.spr", one, one.Slot(2));
  EXPECT_EQ(one.data()[204], 'a');
  EXPECT_EQ(one.data()[207], 0);  // bytes behind L are not loaded
}

TEST_F(FilesTest, SpriteFileFailures) {
  ImageTable table(1, 204);
  testing::WriteFile("six.spr", std::string(6, '\xFD'));
  testing::WriteFile("short.spr", Sprite(204, std::string(203, 'x')));
  testing::WriteFile("large.spr", Sprite(205, std::string(205, 'x')));
  EXPECT_EXIT(LoadImageFile("none.spr", table, 0), ::testing::ExitedWithCode(0),
              testing::ReportPattern("File not found"));
  EXPECT_EXIT(LoadImageFile("six.spr", table, 0), ::testing::ExitedWithCode(0),
              testing::ReportPattern("Bad file mode"));
  EXPECT_EXIT(LoadImageFile("short.spr", table, 0), ::testing::ExitedWithCode(0),
              testing::ReportPattern("Bad file mode"));
  EXPECT_EXIT(LoadImageFile("large.spr", table, 0), ::testing::ExitedWithCode(0),
              testing::ReportPattern("Subscript out of range"));
}

}  // namespace
}  // namespace quimbo
