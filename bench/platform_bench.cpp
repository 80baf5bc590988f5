// What the platform operations cost that the levels run thousands of times a frame.
#include <benchmark/benchmark.h>

#include <cstring>

#include "common/platform.hpp"
#include "common/player.hpp"
#include "pc/session.hpp"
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

// What DrawImage is measured against: the image's rows copied to the screen with memcpy, and nothing else.
void BM_RowCopy(benchmark::State& state) {
  Graphics();
  auto width = static_cast<std::size_t>(state.range(0));
  auto height = static_cast<int>(state.range(1));
  ImageTable image = Image(static_cast<int>(width), height);
  std::uint8_t* screen = vpc::Pc().display.frame + 100 * 320 + 100;
  for (auto _ : state) {
    const std::uint8_t* pixels = image.data() + 4;
    benchmark::DoNotOptimize(pixels);
    for (int row = 0; row < height; ++row) std::memcpy(screen + row * 320, pixels + row * width, width);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RowCopy)->Args({10, 20});

void BM_ReadPixel(benchmark::State& state) {
  Graphics();
  for (auto _ : state) benchmark::DoNotOptimize(ReadPixel(150.4, 100.6));
}
BENCHMARK(BM_ReadPixel);

// What ReadPixel is measured against: a call that reads a byte of the screen with its bounds checked.
[[gnu::noinline]] int CheckedByte(long x, long y) {
  return x >= 0 && x < 320 && y >= 0 && y < 200 ? vpc::Pc().display.frame[y * 320 + x] : -1;
}

void BM_ByteRead(benchmark::State& state) {
  Graphics();
  for (auto _ : state) benchmark::DoNotOptimize(CheckedByte(150, 101));
}
BENCHMARK(BM_ByteRead);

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
