// The real window on an X display of its own: a game program shows its screen in it, reads the keys typed
// into it and ends when it is closed.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "pc/machine.hpp"
#include "program_run.hpp"
#include "x_display.hpp"

namespace monitor::testing {
namespace {

namespace fs = std::filesystem;

constexpr double kPatience = 10;  // seconds for anything the test waits for

std::uint32_t Widened(const std::uint8_t* rgb) {
  auto widen = [](std::uint8_t v) { return static_cast<std::uint32_t>(v << 2 | v >> 4); };
  return widen(rgb[0]) << 16 | widen(rgb[1]) << 8 | widen(rgb[2]);
}

// The frame buffer and palette that the fixture saved when it had drawn its picture.
struct Picture {
  std::vector<std::uint8_t> frame;
  std::uint8_t palette[256][3] = {};
  std::uint32_t Colour(int x, int y) const { return Widened(palette[frame[static_cast<std::size_t>(y * 320 + x)]]); }
  int Index(int x, int y) const { return frame[static_cast<std::size_t>(y * 320 + x)]; }
  // Whether the pixel and its eight neighbours are alike, so that smoothing cannot touch its middle.
  bool Plain(int x, int y) const {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        int nx = std::clamp(x + dx, 0, 319), ny = std::clamp(y + dy, 0, 199);
        if (Index(nx, ny) != Index(x, y)) return false;
      }
    }
    return true;
  }
};

Picture ReadPicture(const std::string& path) {
  Picture picture;
  picture.frame.resize(vpc::kScreenPixels);
  std::ifstream file(path, std::ios::binary);
  file.read(reinterpret_cast<char*>(picture.frame.data()), vpc::kScreenPixels);
  file.read(reinterpret_cast<char*>(picture.palette), sizeof picture.palette);
  if (!file) throw std::runtime_error("no picture in " + path);
  return picture;
}

// Pixels where the screenshot differs from what `expected` says (nullopt: no claim about that pixel).
using Expectation = std::function<std::optional<std::uint32_t>(int x, int y)>;

int Differences(const Screenshot& shot, const Expectation& expected, std::string& first) {
  int wrong = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      auto colour = expected(x, y);
      if (!colour || *colour == shot.At(x, y)) continue;
      if (wrong++ == 0) {
        char text[96];
        std::snprintf(text, sizeof text, "at %d,%d %06X instead of %06X", x, y, shot.At(x, y), *colour);
        first = text;
      }
    }
  }
  return wrong;
}

