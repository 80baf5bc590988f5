// vplay NAME /q: plays the sound NAME.wav through the digitised-sound channel and returns when it has
// ended, so that callers can take its length as the time of what it says. It never touches the display.
//
// A sound that is missing or cannot be played is reported on standard error (the screen may hold the
// caller's picture), and the exit code is 1.
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pc/file_names.hpp"
#include "pc/journal.hpp"
#include "pc/session.hpp"
#include "support/files.hpp"
#include "support/program.hpp"
#include "vplay/sound_channel.hpp"
#include "vplay/wav.hpp"

namespace {

// About six minutes of 16-bit stereo at 44100 Hz; the game's sounds are a few seconds long.
constexpr std::size_t kLargestFile = 64 << 20;

[[noreturn]] void Refuse(const std::string& message, const std::string& file, const std::string& event,
                         const std::string& detail = "") {
  outside::ReportError(message + file + (detail.empty() ? "" : " (" + detail + ")"));
  vpc::Journal(file.empty() ? event : event + " " + vpc::Quoted(file));
  outside::Finish(1);
}

}  // namespace

int main(int argc, char** argv) {
  vpc::StartProgram(argc > 0 ? argv[0] : "", "");
  if (argc < 2) Refuse("Aufruf: vplay KLANG /q", "", "usage");
  const std::string name = argv[1];
  const std::string file = outside::WithExtension(name, ".wav");
  if (!vpc::IsBareName(file)) Refuse("Ungültiger Klangname: ", name, "badname");

  outside::FileBytes read = outside::ReadWhole(file, kLargestFile);
  switch (read.status) {
    case outside::FileBytes::Status::Read:
      break;
    case outside::FileBytes::Status::Missing:
      Refuse("Klang nicht gefunden: ", file, "missing");
    case outside::FileBytes::Status::TooLarge:
      Refuse("Klang zu groß: ", file, "broken");
    case outside::FileBytes::Status::Unreadable:
      Refuse("Klang nicht lesbar: ", file, "broken");
  }
  std::string problem;
  auto sound = outside::ParseWav(read.bytes, problem);
  if (!sound) Refuse("Klang fehlerhaft: ", file, "broken", problem);

  char path[PATH_MAX];
  if (realpath(read.entry.c_str(), path) == nullptr) Refuse("Klang nicht lesbar: ", file, "broken");
  if (std::strlen(path) >= sizeof vpc::SoundChannel::path) Refuse("Pfad zu lang: ", file, "broken");
  vpc::Journal("sound " + vpc::Quoted(name) + " " + outside::Seconds(sound->LengthNs()));
  outside::PlaySound(path, sound->LengthNs());
  outside::Finish(0);
}
