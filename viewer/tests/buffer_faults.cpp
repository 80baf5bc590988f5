/*
 * Replaces the viewer's AllocateBuffer with one that fails on request. FailAllocation sets a
 * countdown that each allocation lowers.
 */
#include "buffer_faults.hpp"

#include <new>

#include "buffers.hpp"

namespace pcxview {
namespace {

int countdown = 0;

}  // namespace

namespace testing {

void FailAllocation(int n) { countdown = n; }

}  // namespace testing

Buffer AllocateBuffer(std::size_t size) {
  // With 2 set, the first call succeeds and the second fails; the countdown then rests at 0, so
  // later calls succeed again.
  if (countdown > 0 && --countdown == 0) return {};
  Buffer buffer;
  buffer.bytes.reset(new (std::nothrow) std::uint8_t[size]());
  if (buffer.bytes) buffer.size = size;
  return buffer;
}

}  // namespace pcxview
