// A hash of names keyed afresh for each table, so that no input written in
// advance can make names collide: SipHash (Aumasson and Bernstein), a keyed
// function made for hash tables whose keys an attacker chooses.
#pragma once

#include <cstdint>
#include <string_view>

namespace plain {

struct HashKey {
  uint64_t k0 = 0;
  uint64_t k1 = 0;

  // A key from the system's source of randomness, different for each call.
  static HashKey Random();
};

// SipHash-c-d of `text` under `key`: `compression_rounds` rounds for each
// block of 8 bytes, `final_rounds` at the end.
uint64_t SipHash(const HashKey& key, std::string_view text, int compression_rounds, int final_rounds);

// The hash the tables use: SipHash-1-3, which keeps an attacker who never
// sees a hash value from making names collide, at less cost than SipHash-2-4.
inline uint64_t KeyedHash(const HashKey& key, std::string_view text) { return SipHash(key, text, 1, 3); }

}  // namespace plain
