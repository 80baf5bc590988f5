// The viewer's file operations: DOS names on the host's file system, DOS's error numbers, reads that
// never go past the file or the buffer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "dos_file.hpp"
#include "headless_pc.hpp"

namespace pcxview {
namespace {

namespace fs = std::filesystem;
using testing::WriteFile;

class DosFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::FreshDirectory(::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories("Sub/deeper");
    WriteFile("Sub/deeper/Pic.pcx", "deep");
    WriteFile("card.pcx", "lower");
    WriteFile("CARD.PCX", "upper");
    WriteFile(".pcx", "no base");
  }
};

TEST_F(DosFileTest, NamesMatchWithoutLetterCaseAndAnExactMatchWins) {
  struct Case {
    const char* dosName;
    const char* hostPath;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"SUB\\DEEPER\\PIC.PCX", "Sub/deeper/Pic.pcx"},
           {"sub/Deeper/pic.PCX", "Sub/deeper/Pic.pcx"},
           {"./sub\\..\\Sub/deeper/pic.pcx", "./Sub/../Sub/deeper/Pic.pcx"},
           {"card.pcx", "card.pcx"},
           {"CARD.PCX", "CARD.PCX"},
           {"missing.PCX", "missing.PCX"},  // left as typed: the open finds no file
       }) {
    std::string path;
    EXPECT_EQ(ResolveName(c.dosName, path), 0) << c.dosName;
    EXPECT_EQ(path, c.hostPath) << c.dosName;
  }
}

TEST_F(DosFileTest, OpenReportsDosErrorNumbers) {
  fs::create_directories("folder.PCX");
  ASSERT_EQ(mkfifo("pipe.PCX", 0644), 0);
  struct Case {
    const char* dosName;
    int error;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"missing.PCX", kFileNotFound},
           {".PCX", kFileNotFound},  // no base name: names no file, though the host has one
           {"sub/.PCX", kFileNotFound},
           {"nodir/pic.PCX", kPathNotFound},
           {"card.pcx/pic.PCX", kPathNotFound},  // a file on the way is no directory
           {"sub/.hidden/pic.PCX", kPathNotFound},
           {"folder.PCX", kAccessDenied},
           {"pipe.PCX", kAccessDenied},  // refused at once rather than waited for
           {"sub\\deeper\\pic.pcx", 0},
       }) {
    DosFile file;
    EXPECT_EQ(OpenReadOnly(file, c.dosName), c.error) << c.dosName;
    EXPECT_EQ(file.fd >= 0, c.error == 0) << c.dosName;
  }
}

TEST_F(DosFileTest, ReadBlockReadsFromTheSeekPositionAndNeverPastTheFileOrTheBuffer) {
  WriteFile("ten.PCX", "0123456789");
  DosFile file;
  ASSERT_EQ(OpenReadOnly(file, "ten.PCX"), 0);
  std::uint32_t length = 0;
  ASSERT_EQ(SeekFile(file, 4), 0);
  ASSERT_EQ(FileLength(file, length), 0);
  EXPECT_EQ(length, 10u);

  std::uint8_t buffer[8] = {};
  EXPECT_EQ(ReadBlock(file, buffer, 7), kReadPastEnd) << "6 bytes left";
  EXPECT_EQ(ReadBlock(file, std::span(buffer, 2), 3), kReadPastEnd) << "buffer of 2";
  EXPECT_EQ(buffer[0], 0) << "a refused read reads nothing";
  EXPECT_EQ(ReadBlock(file, buffer, 6), 0);
  EXPECT_EQ(std::string(buffer, buffer + 6), "456789");
  EXPECT_EQ(ReadBlock(file, buffer, 0), 0);
  EXPECT_EQ(ReadBlock(file, buffer, 1), kReadPastEnd);

  ASSERT_EQ(SeekFile(file, 128), 0) << "seeking past the end is no error";
  EXPECT_EQ(ReadBlock(file, buffer, 1), kReadPastEnd);
  EXPECT_EQ(CloseFile(file), 0);
  EXPECT_EQ(file.fd, -1);
}

}  // namespace
}  // namespace pcxview
