// Sprite sheets: images drawn as character art, stored as the game's .spr image tables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "file_io.hpp"

namespace datatools {

struct SpriteImage {
  std::string name;
  int width = 0;   // pixels
  int height = 0;  // rows
  Bytes pixels;    // colour indexes, row by row from the top, each row left to right
};

struct SpriteSheet {
  int slotBytes = 0;
  std::vector<SpriteImage> images;
};

// Reads the sprite source format described in sprc.cpp. Throws SourceError.
SpriteSheet ParseSprites(const std::string& name, std::string_view text);

// The .spr file: FDh, two zero words, the 16-bit data length, then one slot per image, each
// holding width in bits (16-bit), height (16-bit) and the pixels, padded with zeros to the slot size.
Bytes EncodeSpr(const SpriteSheet& sheet);

}  // namespace datatools
