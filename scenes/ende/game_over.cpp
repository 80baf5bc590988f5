#include "game_over.hpp"

#include "common/platform.hpp"

namespace quimbo {

void GameOverMain() {
  for (;;) {
    // Start-up; the set-up comes back here, so a sound flag it changed counts at once.
    SetGraphicsMode();
    ClearScreen();
    const Settings settings = ReadSettings();
    RunCommand("mxvshow gameover /g /k /q");
    PlayDigitised(settings.soundFlag, "vplay gameover /q");

    // The menu waits as long as it takes; an extended key (two characters) matches none of the four.
    for (;;) {
      const Text key = ReadKey();
      if (key == "1") {
        // The tag comes from a file anyone may edit: HandOverTo takes only a bare name in this directory.
        HandOverTo(ProgramFileOfTag(settings.levelTag));
      } else if (key == "2") {
        HandOverTo("q1.con");
      } else if (key == "3") {
        RunCommand("setup");
        break;
      } else if (key == "4") {
        SetTextMode();
        ClearScreen();
        EndProgram();
      }
    }
  }
}

}  // namespace quimbo
