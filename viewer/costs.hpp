// What the viewer's steps cost on the virtual clock of headless runs, beside those of pc/costs.hpp.
#pragma once

#include <cstdint>

#include "pc/costs.hpp"

namespace pcxview::cost {

using vpc::cost::kMicro;

constexpr std::uint64_t kFileStep = 100 * kMicro;  // seeking, asking the length
constexpr std::uint64_t kDecodePixel = 200;        // each pixel decoded in memory
constexpr std::uint64_t kPortWrite = 1 * kMicro;   // each value to a DAC port
constexpr std::uint64_t kScreenByte = 100;         // each byte copied into video memory

}  // namespace pcxview::cost
