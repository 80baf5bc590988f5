// A game program for the window tests: it says on standard output what it has done, so that the test knows
// what to look for on the screen, and reports every key it reads.
//
//   monitor_fixture window FILE text screen, then a picture (its frame and palette also written to FILE); keys are
//                               reported; "p" changes a colour, "e" stops with a failure report
//   monitor_fixture keep        a picture left on the screen on purpose, as the picture viewer leaves it
//   monitor_fixture chain       an outside command, then a hand-over to next.con (this program again),
//                               which waits for a key
//   monitor_fixture tone        a long tone, and a wait for the next one
//   monitor_fixture sound FILE  FILE on the digitised-sound channel, as vplay hands it over; then how long
//                               the monitor took to report its end
//   monitor_fixture sweep       the 1000 to 200 Hz sweep, a pause and a closing tone; then the tone schedule
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "common/platform.hpp"
#include "pc/clock.hpp"
#include "pc/machine.hpp"
#include "pc/session.hpp"
#include "pc/speaker.hpp"

namespace {

using namespace quimbo;

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// A frame of colour 15 on the outermost pixels, bands of the default palette, a field of single pixels in
// two colours and a box in a colour of its own, with pixels of that colour strewn elsewhere.
void DrawTestPicture() {
  SetGraphicsMode();
  FillBox(0, 0, 319, 199, 1);
  DrawLine(0, 0, 319, 0, 15);
  DrawLine(0, 199, 319, 199, 15);
  DrawLine(0, 0, 0, 199, 15);
  DrawLine(319, 0, 319, 199, 15);
  for (int band = 0; band < 16; ++band) FillBox(8 + band * 12, 8, 8 + band * 12 + 11, 59, 32 + band);
  for (int y = 100; y < 140; ++y) {
    for (int x = 200; x < 240; ++x) SetPixel(x, y, (x + y) % 2 ? 4 : 14);
  }
  SetPaletteColour(200, 63 + 256 * 32 + 65536 * 5);
  FillBox(40, 120, 99, 179, 200);
  for (int i = 0; i < 10; ++i) SetPixel(150 + 3 * i, 180 + i, 200);
}

// The picture as the test compares the window with it: the frame buffer, then the palette.
void SavePicture(const std::string& path) {
  const vpc::Display& display = vpc::Pc().display;
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(display.frame), sizeof display.frame);
  file.write(reinterpret_cast<const char*>(display.palette), sizeof display.palette);
}

void Window(const std::string& picturePath) {
  SetTextMode();
  PrintAt(3, 5, "\xDB\xDB\xDB\xDB");
  PrintAt(5, 1, "Fenster");
  Say("text");
  while (ReadKey().empty()) {
  }
  DrawTestPicture();
  SavePicture(picturePath);
  Say("picture");
  for (;;) {
    Text key = ReadKey();
    if (key.empty()) continue;
    unsigned code = static_cast<unsigned char>(key[0]);
    if (key.size() == 2) code = static_cast<unsigned>(static_cast<unsigned char>(key[1])) << 8;
    char line[48];
    std::snprintf(line, sizeof line, "key %04X shift %02X", code, static_cast<unsigned>(ReadShiftKeys()));
    Say(line);
    if (key == "p") {
      SetPaletteColour(200, 10 + 256 * 63 + 65536 * 40);
      Say("palette");
    }
    if (key == "e") StopWithError("Test stop");
  }
}

void Keep() {
  DrawTestPicture();
  vpc::Pc().display.keepPicture.store(true);
  Say("picture");
  vpc::RecordEnd(0);
}

void Chain() {
  SetGraphicsMode();
  RunCommand("true");
  Say("ran");
  HandOverTo("next.con");
}

void Next() {
  Say("next");
  while (ReadKey().empty()) {
  }
  EndProgram();
}

void Tone() {
  PlayTone(440, 400);
  Say("tone");
  PlayTone(440, 400);  // waits for the first to near its end, 34 seconds on
}

void Sound(const std::string& path) {
  vpc::SoundChannel& channel = vpc::Pc().sound;
  std::snprintf(channel.path, sizeof channel.path, "%s", path.c_str());
  std::uint32_t request = channel.requested.load() + 1;
  channel.requested.store(request);
  std::uint64_t start = vpc::SessionNs();
  for (std::uint32_t finished; (finished = channel.finished.load()) != request;) {
    if (vpc::SessionNs() - start > 10'000'000'000) break;
    timespec timeout{0, 100'000'000};
    syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&channel.finished), FUTEX_WAIT, finished, &timeout, nullptr, 0);
    vpc::AfterHostWait();
  }
  Say("ended after " + std::to_string((vpc::SessionNs() - start) / 1'000'000) + " ms");
  EndProgram();
}

void Sweep() {
  for (int frequency = 1000; frequency >= 200; --frequency) PlayTone(frequency, 0.1f);
  PlayTone(0, 16);
  PlayTone(500, 2);
  vpc::Speaker& speaker = vpc::Pc().speaker;
  vpc::SleepUntil(vpc::StepStartNs(speaker.endStep.load()) + 100'000'000);
  for (std::uint64_t i = 0; i < speaker.queued.load(); ++i) {
    vpc::Tone tone = vpc::UnpackTone(speaker.slots[i % vpc::Speaker::kCapacity].load());
    Say("tone " + std::to_string(tone.start) + " " + std::to_string(tone.length) + " " + std::to_string(tone.pitch));
  }
  EndProgram();
}

}  // namespace

int main(int argc, char** argv) {
  StartGameProgram(1, argv, "FIXTURE");
  std::string what = argc > 1 ? argv[1] : "";
  if (std::string(argv[0]) == "next.con") what = "next";
  Say("monitor " + std::to_string(vpc::Pc().session.monitorPid.load()));
  if (what == "window" && argc > 2) Window(argv[2]);
  if (what == "keep") Keep();
  if (what == "sweep") Sweep();
  if (what == "chain") Chain();
  if (what == "next") Next();
  if (what == "tone") Tone();
  if (what == "sound" && argc > 2) Sound(argv[2]);
  return 0;
}
