#include "monitor.hpp"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "digitised_channel.hpp"
#include "key_codes.hpp"
#include "pc/clock.hpp"
#include "pc/keyboard.hpp"
#include "pc/session.hpp"
#include "screen_image.hpp"
#include "sound_output.hpp"
#include "window.hpp"

namespace monitor {
namespace {

constexpr std::uint64_t kWaitForProgramsNs = 5'000'000'000;

std::uint64_t MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000 + static_cast<std::uint64_t>(now.tv_nsec);
}

void Reply(int fd, const std::string& text) {
  if (fd < 0) return;
  if (write(fd, text.data(), text.size()) < 0) {
    // The program that waits for the answer has gone; the session is over anyway.
  }
  close(fd);
}

class Monitor {
 public:
  Monitor(vpc::Machine& machine, pid_t game) : machine_(machine), game_(game), channel_(machine, sound_) {}

  bool Open(std::string& error) {
    if (!window_.Open("Quimbo", error)) return false;
    sound_.Open();
    SDL_StartTextInput();
    return true;
  }

  // Shows the display and takes the keys until the session has ended or the window is closed.
  void Loop();

 private:
  enum class State { Running, Picture, Done, Closed };

  bool SessionRuns() const { return getppid() == game_; }
  void Handle(const SDL_Event& event);
  void HandleKeyDown(const SDL_KeyboardEvent& key);
  void UpdateShiftState();
  void WaitUntil(std::uint64_t ns);
  void SwitchOff();
  void Leave();

  vpc::Machine& machine_;
  pid_t game_;
  Window window_;
  SoundOutput sound_{machine_};
  DigitisedChannel channel_;
  State state_ = State::Running;
  std::unique_ptr<DisplayCopy> shown_ = std::make_unique<DisplayCopy>();
  std::unique_ptr<DisplayCopy> current_ = std::make_unique<DisplayCopy>();
  bool redraw_ = true;
  bool insert_ = false;
  bool textTaken_ = false;        // the last key press gave its code itself, so its text is no key
  std::uint8_t pendingScan_ = 0;  // the scan code of the key whose text comes next
};

void Monitor::UpdateShiftState() {
  machine_.keyboard.shift.store(ShiftState(SDL_GetKeyboardState(nullptr), SDL_GetModState(), insert_),
                                std::memory_order_relaxed);
}

void Monitor::HandleKeyDown(const SDL_KeyboardEvent& key) {
  SDL_Scancode scancode = key.keysym.scancode;
  Press press = Translate(scancode, key.keysym.mod);
  if (state_ == State::Picture) {
    if (press.kind != PressKind::Nothing) state_ = State::Done;
    return;
  }
  if (IsModifier(scancode)) return;
  pendingScan_ = 0;
  // With Alt or Ctrl the press decides the code, and any text the desktop makes of it is not typed.
  textTaken_ = press.kind != PressKind::Text && (key.keysym.mod & (KMOD_LALT | KMOD_CTRL));
  if ((scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER) && (key.keysym.mod & KMOD_ALT)) {
    if (!key.repeat) window_.ToggleFullscreen();
    return;
  }
  if (scancode == SDL_SCANCODE_INSERT && !key.repeat) insert_ = !insert_;
  // The shift byte first: a program that reads the key must find the state the key was pressed in.
  UpdateShiftState();
  if (press.kind == PressKind::Code) vpc::PushKey(machine_.keyboard, press.code);
  if (press.kind == PressKind::Text) pendingScan_ = ScanCode(scancode);
}

void Monitor::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      state_ = State::Closed;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) state_ = State::Closed;
      redraw_ = true;
      break;
    case SDL_KEYDOWN:
      HandleKeyDown(event.key);
      UpdateShiftState();
      break;
    case SDL_KEYUP:
      UpdateShiftState();
      break;
    case SDL_TEXTINPUT:
      // Text may come without a key press of its own (an input method, a key the desktop made up).
      if (textTaken_ || state_ != State::Running) break;
      for (std::uint16_t code : TextCodes(event.text.text, pendingScan_)) vpc::PushKey(machine_.keyboard, code);
      pendingScan_ = 0;
      break;
    default:
      break;
  }
}

// Waits for the next refresh, taking every event that comes meanwhile at once.
void Monitor::WaitUntil(std::uint64_t ns) {
  SDL_Event event;
  for (std::uint64_t now = MonotonicNs(); now < ns && state_ != State::Closed; now = MonotonicNs()) {
    int ms = static_cast<int>((ns - now + 999'999) / 1'000'000);
    if (SDL_WaitEventTimeout(&event, ms)) Handle(event);
  }
}

void Monitor::SwitchOff() {
  vpc::PowerOff();
  channel_.EndAll();
  sound_.Close();
  window_.Close();
  std::uint64_t until = MonotonicNs() + kWaitForProgramsNs;
  while (SessionRuns() && MonotonicNs() < until) usleep(5'000);
}

void Monitor::Leave() {
  // Whatever of the session is left must not run on without a screen.
  machine_.session.powerOff.store(true);
  vpc::WakeKeyWaiters(machine_.keyboard);
  channel_.EndAll();
  sound_.Close();
  window_.Close();
}

void Monitor::Loop() {
  std::uint64_t refresh = window_.RefreshNs();
  for (;;) {
    std::uint64_t frameStart = MonotonicNs();
    if (state_ == State::Closed) break;  // the events are taken while waiting for the next refresh
    if (state_ == State::Running && !SessionRuns()) {
      const vpc::Display& display = machine_.display;
      bool picture = display.mode.load() == vpc::Mode::Graphics && display.keepPicture.load();
      state_ = picture ? State::Picture : State::Done;
      sound_.Close();
    }
    if (state_ == State::Done) break;
    std::uint64_t now = vpc::HostSessionNs();
    channel_.Update(now);
    UpdateShiftState();
    current_->Take(machine_.display, now);
    if (redraw_ || !(*current_ == *shown_)) {
      window_.Show(*current_, redraw_ ? nullptr : shown_.get());
      std::swap(current_, shown_);
      redraw_ = false;
    }
    WaitUntil(frameStart + refresh);
  }
  if (state_ == State::Closed && SessionRuns()) {
    SwitchOff();
  } else {
    Leave();
  }
}

}  // namespace

int Run(pid_t game, int replyFd) {
  vpc::Machine& machine = vpc::JoinAsMonitor();
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Nothing to connect to: said before SDL's drivers try, and print their own complaints.
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
    Reply(replyFd, "no desktop to open it on");
    return 1;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    Reply(replyFd, std::string("cannot open the display: ") + SDL_GetError());
    return 1;
  }
  // Without a desktop SDL falls back to drivers that show nothing; only a test asks for them by name.
  std::string driver = SDL_GetCurrentVideoDriver();
  if ((driver == "offscreen" || driver == "dummy") && std::getenv("SDL_VIDEODRIVER") == nullptr) {
    Reply(replyFd, "no desktop to open it on");
    SDL_Quit();
    return 1;
  }
  Monitor monitor(machine, game);
  std::string error;
  if (!monitor.Open(error)) {
    Reply(replyFd, "cannot open the window: " + error);
    SDL_Quit();
    return 1;
  }
  Reply(replyFd, "ok");
  monitor.Loop();
  SDL_Quit();
  return 0;
}

}  // namespace monitor
