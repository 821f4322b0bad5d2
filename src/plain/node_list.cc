/*
 * Packs nodes into chunks of bytes and reads them back. Add writes each node with a zero shape
 * byte, SetShape fills that byte in later, and Finish sorts the shapes too wide for it and opens
 * the list to reading. Cursor reads from the start, while at() can begin at a checkpoint.
 */
#include "plain/node_list.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace plain {

namespace {

// Writes `value` in 7 bits a byte at `bytes`, and moves past it.
void PutNumber(uint32_t value, uint8_t*& bytes) {
  // The low 7 bits go first, with the top bit set while more follow: 300 becomes 0xac 0x02.
  while (value >= 0x80) {
    *bytes++ = static_cast<uint8_t>(value | 0x80);
    value >>= 7;
  }
  *bytes++ = static_cast<uint8_t>(value);
}

}  // namespace

NodeList::Added NodeList::Add(uint32_t name, uint32_t offset) {
  if (finished_) throw std::logic_error("NodeList: a node added after the list was finished");
  if (offset < last_offset_) throw std::logic_error("NodeList: nodes out of the order of the input");
  // With end_ at 65530 only 6 bytes are left of the 11 a node may need, so it moves to 65536.
  end_ = SkipChunkEnd(end_);
  // Taken after the skip, so that it points at a node, and with the offset before that node, to
  // which Read adds the distance.
  if (size_ % kCheckpointNodes == 0) checkpoints_.push_back({end_, last_offset_});
  const Added added{size_, end_};
  if (end_ / kChunkBytes == chunks_.size()) {
    chunks_.push_back(std::unique_ptr<uint8_t[]>(new uint8_t[kChunkBytes]));
  }
  // The chunk has room for the node: SkipChunkEnd saw to it.
  uint8_t* const start = chunks_.at(end_ / kChunkBytes).get() + end_ % kChunkBytes;
  uint8_t* bytes = start;
  *bytes++ = 0;
  PutNumber(offset - last_offset_, bytes);
  PutNumber(name, bytes);
  end_ += static_cast<std::size_t>(bytes - start);
  last_offset_ = offset;
  ++size_;
  return added;
}

void NodeList::SetShape(const Added& node, uint32_t shape) {
  const uint32_t arity = shape & ~PlainNode::kListBit;
  uint8_t code = 0;
  if ((shape & PlainNode::kListBit) == 0) {
    if (arity != 0) throw std::logic_error("NodeList: arguments without a list");
  } else if (arity < kWideShape - 1) {
    // An arity of 253 gives 254, the largest code that fits the byte; from 254 on the shape is
    // kept apart.
    code = static_cast<uint8_t>(1 + arity);
  } else {
    code = kWideShape;
    wide_shapes_.emplace_back(node.index, shape);
  }
  if (node.at >= end_) throw std::out_of_range("NodeList: no such node");
  chunks_.at(node.at / kChunkBytes)[node.at % kChunkBytes] = code;
}

void NodeList::Finish() {
  // Wide shapes are set as their lists close, inner lists first.
  std::sort(wide_shapes_.begin(), wide_shapes_.end());
  finished_ = true;
}

uint32_t NodeList::WideShape(std::size_t index) const {
  // Relies on the sorting in Finish. A shape of 0 sorts before every wide one, so the search lands
  // on this node's entry if it has one.
  const auto found = std::lower_bound(wide_shapes_.begin(), wide_shapes_.end(),
                                      std::pair<std::size_t, uint32_t>(index, 0));
  if (found == wide_shapes_.end() || found->first != index) {
    throw std::logic_error("NodeList: a wide shape that was never set");
  }
  return found->second;
}

NodeList::Cursor::Cursor(const NodeList& list) : list_(list) {
  if (!list.finished_) throw std::logic_error("NodeList: read before it was finished");
  // An empty list has no chunk to enter; the first Next then throws from NextChunk.
  if (list.size_ > 0) list.EnterChunk(state_, 0, 0);
}

void NodeList::NextChunk(ReadState& state) const {
  if (state.index >= size_) {
    throw std::out_of_range("NodeList: past the last node, at node " + std::to_string(state.index));
  }
  EnterChunk(state, state.chunk + 1, 0);
}

void NodeList::EnterChunk(ReadState& state, std::size_t chunk, std::size_t at) const {
  const uint8_t* const start = chunks_.at(chunk).get();
  state.chunk = chunk;
  state.next = start + at;
  // Byte 65525, where exactly 11 bytes are left. This must agree with SkipChunkEnd, or reading
  // would change chunks at another place than Add did.
  state.last_start = start + (kChunkBytes - kMostNodeBytes);
}

PlainNode NodeList::at(std::size_t i) const {
  if (!finished_) throw std::logic_error("NodeList: read before it was finished");
  // A fresh state has index 0 too, so the null pointer tells that nothing was read yet.
  if (i != last_read_.index || last_read_.next == nullptr) {
    if (i >= size_) throw std::out_of_range("NodeList::at");
    // Node 600 is reached from checkpoint 2, at node 512, by reading 88 nodes first.
    const Checkpoint& from = checkpoints_.at(i / kCheckpointNodes);
    last_read_ = {};
    last_read_.index = i / kCheckpointNodes * kCheckpointNodes;
    last_read_.last_offset = from.last_offset;
    EnterChunk(last_read_, from.at / kChunkBytes, from.at % kChunkBytes);
    while (last_read_.index < i) Read(last_read_);
  }
  return Read(last_read_);
}

}  // namespace plain
