// Code page 437: the character set of the screen, the keyboard and every text the programs show.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cp437 {

// The Unicode character that code page 437 byte `code` shows on the screen (control codes as their glyphs).
char32_t ToUnicode(std::uint8_t code);

// The byte for a Unicode character, or -1 when code page 437 has none.
int FromUnicode(char32_t c);

// UTF-8 text to code page 437 bytes; characters without a byte become '?'.
std::string FromUtf8(std::string_view utf8);

// Code page 437 bytes to UTF-8, each byte as the glyph it shows.
std::string ToUtf8(std::string_view text);

}  // namespace cp437
