#include "prover/trivial_loops.h"

#include <algorithm>

namespace prover {
namespace {

// The position of the first occurrence of `variable` in `t`, which holds it.
bool PositionOf(const Terms& terms, TermId t, VarId variable, Position& position) {
  if (terms.IsVar(t)) return terms.VarOf(t) == variable;
  const auto arguments = terms.Args(t);
  for (uint32_t i = 0; i < arguments.size(); ++i) {
    position.push_back(i + 1);
    if (PositionOf(terms, arguments[i], variable, position)) return true;
    position.pop_back();
  }
  return false;
}

}  // namespace

std::optional<Loop> TrivialLoop(Context& context, const std::vector<Rule>& rules) {
  Terms& terms = context.terms;
  for (uint32_t i = 0; i < rules.size(); ++i) {
    const Rule& rule = rules.at(i);
    const std::vector<VarId> left = VariablesOf(terms, rule.lhs);
    std::vector<VarId> only_right;
    for (const VarId variable : VariablesOf(terms, rule.rhs)) {
      if (std::find(left.begin(), left.end(), variable) == left.end()) only_right.push_back(variable);
    }
    if (terms.IsVar(rule.lhs)) {
      // x -> r rewrites r itself, at the root, to r with x replaced by r.
      Loop loop{rule.rhs, {{i, {}, {}}}, {}, {}, "a rule whose left-hand side is a variable"};
      for (const VarId variable : only_right) {
        loop.steps.at(0).extra.emplace(variable, terms.Var(variable));
      }
      PositionOf(terms, rule.rhs, terms.VarOf(rule.lhs), loop.position);
      return loop;
    }
    if (!only_right.empty()) {
      // l -> r, with y in r only, rewrites l to r with y replaced by l.
      Loop loop{rule.lhs, {{i, {}, {}}}, {}, {},
                "a rule whose right-hand side has a variable that its left-hand side lacks"};
      for (const VarId variable : only_right) {
        loop.steps.at(0).extra.emplace(variable,
                                       variable == only_right.front() ? rule.lhs : terms.Var(variable));
      }
      PositionOf(terms, rule.rhs, only_right.front(), loop.position);
      return loop;
    }
  }
  return std::nullopt;
}

}  // namespace prover