class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    AdoptOrphans();
    if (VirtualDisplay::Available()) display_ = std::make_unique<VirtualDisplay>(1920, 1440);
  }
  static void TearDownTestSuite() { display_.reset(); }

  void SetUp() override {
    if (!display_) GTEST_SKIP() << "Xvfb is not installed";
    FreshDirectory();
  }

  void FreshDirectory() {
    directory_ = fs::temp_directory_path() / ("vpc-monitor-test-" + std::to_string(getpid()));
    fs::remove_all(directory_);
    fs::create_directories(directory_);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(directory_);
  }

  // Starts the fixture in its window and waits for its first words; the monitor's pid and window.
  // `renderer` is VPC_RENDERER: empty for the monitor's own choice (under Xvfb: drawing on the CPU).
  std::unique_ptr<RunningProgram> Start(const std::vector<std::string>& arguments, const std::string& renderer = "") {
    fs::create_symlink(FIXTURE_PROGRAM, directory_ / "next.con");
    std::vector<std::string> argv = {FIXTURE_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = {"DISPLAY=" + display_->Name(), "SDL_AUDIODRIVER=dummy",
                                            "VPC_JOURNAL=" + Path("journal.txt")};
    if (!renderer.empty()) environment.push_back("VPC_RENDERER=" + renderer);
    auto program = std::make_unique<RunningProgram>(argv, environment, Path("errors.txt"), directory_.string());
    auto line = program->ReadLine(kPatience);
    if (!line || !line->starts_with("monitor ")) throw std::runtime_error("the fixture did not start");
    monitorPid_ = std::stoi(line->substr(8));
    program->EndsWith(monitorPid_);
    auto window = display_->WindowOf(monitorPid_, kPatience);
    if (!window) throw std::runtime_error("the monitor shows no window");
    window_ = *window;
    display_->Focus(window_);
    return program;
  }

  std::string Path(const std::string& name) const { return (directory_ / name).string(); }

  std::string Slurp(const std::string& name) const {
    std::ifstream file(Path(name));
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  void Type(const std::vector<std::string>& keys) {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), keys.begin(), keys.end());
    ASSERT_EQ(RunCommand(argv, {"DISPLAY=" + display_->Name()}), 0);
  }

  // Waits until the window shows what `expected` says, saving the last screenshot when it never does.
  void ExpectShown(const Expectation& expected, const std::string& what) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(static_cast<int>(kPatience));
    std::string first;
    int wrong = 0;
    Screenshot shot;
    do {
      shot = display_->Capture(window_);
      wrong = Differences(shot, expected, first);
      if (wrong == 0) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < until);
    shot.SavePpm(Path(what + ".ppm"));
    ADD_FAILURE() << what << ": " << wrong << " pixels wrong, first " << first << "; see " << Path(what + ".ppm");
  }

  // The text screen, then the picture at 1600 x 1200; the picture as the test drew it is returned.
  Picture ExpectTextThenPicture(RunningProgram& program) {
    EXPECT_EQ(program.ReadLine(kPatience), "text");
    int width = 0, height = 0;
    display_->Size(window_, width, height);
    EXPECT_EQ(width, 1600);  // 5 x 320 by 6 x 200: whole pixels at 4:3
    EXPECT_EQ(height, 1200);

    // Text: cells of 9 x 16 of the 720 x 400 image; light grey full blocks in row 3 from column 5.
    ExpectShown(
        [](int x, int y) -> std::optional<std::uint32_t> {
          double column = x * 720.0 / 1600 / 9, row = y * 400.0 / 1200 / 16;
          double inColumn = column - static_cast<int>(column), inRow = row - static_cast<int>(row);
          if (inColumn < 0.2 || inColumn > 0.8 || inRow < 0.2 || inRow > 0.8) return std::nullopt;
          if (row >= 2 && row < 3 && column >= 4 && column < 8) return 0xAAAAAA;
          if (row < 4 || (row >= 5 && row < 24)) return 0x000000;  // blank cells, "Fenster"'s row left out
          return std::nullopt;
        },
        "text");
    // The cursor, at the start of row 6 below "Fenster", blinks: pixel rows 13 and 14 of its cell light grey,
    // then black, and light grey again. Each is a redraw of that cell alone.
    for (std::uint32_t colour : {0xAAAAAAu, 0x000000u, 0xAAAAAAu}) {
      ExpectShown(
          [&](int x, int y) -> std::optional<std::uint32_t> {
            if (x >= 3 && x <= 16 && y >= 280 && y <= 283) return colour;    // image rows 93 and 94, x 0..8
            if (x >= 3 && x <= 16 && y >= 246 && y <= 270) return 0x000000;  // the rest of the cell
            return std::nullopt;
          },
          colour ? "cursor" : "no cursor");
    }

    Type({"key", "Return"});
    EXPECT_EQ(program.ReadLine(kPatience), "picture");
    Picture picture = ReadPicture(Path("picture.bin"));
    ExpectShown([&](int x, int y) -> std::optional<std::uint32_t> { return picture.Colour(x / 5, y / 6); }, "picture");
    return picture;
  }

  static std::unique_ptr<VirtualDisplay> display_;
  fs::path directory_;
  pid_t monitorPid_ = 0;
  unsigned long window_ = 0;
};

std::unique_ptr<VirtualDisplay> WindowTest::display_;

