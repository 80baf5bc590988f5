/*
 * Pops key codes from the virtual PC's keyboard buffer and turns them into texts or a checked
 * number, and reads the shift state beside them. ReadKey returns at once unless the platform
 * operation before it was also an empty ReadKey; LastOperation holds that fact and Operate clears
 * it. PromptNumber waits for its keys instead, echoes them, and repeats until ParseNumber accepts
 * the line.
 */
#include "keys.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "pc/clock.hpp"
#include "pc/costs.hpp"
#include "pc/keyboard.hpp"
#include "pc/script.hpp"
#include "state.hpp"

namespace quimbo {
namespace {

using detail::LastOperation;
using detail::Pc;

Text KeyText(std::uint16_t code) {
  // The low byte is the character, the high byte the scan code: 0x1C0D gives the single character
  // 13, 0x4800 the two bytes 0 and 0x48.
  auto character = static_cast<char>(code & 0xFF);
  if (character != 0) return Text(1, character);
  return Text{'\0', static_cast<char>(code >> 8)};
}

// The key for PromptNumber's line editor, waiting as long as it takes.
std::uint16_t WaitKey() {
  for (;;) {
    detail::Operate(vpc::cost::kReadKey);
    if (auto code = vpc::PopKey(Pc().keyboard)) return *code;
    vpc::SleepUntilKeyOrTick(Pc().keyboard);
  }
}

enum class Parsed { Number, NotANumber, Overflow };

// The line is one number: blanks around it, an optional sign, digits with at most one decimal point.
Parsed ParseNumber(const Text& line, Integer& number) {
  std::size_t first = line.find_first_not_of(' ');
  if (first == Text::npos) return Parsed::NotANumber;
  std::size_t last = line.find_last_not_of(' ');
  std::string body = line.substr(first, last - first + 1);
  std::size_t i = body[0] == '+' || body[0] == '-' ? 1 : 0;
  bool digits = false, point = false;
  for (; i < body.size(); ++i) {
    if (body[i] >= '0' && body[i] <= '9') {
      digits = true;
    } else if (body[i] == '.' && !point) {
      point = true;
    } else {
      return Parsed::NotANumber;
    }
  }
  if (!digits) return Parsed::NotANumber;
  // An exponent such as 1e5 was already refused above. The range is tested after rounding: 32767.5
  // becomes 32768 and overflows, while -32768.5 becomes -32768 and passes.
  double value = RoundHalfEven(std::strtod(body.c_str(), nullptr));
  if (value < -32768 || value > 32767) return Parsed::Overflow;
  number = static_cast<Integer>(value);
  return Parsed::Number;
}

}  // namespace

Text ReadKey() {
  if (detail::Last() == LastOperation::EmptyReadKey) vpc::SleepUntilKeyOrTick(Pc().keyboard);
  detail::Operate(vpc::cost::kReadKey);
  vpc::KeepPace();  // keys come in the host's time
  vpc::NoteReadKeyCall();
  std::optional<std::uint16_t> code = vpc::PopKey(Pc().keyboard);
  if (!code) {
    // Must follow Operate, which resets it; a ReadKey coming straight after then sleeps instead of
    // spinning.
    detail::Last() = LastOperation::EmptyReadKey;
    return {};
  }
  return KeyText(*code);
}

Integer ReadShiftKeys() {
  detail::Operate(vpc::cost::kSimple);
  vpc::KeepPace();
  return Pc().keyboard.shift.load(std::memory_order_relaxed);
}

Integer PromptNumber(const Text& prompt) {
  for (;;) {
    detail::Teletype(prompt);
    Text line;
    for (;;) {
      std::uint16_t code = WaitKey();
      auto character = static_cast<std::uint8_t>(code & 0xFF);
      if (character == 13) break;
      if (character == 8) {
        // Erasing stops at column 1, so it cannot go back into the row above. The blank that wipes
        // the character advances the cursor, hence the second decrement.
        if (!line.empty() && detail::State().cursorColumn > 1) {
          line.pop_back();
          --detail::State().cursorColumn;
          detail::Teletype(" ");
          --detail::State().cursorColumn;
        }
      } else if (character >= 32) {
        line += static_cast<char>(character);
        detail::Teletype(Text(1, static_cast<char>(character)));
      }
    }
    detail::TeletypeNewLine();
    Integer number = 0;
    Parsed parsed = ParseNumber(line, number);
    if (parsed == Parsed::Number) return number;
    if (parsed == Parsed::Overflow) {
      detail::Teletype("Overflow");
      detail::TeletypeNewLine();
    }
    detail::Teletype("Redo from start");
    detail::TeletypeNewLine();
  }
}

}  // namespace quimbo
