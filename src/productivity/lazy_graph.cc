/*
 * Computes streams one head at a time by rewriting nodes in place in a vector that only grows, so
 * node numbers stay valid while references into it may not outlive the next node made. Head drives
 * the work with its own stack of frames: it picks a rule, has the arguments computed that the rule
 * looks at, and then lets Rewrite replace the call, with Build and BuildCall making the new nodes.
 * Along the way the graph records its declared nodes and its rewrites, and NewNode files each node
 * it makes under the event that is open.
 */
#include "productivity/lazy_graph.h"

#include <algorithm>
#include <map>

#include "base/fatal.h"
#include "terms/symbols.h"

namespace stream2trs {
namespace {

using Kind = GraphNode::Kind;

std::size_t Entry(int64_t index) { return static_cast<std::size_t>(index); }

NoHead Failed(NoHead::Kind kind, int32_t node, const GraphNode& call) {
  NoHead failure;
  failure.kind = kind;
  failure.node = node;
  failure.call = call;
  return failure;
}

}  // namespace

// The program is held by reference and must outlive the graph. Every function has a slot in
// constant_nodes_, with or without arguments, so that a symbol's offset from kFirstUserSymbol is
// its index.
LazyGraph::LazyGraph(const StreamProgram& program, int64_t max_steps, int64_t max_nodes)
    : program_(program),
      max_steps_(max_steps),
      max_nodes_(max_nodes),
      constant_nodes_(program.functions.size(), -1) {}

// The limit counts all nodes in the graph, declared ones too, but is enforced only here. busy_
// grows with nodes_, since both are indexed by node number.
std::optional<int32_t> LazyGraph::NewNode(const GraphNode& node) {
  if (static_cast<int64_t>(nodes_.size()) >= max_nodes_) return std::nullopt;
  nodes_.push_back(node);
  busy_.push_back(false);
  const auto made = static_cast<int32_t>(nodes_.size() - 1);
  if (!events_.empty() && events_.back().open) events_.back().made.push_back(made);
  return made;
}

// Every mention of a constant leads to this one node, so its elements are computed once and a
// constant that needs itself meets its own busy mark. The node goes into declared_ and not into
// the open event, even when a rewrite is the first to mention it.
int32_t LazyGraph::ConstantNode(int64_t symbol) {
  const Function& function = program_.Of(symbol);
  if (!function.IsConstant()) RangeStop();
  int32_t& made = constant_nodes_.at(Entry(symbol - kFirstUserSymbol));
  if (made < 0) {
    // A constant's node is made whatever the room: there are few of them.
    nodes_.push_back(GraphNode{Kind::kCall, symbol, {-1, -1}});
    busy_.push_back(false);
    made = static_cast<int32_t>(nodes_.size() - 1);
    declared_.constants.emplace_back(symbol, made);
  }
  return made;
}

// A function with arguments gives nothing here, as its slot stays at -1; ConstantNode stops the
// program for one.
std::optional<int32_t> LazyGraph::MadeConstantNode(int64_t symbol) const {
  const int32_t made = constant_nodes_.at(Entry(symbol - kFirstUserSymbol));
  if (made < 0) return std::nullopt;
  return made;
}

int32_t LazyGraph::CallNode(int64_t function, const std::array<int32_t, 2>& links) {
  nodes_.push_back(GraphNode{Kind::kCall, function, links});
  busy_.push_back(false);
  const auto made = static_cast<int32_t>(nodes_.size() - 1);
  declared_.calls.emplace_back(made, nodes_.back());
  return made;
}

int32_t LazyGraph::RepeatingNode(const std::vector<int64_t>& heads) {
  if (heads.empty()) RangeStop();
  const auto first = static_cast<int32_t>(nodes_.size());
  declared_.repeating.emplace_back(first, heads);
  for (std::size_t i = 0; i < heads.size(); ++i) {
    // The last node links back to the first. With two heads and first = 5, node 5 has tail 6 and
    // node 6 has tail 5; a single head is its own tail.
    const int32_t next = i + 1 == heads.size() ? first : first + static_cast<int32_t>(i) + 1;
    nodes_.push_back(GraphNode{Kind::kComputed, heads[i], {next, -1}});
    busy_.push_back(false);
  }
  return first;
}

int32_t LazyGraph::Resolved(int32_t node) const {
  // A chain longer than the graph is a cycle of indirections: its last
  // node then stands for a stream that is its own value.
  for (std::size_t hops = 0; hops <= nodes_.size(); ++hops) {
    const GraphNode& at = At(node);
    if (at.kind != Kind::kIndirection) return node;
    node = at.links[0];
  }
  return node;
}

// Head relies on this before it inspects arguments: one that has just been computed may be an
// indirection to its head, and Head takes an indirection there for a cycle. It also makes equal
// calls have equal links, which the search for a returning call compares.
void LazyGraph::ResolveArguments(int32_t node) {
  const Function& function = program_.Of(Node(node).symbol);
  for (int64_t p = 0; p < function.arity; ++p) {
    // A link at a data position is kZero or kOne, not a node number.
    if (function.data_position.at(Entry(p))) continue;
    int32_t& link = Node(node).links.at(Entry(p));
    link = Resolved(link);
  }
}

std::optional<int32_t> LazyGraph::Build(const Rule& rule, int32_t e, const std::array<int32_t, 4>& streams,
                                        const std::array<int64_t, 7>& data) {
  const Expression& expression = rule.expressions.at(Entry(e));
  switch (expression.kind) {
    case ExpressionKind::kStreamVariable:
      return streams.at(Entry(expression.symbol));
    case ExpressionKind::kConstructor: {
      const Expression& head = rule.expressions.at(Entry(expression.arguments[0]));
      const int64_t value = head.kind == ExpressionKind::kData ? head.symbol : data.at(Entry(head.symbol));
      // The tail is built before its constructor node, which gives the event's list its order: for
      // the right-hand side :(0,:(1,m(xs))) the call of m is made first, then the inner
      // constructor, while the outer one replaces the rewritten node.
      const std::optional<int32_t> tail = Build(rule, expression.arguments[1], streams, data);
      if (!tail) return std::nullopt;
      return NewNode(GraphNode{Kind::kComputed, value, {*tail, -1}});
    }
    case ExpressionKind::kCall: {
      if (program_.Of(expression.symbol).IsConstant()) return ConstantNode(expression.symbol);
      const std::optional<GraphNode> call = BuildCall(rule, expression, streams, data);
      if (!call) return std::nullopt;
      return NewNode(*call);
    }
    case ExpressionKind::kData:
    case ExpressionKind::kDataVariable:
      break;
  }
  RangeStop();  // data where the reader put a stream
}

std::optional<GraphNode> LazyGraph::BuildCall(const Rule& rule, const Expression& expression,
                                              const std::array<int32_t, 4>& streams,
                                              const std::array<int64_t, 7>& data) {
  const Function& function = program_.Of(expression.symbol);
  std::array<int32_t, 2> links{-1, -1};
  for (int64_t p = 0; p < function.arity; ++p) {
    const int32_t a = expression.arguments.at(Entry(p));
    const Expression& argument = rule.expressions.at(Entry(a));
    if (function.data_position.at(Entry(p))) {
      links.at(Entry(p)) = static_cast<int32_t>(argument.kind == ExpressionKind::kData ? argument.symbol
                                                                                    : data.at(Entry(argument.symbol)));
      continue;
    }
    const std::optional<int32_t> built = Build(rule, a, streams, data);
    if (!built) return std::nullopt;
    links.at(Entry(p)) = *built;
  }
  return GraphNode{Kind::kCall, expression.symbol, links};
}

// On failure the node keeps its call, though nodes built before the room ran out stay in the
// graph.
bool LazyGraph::Rewrite(int32_t node, const Rule& rule) {
  // A copy, because building the right-hand side can reallocate nodes_.
  const GraphNode call = Node(node);
  const Function& function = program_.Of(call.symbol);
  std::array<int32_t, 4> streams{-1, -1, -1, -1};
  std::array<int64_t, 7> data{};
  for (int64_t p = 0; p < function.arity; ++p) {
    const Pattern& pattern = rule.patterns.at(Entry(p));
    const int32_t link = call.links.at(Entry(p));
    switch (pattern.kind) {
      case PatternKind::kStream:
        streams.at(Entry(pattern.variable)) = link;
        break;
      case PatternKind::kConsPattern: {
        const GraphNode& cons = At(link);
        if (cons.kind != Kind::kComputed) RangeStop();
        streams.at(Entry(pattern.variable)) = cons.links[0];
        data.at(Entry(pattern.variable + kDataOfStream)) = cons.symbol;
        break;
      }
      case PatternKind::kDataVariable:
        data.at(Entry(pattern.variable)) = link;
        break;
      case PatternKind::kDataZero:
      case PatternKind::kDataOne:
        break;
    }
  }
  const Expression& root = rule.expressions.at(0);
  GraphNode result;
  if (root.kind == ExpressionKind::kConstructor) {
    const Expression& head = rule.expressions.at(Entry(root.arguments[0]));
    const int64_t value = head.kind == ExpressionKind::kData ? head.symbol : data.at(Entry(head.symbol));
    const std::optional<int32_t> tail = Build(rule, root.arguments[1], streams, data);
    if (!tail) return false;
    result = GraphNode{Kind::kComputed, value, {*tail, -1}};
  } else if (root.kind == ExpressionKind::kCall && !program_.Of(root.symbol).IsConstant()) {
    // The root call in place, its arguments new nodes.
    const std::optional<GraphNode> built = BuildCall(rule, root, streams, data);
    if (!built) return false;
    result = *built;
  } else {
    // The root is a stream variable or a constant, whose node exists already. An indirection to it
    // keeps the sharing; copying the node would compute the same call twice.
    const std::optional<int32_t> target = Build(rule, 0, streams, data);
    if (!target) return false;
    result = GraphNode{Kind::kIndirection, 0, {*target, -1}};
  }
  Node(node) = result;
  return true;
}

LazyGraph::HeadResult LazyGraph::Head(int32_t target) {
  std::vector<Frame> frames;
  // Frames are read from the outermost in, so the marked nodes come out in the order of need.
  // Clearing their busy marks lets a later Head start on the same graph.
  const auto fail = [&](NoHead failure) {
    for (const Frame& frame : frames) {
      for (int32_t marked : frame.marked) {
        SetBusy(marked, false);
        failure.needs.push_back(marked);
      }
    }
    // The node needed while it was being computed closes the list; any
    // other failure is at the last node of the list.
    if (failure.kind == NoHead::Kind::kNeedsItself || failure.needs.empty() || failure.needs.back() != failure.node) {
      failure.needs.push_back(failure.node);
    }
    return HeadResult{-1, failure};
  };
  const auto push = [&](int32_t node) {
    SetBusy(node, true);
    frames.push_back(Frame{node, {node}, {}});
  };
  // Each call rewritten at the root of a frame still open, and the event
  // that rewrote it: the same call again, while it is being computed,
  // is needed by itself.
  std::map<std::array<int64_t, 3>, int64_t> seen;
  push(target);
  while (true) {
    Frame& frame = frames.back();
    const int32_t n = frame.node;
    const GraphNode node = At(n);
    if (node.kind == Kind::kComputed) {
      for (int32_t marked : frame.marked) SetBusy(marked, false);
      // A call counts as coming back only while its frame is open. The same call at another node
      // after this frame closes is ordinary repeated work.
      for (const std::array<int64_t, 3>& key : frame.calls_seen) seen.erase(key);
      frames.pop_back();
      if (frames.empty()) return HeadResult{n, std::nullopt};
      continue;
    }
    if (node.kind == Kind::kIndirection) {
      const int32_t m = node.links[0];
      // For s = :(0,tail(tail(s))), let s be node 0, tail(s) node 1 and the outer call node 2. The
      // head of 2 needs 1, which rewrites to an indirection to the tail of 0, node 2, still busy.
      // The needs are then 2, 1, 2.
      if (Busy(m)) return fail(Failed(NoHead::Kind::kNeedsItself, m, At(m)));
      frame.node = m;
      frame.marked.push_back(m);
      SetBusy(m, true);
      continue;
    }
    ResolveArguments(n);
    const GraphNode call = At(n);
    const Function& function = program_.Of(call.symbol);
    std::array<int64_t, 2> data{0, 0};
    for (int64_t p = 0; p < function.arity; ++p) {
      if (function.data_position.at(Entry(p))) data.at(Entry(p)) = call.links.at(Entry(p));
    }
    // Data alone selects the rule, before any stream argument is computed; the rule's patterns
    // then say which arguments need a head.
    const std::optional<std::size_t> rule = program_.RuleFor(call.symbol, data);
    if (!rule) return fail(Failed(NoHead::Kind::kNoRule, n, call));
    const Rule& chosen = function.rules.at(*rule);
    bool waiting = false;
    for (int64_t p = 0; p < function.arity && !waiting; ++p) {
      if (chosen.patterns.at(Entry(p)).kind != PatternKind::kConsPattern) continue;
      const int32_t argument = call.links.at(Entry(p));
      const Kind kind = At(argument).kind;
      if (kind == Kind::kComputed) continue;
      // Past ResolveArguments, only a cycle of indirections can still show one here.
      if (kind == Kind::kIndirection || Busy(argument)) {
        return fail(Failed(NoHead::Kind::kNeedsItself, argument, At(argument)));
      }
      // One argument at a time: when its frame closes, this call is examined afresh. The push may
      // move the frames, so the reference to the current one must not be used afterwards.
      push(argument);
      waiting = true;
    }
    if (waiting) continue;
    const std::array<int64_t, 3> key{call.symbol, call.links[0], call.links[1]};
    // The value stored is the index that the event of this rewrite will get. With s = f(s) and
    // f(xs) = f(xs), node 0 becomes f on node 0, is rewritten to the same call, and finds its key
    // here.
    const auto [before, fresh] = seen.emplace(key, static_cast<int64_t>(events_.size()));
    if (fresh) frames.back().calls_seen.push_back(key);
    if (!fresh) {
      NoHead failure = Failed(NoHead::Kind::kComesBack, n, call);
      failure.first_event = before->second;
      return fail(failure);
    }
    // Tested after the search for a returning call, so that evidence found with the last step
    // spent is still reported as such.
    if (steps_ >= max_steps_) return fail(Failed(NoHead::Kind::kOutOfEffort, n, call));
    ++steps_;
    // The event must be open before Rewrite runs, or NewNode would not list the nodes made.
    events_.push_back(GraphEvent{n, call.symbol, static_cast<int32_t>(*rule), {}, true});
    const bool rewritten = Rewrite(n, chosen);
    events_.back().open = false;
    if (!rewritten) return fail(Failed(NoHead::Kind::kOutOfEffort, n, call));
  }
}

// Steps are counted over the life of the graph, so each element draws on what the earlier ones
// left. When element i fails, i heads come back with the failure.
LazyGraph::Elements LazyGraph::FirstElements(int32_t node, int64_t count) {
  Elements elements;
  for (int64_t i = 0; i < count; ++i) {
    const HeadResult head = Head(node);
    if (head.failure) {
      elements.failure = head.failure;
      return elements;
    }
    const GraphNode& cons = At(head.cons);
    elements.heads.push_back(cons.symbol);
    node = cons.links[0];
  }
  return elements;
}

std::string NoHeadText(const StreamProgram& program, const NoHead& failure) {
  const auto name = [&](int64_t symbol) { return "\"" + program.Of(symbol).name + "\""; };
  switch (failure.kind) {
    case NoHead::Kind::kNeedsItself:
      return "it needs its own value";
    case NoHead::Kind::kComesBack:
      return "the call of " + name(failure.call.symbol) + " on the same streams comes back for ever";
    case NoHead::Kind::kNoRule: {
      std::string text = "no equation of " + name(failure.call.symbol) + " applies to its data";
      const Function& function = program.Of(failure.call.symbol);
      std::string values;
      for (int64_t p = 0; p < function.arity; ++p) {
        // Only data arguments are told, numbered from 1 among all arguments; without any, the
        // brackets are left out.
        if (!function.data_position.at(Entry(p))) continue;
        values += values.empty() ? "" : ", ";
        values += "argument " + std::to_string(p + 1) + " " + (failure.call.links.at(Entry(p)) == kZero ? "0" : "1");
      }
      return values.empty() ? text : text + " (" + values + ")";
    }
    case NoHead::Kind::kOutOfEffort:
      return "the counted effort ran out";
  }
  return "";
}

}  // namespace stream2trs
