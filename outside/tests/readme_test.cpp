// readme driven by a key script, page by page.
#include <gtest/gtest.h>

#include "readme/pages.hpp"
#include "support/session_run.hpp"

namespace outside::testing {
namespace {

using quimbo::testing::RunSession;
using quimbo::testing::SessionResult;

quimbo::testing::SessionOptions Options(const std::string& keys) {
  quimbo::testing::SessionOptions options;
  options.program = "readme";
  options.keys = keys;
  options.limitSeconds = 10;
  return options;
}

// A page without a line feed is returned whole, since find then gives npos and substr takes
// everything.
std::string Heading(std::string_view page) { return std::string(page.substr(0, page.find('\n'))); }

TEST(Readme, PagesThroughToTheEndWithAnyKey) {
  const auto pages = ReadmePages();
  const int count = static_cast<int>(pages.size());
  // Each look at the keyboard after the first page's finds the key for the next page: a character key, an
  // extended key, a blank.
  const char* keys[] = {"a", "F1", "Space"};
  std::string script;
  for (int page = 1; page <= count; ++page) {
    script += "f=" + std::to_string(page) + " snap page" + std::to_string(page) + "\n";
    // The snapshot line stands before the key line of the same page, so the picture is asked for
    // before the page is left. Page 1 gets keys[1], F1, page 2 Space and page 3 "a"; the key on
    // the last page has to end the program.
    script += "f=" + std::to_string(page) + " key " + keys[page % 3] + "\n";
  }
  SessionResult run = RunSession(Options(script));
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_FALSE(run.Has("poweroff")) << run.journal;
  // One event for each page: a key that turned two pages at once, or none, would change the count.
  EXPECT_EQ(run.Events("readme page").size(), pages.size()) << run.journal;
  for (int page = 1; page <= count; ++page) {
    std::string screen = run.TextSnapshot("page" + std::to_string(page));
    // Pages count from 1 on the screen and from 0 in the vector.
    EXPECT_NE(screen.find(Heading(pages[static_cast<std::size_t>(page - 1)])), std::string::npos) << screen;
    EXPECT_NE(screen.find("Seite " + std::to_string(page) + " von " + std::to_string(count)), std::string::npos)
        << screen;
  }
}

TEST(Readme, EscapeEndsOnTheFirstPage) {
  SessionResult run = RunSession(Options("p=readme key Esc"));
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  // Comparing the whole list shows that Esc did not bring up a second page first.
  EXPECT_EQ(run.Events("readme page"), std::vector<std::string>{"readme page 1"});
  // The script asks for no snapshot here, so this one is the session's own.
  std::string screen = run.TextSnapshot("001-readme");
  EXPECT_NE(screen.find(Heading(ReadmePages()[0])), std::string::npos) << screen;
  EXPECT_NE(screen.find("Esc beendet"), std::string::npos) << screen;
}

}  // namespace
}  // namespace outside::testing
