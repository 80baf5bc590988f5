// 320 x 200 x 256-colour PCX files.
#pragma once

#include "file_io.hpp"
#include "picture.hpp"

namespace datatools {

// Version 5, one 8-bit plane, run-length coded row by row (runs never cross a row end), followed by
// the marker byte 0Ch and the 256 palette entries as 8-bit red, green, blue.
Bytes EncodePcx(const Picture& picture);

}  // namespace datatools
