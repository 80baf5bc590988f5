// What each platform operation costs, in nanoseconds: on the virtual clock of headless runs, and in real
// time in runs with a window, where an operation that is done early waits out the rest of its cost.
//
// The figures are those of a modest PC of the game's time: drawing a 10 x 20 sprite takes 60 us, so the
// speed calibration of the levels finds a frame repeat count near 100 and a game frame takes about 16 ms,
// on every host.
#pragma once

#include <cstdint>

namespace vpc::cost {

constexpr std::uint64_t kMicro = 1000;

constexpr std::uint64_t kSimple = 10 * kMicro;            // ReadPixel, SetPixel, ReadShiftKeys, RandomFraction
constexpr std::uint64_t kClock = 20 * kMicro;             // ClockSeconds
constexpr std::uint64_t kReadKey = 20 * kMicro;           // ReadKey
constexpr std::uint64_t kImageBase = 20 * kMicro;         // DrawImage, GrabImage: setup ...
constexpr std::uint64_t kImagePixel = 200;                // ... and each pixel
constexpr std::uint64_t kFillBase = 20 * kMicro;          // FillBox, DrawLine, ClearScreen: setup ...
constexpr std::uint64_t kFillPixel = 20;                  // ... and each pixel
constexpr std::uint64_t kCharacter = 50 * kMicro;         // each character printed
constexpr std::uint64_t kPalette = 10 * kMicro;           // SetPaletteColour, SetTextColour
constexpr std::uint64_t kModeSwitch = 20'000 * kMicro;    // SetGraphicsMode, SetTextMode, return at the end
constexpr std::uint64_t kTone = 20 * kMicro;              // PlayTone, besides its wait
constexpr std::uint64_t kFileOpen = 2'000 * kMicro;       // OpenFile, CloseFiles, opening a sprite file
constexpr std::uint64_t kFileItem = 100 * kMicro;         // ReadItem, WriteLine, AtEndOfFile
constexpr std::uint64_t kFileByte = 1 * kMicro;           // each byte loaded by LoadImageFile
constexpr std::uint64_t kCommand = 50'000 * kMicro;       // RunCommand, besides the command's own time
constexpr std::uint64_t kProgramLoad = 100'000 * kMicro;  // HandOverTo: loading the next program
constexpr std::uint64_t kCountingStep = 20 * kMicro;      // one step of an empty counting loop

}  // namespace vpc::cost
