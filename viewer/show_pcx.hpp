// Showing one PCX picture full screen.
#pragma once

#include <string>

namespace pcxview {

constexpr std::size_t kDataBufferBytes = 38000;
constexpr std::size_t kNameCharacters = 79;  // the most of a file name that the open uses

// Reads the whole file, then switches to the 320 x 200 256-colour mode and shows the picture with its own
// palette. Every failure (RuntimeError) comes before the mode switch, so it leaves the display untouched.
// A file with more than 38000 bytes behind its header is read into a data buffer of its size. When the
// data ends before the picture is full the rest stays colour 0, and without a whole palette behind the
// pixels the picture keeps the mode's default palette.
void ShowPcx(const std::string& name);

}  // namespace pcxview
