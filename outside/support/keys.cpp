#include "support/keys.hpp"

#include "pc/clock.hpp"
#include "pc/costs.hpp"
#include "pc/keyboard.hpp"
#include "pc/script.hpp"
#include "pc/session.hpp"

namespace outside {

std::uint16_t WaitForKey() {
  vpc::Keyboard& keyboard = vpc::Pc().keyboard;
  for (;;) {
    vpc::Charge(vpc::cost::kReadKey);
    vpc::NoteReadKeyCall();
    if (auto code = vpc::PopKey(keyboard)) return *code;
    vpc::SleepUntilKeyOrTick(keyboard);
  }
}

// A pause that a key may cut short, not a read: a key script addresses it by time, not by ReadKey count.
std::optional<std::uint16_t> WaitForKeyUntil(std::uint64_t deadlineNs) {
  vpc::Keyboard& keyboard = vpc::Pc().keyboard;
  for (;;) {
    vpc::Charge(vpc::cost::kReadKey);
    if (auto code = vpc::PopKey(keyboard)) return *code;
    if (vpc::SessionNs() >= deadlineNs) return std::nullopt;
    vpc::SleepUntilKeyOrTick(keyboard);
  }
}

}  // namespace outside
