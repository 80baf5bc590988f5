// A short message of a stand-in on the screen, where a command interpreter's message would appear, in
// whatever mode the display is, so that the caller's screen stays as it was around it.
#pragma once

#include <string_view>

#include "pc/machine.hpp"

namespace outside {

// `text` in code page 437. In a text mode it takes the whole line of the cursor (the next one when the
// cursor is not at a line's start) and the cursor moves to the line below, scrolling at the bottom; in
// graphics it is drawn in the 8 x 8 font on the top line, white on black, over the picture. What does not
// fit on one line is cut off.
void ShowMessage(vpc::Display& display, std::string_view text);

}  // namespace outside
