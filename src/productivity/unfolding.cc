/*
 * Rewrites a stream program by what lazy evaluation has already found: each graph node reachable
 * from an evaluated constant becomes a constant of its own. Run first walks the graph and numbers
 * the nodes, then writes one rule per node, and last points the computed constants of the program
 * at their nodes. Numbering must be complete before rules are written, as the graph may have
 * cycles and a rule may name a node found later. Beside each function stands the count of elements
 * already computed, capped at kCountedElements.
 */
#include "productivity/unfolding.h"

#include <map>

#include "terms/symbols.h"

namespace stream2trs {
namespace {

using Kind = GraphNode::Kind;

std::size_t Entry(int64_t index) { return static_cast<std::size_t>(index); }

class Unfolder {
 public:
  Unfolder(const StreamProgram& program, const LazyGraph& graph) : program_(program), graph_(graph) {}

  UnfoldedProgram Run() {
    UnfoldedProgram out;
    out.program = program_;
    // Kept parallel to the functions of `out.program`; a function that is no evaluated constant
    // stays at 0.
    out.computed.assign(program_.functions.size(), 0);
    // The constants that evaluation reached, and every node they reach.
    std::vector<int32_t> queue;
    for (const Function& function : program_.functions) {
      if (!function.IsConstant()) continue;
      const std::optional<int32_t> node = graph_.MadeConstantNode(function.symbol);
      if (node) queue.push_back(graph_.Resolved(*node));
    }
    std::vector<int32_t> order;
    // The queue grows while it is walked, hence the index. A node met again, through sharing or a
    // cycle, is skipped, which ends the walk.
    for (std::size_t i = 0; i < queue.size(); ++i) {
      const int32_t node = queue[i];
      if (symbols_.count(node) != 0) continue;
      // Numbers continue after the program's functions: with 3 of them, the first node gets
      // kFirstUserSymbol + 3 and must become entry 3. The next loop therefore appends in the same
      // order.
      symbols_[node] = kFirstUserSymbol + static_cast<int64_t>(program_.functions.size() + order.size());
      order.push_back(node);
      for (int32_t next : Reached(node)) queue.push_back(next);
    }
    for (int32_t node : order) {
      Function constant;
      constant.symbol = symbols_.at(node);
      constant.name = "node " + std::to_string(node);
      constant.rules.push_back(RuleOf(node));
      out.program.functions.push_back(std::move(constant));
      out.computed.push_back(ElementsAt(node));
    }
    // A computed constant is another name for its node; one never computed
    // keeps its equation, which its node would only repeat.
    for (Function& function : out.program.functions) {
      // The node constants just appended also have no arguments, so they are told apart by their
      // symbols.
      if (!function.IsConstant() || function.symbol >= kFirstUserSymbol + static_cast<int64_t>(program_.functions.size())) {
        continue;
      }
      const std::optional<int32_t> node = graph_.MadeConstantNode(function.symbol);
      if (!node) continue;
      const int32_t resolved = graph_.Resolved(*node);
      const GraphNode& content = graph_.At(resolved);
      // An alias here would leave the constant and its node each defined as the other, and the
      // equation would be lost.
      if (content.kind == Kind::kCall && content.symbol == function.symbol) continue;
      Rule alias;
      alias.line = function.rules.empty() ? 0 : function.rules.front().line;
      alias.expressions.push_back(Expression{ExpressionKind::kCall, symbols_.at(resolved), {-1, -1}});
      // The alias replaces the former rules but keeps the line of the first, so the constant can
      // still be traced to the input.
      function.rules.assign(1, alias);
      out.computed.at(Entry(function.symbol - kFirstUserSymbol)) = ElementsAt(resolved);
    }
    return out;
  }

 private:
  // The nodes that `node` holds, past their indirections.
  std::vector<int32_t> Reached(int32_t node) const {
    const GraphNode& content = graph_.At(node);
    std::vector<int32_t> reached;
    if (content.kind == Kind::kComputed) {
      reached.push_back(graph_.Resolved(content.links[0]));
    } else if (content.kind == Kind::kCall) {
      // Only links at stream positions are nodes; at data positions a link is the data symbol
      // itself. Each node that RuleOf names must be returned here, or its lookup in symbols_
      // fails.
      const Function& function = program_.Of(content.symbol);
      for (int64_t p = 0; p < function.arity; ++p) {
        if (!function.data_position.at(Entry(p))) reached.push_back(graph_.Resolved(content.links.at(Entry(p))));
      }
    }
    return reached;
  }

  // Links may still lead through indirections, while symbols_ is keyed by the nodes behind them.
  Expression NodeConstant(int32_t node) const {
    return Expression{ExpressionKind::kCall, symbols_.at(graph_.Resolved(node)), {-1, -1}};
  }

  // A computed node becomes :(head, tail), with its symbol as the head. A call becomes the same
  // call on data and node constants: with a data and a stream argument, entry 0 holds the call
  // with arguments {1,2}, entry 1 the data and entry 2 the constant of the node.
  Rule RuleOf(int32_t node) const {
    Rule rule;
    const GraphNode& content = graph_.At(node);
    std::vector<Expression>& e = rule.expressions;
    if (content.kind == Kind::kComputed) {
      e.push_back(Expression{ExpressionKind::kConstructor, 0, {1, 2}});
      e.push_back(Expression{ExpressionKind::kData, content.symbol, {-1, -1}});
      e.push_back(NodeConstant(content.links[0]));
      return rule;
    }
    if (content.kind == Kind::kIndirection) {
      // A cycle of indirections, a stream that is its own value: the
      // constant is then its own value too, which no bound can prove.
      e.push_back(Expression{ExpressionKind::kCall, symbols_.at(node), {-1, -1}});
      return rule;
    }
    const Function& function = program_.Of(content.symbol);
    e.push_back(Expression{ExpressionKind::kCall, function.symbol, {-1, -1}});
    for (int64_t p = 0; p < function.arity; ++p) {
      e.at(0).arguments.at(Entry(p)) = static_cast<int32_t>(e.size());
      const int32_t link = content.links.at(Entry(p));
      if (function.data_position.at(Entry(p))) {
        e.push_back(Expression{ExpressionKind::kData, link, {-1, -1}});
      } else {
        e.push_back(NodeConstant(link));
      }
    }
    return rule;
  }

  // Follows the tails until a node is not computed. The cap is needed because a tail may lead back
  // to its own node, as an evaluated ones = :(1,ones) can.
  int64_t ElementsAt(int32_t node) const {
    int64_t count = 0;
    while (count < kCountedElements) {
      const GraphNode& content = graph_.At(graph_.Resolved(node));
      if (content.kind != Kind::kComputed) break;
      ++count;
      node = content.links[0];
    }
    return count;
  }

  const StreamProgram& program_;
  const LazyGraph& graph_;
  std::map<int32_t, int64_t> symbols_;
};

}  // namespace

UnfoldedProgram Unfold(const StreamProgram& program, const LazyGraph& graph) {
  return Unfolder(program, graph).Run();
}

}  // namespace stream2trs
