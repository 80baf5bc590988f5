// What the platform operations cost that the levels run thousands of times a frame.
#include <benchmark/benchmark.h>

#include "common/platform.hpp"
#include "common/player.hpp"
#include "support/fresh_pc.hpp"

namespace {

using namespace quimbo;

ImageTable Image(int w, int h) {
  ImageTable table(1, 4 + w * h);
  table.data()[0] = static_cast<std::uint8_t>(w * 8);
  table.data()[1] = static_cast<std::uint8_t>(w * 8 >> 8);
  table.data()[2] = static_cast<std::uint8_t>(h);
  return table;
}

void Graphics() {
  quimbo::testing::FreshPc();
  SetGraphicsMode();
}

void BM_DrawImage(benchmark::State& state) {
  Graphics();
  ImageTable image = Image(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) DrawImage(100, 100, image, 0);
}
BENCHMARK(BM_DrawImage)->Args({10, 20})->Args({20, 20})->Args({40, 40});

void BM_ReadPixel(benchmark::State& state) {
  Graphics();
  for (auto _ : state) benchmark::DoNotOptimize(ReadPixel(150.4, 100.6));
}
BENCHMARK(BM_ReadPixel);

void BM_SetPixel(benchmark::State& state) {
  Graphics();
  for (auto _ : state) SetPixel(150, 100, 7);
}
BENCHMARK(BM_SetPixel);

// A clock reading between drawings, as the speed calibration takes one per pass.
void BM_ClockSecondsPoll(benchmark::State& state) {
  Graphics();
  for (auto _ : state) {
    benchmark::DoNotOptimize(ClockSeconds());
    ReadPixel(0, 0);
  }
}
BENCHMARK(BM_ClockSecondsPoll);

void BM_ReadKey(benchmark::State& state) {
  Graphics();
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadKey());
    ReadShiftKeys();  // as in a game frame, so that the poll never counts as idle
  }
}
BENCHMARK(BM_ReadKey);

// One frame of level 8's pace: the player and the saw, each drawn n times.
void BM_Level8Drawing(benchmark::State& state) {
  Graphics();
  ImageTable images(kPlayerImages, kPlayerSlotBytes);
  for (Integer k = 1; k <= kPlayerImages; ++k) {
    images.data()[images.Slot(k)] = 80;  // 10 pixels wide
    images.data()[images.Slot(k) + 2] = 20;
  }
  ImageTable saw = Image(20, 20);
  PlayerState player{.x = 100, .y = 150, .v = 0, .facing = 1, .image = 1, .walkCount = 0};
  const Figure others[] = {{&saw, 0, 60, 31}};
  auto n = static_cast<Integer>(state.range(0));
  for (auto _ : state) DrawFigures(player, images, n, others);
}
BENCHMARK(BM_Level8Drawing)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
