#include "prover/dependency_graph.h"

#include <algorithm>

#include "prover/dependency_pairs.h"
#include "prover/substitution.h"

namespace prover {
namespace {

// cap(t): the fresh variables come from one pool, used again for each
// term, since two caps are never unified with each other.
class Capper {
 public:
  Capper(Context& context, const std::vector<SymbolId>& defined)
      : context_(context), defined_(defined) {}

  TermId Cap(TermId t) {
    next_ = 0;
    return CapFrom(t);
  }

 private:
  TermId CapFrom(TermId t) {
    Terms& terms = context_.terms;
    if (terms.IsVar(t) || IsDefined(defined_, terms.Head(t))) return Fresh();
    std::vector<TermId> arguments;
    for (const TermId argument : std::vector<TermId>(terms.Args(t).begin(), terms.Args(t).end())) {
      arguments.push_back(CapFrom(argument));
    }
    return terms.App(terms.Head(t), arguments);
  }

  TermId Fresh() {
    if (next_ == pool_.size()) pool_.push_back(context_.terms.Var(context_.signature.FreshVariable("z")));
    return pool_.at(next_++);
  }

  Context& context_;
  const std::vector<SymbolId>& defined_;
  std::vector<TermId> pool_;
  std::size_t next_ = 0;
};

}  // namespace

std::vector<std::vector<uint32_t>> EstimatedGraph(Context& context, const std::vector<Rule>& pairs,
                                                  const std::vector<Rule>& rules,
                                                  const Deadline& deadline) {
  const std::vector<SymbolId> defined = DefinedSymbols(context.terms, rules);
  Capper capper(context, defined);
  std::vector<std::vector<uint32_t>> edges(pairs.size());
  bool late = false;
  uint64_t tests = 0;
  for (uint32_t from = 0; from < pairs.size(); ++from) {
    // The root of a pair's right-hand side is a tuple symbol, never
    // defined, so the root stays; the pool's variables are fresh, so the
    // cap shares no variable with the pair it is unified with.
    const TermId capped = capper.Cap(pairs.at(from).rhs);
    for (uint32_t to = 0; to < pairs.size(); ++to) {
      // The clock is read now and then, not at every unification.
      if (late || ((++tests & 1023) == 0 && deadline.Passed())) late = true;
      if (late || Unify(context.terms, capped, pairs.at(to).lhs)) edges.at(from).push_back(to);
    }
  }
  return edges;
}

std::vector<std::vector<uint32_t>> CyclicComponents(const std::vector<std::vector<uint32_t>>& edges) {
  // Tarjan's algorithm, without recursion so that a long path cannot
  // overflow the stack.
  const std::size_t n = edges.size();
  constexpr uint32_t kUnseen = UINT32_MAX;
  std::vector<uint32_t> index(n, kUnseen), low(n, 0);
  std::vector<bool> on_stack(n, false);
  std::vector<uint32_t> stack;
  std::vector<std::vector<uint32_t>> components;
  uint32_t counter = 0;
  struct Frame {
    uint32_t node;
    std::size_t next;
  };
  for (uint32_t start = 0; start < n; ++start) {
    if (index.at(start) != kUnseen) continue;
    std::vector<Frame> frames{{start, 0}};
    index.at(start) = low.at(start) = counter++;
    stack.push_back(start);
    on_stack.at(start) = true;
    while (!frames.empty()) {
      Frame& frame = frames.back();
      const uint32_t v = frame.node;
      if (frame.next < edges.at(v).size()) {
        const uint32_t w = edges.at(v).at(frame.next++);
        if (index.at(w) == kUnseen) {
          index.at(w) = low.at(w) = counter++;
          stack.push_back(w);
          on_stack.at(w) = true;
          frames.push_back({w, 0});
        } else if (on_stack.at(w)) {
          low.at(v) = std::min(low.at(v), index.at(w));
        }
        continue;
      }
      if (low.at(v) == index.at(v)) {
        std::vector<uint32_t> component;
        uint32_t w = 0;
        do {
          w = stack.back();
          stack.pop_back();
          on_stack.at(w) = false;
          component.push_back(w);
        } while (w != v);
        std::sort(component.begin(), component.end());
        const bool cyclic =
            component.size() > 1 ||
            std::find(edges.at(v).begin(), edges.at(v).end(), v) != edges.at(v).end();
        if (cyclic) components.push_back(component);
      }
      frames.pop_back();
      if (!frames.empty()) {
        const uint32_t parent = frames.back().node;
        low.at(parent) = std::min(low.at(parent), low.at(v));
      }
    }
  }
  std::sort(components.begin(), components.end());
  return components;
}

}  // namespace prover
