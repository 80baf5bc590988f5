/*
 * Copies the display's mode, pixels, palette, text cells and cursor into a SavedDisplay and back
 * again. SaveDisplay has to run before anything is drawn, since RestoreDisplay writes back
 * whatever was saved.
 */
#include "support/saved_display.hpp"

#include <cstring>

#include "pc/clock.hpp"
#include "pc/costs.hpp"
#include "pc/journal.hpp"

namespace outside {

void SaveDisplay(const vpc::Display& display, SavedDisplay& saved) {
  saved.mode = display.mode.load();
  std::memcpy(saved.frame, display.frame, sizeof saved.frame);
  std::memcpy(saved.palette, display.palette, sizeof saved.palette);
  std::memcpy(saved.text, display.text, sizeof saved.text);
  saved.cursorRow = display.cursorRow.load();
  saved.cursorColumn = display.cursorColumn.load();
}

void RestoreDisplay(vpc::Display& display, const SavedDisplay& saved) {
  vpc::Charge(vpc::cost::kModeSwitch);
  std::memcpy(display.frame, saved.frame, sizeof saved.frame);
  std::memcpy(display.palette, saved.palette, sizeof saved.palette);
  std::memcpy(display.text, saved.text, sizeof saved.text);
  display.cursorRow = saved.cursorRow;
  display.cursorColumn = saved.cursorColumn;
  // The mode changes last, when the contents that belong to it are in place. The exchange also
  // yields the old mode, so the journal gets an entry only for a real change.
  if (display.mode.exchange(saved.mode) != saved.mode) {
    vpc::Journal(saved.mode == vpc::Mode::Graphics ? "mode graphics" : "mode text");
  }
}

}  // namespace outside
