// mxvshow NAME [SWITCHES]: shows the picture NAME.pcx full screen in the 320 x 200 256-colour mode with its
// palette and returns, leaving both for the caller to draw over. `/dN` holds the picture for N tenths of a
// second before returning; the other switches (fades, positions, file lists) are accepted and ignored.
//
// A picture that is missing or cannot be decoded changes nothing but a one-line message on the screen, and
// the exit code is 1: the caller goes on over what it had drawn.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "mxvshow/pcx.hpp"
#include "pc/clock.hpp"
#include "pc/costs.hpp"
#include "pc/cp437.hpp"
#include "pc/file_names.hpp"
#include "pc/journal.hpp"
#include "pc/session.hpp"
#include "support/files.hpp"
#include "support/message.hpp"
#include "support/program.hpp"

namespace {

// Far more than any 320 x 200 picture needs, even one that is stored without runs.
constexpr std::size_t kLargestFile = 4 << 20;

// `message` (UTF-8) with the picture's file name (code page 437, as the caller gave it) behind it.
[[noreturn]] void Refuse(const char* message, const std::string& file, const std::string& event,
                         const std::string& detail = "") {
  std::string text = cp437::FromUtf8(message) + file;
  outside::ShowMessage(vpc::Pc().display, text);
  outside::ReportError(cp437::ToUtf8(text) + (detail.empty() ? "" : " (" + detail + ")"));
  vpc::Journal(file.empty() ? event : event + " " + vpc::Quoted(file));
  outside::Finish(1);
}

// A hold of more than a minute is taken as a minute: the caller waits for it.
constexpr long kLongestHoldTenths = 600;

// The tenths of a second of the last `/dN` among the switches; a switch without a number holds nothing.
long HoldTenths(int argc, char** argv) {
  long tenths = 0;
  for (int i = 2; i < argc; ++i) {
    std::string_view word = argv[i];
    if (word.size() < 3 || word[0] != '/' || std::tolower(static_cast<unsigned char>(word[1])) != 'd') continue;
    if (!std::all_of(word.begin() + 2, word.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    tenths = 0;
    for (char c : word.substr(2)) tenths = std::min(kLongestHoldTenths, tenths * 10 + (c - '0'));
  }
  return tenths;
}

void Show(vpc::Display& display, const outside::ScreenPicture& picture) {
  if (display.mode.load() != vpc::Mode::Graphics) {
    vpc::Charge(vpc::cost::kModeSwitch);
    vpc::Journal("mode graphics");
  }
  std::memcpy(display.palette, picture.palette, sizeof display.palette);
  std::memcpy(display.frame, picture.pixels.data(), sizeof display.frame);
  display.mode.store(vpc::Mode::Graphics);
}

}  // namespace

int main(int argc, char** argv) {
  vpc::Machine& pc = vpc::StartProgram(argc > 0 ? argv[0] : "", "");
  if (argc < 2) Refuse("Aufruf: mxvshow BILD [/Schalter]", "", "usage");
  const std::string name = argv[1];
  const std::string file = outside::WithExtension(name, ".pcx");
  if (!vpc::IsBareName(file)) Refuse("Ungültiger Bildname: ", name, "badname");

  outside::FileBytes read = outside::ReadWhole(file, kLargestFile);
  vpc::Charge(vpc::cost::kFileOpen + vpc::cost::kFileByte * read.bytes.size());
  switch (read.status) {
    case outside::FileBytes::Status::Read:
      break;
    case outside::FileBytes::Status::Missing:
      Refuse("Bild nicht gefunden: ", file, "missing");
    case outside::FileBytes::Status::TooLarge:
      Refuse("Bild zu groß: ", file, "broken");
    case outside::FileBytes::Status::Unreadable:
      Refuse("Bild nicht lesbar: ", file, "broken");
  }
  std::string problem;
  auto picture = outside::DecodePcx(read.bytes, problem);
  if (!picture) Refuse("Bild fehlerhaft: ", file, "broken", problem);

  Show(pc.display, *picture);
  vpc::Journal("show " + vpc::Quoted(name));
  constexpr std::uint64_t kTenthNs = 100'000'000;
  vpc::SleepUntil(vpc::SessionNs() + static_cast<std::uint64_t>(HoldTenths(argc, argv)) * kTenthNs);
  outside::Finish(0);
}
