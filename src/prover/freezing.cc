/*
 * Turns a system in which a one-argument defined symbol h stands right above a constructor f into
 * one where the two are a single symbol with the arguments of f. Freeze chooses the pairs (h, f),
 * then adds the rules needed for steps that the merged symbol would hide, until no new one turns
 * up or the limit is passed. Only then does it rewrite each rule with Frozen. The result is empty
 * when a left-hand side is a variable, when there is nothing to merge, or when the limit is
 * passed.
 */
#include "prover/freezing.h"

#include <algorithm>
#include <map>
#include <set>

#include "prover/dependency_pairs.h"
#include "prover/substitution.h"

namespace prover {
namespace {

// The rule with its variables renamed to a fixed sequence in the order they
// are first met, so that two rules equal up to renaming look alike.
class Canonical {
 public:
  explicit Canonical(Context& context) : context_(context) {}

  // Left-hand side first, then right: the i-th variable met becomes the i-th of the pool. So
  // f(x,y) -> y and f(u,v) -> v give the same rule. The pool is kept between calls, as results can
  // be compared only if they use the same variables.
  Rule Of(const Rule& rule) {
    std::vector<VarId> variables = VariablesOf(context_.terms, rule.lhs);
    AddVariables(context_.terms, rule.rhs, variables);
    while (pool_.size() < variables.size()) {
      pool_.push_back(context_.terms.Var(context_.signature.FreshVariable("v")));
    }
    Substitution renaming;
    for (std::size_t i = 0; i < variables.size(); ++i)
      renaming.emplace(variables.at(i), pool_.at(i));
    return {Apply(context_.terms, rule.lhs, renaming), Apply(context_.terms, rule.rhs, renaming)};
  }

