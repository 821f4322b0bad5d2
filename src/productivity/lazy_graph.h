// Call-by-need evaluation of a stream program on a graph: each stream
// constant is one shared node, and a node, once rewritten, holds its
// result for every term that refers to it. Only needed redexes are
// contracted: a node is rewritten at its root once the arguments that its
// rule's patterns look at hold a head, so evaluation that does not end
// shows that a term has no head, in these orthogonal rules. It ends with
// such evidence where it can: a node whose head is needed to compute that
// same head, a call that comes back while it is being computed (at the root
// of the same node, or of one it needs), or a call that no rule applies to.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "productivity/stream_program.h"

namespace stream2trs {

struct GraphNode {
  enum class Kind : uint8_t {
    kCall,         // a function applied to nodes and data: not yet computed
    kComputed,     // a head, and the node of the tail
    kIndirection,  // the same stream as another node
  };
  Kind kind = Kind::kCall;
  // kCall: the function; kComputed: the head, kZero or kOne.
  int64_t symbol = 0;
  // kCall: per argument a node (a stream position) or kZero or kOne (a data
  // position); kComputed: the tail first; kIndirection: the node first.
  std::array<int32_t, 2> links{-1, -1};
};

// Why a node's head could not be computed.
struct NoHead {
  enum class Kind : uint8_t {
    kNeedsItself,   // computing it needs the head of a node being computed
    kComesBack,     // the same call on the same nodes came back while being computed
    kNoRule,        // a call with computed arguments that no rule applies to
    kOutOfEffort,   // the counted steps or the room for nodes ran out
  };
  Kind kind = Kind::kOutOfEffort;
  // kNeedsItself: the node needed while it was being computed; kComesBack,
  // kNoRule: the node whose call it was.
  int32_t node = -1;
  // kComesBack, kNoRule: the call, as it stood then.
  GraphNode call;
  // The nodes from the one whose head was asked for to `node`, each needing
  // the next: an indirection to it, or a call whose rule looks at it with
  // a pattern. For kNeedsItself `node` is also found earlier in the list.
  std::vector<int32_t> needs;
  // kComesBack: the event that rewrote the same call before.
  int64_t first_event = -1;
};

// One rewrite of the evaluation: the node rewritten at its root, the
// function and the index of its rule, and the nodes the rewrite made, in
// the order in which the right-hand side's subterms end, left to right
// (each ":" and each call of a function with arguments below the root).
struct GraphEvent {
  int32_t node = -1;
  int64_t function = 0;
  int32_t rule = 0;
  std::vector<int32_t> made;
  bool open = false;  // while the rewrite is being made
};

// The nodes an evaluation began with, which no rewrite made: those of the
// stream constants, the repeating streams and the calls made from outside.
struct DeclaredNodes {
  std::vector<std::pair<int64_t, int32_t>> constants;            // symbol, node
  std::vector<std::pair<int32_t, std::vector<int64_t>>> repeating;  // first node, heads
  std::vector<std::pair<int32_t, GraphNode>> calls;                // node, the call it began as
};

class LazyGraph {
 public:
  // At most `max_steps` rewrites and `max_nodes` nodes in all.
  LazyGraph(const StreamProgram& program, int64_t max_steps, int64_t max_nodes);

  // The node of stream constant `symbol`, made on first use.
  int32_t ConstantNode(int64_t symbol);
  // The node of stream constant `symbol` if one has been made.
  std::optional<int32_t> MadeConstantNode(int64_t symbol) const;
  // A new node: `function` applied to `links` (see GraphNode).
  int32_t CallNode(int64_t function, const std::array<int32_t, 2>& links);
  // A stream that repeats `heads` (kZero and kOne) for ever, as a cycle of
  // computed nodes.
  int32_t RepeatingNode(const std::vector<int64_t>& heads);

  // Computes the head of `node`; on success the node's indirections lead to
  // a kComputed node, which it returns.
  struct HeadResult {
    int32_t cons = -1;
    std::optional<NoHead> failure;
  };
  HeadResult Head(int32_t node);

  // The heads of the first `count` elements of `node`, as far as they can be
  // computed, and why the next could not when fewer come back.
  struct Elements {
    std::vector<int64_t> heads;
    std::optional<NoHead> failure;
  };
  Elements FirstElements(int32_t node, int64_t count);

  // The node that `node` stands for, past its indirections.
  int32_t Resolved(int32_t node) const;
  const GraphNode& At(int32_t node) const { return nodes_.at(static_cast<std::size_t>(node)); }
  int64_t NodeCount() const { return static_cast<int64_t>(nodes_.size()); }
  int64_t Steps() const { return steps_; }
  // Every rewrite so far, in order, and the nodes it began with: enough to
  // make the same graph again.
  const std::vector<GraphEvent>& Events() const { return events_; }
  const DeclaredNodes& Declared() const { return declared_; }

 private:
  struct Frame {
    int32_t node;
    std::vector<int32_t> marked;                    // nodes busy for this frame
    std::vector<std::array<int64_t, 3>> calls_seen;  // first rewritten at this frame's root
  };

  GraphNode& Node(int32_t node) { return nodes_.at(static_cast<std::size_t>(node)); }
  bool Busy(int32_t node) const { return busy_.at(static_cast<std::size_t>(node)); }
  void SetBusy(int32_t node, bool busy) { busy_.at(static_cast<std::size_t>(node)) = busy; }
  std::optional<int32_t> NewNode(const GraphNode& node);
  // Replaces each stream argument of call `node` by the node it stands for.
  void ResolveArguments(int32_t node);
  // The call of `expression` under the bindings, its stream arguments new
  // nodes; nothing when the room ran out.
  std::optional<GraphNode> BuildCall(const Rule& rule, const Expression& expression,
                                     const std::array<int32_t, 4>& streams, const std::array<int64_t, 7>& data);
  // Rewrites call `node` by `rule`; false when the room for nodes ran out.
  bool Rewrite(int32_t node, const Rule& rule);
  // The node for expression `e` of `rule`, under the bindings; nothing when
  // the room ran out.
  std::optional<int32_t> Build(const Rule& rule, int32_t e, const std::array<int32_t, 4>& streams,
                               const std::array<int64_t, 7>& data);

  const StreamProgram& program_;
  const int64_t max_steps_;
  const int64_t max_nodes_;
  int64_t steps_ = 0;
  std::vector<GraphNode> nodes_;
  std::vector<bool> busy_;
  std::vector<int32_t> constant_nodes_;  // by symbol - kFirstUserSymbol, -1 until made
  std::vector<GraphEvent> events_;
  DeclaredNodes declared_;
};

// A line that says what `failure` shows, for a node of `program`.
std::string NoHeadText(const StreamProgram& program, const NoHead& failure);

}  // namespace stream2trs
