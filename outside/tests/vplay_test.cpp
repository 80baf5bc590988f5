// vplay as the game programs run it: its time is the sound's length, and the screen stays as it was.
#include <gtest/gtest.h>
#include <linux/futex.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "fixtures.hpp"
#include "shared_pc.hpp"
#include "support/saved_display.hpp"

namespace outside::testing {
namespace {

namespace fs = std::filesystem;

// Covers mode, picture and palette; text cells and cursor are not compared.
void ExpectScreenAsBefore(const vpc::Display& display, const SavedDisplay& before) {
  EXPECT_EQ(display.mode.load(), before.mode);
  EXPECT_EQ(std::memcmp(display.frame, before.frame, sizeof before.frame), 0);
  EXPECT_EQ(std::memcmp(display.palette, before.palette, sizeof before.palette), 0);
}

TEST(Vplay, TakesTheSoundsLengthInVirtualTimeAndLeavesTheScreen) {
  struct Case {
    std::uint32_t rate;
    unsigned channels, bits;
    std::uint32_t frames;
    std::uint64_t ns;
    const char* journal;
  };
  // 5513 frames at 22050 Hz last 250,022,675.7 ns. The fraction is cut, and the journal cuts again
  // to six places, 0.250022 where rounding would give 0.250023. A sound without frames is valid
  // and takes no time.
  const Case cases[] = {
      {22050, 1, 16, 5513, 250'022'675, "sound \"beep\" 0.250022\n"},
      {11025, 2, 8, 16538, 1'500'045'351, "sound \"beep\" 1.500045\n"},
      {8000, 1, 8, 0, 0, "sound \"beep\" 0.000000\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.frames) + " frames");
    SharedPc pc;
    // The file name is in capitals and the command says "beep", so the file must be found without
    // regard to case, while the journal repeats the name as given.
    pc.Put("BEEP.wav", MakeWav(c.rate, c.channels, c.bits, c.frames));
    DrawCallerPicture(pc.Machine().display);
    auto before = std::make_unique<SavedDisplay>();
    SaveDisplay(pc.Machine().display, *before);
    const std::uint64_t start = pc.Machine().session.virtualNs.load();
    ASSERT_EQ(pc.Run({"vplay", "beep", "/q"}), 0) << pc.Errors();
    // Virtual time has to advance by the exact length, however long the child really ran.
    EXPECT_EQ(pc.Machine().session.virtualNs.load() - start, c.ns);
    EXPECT_NE(pc.Journal().find(c.journal), std::string::npos) << pc.Journal();
    ExpectScreenAsBefore(pc.Machine().display, *before);
  }
}

TEST(Vplay, PlaysTheStagedTestBeepForAQuarterOfASecond) {
  SharedPc pc;
  if (!pc.Stage("testbeep.wav", "testbeep.wav")) GTEST_SKIP() << "testbeep.wav is not staged";
  const std::uint64_t start = pc.Machine().session.virtualNs.load();
  ASSERT_EQ(pc.Run({"vplay", "testbeep", "/q"}), 0) << pc.Errors();
  // Allows 0.1 ms either way, for a staged file whose exact frame count the test does not know.
  EXPECT_NEAR(static_cast<double>(pc.Machine().session.virtualNs.load() - start), 250e6, 1e5);
  // Only the first decimal is compared, because within that tolerance the length may read 0.249 as
  // well as 0.250.
  EXPECT_NE(pc.Journal().find("sound \"testbeep\" 0.2"), std::string::npos) << pc.Journal();
}

TEST(Vplay, RefusesASoundThatCannotBePlayedAtOnce) {
  Bytes longer = MakeWav(8000, 1, 8, 800);
  // Offset 40 holds the data size: it now claims 801 bytes where 800 follow.
  PutLittle(longer, 40, 801, 4);
  const struct {
    const char* argument;
    const char* message;
  } cases[] = {
      {"nothere", "Klang nicht gefunden: nothere.wav"},
      {"longer", "Klang fehlerhaft: longer.wav"},
      {"../longer", "Ungültiger Klangname: ../longer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    SharedPc pc;
    pc.Put("longer.wav", longer);
    // A playable file lies exactly where "../longer" leads, so only the check of the name can
    // refuse it, not a failed search.
    std::ofstream(pc.Directory().parent_path() / "longer.wav", std::ios::binary) << AsText(MakeWav(8000, 1, 8, 800));
    DrawCallerPicture(pc.Machine().display);
    auto before = std::make_unique<SavedDisplay>();
    SaveDisplay(pc.Machine().display, *before);
    EXPECT_EQ(pc.Run({"vplay", c.argument, "/q"}), 1);
    EXPECT_NE(pc.Errors().find(c.message), std::string::npos) << pc.Errors();
    // The session is new and starts at zero, so a refused sound must not have cost any time.
    EXPECT_EQ(pc.Machine().session.virtualNs.load(), 0u);
    ExpectScreenAsBefore(pc.Machine().display, *before);
  }
}

// With a window, the monitor plays the sound: vplay names the file on the sound channel and returns only
// when the monitor reports the end.
TEST(Vplay, WithAWindowWaitsForTheMonitorsReport) {
  SharedPc pc;
  vpc::Machine& machine = pc.Machine();
  // Set before the child starts, so that it finds a PC with a window. The test then plays the
  // monitor's part under its own process id.
  machine.session.headless = false;
  machine.session.monitorPid = getpid();
  pc.Put("Beep.WAV", MakeWav(8000, 1, 8, 800));  // 0.1 s
  // The counter's value from before the start; a change tells that vplay has made its request.
  const std::uint32_t requested = machine.sound.requested.load();

  pid_t child = pc.Start({"vplay", "beep", "/q"});
  // The time limit lets the test fail instead of hanging when vplay ends without a request.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (machine.sound.requested.load() == requested && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(machine.sound.requested.load(), requested + 1);
  // The channel must carry the absolute path with links resolved and the name spelt as on disk,
  // "Beep.WAV", not as in the command.
  EXPECT_EQ(fs::path(machine.sound.path), fs::canonical(pc.Directory() / "Beep.WAV"));

  // Well past the sound's own length, vplay still waits for the monitor.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  int status = 0;
  // With WNOHANG, 0 means that the child is still running. The 400 ms are four times the sound's
  // length, so vplay cannot be going by that length alone.
  EXPECT_EQ(waitpid(child, &status, WNOHANG), 0);

  // The value is stored before the wake-up: a waiter woken first could still see the old number
  // and go back to sleep. Copying the request number marks the latest request as finished.
  machine.sound.finished.store(machine.sound.requested.load());
  // Plain FUTEX_WAKE and not the private variant, since the waiter is in another process that
  // shares this memory.
  syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&machine.sound.finished), FUTEX_WAKE, INT32_MAX, nullptr, nullptr,
          0);
  auto reported = std::chrono::steady_clock::now();
  EXPECT_EQ(SharedPc::Wait(child), 0) << pc.Errors();
  // Soon after the report, well before vplay would give up on the monitor.
  EXPECT_LT(std::chrono::steady_clock::now() - reported, std::chrono::milliseconds(1000));
}

}  // namespace
}  // namespace outside::testing