 private:
  Context& context_;
  std::vector<TermId> pool_;
};

// Whether some h of `outer` has `x` as its argument in `t`.
void GuardedVariables(const Terms& terms, const std::set<SymbolId>& outer, TermId t,
                      std::map<VarId, std::set<SymbolId>>& guarded) {
  if (terms.IsVar(t)) return;
  const bool is_outer = outer.count(terms.Head(t)) != 0;
  for (const TermId argument : terms.Args(t)) {
    // Only a variable directly under h counts: s(h(x)) guards x, h(s(x)) does not.
    if (is_outer && terms.IsVar(argument)) guarded[terms.VarOf(argument)].insert(terms.Head(t));
    GuardedVariables(terms, outer, argument, guarded);
  }
}

}  // namespace

// Works from the root down. With an entry for h over f, h(f(h(f(x)))) becomes k(k(x)), where k is
// the frozen symbol, and h(h(f(x))) becomes h(k(x)), since the outer h has no f right under it.
TermId Frozen(Terms& terms, const std::vector<FrozenEntry>& entries, TermId t) {
  if (terms.IsVar(t)) return t;
  const std::vector<TermId> arguments(terms.Args(t).begin(), terms.Args(t).end());
  if (arguments.size() == 1 && !terms.IsVar(arguments.at(0))) {
    const TermId inner = arguments.at(0);
    for (const FrozenEntry& entry : entries) {
      if (entry.outer != terms.Head(t) || entry.inner != terms.Head(inner)) continue;
      std::vector<TermId> frozen;
      // A copy: making terms may move the table the arguments are kept in.
      const std::vector<TermId> inner_arguments(terms.Args(inner).begin(), terms.Args(inner).end());
      for (const TermId argument : inner_arguments) frozen.push_back(Frozen(terms, entries, argument));
      return terms.App(entry.frozen, frozen);
    }
  }
  std::vector<TermId> frozen;
  for (const TermId argument : arguments) frozen.push_back(Frozen(terms, entries, argument));
  return terms.App(terms.Head(t), frozen);
}

namespace {

// Every pair (h, f) with h a defined symbol of one argument that no rule
// has applied to a variable and f a constructor that stands right under h
// somewhere in the rules.
void Candidates(const Terms& terms, const std::vector<SymbolId>& defined,
                const std::set<SymbolId>& outer, TermId t,
                std::set<std::pair<SymbolId, SymbolId>>& out) {
  if (terms.IsVar(t)) return;
  if (outer.count(terms.Head(t)) != 0) {
    // Symbols in `outer` have exactly one argument, so argument 0 exists.
    const TermId argument = terms.Arg(t, 0);
    if (!terms.IsVar(argument) && !IsDefined(defined, terms.Head(argument))) {
      out.emplace(terms.Head(t), terms.Head(argument));
    }
  }
  for (const TermId argument : terms.Args(t)) Candidates(terms, defined, outer, argument, out);
}

}  // namespace

std::optional<Freezing> Freeze(Context& context, const std::vector<Rule>& rules,
                               std::size_t max_rules) {
  Terms& terms = context.terms;
  const std::vector<SymbolId> defined = DefinedSymbols(terms, rules);
  // Only symbols of one argument qualify, because the frozen symbol keeps the arguments of f and
  // has no place for others of h.
  std::set<SymbolId> outer;
  for (const SymbolId symbol : defined) {
    if (context.signature.symbol(symbol).arity == 1) outer.insert(symbol);
  }
  for (const Rule& rule : rules) {
    if (terms.IsVar(rule.lhs)) return std::nullopt;
    // One rule h(x) -> r is enough to rule h out, whatever its other rules look like.
    if (outer.count(terms.Head(rule.lhs)) != 0 && terms.IsVar(terms.Arg(rule.lhs, 0))) {
      outer.erase(terms.Head(rule.lhs));
    }
  }
  std::set<std::pair<SymbolId, SymbolId>> pairs;
  for (const Rule& rule : rules) {
    Candidates(terms, defined, outer, rule.lhs, pairs);
    Candidates(terms, defined, outer, rule.rhs, pairs);
  }
  if (pairs.empty()) return std::nullopt;

  Freezing freezing;
  std::set<SymbolId> frozen_outer;
  for (const auto& [h, f] : pairs) {
    const std::string name =
        context.signature.symbol(h).name + "@" + context.signature.symbol(f).name;
    const SymbolId frozen =
        context.signature.Fresh(name, context.signature.symbol(f).arity, SymbolKind::kFrozen);
    freezing.entries.push_back({h, f, frozen});
    // Narrower than `outer`: symbols that never stand above a constructor have no entry and must
    // not cause instances below.
    frozen_outer.insert(h);
  }
  const auto inner_of = [&](SymbolId h) {
    std::vector<SymbolId> inner;
    for (const FrozenEntry& entry : freezing.entries) {
      if (entry.outer == h) inner.push_back(entry.inner);
    }
    return inner;
  };
  // New variables at each call, noted in the result: for an f of two arguments, f(y1,y2).
  const auto fresh_instance = [&](SymbolId f) {
    std::vector<TermId> arguments;
    for (uint32_t i = 0; i < context.signature.symbol(f).arity; ++i) {
      const VarId y = context.signature.FreshVariable("y");
      freezing.variables.push_back(y);
      arguments.push_back(terms.Var(y));
    }
    return terms.App(f, arguments);
  };

  // The closure, each rule kept once up to renaming.
  Canonical canonical(context);
  std::set<Rule> seen;
  std::vector<Rule> all;
  std::vector<Rule> todo;
  bool full = false;
  // The limit counts input rules too. A rule already seen is dropped before the limit is looked
  // at, so with a limit of 3 a repeat of a third rule does no harm, while a fourth distinct one
  // sets `full`.
  const auto add = [&](const Rule& rule, bool is_input) {
    if (!seen.insert(canonical.Of(rule)).second) return;
    if (all.size() >= max_rules) {
      full = true;
      return;
    }
    all.push_back(rule);
    if (!is_input) freezing.closure.push_back(rule);
    todo.push_back(rule);
  };
  for (const Rule& rule : rules) add(rule, true);
  for (std::size_t next = 0; next < todo.size() && !full; ++next) {
    const Rule rule = todo.at(next);
    for (const FrozenEntry& entry : freezing.entries) {
      const SymbolId h = entry.outer;
      const SymbolId f = entry.inner;
      // After merging, f no longer shows under h, so a step below h that produces f needs a rule
      // of its own: a -> f(b) adds h(a) -> h(f(b)).
      if (!terms.IsVar(rule.rhs) && terms.Head(rule.rhs) == f) {
        add({terms.App(h, {rule.lhs}), terms.App(h, {rule.rhs})}, false);
      }
      // A right-hand side that is a variable can become any term, f(...) among them: g(x) -> x
      // adds h(g(f(y))) -> h(f(y)).
      if (terms.IsVar(rule.rhs)) {
        const TermId instance = fresh_instance(f);
        const Substitution sigma{{terms.VarOf(rule.rhs), instance}};
        add({terms.App(h, {Apply(terms, rule.lhs, sigma)}), terms.App(h, {instance})}, false);
      }
    }
    std::map<VarId, std::set<SymbolId>> guarded;
    GuardedVariables(terms, frozen_outer, rule.lhs, guarded);
    GuardedVariables(terms, frozen_outer, rule.rhs, guarded);
    for (const auto& [x, hs] : guarded) {
      // A set, so that an f shared by several symbols above x gives one instance, not one for
      // each.
      std::set<SymbolId> inner;
      for (const SymbolId h : hs) {
        for (const SymbolId f : inner_of(h)) inner.insert(f);
      }
      for (const SymbolId f : inner) {
        const Substitution sigma{{x, fresh_instance(f)}};
        add({Apply(terms, rule.lhs, sigma), Apply(terms, rule.rhs, sigma)}, false);
      }
    }
  }
  // A closure cut short would lack some of these rules, so nothing of it is returned.
  if (full) return std::nullopt;
  for (const Rule& rule : all) {
    const Rule frozen{Frozen(terms, freezing.entries, rule.lhs),
                      Frozen(terms, freezing.entries, rule.rhs)};
    if (std::find(freezing.rules.begin(), freezing.rules.end(), frozen) == freezing.rules.end()) {
      freezing.rules.push_back(frozen);
    }
  }
  return freezing;
}

}  // namespace prover
