/*
 * Replays a finished answer against the input's rules and accepts it only if its claims hold
 * again. A NO goes to the loop check; a YES is walked from the root of its proof, first through
 * steps on rules, then, once a dependency pairs step is met, through steps on pairs until nothing
 * is left. Each step's conditions are tested before its subproof is entered with the problem the
 * checker computes or has just tested. The first failure stops the walk and leaves its reason for
 * the caller. The claim about orthogonality is checked last, and only if the verdict held.
 */
#include "prover/proof_check.h"

#include <algorithm>
#include <map>

#include "prover/dependency_graph.h"
#include "prover/dependency_pairs.h"
#include "prover/loop_check.h"
#include "prover/orthogonality_check.h"
#include "prover/path_order.h"
#include "prover/polynomial_values.h"
#include "prover/substitution.h"
#include "prover/usable_rules.h"

namespace prover {
namespace {

bool Contains(const std::vector<Rule>& rules, const Rule& rule) {
  return std::find(rules.begin(), rules.end(), rule) != rules.end();
}

bool AllIn(const std::vector<Rule>& part, const std::vector<Rule>& whole) {
  return std::all_of(part.begin(), part.end(), [&](const Rule& rule) { return Contains(whole, rule); });
}

// Drops each rule equal to a removed one, so duplicates go together, and keeps the order of the
// rest.
std::vector<Rule> Without(const std::vector<Rule>& rules, const std::vector<Rule>& removed) {
  std::vector<Rule> rest;
  for (const Rule& rule : rules) {
    if (!Contains(removed, rule)) rest.push_back(rule);
  }
  return rest;
}

class Checker {
 public:
  explicit Checker(Context& context) : context_(context) {}

  // Accepts only by reaching a dependency pairs step whose pairs are proved finite. Even when
  // removal leaves no rules, the proof must go on to such a step, with no pairs, and end in a
  // leaf.
  bool Rules(const Step& step, const std::vector<Rule>& rules) {
    if (const auto* removal = std::get_if<RuleRemovalStep>(&step.kind)) {
      const auto* order = std::get_if<PolynomialOrder>(&removal->order);
      // Removing rules outright needs an order in which each argument counts; RuleRemovalHolds
      // demands that as coefficients of at least 1, which a path order with a filter cannot offer.
      if (order == nullptr) return Fail("rule removal needs a polynomial order");
      if (!RuleRemovalHolds(context_, rules, *order, removal->removed, why_)) return false;
      return Next(removal->proof) && Rules(*removal->proof, Without(rules, removal->removed));
    }
    if (const auto* freezing = std::get_if<FreezingStep>(&step.kind)) {
      const std::vector<SymbolId> defined = DefinedSymbols(context_.terms, rules);
      for (const FrozenEntry& entry : freezing->freezing.entries) {
        if (IsDefined(defined, entry.inner)) return Fail("a frozen inner symbol is defined");
        // Settled for all entries before the rules are looked at, because the loop below reads
        // argument 0 of terms headed by an outer symbol.
        if (context_.signature.symbol(entry.outer).arity != 1) return Fail("an outer symbol has not one argument");
        if (context_.signature.symbol(entry.frozen).kind != SymbolKind::kFrozen) {
          return Fail("a frozen symbol is not a new one");
        }
      }
      for (const Rule& rule : rules) {
        // Must come before the entries are tried: a variable has no head symbol to ask for.
        if (context_.terms.IsVar(rule.lhs)) return Fail("a left-hand side is a variable");
        for (const FrozenEntry& entry : freezing->freezing.entries) {
          if (context_.terms.Head(rule.lhs) == entry.outer && context_.terms.IsVar(context_.terms.Arg(rule.lhs, 0))) {
            return Fail("an outer symbol's rule has a variable as its argument");
          }
        }
        const Rule frozen{Frozen(context_.terms, freezing->freezing.entries, rule.lhs),
                          Frozen(context_.terms, freezing->freezing.entries, rule.rhs)};
        // Containment in one direction is enough: extra frozen rules only give the subproof more
        // to prove, while a missing one would leave rewriting unaccounted for.
        if (!Contains(freezing->freezing.rules, frozen)) return Fail("a rule is missing from the frozen rules");
      }
      return Next(freezing->proof) && Rules(*freezing->proof, freezing->freezing.rules);
    }
    if (const auto* dependency = std::get_if<DependencyPairsStep>(&step.kind)) {
      if (!PairsComplete(*dependency, rules)) return false;
      // The graph and the usable rules further down are computed from these rules, those left
      // after removal and freezing, not from the input's. They must be set before Pairs is
      // entered.
      rules_ = rules;
      tuples_.clear();
      for (const TupleSymbol& tuple : dependency->tuples) tuples_.push_back(tuple.tuple);
      return Next(dependency->proof) && Pairs(*dependency->proof, dependency->pairs);
    }
    return Fail("a step on pairs where a step on rules is due");
  }