TEST_F(WindowTest, ShowsTheScreenAndTakesTheKeys) {
  auto program = Start({"window", Path("picture.bin")});
  Picture picture = ExpectTextThenPicture(*program);
  ASSERT_FALSE(HasFailure());

  Type({"key", "p"});
  ASSERT_EQ(program->ReadLine(kPatience), "key 0070 shift 00");
  ASSERT_EQ(program->ReadLine(kPatience), "palette");
  std::uint8_t changed[3] = {10, 63, 40};
  ExpectShown(
      [&](int x, int y) -> std::optional<std::uint32_t> {
        return picture.Index(x / 5, y / 6) == 200 ? Widened(changed) : picture.Colour(x / 5, y / 6);
      },
      "palette");
  std::memcpy(picture.palette[200], changed, 3);

  // A square window: the picture at 4:3 across its width, black above and below.
  display_->Resize(window_, 1000, 1000);
  ExpectShown(
      [&](int x, int y) -> std::optional<std::uint32_t> {
        if (y < 125 || y >= 875) return 0x000000;
        double sx = x * 320.0 / 1000, sy = (y - 125) * 200.0 / 750;
        int px = static_cast<int>(sx), py = static_cast<int>(sy);
        if (sx - px < 0.35 || sx - px > 0.65 || sy - py < 0.35 || sy - py > 0.65 || !picture.Plain(px, py)) {
          return std::nullopt;
        }
        return picture.Colour(px, py);
      },
      "letterbox");

  struct Typed {
    std::vector<std::string> keys;
    const char* read;
    std::vector<std::string> release = {};  // typed once the line is read: a held key stays held until then
  };
  const Typed kTyped[] = {
      {{"key", "a"}, "key 0061 shift 00"},
      {{"key", "Return"}, "key 000D shift 00"},
      {{"key", "shift+a"}, "key 0041 shift 02"},
      {{"key", "Escape"}, "key 001B shift 00"},
      {{"key", "BackSpace"}, "key 0008 shift 00"},
      {{"key", "Tab"}, "key 0009 shift 00"},
      {{"key", "space"}, "key 0020 shift 00"},
      {{"key", "Up"}, "key 4800 shift 00"},
      {{"key", "Down"}, "key 5000 shift 00"},
      {{"key", "Left"}, "key 4B00 shift 00"},
      {{"key", "Right"}, "key 4D00 shift 00"},
      {{"key", "Home"}, "key 4700 shift 00"},
      {{"key", "End"}, "key 4F00 shift 00"},
      {{"key", "Prior"}, "key 4900 shift 00"},
      {{"key", "Next"}, "key 5100 shift 00"},
      {{"key", "Delete"}, "key 5300 shift 00"},
      {{"key", "Insert"}, "key 5200 shift 80"},  // and Insert mode on
      {{"key", "Insert"}, "key 5200 shift 00"},
      {{"key", "Caps_Lock", "a"}, "key 0041 shift 40"},
      {{"key", "Caps_Lock", "a"}, "key 0061 shift 00"},
      {{"key", "F1"}, "key 3B00 shift 00"},
      {{"key", "F10"}, "key 4400 shift 00"},
      {{"key", "adiaeresis"}, "key 0084 shift 00"},
      {{"key", "ssharp"}, "key 00E1 shift 00"},
      {{"key", "Shift_L", "Control_L", "Alt_L", "b"}, "key 0062 shift 00"},  // modifiers alone give nothing
      {{"key", "alt+Return", "alt+Return", "c"}, "key 0063 shift 00"},       // nor does the fullscreen key
      {{"keydown", "Shift_L", "key", "r"}, "key 0052 shift 02", {"keyup", "Shift_L"}},
      // By key code: for the key symbol Shift_R xdotool holds Shift_L as well.
      {{"keydown", "62", "key", "r"}, "key 0052 shift 01", {"keyup", "62"}},
      {{"keydown", "Control_L", "key", "r"}, "key 0012 shift 04", {"keyup", "Control_L"}},
      {{"keydown", "Alt_L", "key", "r"}, "key 1300 shift 08", {"keyup", "Alt_L"}},
  };
  for (const Typed& typed : kTyped) {
    Type(typed.keys);
    EXPECT_EQ(program->ReadLine(kPatience), typed.read) << typed.keys.back();
    if (!typed.release.empty()) Type(typed.release);
  }

  // The failure report waits for a key in the window; then the program ends, and the window with it.
  Type({"key", "e"});
  ASSERT_EQ(program->ReadLine(kPatience), "key 0065 shift 00");
  EXPECT_EQ(program->WaitForExit(1), std::nullopt);
  Type({"key", "x"});
  EXPECT_EQ(program->WaitForExit(kPatience), 0);
  EXPECT_NE(Slurp("errors.txt").find("Test stop in module FIXTURE"), std::string::npos);
  EXPECT_TRUE(WaitForOrphan(monitorPid_, kPatience));
  EXPECT_FALSE(display_->Exists(window_));
}

