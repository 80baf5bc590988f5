// 256-colour PCX pictures, decoded for the 320 x 200 screen.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "pc/machine.hpp"

namespace outside {

struct ScreenPicture {
  std::array<std::uint8_t, vpc::kScreenPixels> pixels{};  // colour indexes, row by row
  std::uint8_t palette[256][3]{};                         // 6-bit DAC values
};

// Decodes a PCX file of one 8-bit plane, run-length coded, with the 256-colour palette at its end. A picture
// larger than the screen is cut at the screen's right and bottom edges; a smaller one is put at the top left
// with colour 0 around it. Every length and position the header gives is checked against the file: when
// the file cannot be shown, `problem` says why and nothing is returned.
std::optional<ScreenPicture> DecodePcx(std::span<const std::uint8_t> file, std::string& problem);

}  // namespace outside
