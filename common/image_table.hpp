// An image table: a program's store of sprite images in equal slots. Image k starts (k - 1) x slot size
// bytes from the start; an image may be smaller than its slot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "numbers.hpp"

namespace quimbo {

class ImageTable {
 public:
  ImageTable(int slots, int slotBytes)
      : slotBytes_(slotBytes), bytes_(static_cast<std::size_t>(slots) * static_cast<std::size_t>(slotBytes)) {}

  // The byte position of image k, k from 1.
  long Slot(Integer k) const { return (static_cast<long>(k) - 1) * slotBytes_; }

  std::size_t size() const { return bytes_.size(); }
  std::uint8_t* data() { return bytes_.data(); }
  const std::uint8_t* data() const { return bytes_.data(); }

 private:
  int slotBytes_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace quimbo
