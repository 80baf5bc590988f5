#include "readme/pages.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "pc/cp437.hpp"

namespace outside::testing {
namespace {

// Every line must reach the screen whole and with every character: nothing cut at the margin or the foot
// line, nothing that code page 437 lacks (which would show as '?').
TEST(ReadmePages, FitTheScreenInCodePage437) {
  ASSERT_FALSE(ReadmePages().empty());
  for (std::string_view page : ReadmePages()) {
    std::string_view rest = page;
    int lines = 0;
    while (!rest.empty()) {
      std::string_view line = rest.substr(0, rest.find('\n'));
      rest.remove_prefix(std::min(rest.size(), line.size() + 1));
      ++lines;
      std::string shown = cp437::FromUtf8(line);
      EXPECT_LE(shown.size(), static_cast<std::size_t>(kPageColumns)) << line;
      EXPECT_EQ(std::count(shown.begin(), shown.end(), '?'), std::count(line.begin(), line.end(), '?')) << line;
    }
    EXPECT_LE(lines, kPageLines) << page.substr(0, page.find('\n'));
  }
}

// The menus' entries as the menu pictures of the launcher and of the game-over program print them: the
// read-me calls each entry by the words the player reads on the picture.
TEST(ReadmePages, NameTheMenuEntriesAsTheMenuPicturesDo) {
  const std::string_view menus = ReadmePages().back();
  for (const char* entry :
       {"1   Spiel starten", "2   Schummeln", "3   Einstellungen", "4   Anleitung lesen", "5   Beenden",
        "1   Weiterspielen", "2   Neues Spiel", "3   Einstellungen", "4   Beenden"}) {
    EXPECT_NE(menus.find(entry), std::string_view::npos) << entry;
  }
}

}  // namespace
}  // namespace outside::testing
