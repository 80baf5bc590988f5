// setup: a small dialogue in text mode that sets the sound flag, line 1 of quimbo.cfg. Line 2, the level
// tag, is kept; a missing file is created with the first level's tag. Escape leaves the file untouched.
//
// The caller's mode, picture and palette come back at the end, so it can go on in the mode it is in.
#include <cstdlib>
#include <optional>
#include <string>

#include "pc/clock.hpp"
#include "pc/journal.hpp"
#include "pc/session.hpp"
#include "setup/dialogue.hpp"
#include "setup/settings.hpp"
#include "support/files.hpp"
#include "support/keys.hpp"
#include "support/program.hpp"
#include "support/saved_display.hpp"

namespace {

constexpr std::size_t kLargestFile = 64 << 10;
// The outcome stays until a key, or long enough to read it, before the caller's picture comes back.
constexpr std::uint64_t kOutcomeNs = 2'000'000'000;

outside::SavedDisplay callersDisplay;

[[noreturn]] void End(int code, std::string_view outcome) {
  vpc::Display& display = vpc::Pc().display;
  outside::ShowOutcome(display, outcome);
  outside::WaitForKeyUntil(vpc::SessionNs() + kOutcomeNs);
  vpc::RecordEnd(code);
  outside::RestoreDisplay(display, callersDisplay);
  std::exit(code);
}

}  // namespace

int main(int argc, char** argv) {
  vpc::Machine& pc = vpc::StartProgram(argc > 0 ? argv[0] : "", "");
  outside::SaveDisplay(pc.display, callersDisplay);

  outside::FileBytes file = outside::ReadWhole(outside::kSettingsFile, kLargestFile);
  const bool exists = file.status != outside::FileBytes::Status::Missing;
  outside::Settings settings;
  if (file.status == outside::FileBytes::Status::Read) {
    settings =
        outside::ReadSettings(std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
  }
  outside::DrawDialogue(pc.display, exists ? settings.soundFlag : std::nullopt);

  outside::SoundChoice choice = outside::AskForChoice(pc.display);
  if (choice == outside::SoundChoice::Unchanged) {
    vpc::Journal("setup unchanged");
    End(0, "Nichts geändert.");
  }
  const char* flag = choice == outside::SoundChoice::On ? "y" : "n";
  const std::string entry = exists ? file.entry : outside::kSettingsFile;
  if (!outside::ReplaceFile(entry, outside::SettingsText(flag, settings.levelTag))) {
    outside::ReportError(entry + " lässt sich nicht schreiben");
    End(1, "Fehler: " + entry + " lässt sich nicht schreiben.");
  }
  vpc::Journal(std::string("setup ") + vpc::Quoted(flag));
  End(0, choice == outside::SoundChoice::On ? "Gespeichert: digitalisierte Klänge an."
                                            : "Gespeichert: digitalisierte Klänge aus.");
}
