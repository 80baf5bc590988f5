// The screen and the keys of the set-up dialogue.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pc/machine.hpp"

namespace outside {

enum class SoundChoice { On, Off, Unchanged };

// Switches to text mode and asks whether to play digitised sounds, saying what the flag is now (nothing
// when there is no settings file yet).
void DrawDialogue(vpc::Display& display, const std::optional<std::string>& soundFlag);

// Waits for an answer: J or Y for yes, N for no, Escape to leave the settings as they are; other keys are
// passed over.
SoundChoice AskForChoice(vpc::Display& display);

// Shows what came of the answer (UTF-8) below the question.
void ShowOutcome(vpc::Display& display, std::string_view utf8);

}  // namespace outside
