#include "setup/settings.hpp"

#include <gtest/gtest.h>

namespace outside::testing {
namespace {

using namespace std::string_literals;

TEST(SetupSettings, ReadsFlagAndTagAsTheGameReadsItems) {
  struct Case {
    std::string text;
    std::optional<std::string> flag;
    std::string tag;
  };
  const Case cases[] = {
      {"y\r\nq3\r\n", "y", "q3"},
      {"  y  \r\nq8  \r\n", "y", "q8"},
      {"y,q5\r\nq2\r\n", "y", "q5"},  // the second item is on line 1
      {"\"y, n\"\r\nq4\r\n", "y, n", "q4"},
      {"n\r\nq9\x1a"
       "q7\r\n",
       "n", "q9"},  // the end-of-text character ends the file
      {"n\r\nq\0"
       "9\r\n"s,
       "n", "q9"},               // NUL bytes are dropped
      {"y\nq3\n", "yq3", "q1"},  // without CR, line feeds do not end an item
      {"y\r\n", "y", "q1"},
      {"", std::nullopt, "q1"},
      {"y\r\n\r\n", "y", "q1"},            // an empty tag
      {"y\r\n\"q\r\n7\"\r\n", "y", "q1"},  // a tag that would not stay one line
      {"y\r\n\"q,7\"\r\n", "y", "q1"},     // nor one item
  };
  for (const Case& c : cases) {
    Settings settings = ReadSettings(c.text);
    EXPECT_EQ(settings.soundFlag, c.flag) << c.text;
    EXPECT_EQ(settings.levelTag, c.tag) << c.text;
  }
}

}  // namespace
}  // namespace outside::testing