  const std::string& why() const { return why_; }

 private:
  // Returns false so that a caller can record the reason and leave in one statement.
  bool Fail(std::string why) {
    why_ = std::move(why);
    return false;
  }

  // Stands to the left of && wherever a subproof is dereferenced, so that a null one is a failure
  // and not a crash.
  bool Next(const StepPtr& step) { return step ? true : Fail("a step lacks the proof of what it leaves"); }

  // Every dependency pair of `rules` is among the step's pairs.
  bool PairsComplete(const DependencyPairsStep& step, const std::vector<Rule>& rules) {
    Terms& terms = context_.terms;
    const std::vector<SymbolId> defined = DefinedSymbols(terms, rules);
    std::map<SymbolId, SymbolId> tuple_of;
    for (const TupleSymbol& tuple : step.tuples) {
      if (context_.signature.symbol(tuple.tuple).kind != SymbolKind::kTuple ||
          context_.signature.symbol(tuple.tuple).arity != context_.signature.symbol(tuple.symbol).arity) {
        return Fail("a tuple symbol is not a new symbol of its symbol's arguments");
      }
      // If a symbol is listed twice, the first tuple symbol counts, and the pairs are expected to
      // use that one.
      tuple_of.emplace(tuple.symbol, tuple.tuple);
    }
    for (const Rule& rule : rules) {
      if (terms.IsVar(rule.lhs)) return Fail("a left-hand side is a variable");
      const std::vector<VarId> left = VariablesOf(terms, rule.lhs);
      // Such a rule never terminates: the extra variable can be instantiated by a term containing
      // the left-hand side again.
      for (const VarId variable : VariablesOf(terms, rule.rhs)) {
        if (std::find(left.begin(), left.end(), variable) == left.end()) {
          return Fail("a right-hand side has a variable its left-hand side lacks");
        }
      }
      std::vector<TermId> todo{rule.rhs};
      while (!todo.empty()) {
        const TermId u = todo.back();
        todo.pop_back();
        if (terms.IsVar(u)) continue;
        // Arguments are queued before the tests below can skip u, so a defined symbol under a
        // constructor is still reached.
        for (const TermId argument : terms.Args(u)) todo.push_back(argument);
        if (!IsDefined(defined, terms.Head(u))) continue;
        // A subterm that already lies strictly inside the left-hand side needs no pair, since a
        // minimal infinite rewriting has only terminating terms there. The first test keeps the
        // case of equality: f(x) -> f(x) must still give a pair.
        if (u != rule.lhs && IsSubtermOrEqual(terms, u, rule.lhs)) continue;
        const auto lhs_tuple = tuple_of.find(terms.Head(rule.lhs));
        const auto u_tuple = tuple_of.find(terms.Head(u));
        if (lhs_tuple == tuple_of.end() || u_tuple == tuple_of.end()) return Fail("a defined symbol has no tuple symbol");
        const std::vector<TermId> l_args(terms.Args(rule.lhs).begin(), terms.Args(rule.lhs).end());
        const std::vector<TermId> u_args(terms.Args(u).begin(), terms.Args(u).end());
        const Rule pair{terms.App(lhs_tuple->second, l_args), terms.App(u_tuple->second, u_args)};
        // Pairs beyond the required ones are accepted, as they only add to what the subproof must
        // handle.
        if (!Contains(step.pairs, pair)) return Fail("a dependency pair is missing");
      }
    }
    return true;
  }

