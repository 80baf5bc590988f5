// Pictures of the screen: an indexed PNG of the frame buffer in graphics mode, the text cells otherwise.
#pragma once

#include <string>
#include <string_view>

#include "machine.hpp"

namespace vpc {

// Writes the display as `path` + ".png" (graphics mode) or ".txt" (text modes).
void WriteSnapshot(const Display& display, const std::string& pathWithoutExtension);

// The snapshot that a program takes at its end, DIR/NNN-NAME, when VPC_SNAPSHOTS is set.
void TakeEndSnapshot(std::string_view name);

// The text screen as UTF-8: 25 rows, trailing blanks removed, each ended by a line feed.
std::string TextScreen(const Display& display);

}  // namespace vpc
