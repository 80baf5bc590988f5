// End-to-end test support: key scripts made by code.
#pragma once

#include <string>

namespace quimbo::testing {

// One line "f=N ACTION" for every frame N from `first` to `last`, e.g. a key per frame:
// EachFrame(1, 177, "key Enter").
std::string EachFrame(int first, int last, const std::string& action);

// The script with every f=N moved by `frames` (to no earlier than f=1), and every other line as it
// stands: a walkthrough played some frames earlier or later.
std::string ShiftFrames(const std::string& script, int frames);

// The lines of a script up to frame `frame` (its f=N lines with N < frame; lines of other kinds stop
// the cut too): the start of a walkthrough, for another script to go on from.
std::string FramesBefore(const std::string& script, int frame);

}  // namespace quimbo::testing
