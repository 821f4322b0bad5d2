// A stream program unfolded by evaluation: each node of an evaluation graph
// that a stream constant reaches becomes a constant of its own, defined by
// what the node holds now, one level deep. A node's term rewrites to what
// it holds, so the unfolded constants have the elements of the terms they
// stand for, and a stream constant that was computed becomes another name
// for its node. The functions keep their rules.
#pragma once

#include <cstdint>
#include <vector>

#include "productivity/lazy_graph.h"
#include "productivity/stream_program.h"

namespace stream2trs {

struct UnfoldedProgram {
  StreamProgram program;
  // By function of `program`: the elements already computed, for the
  // constants of nodes (at most kCountedElements); 0 for the others.
  std::vector<int64_t> computed;
};

inline constexpr int64_t kCountedElements = 64;

UnfoldedProgram Unfold(const StreamProgram& program, const LazyGraph& graph);

}  // namespace stream2trs
