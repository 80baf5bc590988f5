/*
 * Allocates with the non-throwing new, so running out of memory gives an empty buffer of size 0
 * instead of an exception.
 */
#include "buffers.hpp"

#include <new>

namespace pcxview {

Buffer AllocateBuffer(std::size_t size) {
  Buffer buffer;
  buffer.bytes.reset(new (std::nothrow) std::uint8_t[size]());
  if (buffer.bytes) buffer.size = size;
  return buffer;
}

}  // namespace pcxview
