// PCX bytes made by the tests themselves: header, run-length codes, marker and palette.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pcxview::testing {

using Bytes = std::vector<std::uint8_t>;

// 128 header bytes that would mislead a viewer that read them: markers, run codes, colour indexes.
Bytes NoisyHeader();

// Codes for `pixels` pixels of `colour`, in runs of at most 63.
Bytes Fill(std::uint8_t colour, std::size_t pixels);

// 768 palette bytes with distinct values: colour i is (i, 255 - i, 7 * i mod 256).
Bytes TestPalette();

// The marker 0Ch followed by `palette`.
Bytes Marked(const Bytes& palette);

Bytes Join(std::initializer_list<Bytes> parts);
std::string AsText(const Bytes& bytes);

// A whole file: the noisy header, then `data`.
std::string PcxFile(const Bytes& data);

}  // namespace pcxview::testing
