/*
 * Computes SipHash over a text. The key is mixed into four words of state, which absorb the text
 * in blocks of 8 bytes and then a last block with the length; the final rounds follow, and the
 * words are folded into one. Random keys come from the system.
 */
#include "plain/keyed_hash.h"

#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace plain {
namespace {

// `bits` must be from 1 to 63: with 0, the right shift would be by 64, which is undefined.
uint64_t RotateLeft(uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }

struct SipState {
  uint64_t v0, v1, v2, v3;

  // Each step uses what the steps before it changed, so their order is part of the function. The
  // additions wrap modulo 2^64.
  void Round() {
    v0 += v1;
    v1 = RotateLeft(v1, 13);
    v1 ^= v0;
    v0 = RotateLeft(v0, 32);
    v2 += v3;
    v3 = RotateLeft(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = RotateLeft(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = RotateLeft(v1, 17);
    v1 ^= v2;
    v2 = RotateLeft(v2, 32);
  }

  void Absorb(uint64_t block, int rounds) {
    v3 ^= block;
    for (int i = 0; i < rounds; ++i) Round();
    v0 ^= block;
  }
};

// Eight bytes as a little-endian number, whatever the machine's order.
uint64_t LittleEndian(const char* bytes) {
  uint64_t value = 0;
  // Goes from the highest byte down, so the bytes 01 02 and six zeros give 0x0201.
  for (std::size_t i = 8; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
  return value;
}

uint64_t LittleEndianBlock(const char* bytes) {
  if constexpr (std::endian::native == std::endian::little) {
    uint64_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
  }
  return LittleEndian(bytes);
}

}  // namespace

HashKey HashKey::Random() {
  uint64_t words[2];
  if (::getentropy(words, sizeof words) != 0) {
    // Throws rather than go on with a key that could be predicted.
    throw std::system_error(errno, std::generic_category(), "no randomness for the name table");
  }
  return {words[0], words[1]};
}

uint64_t SipHash(const HashKey& key, std::string_view text, int compression_rounds, int final_rounds) {
  SipState state{key.k0 ^ 0x736f6d6570736575u, key.k1 ^ 0x646f72616e646f6du,
                 key.k0 ^ 0x6c7967656e657261u, key.k1 ^ 0x7465646279746573u};
  const std::size_t whole = text.size() / 8 * 8;
  for (std::size_t at = 0; at < whole; at += 8) {
    state.Absorb(LittleEndianBlock(text.data() + at), compression_rounds);
  }
  // The last block holds the bytes left over and the length's low byte.
  uint64_t last = static_cast<uint64_t>(text.size() & 0xff) << 56;
  // Made unsigned before widening, since a negative char would set all the bits above its own.
  const auto byte = [&](std::size_t i) {
    return static_cast<uint64_t>(static_cast<unsigned char>(text[whole + i])) << (8 * i);
  };
  // Falls through down to byte 0: a text of 11 bytes leaves 3, so bytes 10, 9 and 8 go in below
  // the length. With none left, the block holds the length alone.
  switch (text.size() - whole) {
    case 7: last |= byte(6); [[fallthrough]];
    case 6: last |= byte(5); [[fallthrough]];
    case 5: last |= byte(4); [[fallthrough]];
    case 4: last |= byte(3); [[fallthrough]];
    case 3: last |= byte(2); [[fallthrough]];
    case 2: last |= byte(1); [[fallthrough]];
    case 1: last |= byte(0); [[fallthrough]];
    default: break;
  }
  state.Absorb(last, compression_rounds);
  state.v2 ^= 0xff;
  for (int i = 0; i < final_rounds; ++i) state.Round();
  return state.v0 ^ state.v1 ^ state.v2 ^ state.v3;
}

}  // namespace plain
