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

}  // namespace outside
