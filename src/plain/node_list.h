// The nodes of the terms of a system, packed into bytes in the order they
// are written, since a large system is mostly nodes: a byte for the shape,
// then the distance from the start of the node before and the name's
// number, each in as few bytes as it needs (7 bits a byte). A node of a
// term a byte wide so takes three bytes, where the fields whole take twelve.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace plain {

// One name of a term as written. The nodes of a term follow each other in
// the order they are written: a name, then each of its arguments with its
// own arguments after it, so a term needs no more than its names.
struct PlainNode {
  static constexpr uint32_t kListBit = uint32_t{1} << 31;

  uint32_t name;    // the name's number in the system's table
  uint32_t offset;  // where in the input it starts (the empty name: where it stands)
  uint32_t shape;   // the number of arguments, with kListBit set when written with a list

  uint32_t arity() const { return shape & ~kListBit; }
  // f() as well as f(t1,...,tn): a constant may be written f() too.
  bool applied() const { return (shape & kListBit) != 0; }
  bool operator==(const PlainNode&) const = default;
};

class NodeList {
 public:
  // Where a node added is kept, for setting its shape once its arguments
  // are read.
  struct Added {
    std::size_t index;
    std::size_t at;  // the byte of its shape
  };

  // How far a reading has come.
  struct ReadState {
    std::size_t index = 0;             // of the node to read next
    std::size_t chunk = 0;             // that holds `next`
    const uint8_t* next = nullptr;     // where the next node starts, or where the one before ended
    const uint8_t* last_start = nullptr;  // the last byte of that chunk where a node may start
    uint32_t last_offset = 0;          // the offset of the node before it
  };

  // Reads the nodes in order, from the first.
  class Cursor {
   public:
    explicit Cursor(const NodeList& list);  // a list that is finished
    PlainNode Next() { return list_.Read(state_); }

   private:
    const NodeList& list_;
    ReadState state_;
  };

  // Appends a node with no argument list; `offset` may not be less than the
  // offset of the node before.
  Added Add(uint32_t name, uint32_t offset);
  void SetShape(const Added& node, uint32_t shape);
  // Readies the list for reading; after it no node is added.
  void Finish();

  std::size_t size() const { return size_; }
  // Node `i`: at once for the node after the one read last, which is how
  // the nodes are read, and otherwise from the nearest checkpoint before
  // it. It remembers where it stopped, so it is not for concurrent use.
  PlainNode at(std::size_t i) const;

 private:
  static constexpr std::size_t kChunkBytes = std::size_t{1} << 16;
  // A shape byte and two numbers of 32 bits of 7 bits a byte: a node never
  // starts where fewer bytes are left in its chunk.
  static constexpr std::size_t kMostNodeBytes = 1 + 5 + 5;
  // A reading state is kept for every this many nodes, for reading from anywhere.
  static constexpr std::size_t kCheckpointNodes = 256;
  // Shape bytes: 0 for no argument list, 1 + the arity up to kWideShape - 1,
  // and kWideShape for a shape kept in wide_shapes_.
  static constexpr uint8_t kWideShape = 255;

  // The node at `state`, moving `state` past it. Inline: each pass over
  // the rules reads every node.
  PlainNode Read(ReadState& state) const {
    // A node lies whole inside its chunk, and one that would start too near
    // its end starts the next chunk instead.
    if (state.index >= size_ || state.next > state.last_start) NextChunk(state);
    const uint8_t code = *state.next++;
    state.last_offset += NumberFrom(state.next);
    const uint32_t name = NumberFrom(state.next);
    const uint32_t shape = code == 0 ? 0 : code == kWideShape ? WideShape(state.index) : ((code - 1u) | PlainNode::kListBit);
    ++state.index;
    return {name, state.last_offset, shape};
  }
  // Moves `state` to the start of the next chunk, or throws when it is past
  // the last node.
  void NextChunk(ReadState& state) const;
  void EnterChunk(ReadState& state, std::size_t chunk, std::size_t at) const;
  // A number of 7 bits a byte, from `bytes`, which it moves past it; most
  // take one byte.
  static uint32_t NumberFrom(const uint8_t*& bytes) {
    uint32_t value = *bytes++;
    if (value < 0x80) return value;
    value &= 0x7f;
    for (int shift = 7;; shift += 7) {
      const uint8_t byte = *bytes++;
      value |= static_cast<uint32_t>(byte & 0x7f) << shift;
      if (byte < 0x80) return value;
    }
  }
  static std::size_t SkipChunkEnd(std::size_t at) {
    const std::size_t left = kChunkBytes - at % kChunkBytes;
    return left < kMostNodeBytes ? at + left : at;
  }
  uint32_t WideShape(std::size_t index) const;

  std::vector<std::unique_ptr<uint8_t[]>> chunks_;
  std::size_t end_ = 0;  // bytes used, chunk ends skipped included
  std::size_t size_ = 0;
  uint32_t last_offset_ = 0;
  struct Checkpoint {
    std::size_t at;
    uint32_t last_offset;
  };
  std::vector<Checkpoint> checkpoints_;
  // Node numbers with their shapes, sorted by Finish.
  std::vector<std::pair<std::size_t, uint32_t>> wide_shapes_;
  bool finished_ = false;
  mutable ReadState last_read_;
};

}  // namespace plain
