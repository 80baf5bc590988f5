// Level 8's pace on this machine, in a real session (with the window): the frame repeat count n that the
// speed calibration finds, and the time one game frame then takes. Run it from the game directory:
//   ../bench/level8_pace [frames]
// It prints "n=... frame=... ms" on standard error.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "common/platform.hpp"
#include "common/player.hpp"

int main(int argc, char** argv) {
  using namespace quimbo;
  int frames = argc > 1 ? std::atoi(argv[1]) : 500;
  char name[] = "q8.con";
  char* programArgs[] = {name, nullptr};
  StartGameProgram(1, programArgs, "Q8");
  SetGraphicsMode();
  ImageTable players(kPlayerImages, kPlayerSlotBytes);
  PlayerState player;
  Integer n = CalibrateSpeed(player, players, kPlayerWidth, kPlayerHeight, 3, 10);
  ClearScreen();
  LoadImageFile("2quimbo.spr", players, players.Slot(1));
  ImageTable saws(2, 404);
  LoadImageFile("saws.spr", saws, saws.Slot(1));
  RunCommand("mxvshow bkg6 /k /g /q");
  player = {.x = 305, .y = 150, .v = 0, .facing = kFacingLeft, .image = 4, .walkCount = 0};
  Text key;
  auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < frames; ++frame) {
    // The frame of level 8, standing still: the same operations, the saw moving.
    key = ReadKey();
    WalkPlayer(player);
    TestGround(player, key);
    const Figure saw{&saws, saws.Slot(1), static_cast<Integer>(38 + frame % 160), 31};
    DrawFigures(player, players, n, {&saw, 1});
    TestHeadroom(player);
  }
  std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  std::fprintf(stderr, "n=%d frame=%.3f ms\n", n, took.count() / frames);
  EndProgram();
}
