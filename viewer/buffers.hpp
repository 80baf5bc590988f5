// The viewer's two buffers, allocated when it needs them. A program links exactly one definition of
// AllocateBuffer: buffers.cpp for the viewer itself, another one where a test needs memory to run out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace pcxview {

struct Buffer {
  std::unique_ptr<std::uint8_t[]> bytes;
  std::size_t size = 0;

  explicit operator bool() const { return bytes != nullptr; }
  std::span<std::uint8_t> Span() const { return {bytes.get(), size}; }
};

// `size` bytes, all 0; empty when there is not enough memory.
Buffer AllocateBuffer(std::size_t size);

}  // namespace pcxview
