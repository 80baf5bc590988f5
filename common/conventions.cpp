/*
 * Keeps the settings file up to date and makes programs wait on the clock or the keyboard. The
 * settings functions close the file before they return, because OpenFile fails while a file is
 * still open. Both waits poll in a loop.
 */
#include "conventions.hpp"

#include <string>

#include "files.hpp"
#include "keys.hpp"
#include "program.hpp"
#include "timing.hpp"

namespace quimbo {

constexpr Single kSecondsPerDay = 86400;

Text SettingsHandshake(const Text& levelTag) {
  OpenFile(kSettingsFile, FileMode::Reading);
  // An empty file fails here, before it is opened for writing, so the old contents stay.
  Text soundFlag = ReadItem();
  CloseFiles();
  OpenFile(kSettingsFile, FileMode::Writing);
  WriteLine(soundFlag);
  WriteLine(levelTag);
  CloseFiles();
  return soundFlag;
}

Text ReadSoundFlag() {
  OpenFile(kSettingsFile, FileMode::Reading);
  Text soundFlag = ReadItem();
  CloseFiles();
  return soundFlag;
}

Settings ReadSettings() {
  OpenFile(kSettingsFile, FileMode::Reading);
  Settings settings;
  settings.soundFlag = ReadItem();
  settings.levelTag = ReadItem();
  CloseFiles();
  return settings;
}

bool PlayDigitised(const Text& soundFlag, const Text& commandLine) {
  if (!DigitisedSound(soundFlag)) return false;
  RunCommand(commandLine);
  return true;
}

double SecondsSince(double start) {
  double elapsed = ClockSeconds() - start;
  // A start of 86390 and a reading of 5 give -86385, which becomes 15 seconds.
  return elapsed < 0 ? elapsed + kSecondsPerDay : elapsed;
}

void WaitSeconds(Single seconds) {
  double start = ClockSeconds();
  while (SecondsSince(start) < seconds) {
  }
}

void WaitForKey() {
  while (ReadKey().empty()) {
  }
}

Text ProgramFileOfTag(const Text& levelTag) { return levelTag + ".con"; }

Text ProgramFileOfLevel(Integer number) {
  Text name = "q";
  name += std::to_string(number);
  name += ".con";
  return name;
}

}  // namespace quimbo