// The accelerated renderer, which a desktop with a graphics card keeps (Xvfb's is a software rasteriser),
// shows the same.
TEST_F(WindowTest, TheAcceleratedRendererShowsTheSame) {
  auto program = Start({"window", Path("picture.bin")}, "accelerated");
  ExpectTextThenPicture(*program);
  Type({"key", "e"});
  ASSERT_EQ(program->ReadLine(kPatience), "key 0065 shift 00");
  EXPECT_EQ(program->WaitForExit(1), std::nullopt);  // keys typed before the report's wait are dropped
  Type({"key", "x"});
  EXPECT_EQ(program->WaitForExit(kPatience), 0);
  EXPECT_TRUE(WaitForOrphan(monitorPid_, kPatience));
}

TEST_F(WindowTest, ClosingTheWindowSwitchesThePcOff) {
  // A program waiting for a key, and one waiting half a minute for its tone to end.
  for (const char* waiting : {"window", "tone"}) {
    FreshDirectory();
    auto program = Start({waiting, Path("picture.bin")});
    ASSERT_TRUE(program->ReadLine(kPatience)) << waiting;
    display_->Close(window_);
    EXPECT_EQ(program->WaitForExit(2), 0) << waiting;
    EXPECT_TRUE(WaitForOrphan(monitorPid_, kPatience)) << waiting;
    EXPECT_NE(Slurp("journal.txt").find(" poweroff\n"), std::string::npos) << waiting;
    EXPECT_EQ(Slurp("errors.txt").find("has gone"), std::string::npos) << waiting;
  }
}

TEST_F(WindowTest, OneWindowServesTheWholeSession) {
  auto program = Start({"chain"});
  ASSERT_EQ(program->ReadLine(kPatience), "ran");
  // The program handed over: the same process, the same monitor, the same window.
  ASSERT_EQ(program->ReadLine(kPatience), "monitor " + std::to_string(monitorPid_));
  ASSERT_EQ(program->ReadLine(kPatience), "next");
  EXPECT_EQ(display_->WindowOf(monitorPid_, kPatience), window_);
  Type({"key", "space"});
  EXPECT_EQ(program->WaitForExit(kPatience), 0);
  EXPECT_TRUE(WaitForOrphan(monitorPid_, kPatience));
}

TEST_F(WindowTest, ALostMonitorTakesTheSessionDown) {
  auto program = Start({"window", Path("picture.bin")});
  ASSERT_EQ(program->ReadLine(kPatience), "text");
  kill(monitorPid_, SIGKILL);
  EXPECT_EQ(program->WaitForExit(kPatience), 3);
  // (The desktop's libraries may have their say on standard error too.)
  EXPECT_NE(Slurp("errors.txt")
                .find("monitor_fixture: the window of the virtual PC has gone (monitor killed by "
                      "signal 9); the game session ends\n"),
            std::string::npos)
      << Slurp("errors.txt");
}

TEST_F(WindowTest, APictureLeftOnPurposeStaysUntilAKey) {
  auto program = Start({"keep"});
  ASSERT_EQ(program->ReadLine(kPatience), "picture");
  EXPECT_EQ(program->WaitForExit(kPatience), 0);
  EXPECT_FALSE(WaitForOrphan(monitorPid_, 1));
  ExpectShown(
      [](int x, int y) -> std::optional<std::uint32_t> {
        if (x < 5 || y < 6) return 0xFFFFFF;
        return std::nullopt;
      },
      "kept");
  display_->Focus(window_);
  Type({"key", "space"});
  EXPECT_TRUE(WaitForOrphan(monitorPid_, kPatience));
}

}  // namespace
}  // namespace monitor::testing
