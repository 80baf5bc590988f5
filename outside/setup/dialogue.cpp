/*
 * Draws the question, turns a key press into a choice and shows the outcome, each at a fixed row
 * of the text screen. DrawDialogue has to run first: it switches to text mode and leaves the
 * cursor behind the prompt, at the column where AskForChoice later echoes the answer. Line
 * converts UTF-8 to code page 437 on the way to the cells; the title and the echoed key are ASCII
 * and go to PutText directly.
 */
#include "setup/dialogue.hpp"

#include "pc/cp437.hpp"
#include "pc/screen_cells.hpp"
#include "support/keys.hpp"
#include "support/text_cells.hpp"

namespace outside {
namespace {

constexpr int kLeft = 2;
constexpr int kAnswerRow = 14;
constexpr int kOutcomeRow = 16;
constexpr const char* kAnswerPrompt = "Deine Wahl: ";

// After the conversion one byte fills one cell: "Klänge" is seven bytes in UTF-8 but takes six
// columns.
void Line(vpc::Display& display, int row, std::string_view utf8, std::uint8_t attribute = kNormalText) {
  PutText(display, row, kLeft, cp437::FromUtf8(utf8), attribute);
}

const char* FlagWord(const std::optional<std::string>& soundFlag) {
  if (!soundFlag) return "noch nicht eingestellt";
  // The game plays digitised sounds only for exactly "y".
  return *soundFlag == "y" ? "an" : "aus";
}

}  // namespace

void DrawDialogue(vpc::Display& display, const std::optional<std::string>& soundFlag) {
  EnterTextMode(display);
  vpc::BlankTextRow(display, 0, kTitleBar);
  PutText(display, 0, 1, "QUIMBO - Einstellungen", kTitleBar);
  Line(display, 2, "Digitalisierte Klänge", kBrightText);
  Line(display, 3, "─────────────────────", kBrightText);
  Line(display, 5, "Mit digitalisierten Klängen spricht Quimbo zu dir, und Stürze, Sägen und");
  Line(display, 6, "Gespenster sind zu hören. Ohne sie piepst nur der PC-Lautsprecher, und was");
  Line(display, 7, "Quimbo sagt, erscheint als Text.");
  Line(display, 9, std::string("Zurzeit: ") + FlagWord(soundFlag));
  Line(display, 11, "Digitalisierte Klänge abspielen?", kBrightText);
  Line(display, 12, "    J = ja          N = nein          Esc = nichts ändern");
  Line(display, kAnswerRow, kAnswerPrompt);
  // The byte count serves as a width only while the prompt is ASCII: its 12 characters from column
  // 2 put the cursor at column 14.
  PlaceCursor(display, kAnswerRow, kLeft + static_cast<int>(std::string_view(kAnswerPrompt).size()));
}

SoundChoice AskForChoice(vpc::Display& display) {
  const int column = kLeft + static_cast<int>(std::string_view(kAnswerPrompt).size());
  for (;;) {
    // Dropping the scan code leaves 0 for a cursor or function key, which matches no case below,
    // so the loop waits on.
    const char key = static_cast<char>(WaitForKey() & 0xFF);
    std::optional<SoundChoice> choice;
    switch (key) {
      case 'j':
      case 'J':
      case 'y':
      case 'Y':
        choice = SoundChoice::On;
        break;
      case 'n':
      case 'N':
        choice = SoundChoice::Off;
        break;
      case kEscape:
        choice = SoundChoice::Unchanged;
        break;
      default:
        break;
    }
    if (!choice) continue;
    // The answer stands after the prompt as it was typed.
    PutText(display, kAnswerRow, column, key == kEscape ? std::string("Esc") : std::string(1, key), kNormalText);
    return *choice;
  }
}

void ShowOutcome(vpc::Display& display, std::string_view utf8) {
  Line(display, kOutcomeRow, utf8, kBrightText);
  Line(display, kOutcomeRow + 2, "(weiter mit einer beliebigen Taste)");
  HideCursor(display);
}

}  // namespace outside
