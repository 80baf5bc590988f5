// Test support: the viewer's buffers from an allocator that can be told to run out of memory.
#pragma once

namespace pcxview::testing {

// The `n`-th allocation from now on fails (counting from 1); 0 lets every allocation succeed.
void FailAllocation(int n);

}  // namespace pcxview::testing
