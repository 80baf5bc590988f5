// mxvshow as the game programs run it: on their virtual PC, over their screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "fixtures.hpp"
#include "pc/cp437.hpp"
#include "shared_pc.hpp"
#include "support/saved_display.hpp"
#include "support/session_run.hpp"

namespace outside::testing {
namespace {

namespace fs = std::filesystem;

std::uint8_t Pattern(int x, int y) { return static_cast<std::uint8_t>(x + 3 * y); }

// The staged test card: left half colour 1, right half colour 4, a 10 x 10 box of colour 200 at the top
// left, and palette entry 200 magenta.
TEST(Mxvshow, ShowsTheTestCardFromTheStartupModeInAnyLetterCase) {
  if (!fs::exists(GameDirectory() / "testcard.pcx")) GTEST_SKIP() << "testcard.pcx is not staged";
  for (const char* name : {"testcard", "TESTCARD"}) {
    SCOPED_TRACE(name);
    quimbo::testing::SessionOptions options;
    options.program = "mxvshow";
    options.arguments = {name, "/k", "/g", "/q"};
    quimbo::testing::SessionResult run = quimbo::testing::RunSession(options);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    quimbo::testing::Picture shown = run.Snapshot("001-mxvshow");
    ASSERT_EQ(shown.width, 320);
    EXPECT_EQ(shown.At(0, 0), 200);
    EXPECT_EQ(shown.At(9, 9), 200);
    EXPECT_EQ(shown.At(10, 10), 1);
    EXPECT_EQ(shown.At(159, 199), 1);
    EXPECT_EQ(shown.At(160, 0), 4);
    EXPECT_EQ(shown.At(319, 199), 4);
    EXPECT_EQ(shown.palette[200][0], 255);
    EXPECT_EQ(shown.palette[200][1], 0);
    EXPECT_EQ(shown.palette[200][2], 255);
    EXPECT_TRUE(run.Has("mode graphics"));
    EXPECT_TRUE(run.Has("show \"" + std::string(name) + "\""));
  }
}

TEST(Mxvshow, ReplacesTheCallersPictureAndPaletteWhateverTheSwitches) {
  SharedPc pc;
  DrawCallerPicture(pc.Machine().display);
  pc.Put("Bkg6.PCX", MakePcx(320, 200, Pattern));
  ASSERT_EQ(pc.Run({"mxvshow", "bkg6", "/x10", "/y5", "/k", "/q", "/g", "/Frandom", "/d10", "/n1"}), 0) << pc.Errors();
  const vpc::Display& display = pc.Machine().display;
  EXPECT_EQ(display.mode.load(), vpc::Mode::Graphics);
  for (int i = 0; i < vpc::kScreenPixels; ++i) ASSERT_EQ(display.frame[i], Pattern(i % 320, i / 320)) << i;
  for (int i = 0; i < 256; ++i) {
    for (int c = 0; c < 3; ++c) ASSERT_EQ(display.palette[i][c], PaletteByte(i, c) >> 2) << i;
  }
  EXPECT_NE(pc.Journal().find(" show \"bkg6\"\n"), std::string::npos) << pc.Journal();
}

// `/dN` holds the picture N tenths of a second of the PC's time before the caller goes on; the last one counts.
TEST(Mxvshow, HoldsThePictureForTheTenthsOfItsDelaySwitch) {
  struct Case {
    std::vector<std::string> switches;
    double seconds;
  };
  auto showSeconds = [](const std::vector<std::string>& switches) {
    SharedPc pc;
    pc.Put("bkg6.pcx", MakePcx(320, 200, Pattern));
    std::vector<std::string> command = {"mxvshow", "bkg6"};
    command.insert(command.end(), switches.begin(), switches.end());
    EXPECT_EQ(pc.Run(command), 0) << pc.Errors();
    return static_cast<double>(pc.Machine().session.virtualNs.load()) / 1e9;
  };
  const double shown = showSeconds({});  // loading and showing the picture alone
  for (const Case& c : {Case{{"/d10"}, 1.0},
                        {{"/D5", "/k"}, 0.5},
                        {{"/d3", "/d20"}, 2.0},
                        {{"/d"}, 0},
                        {{"/dx"}, 0},
                        {{"/d99999999999999999999"}, 60},
                        {{"/q"}, 0}}) {
    EXPECT_NEAR(showSeconds(c.switches) - shown, c.seconds, 1e-6) << c.switches.front();
  }
}

// A picture that cannot be shown: only a message changes the caller's screen, in the caller's mode, and
// the exit code says so; never a crash.
TEST(Mxvshow, LeavesTheCallersScreenButForAMessageWhenThePictureCannotBeShown) {
  Bytes good = MakePcx(320, 200, Pattern);
  Bytes cut(good.begin(), good.begin() + 20000 + 769);
  std::copy(good.end() - 769, good.end(), cut.begin() + 20000);
  Bytes lying = good;
  PutLittle(lying, 8, 0xFFFF, 2);
  PutLittle(lying, 10, 0xFFFF, 2);
  PutLittle(lying, 66, 0xFFFF, 2);
  struct Case {
    const char* argument;
    const char* message;
  };
  const Case cases[] = {
      {"nothere", "Bild nicht gefunden: nothere.pcx"}, {"cut", "Bild fehlerhaft: cut.pcx"},
      {"lying", "Bild fehlerhaft: lying.pcx"},         {"folder", "Bild nicht lesbar: folder.pcx"},
      {"../good", "Ungültiger Bildname: ../good"},
  };
  for (bool graphics : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.argument) + (graphics ? " over a picture" : " over text"));
      SharedPc pc;
      pc.Put("cut.pcx", cut);
      pc.Put("lying.pcx", lying);
      fs::create_directory(pc.Directory() / "folder.pcx");
      std::ofstream(pc.Directory().parent_path() / "good.pcx", std::ios::binary) << AsText(good);
      vpc::Display& display = pc.Machine().display;
      graphics ? DrawCallerPicture(display) : FillCallerText(display);
      auto before = std::make_unique<SavedDisplay>();
      SaveDisplay(display, *before);

      EXPECT_EQ(pc.Run({"mxvshow", c.argument, "/k", "/g", "/q"}), 1) << pc.Errors();
      EXPECT_NE(pc.Errors().find(c.message), std::string::npos) << pc.Errors();
      ASSERT_EQ(display.mode.load(), before->mode);
      EXPECT_EQ(std::memcmp(display.palette, before->palette, sizeof before->palette), 0);
      if (graphics) {
        // The message takes the top line of 8 x 8 cells, and nothing below it changes.
        constexpr int kLine = 8 * 320;
        EXPECT_NE(std::memcmp(display.frame, before->frame, kLine), 0);
        EXPECT_EQ(std::memcmp(display.frame + kLine, before->frame + kLine, sizeof before->frame - kLine), 0);
      } else {
        // The message takes the cursor's line, and the cursor moves to the next one.
        std::string line;
        for (const auto& cell : display.text[12]) line += static_cast<char>(cell[0]);
        EXPECT_EQ(cp437::ToUtf8(line.substr(0, line.find_last_not_of(' ') + 1)), c.message);
        for (int row = 0; row < vpc::kTextRows; ++row) {
          if (row == 12) continue;
          EXPECT_EQ(std::memcmp(display.text[row], before->text[row], sizeof before->text[row]), 0) << row;
        }
        EXPECT_EQ(display.cursorRow.load(), 13);
        EXPECT_EQ(display.cursorColumn.load(), 0);
      }
    }
  }
}

}  // namespace
}  // namespace outside::testing
