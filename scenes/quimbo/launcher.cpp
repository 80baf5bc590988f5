#include "launcher.hpp"

#include "common/platform.hpp"

namespace quimbo {
namespace {

constexpr int kFrames = 3;
constexpr int kFrameSlotBytes = 4962;  // room for the largest frame of the speaking Quimbo

struct Launcher {
  Integer levelNumber = 0;
  Text soundFlag;
  ImageTable images{kFrames, kFrameSlotBytes};
  Text menuKey;
};

}  // namespace

void LauncherMain() {
  static Launcher launcher;

  // Hidden level selection: before anything else, so it needs neither the settings file nor the sprites
  // and hands over from the text mode it started in.
  if (CommandLine().find("WE ARE GOOD") != Text::npos) {
    do {
      launcher.levelNumber = PromptNumber("Level(1-10): ");
    } while (launcher.levelNumber < 1 || launcher.levelNumber > 11);  // 11 is the ending
    HandOverTo(ProgramFileOfLevel(launcher.levelNumber));
  }

  // Start-up. The settings file is read before the mode changes, so its failures stand in text mode.
  launcher.soundFlag = ReadSoundFlag();
  SetGraphicsMode();
  RunCommand("mxvshow dorekus /q /k /g /Fpfade /d10 /n1");
  ClearScreen();
  RunCommand("mxvshow quimbo /x10 /y5 /k /q /g /Frandom");
  PlayDigitised(launcher.soundFlag, "vplay q-q /q");
  LoadImageFile("introspr.spr", launcher.images, launcher.images.Slot(1));
  WaitForKey();
  RunCommand("mxvshow intro /q /g /k");

  // Intro: Quimbo greets the player. Each line is spoken by the sound player, which takes as long as the
  // line; without digitised sounds it is printed beside him at the pace of speech. No key is read.
  constexpr int kImageX = 120;
  constexpr int kImageY = 33;
  constexpr Integer kTextRow = 10;
  constexpr Integer kTextColumn = 26;
  auto image = [](Integer k) { DrawImage(kImageX, kImageY, launcher.images, launcher.images.Slot(k)); };
  auto print = [](const Text& text) { PrintAt(kTextRow, kTextColumn, text); };

  WaitSeconds(0.5f);
  image(2);
  if (!PlayDigitised(launcher.soundFlag, "vplay intro1 /q")) {
    print("Hallo!");
    WaitSeconds(0.7f);
  }
  image(1);
  WaitSeconds(0.3f);
  image(3);
  WaitSeconds(0.5f);
  image(1);
  WaitSeconds(0.3f);
  image(2);
  if (!PlayDigitised(launcher.soundFlag, "vplay intro2 /q")) {
    print("Ich bin");
    WaitSeconds(0.7f);
    print("der Quimbo");
    WaitSeconds(0.9f);
  }
  image(1);
  WaitSeconds(0.3f);
  image(3);
  WaitSeconds(0.4f);
  image(2);
  // Each text is as long as the one before or longer, so it covers it: the padding is part of the text.
  if (!PlayDigitised(launcher.soundFlag, "vplay intro3 /q")) {
    print(Cp437("Bitte wähle   "));
    WaitSeconds(1.0f);
    print("eine der      ");
    WaitSeconds(0.8f);
    print("untenstehenden");
    WaitSeconds(1.1f);
    print(Cp437("Möglichkeiten "));
    WaitSeconds(1.0f);
    print("aus           ");
  }
  image(1);
  WaitSeconds(0.3f);
  image(3);
  WaitSeconds(0.4f);
  image(2);
  WaitSeconds(1.4f);
  image(3);
  RunCommand("mxvshow intro /q /g /k");

  // Main menu: its captions are part of the picture. A key typed during the intro is the first one read.
  for (;;) {
    launcher.menuKey = ReadKey();
    if (launcher.menuKey == "1") HandOverTo("q1.con");
    if (launcher.menuKey == "2") print(Cp437("Ätsch!"));
    if (launcher.menuKey == "3") {
      RunCommand("setup");
      // The mode is still graphics as far as the program knows, so this keeps the screen; the picture
      // brings the display back, whatever the set-up left on it.
      SetGraphicsMode();
      ClearScreen();
      RunCommand("mxvshow intro /q /g /k");
    }
    if (launcher.menuKey == "4") {
      RunCommand("readme");
      SetGraphicsMode();
      ClearScreen();
      RunCommand("mxvshow intro /q /g /k");
    }
    if (launcher.menuKey == "5") {
      ClearScreen();
      EndProgram();
    }
  }
}

}  // namespace quimbo
