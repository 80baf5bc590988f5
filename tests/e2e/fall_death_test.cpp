// The fall death of the levels' figures, run by a small program of the test suite on a screen of colour 5.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/session_run.hpp"

namespace quimbo::testing {
namespace {

SessionResult FallDeath(int width, int height, const std::string& flag) {
  return RunSession({.program = "fall.con",
                     .arguments = {std::to_string(width), std::to_string(height), flag},
                     .files = StandIns({"ende.con"}),
                     .programs = {QUIMBO_FIXTURE_DIR "/fall.con"}});
}

TEST(FallDeath, WipesTheFiguresBoxThenSoundsAndHandsOver) {
  struct Case {
    int width, height;
    std::string flag;
    int lastRow;  // the box's bottom row: 120.5 + height - 1, halves to even
  };
  for (const Case& c : {Case{10, 20, "y", 140}, {10, 20, "n", 140}, {40, 40, "Y", 160}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " flag " + c.flag);
    SessionResult run = FallDeath(c.width, c.height, c.flag);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // The box from (x, y) to (x + width - 1, y + height - 1), its rows rounded (120.5 to 120), is colour 0.
    Picture screen = run.Snapshot(run.EndSnapshot("FALL"));
    int wrong = 0;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        bool box = x >= 100 && x < 100 + c.width && y >= 120 && y <= c.lastRow;
        if (screen.At(x, y) != (box ? 0 : 5)) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
    std::vector<std::string> tones = run.Events("tone ");
    if (c.flag == "y") {
      EXPECT_EQ(run.Events({"run ", "handover ", "tone "}),
                (std::vector<std::string>{"run \"vplay fall /q\"", "handover \"ende.con\""}));
      continue;
    }
    // 1000 down to 200 Hz for 0.1 each, a pause of 16, 200 down to 50 Hz for 0.03 each: 3, 528 and 1
    // player steps as the tone player rounds them.
    std::vector<std::string> want;
    for (int f = 1000; f >= 200; --f) want.push_back("tone " + std::to_string(f) + " 3");
    want.push_back("tone 0 528");
    for (int f = 200; f >= 50; --f) want.push_back("tone " + std::to_string(f) + " 1");
    EXPECT_EQ(tones, want);
    EXPECT_TRUE(run.Events("run ").empty());
    EXPECT_EQ(run.Events("handover "), std::vector<std::string>{"handover \"ende.con\""});
  }
}

}  // namespace
}  // namespace quimbo::testing
