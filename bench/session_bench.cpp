// What whole programs cost: a hand-over from one program to the next one's first drawing, and one
// picture shown by the picture-show command. Headless, so the figures are the host's real work.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "common/platform.hpp"
#include "support/fresh_pc.hpp"
#include "support/session_run.hpp"

namespace {

constexpr int kHandOvers = 100;

void BM_HandOver(benchmark::State& state) {
  for (auto _ : state) {
    auto run = quimbo::testing::RunSession({.program = "relay.con",
                                            .files = {{"relay.count", std::to_string(kHandOvers) + "\r\n"}},
                                            .programs = {QUIMBO_FIXTURE_DIR "/relay.con"}});
    if (run.Events("handover").size() != kHandOvers) state.SkipWithError("the relay broke off");
  }
  state.SetItemsProcessed(state.iterations() * kHandOvers);  // items per second: hand-overs per second
}
BENCHMARK(BM_HandOver)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PictureShow(benchmark::State& state) {
  namespace fs = std::filesystem;
  quimbo::testing::FreshPc();
  std::string dir = quimbo::testing::FreshDirectory("picture-show");
  for (const char* file : {"mxvshow", "bkg6.pcx"}) {
    fs::create_symlink(fs::path(quimbo::testing::GameDirectory()) / file, fs::path(dir) / file);
  }
  quimbo::SetGraphicsMode();
  for (auto _ : state) quimbo::RunCommand("mxvshow bkg6 /k /g /q");
}
BENCHMARK(BM_PictureShow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
