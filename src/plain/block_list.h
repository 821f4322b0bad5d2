// A list that grows a block at a time and never moves what it holds, so
// that growing it needs no second copy: the peak memory of a large system
// is what it holds and one block more.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

namespace plain {

template <typename T, std::size_t kBlock = std::size_t{1} << 12>
class BlockList {
 public:
  void push_back(const T& value) {
    // Left uncleared: every entry is written before it is read.
    if (size_ % kBlock == 0) blocks_.push_back(std::unique_ptr<T[]>(new T[kBlock]));
    blocks_.back()[size_ % kBlock] = value;
    ++size_;
  }
  T& at(std::size_t i) {
    if (i >= size_) throw std::out_of_range("BlockList::at");
    return blocks_[i / kBlock][i % kBlock];
  }
  const T& at(std::size_t i) const {
    if (i >= size_) throw std::out_of_range("BlockList::at");
    return blocks_[i / kBlock][i % kBlock];
  }
  std::size_t size() const { return size_; }

 private:
  std::vector<std::unique_ptr<T[]>> blocks_;
  std::size_t size_ = 0;
};

}  // namespace plain