  bool Pairs(const Step& step, const std::vector<Rule>& pairs) {
    if (std::get_if<NoPairsStep>(&step.kind)) return pairs.empty() ? true : Fail("pairs remain at a leaf");
    if (const auto* graph = std::get_if<DependencyGraphStep>(&step.kind)) {
      // The graph is computed afresh from the pairs and rules_; the edges stored in the step are
      // not consulted.
      const auto edges = EstimatedGraph(context_, pairs, rules_);
      for (const std::vector<uint32_t>& numbers : CyclicComponents(edges)) {
        // A component may be larger than the cycle it covers, but one component must hold all of
        // it: a cycle split over two would be proved by neither. Pairs on no cycle may be left
        // out, as an infinite chain cannot use them forever.
        const bool covered = std::any_of(graph->components.begin(), graph->components.end(), [&](const Component& c) {
          return std::all_of(numbers.begin(), numbers.end(),
                             [&](uint32_t n) { return Contains(c.pairs, pairs.at(n)); });
        });
        if (!covered) return Fail("a cycle of the graph is in no component");
      }
      for (const Component& component : graph->components) {
        if (!AllIn(component.pairs, pairs)) return Fail("a component holds a pair of no problem");
        if (!Next(component.proof) || !Pairs(*component.proof, component.pairs)) return false;
      }
      return true;
    }
    if (const auto* subterm = std::get_if<SubtermCriterionStep>(&step.kind)) {
      if (!SubtermHolds(*subterm, pairs)) return false;
      return Next(subterm->proof) && Pairs(*subterm->proof, Without(pairs, subterm->removed));
    }
    if (const auto* pair = std::get_if<ReductionPairStep>(&step.kind)) {
      const LooksAt looks = [&](SymbolId symbol, uint32_t argument) {
        return OrderLooksAt(pair->order, symbol, argument);
      };
      // The listed rules must lie between the usable ones and rules_. Listing more than needed is
      // allowed, but those rules must then decrease too.
      if (!AllIn(UsableRules(context_.terms, pairs, rules_, looks), pair->usable_rules) || !AllIn(pair->usable_rules, rules_)) {
        return Fail("the usable rules are not all listed");
      }
      // Requiring a removed pair makes each such step shrink the problem.
      if (pair->removed.empty() || !AllIn(pair->removed, pairs)) return Fail("the pairs removed are none or not the problem's");
      if (const auto* polynomial = std::get_if<PolynomialOrder>(&pair->order)) {
        if (!ReductionPairHolds(context_, pairs, pair->usable_rules, pair->c, *polynomial, pair->removed, why_)) {
          return false;
        }
      } else if (!PathOrderHolds(std::get<PathOrder>(pair->order), *pair, pairs)) {
        return false;
      }
      return Next(pair->proof) && Pairs(*pair->proof, Without(pairs, pair->removed));
    }
    return Fail("a step on rules where a step on pairs is due");
  }

