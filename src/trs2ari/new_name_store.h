// The new names of a system, each known by a number of 32 bits, so that a
// renamed name costs its new name's bytes, a byte or three for its length
// and that number, and no view or string of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace trs2ari {

class NewNameStore {
 public:
  // Numbers are below this; the ones above are free for the caller's marks.
  static constexpr uint32_t kEnd = UINT32_MAX - 15;

  // Keeps a copy of `name` and returns its number. Throws std::bad_alloc
  // when the numbers run out, as they would only for more new names than
  // memory holds.
  uint32_t Add(std::string_view name);
  std::string_view At(uint32_t number) const;

 private:
  // Names are kept in blocks of this size, each name behind its length in
  // 7 bits a byte, and number b * kBlockBytes + i is byte i of block b. A
  // name that does not fit a block is kept on its own, numbered from
  // kFirstLong: there are few of them, since each is longer than a block.
  static constexpr std::size_t kBlockBytes = std::size_t{1} << 16;
  static constexpr uint32_t kFirstLong = kEnd - (uint32_t{1} << 20);

  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t used_ = kBlockBytes;  // of the last block
  std::vector<std::string> long_names_;
};

}  // namespace trs2ari
