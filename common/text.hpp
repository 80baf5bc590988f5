// Texts of the game programs are byte strings in code page 437, as the screen and the files hold them.
#pragma once

#include <string>
#include <string_view>

#include "pc/cp437.hpp"

namespace quimbo {

using Text = std::string;

// A text written in the source as UTF-8 ("Ätsch!"), as the code page 437 bytes the screen shows.
inline Text Cp437(std::string_view utf8) { return cp437::FromUtf8(utf8); }

}  // namespace quimbo