  // Within the class this name hides the free function declared in path_order.h, so the call in
  // Pairs comes here.
  bool PathOrderHolds(const PathOrder& order, const ReductionPairStep& step, const std::vector<Rule>& pairs) {
    for (const Rule& rule : step.usable_rules) {
      if (!PathOrderGreater(context_, order, rule.lhs, rule.rhs, false)) return Fail("a usable rule does not decrease");
    }
    for (const Rule& pair : pairs) {
      // The last argument asks for a strict decrease for removed pairs only; the others need just
      // lhs >= rhs.
      if (!PathOrderGreater(context_, order, pair.lhs, pair.rhs, Contains(step.removed, pair))) {
        return Fail("a pair does not decrease as claimed");
      }
    }
    Terms& terms = context_.terms;
    // With variables as arguments, one comparison each stands for all instances, because the order
    // is kept under substitution.
    const TermId x = terms.Var(context_.signature.FreshVariable("x"));
    const TermId y = terms.Var(context_.signature.FreshVariable("y"));
    const TermId cxy = terms.App(step.c, {x, y});
    if (!PathOrderGreater(context_, order, cxy, x, false) || !PathOrderGreater(context_, order, cxy, y, false)) {
      return Fail("not c(x,y) >= x and c(x,y) >= y");
    }
    return true;
  }

  bool SubtermHolds(const SubtermCriterionStep& step, const std::vector<Rule>& pairs) {
    const Terms& terms = context_.terms;
    std::map<SymbolId, uint32_t> projection;
    for (const Projection& p : step.projection) projection.emplace(p.symbol, p.argument);
    // Writes `out` only when it succeeds. Arguments count from 1, so 0 is refused before the
    // subtraction: for a symbol of two arguments, 2 reads Arg(t, 1) and 3 fails. A root that is
    // not one of the step's tuple symbols fails even if a projection lists it.
    const auto project = [&](TermId t, TermId& out) {
      if (terms.IsVar(t) || std::find(tuples_.begin(), tuples_.end(), terms.Head(t)) == tuples_.end()) return false;
      const auto found = projection.find(terms.Head(t));
      if (found == projection.end() || found->second == 0 || found->second > terms.Args(t).size()) return false;
      out = terms.Arg(t, found->second - 1);
      return true;
    };
    if (step.removed.empty() || !AllIn(step.removed, pairs)) return Fail("the pairs removed are none or not the problem's");
    for (const Rule& pair : pairs) {
      TermId left = 0;
      TermId right = 0;
      if (!project(pair.lhs, left) || !project(pair.rhs, right)) return Fail("a pair's root has no projection");
      // For F(s(x),y) -> F(x,y), projecting F to argument 1 compares s(x) with x, a strict
      // decrease, so the pair may be removed. Argument 2 compares y with y, which is allowed only
      // for a pair that stays.
      if (!IsSubtermOrEqual(terms, right, left)) return Fail("a projected pair does not decrease");
      if (Contains(step.removed, pair) && right == left) return Fail("a removed pair does not decrease strictly");
    }
    return true;
  }

  Context& context_;
  std::vector<Rule> rules_;       // of the dependency pairs step above
  std::vector<SymbolId> tuples_;  // its tuple symbols
  // Set by Fail or by a check it is passed to; of use only after a false result.
  std::string why_;
};

}  // namespace

bool VerdictHolds(Context& context, const std::vector<Rule>& rules, const Answer& answer, std::string& why) {
  switch (answer.verdict) {
    case Verdict::kMaybe:
      // A MAYBE claims nothing, so there is nothing to test.
      return true;
    case Verdict::kNo:
      return LoopHolds(context.terms, rules, answer.loop, why);
    case Verdict::kYes:
      break;
  }
  if (!answer.proof) {
    why = "a YES without a proof";
    return false;
  }
  Checker checker(context);
  if (checker.Rules(*answer.proof, rules)) return true;
  why = checker.why();
  return false;
}

bool AnswerHolds(Context& context, const std::vector<Rule>& rules, const Answer& answer, std::string& why) {
  return VerdictHolds(context, rules, answer, why) &&
         OrthogonalityHolds(context, rules, answer.orthogonality, answer.verdict == Verdict::kYes, why);
}

}  // namespace prover
