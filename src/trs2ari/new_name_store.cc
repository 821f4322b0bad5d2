/*
 * Add writes a name behind its length at the end of the last block and returns its byte position
 * over all blocks; At turns that position back into a view. Views into blocks outlast later calls
 * of Add, since blocks are not moved.
 */
#include "trs2ari/new_name_store.h"

#include <cstring>
#include <new>

namespace trs2ari {

uint32_t NewNameStore::Add(std::string_view name) {
  // The length in 7 bits a byte: a name that fits a block needs three at most.
  char length[3];
  std::size_t length_bytes = 0;
  if (name.size() + sizeof length <= kBlockBytes) {
    // Low bits go first, with the top bit set while more follow: a length of 300 becomes the bytes
    // 0xac 0x02.
    for (std::size_t rest = name.size();; rest >>= 7) {
      length[length_bytes++] = static_cast<char>((rest & 0x7f) | (rest >= 0x80 ? 0x80 : 0));
      if (rest < 0x80) break;
    }
  } else {
    if (kFirstLong + long_names_.size() >= kEnd) throw std::bad_alloc();
    long_names_.emplace_back(name);
    return static_cast<uint32_t>(kFirstLong + long_names_.size() - 1);
  }
  const std::size_t size = length_bytes + name.size();
  // used_ starts at the block size, so the first name opens a block too.
  if (used_ + size > kBlockBytes) {
    if ((blocks_.size() + 1) * kBlockBytes > kFirstLong) throw std::bad_alloc();
    blocks_.push_back(std::unique_ptr<char[]>(new char[kBlockBytes]));
    used_ = 0;
  }
  char* at = blocks_.back().get() + used_;
  std::memcpy(at, length, length_bytes);
  if (!name.empty()) std::memcpy(at + length_bytes, name.data(), name.size());
  const std::size_t number = (blocks_.size() - 1) * kBlockBytes + used_;
  used_ += size;
  return static_cast<uint32_t>(number);
}

std::string_view NewNameStore::At(uint32_t number) const {
  if (number >= kFirstLong) return long_names_.at(number - kFirstLong);
  const char* block = blocks_.at(number / kBlockBytes).get();
  std::size_t at = number % kBlockBytes;
  std::size_t size = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(block[at++]);
    size |= static_cast<std::size_t>(byte & 0x7f) << shift;
    if (byte < 0x80) break;
  }
  return {block + at, size};
}

}  // namespace trs2ari
