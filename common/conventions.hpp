// What the game programs have in common beyond the platform: the settings file, the two waits, the
// sound-flag rule of the outside commands and the names of the program files they hand over to.
#pragma once

#include "numbers.hpp"
#include "text.hpp"

namespace quimbo {

constexpr const char* kSettingsFile = "quimbo.cfg";

// A level's start: reads the sound flag (the first item) and rewrites the file as that flag and the
// level's tag, each ended by CR LF. Returns the sound flag.
Text SettingsHandshake(const Text& levelTag);

// The launcher's read: the first item of the settings file.
Text ReadSoundFlag();

struct Settings {
  Text soundFlag;
  Text levelTag;  // the second item: the level started last
};

// The game-over program's read: the first two items.
Settings ReadSettings();

// Digitised sounds are chosen only by the flag "y" exactly: not "Y", not "yes".
inline bool DigitisedSound(const Text& soundFlag) { return soundFlag == "y"; }

// Runs the sound player's command line when digitised sounds are chosen; says whether it ran.
bool PlayDigitised(const Text& soundFlag, const Text& commandLine);

// How far the clock has risen since it read `start`: the clock falls back to 0 at midnight, and a
// count across it goes on into the new day.
double SecondsSince(double start);

// Busy wait until the clock has risen by at least `seconds` since the call, across midnight too.
void WaitSeconds(Single seconds);

// Waits until a key is in the keyboard buffer, takes it and drops it.
void WaitForKey();

// The program file of a level tag ("q8" gives "q8.con") or of a level number (8 gives "q8.con").
Text ProgramFileOfTag(const Text& levelTag);
Text ProgramFileOfLevel(Integer number);

}  // namespace quimbo
