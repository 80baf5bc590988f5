#include "support/keys.hpp"

#include <algorithm>

#include "pc/clock.hpp"
#include "pc/costs.hpp"
#include "pc/keyboard.hpp"
#include "pc/script.hpp"
#include "pc/session.hpp"

namespace outside {
namespace {

// Nothing new can be seen before a key arrives or the clock ticks; a headless run jumps to the next tick
// or to the script's next timed event, whichever comes first.
void SleepBeforeNextLook(vpc::Keyboard& keyboard) {
  if (vpc::KeyWaiting(keyboard)) return;
  std::uint64_t wake = vpc::NextTickNs();
  if (vpc::Headless()) {
    vpc::SleepUntil(std::min(wake, vpc::NextScriptTimeNs()));
  } else {
    vpc::WaitForKeyArrival(keyboard, wake);
    vpc::CheckPower();
  }
}

}  // namespace

std::uint16_t WaitForKey() {
  vpc::Keyboard& keyboard = vpc::Pc().keyboard;
  for (;;) {
    vpc::Charge(vpc::cost::kReadKey);
    vpc::NoteReadKeyCall();
    if (auto code = vpc::PopKey(keyboard)) return *code;
    SleepBeforeNextLook(keyboard);
  }
}

}  // namespace outside
