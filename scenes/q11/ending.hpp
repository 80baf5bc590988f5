// The ending: Quimbo goes home, then the closing words and credits under pictures drawn at random.
#pragma once

#include "common/platform.hpp"

namespace quimbo {

// Never returns: the program ends after the last caption and a key, or with a failure report.
[[noreturn]] void EndingMain();

// The text on `row`, centred on the 40 columns: trailing blanks count in its length.
void PrintCentred(Integer row, const Text& text);

// Clears the caption strip and centres the caption in it.
void ShowCaption(const Text& caption);

// Three pictures for each of `count` rounds, each picked at random and shown for 0.3 s.
void ShowRandomImages(Integer count);

// Every caption with its pictures, then a key, a cleared screen and the end.
[[noreturn]] void ShowEndingCaptions();

}  // namespace quimbo
