/*
 * Does the basic work on terms: replacing variables, matching, unifying, walking to positions,
 * measuring and renaming. The functions keep no state of their own; the caller passes in the term
 * table and the substitution. Equal terms share one number, so two terms are compared here by
 * comparing numbers. Unification takes two passes: UnifyInto collects bindings that may mention
 * other bound variables, then ApplyThrough works them into one another. Renaming gathers a rule's
 * variables and leaves the rewriting to Apply.
 */
#include "prover/substitution.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

namespace prover {

// Works in one pass: the term a variable is mapped to is returned as it stands and not searched
// again, so x:=h(x) ends after one step.
TermId Apply(Terms& terms, TermId t, const Substitution& sigma) {
  if (terms.IsVar(t)) {
    const auto found = sigma.find(terms.VarOf(t));
    return found == sigma.end() ? t : found->second;
  }
  // A copy: making terms may move the table the arguments are kept in.
  const std::vector<TermId> arguments(terms.Args(t).begin(), terms.Args(t).end());
  if (arguments.empty()) return t;
  std::vector<TermId> applied;
  applied.reserve(arguments.size());
  bool changed = false;
  for (const TermId argument : arguments) {
    applied.push_back(Apply(terms, argument, sigma));
    changed = changed || applied.back() != argument;
  }
  // A term in which nothing changed keeps its number without being built again.
  return changed ? terms.App(terms.Head(t), applied) : t;
}

bool Match(const Terms& terms, TermId pattern, TermId t, Substitution& sigma) {
  if (terms.IsVar(pattern)) {
    // emplace leaves an older binding in place, so a variable met again, or bound by the caller
    // beforehand, must agree with it: f(x,x) against f(a,b) binds x to a, then fails on b.
    const auto [at, added] = sigma.emplace(terms.VarOf(pattern), t);
    return added || at->second == t;
  }
  // The variables of `t` act as constants here: only a variable of the pattern can match one.
  if (terms.IsVar(t) || terms.Head(pattern) != terms.Head(t)) return false;
  const std::span<const TermId> ps = terms.Args(pattern);
  const std::span<const TermId> ts = terms.Args(t);
  // Equal heads mean equally many arguments, since the arity is part of the symbol, so one bound
  // serves both spans.
  for (std::size_t i = 0; i < ps.size(); ++i) {
    if (!Match(terms, ps[i], ts[i], sigma)) return false;
  }
  return true;
}

bool Occurs(const Terms& terms, VarId variable, TermId t) {
  if (terms.IsVar(t)) return terms.VarOf(t) == variable;
  for (const TermId argument : terms.Args(t)) {
    if (Occurs(terms, variable, argument)) return true;
  }
  return false;
}

namespace {

// Follows the bindings of a variable to the term it stands for so far.
TermId Resolve(const Terms& terms, TermId t, const Substitution& sigma) {
  // The walk ends because UnifyInto binds only unbound variables and refuses a binding that would
  // lead back to its own variable.
  while (terms.IsVar(t)) {
    const auto found = sigma.find(terms.VarOf(t));
    if (found == sigma.end()) break;
    t = found->second;
  }
  return t;
}

// Whether `variable` occurs in `t` under the bindings so far. Shared
// subterms are looked at once: `seen` holds those known not to hold it.
bool OccursResolved(const Terms& terms, VarId variable, TermId t, const Substitution& sigma,
                    std::set<TermId>& seen) {
  t = Resolve(terms, t, sigma);
  if (terms.IsVar(t)) return terms.VarOf(t) == variable;
  // Marking `t` before its arguments are searched is sound, because the first occurrence found
  // ends the whole search with true.
  if (!seen.insert(t).second) return false;
  for (const TermId argument : terms.Args(t)) {
    if (OccursResolved(terms, variable, argument, sigma, seen)) return true;
  }
  return false;
}

// Unifies with triangular bindings; the caller applies them through.
bool UnifyInto(Terms& terms, TermId s, TermId t, Substitution& sigma) {
  s = Resolve(terms, s, sigma);
  t = Resolve(terms, t, sigma);
  // This must come before the occurs check, which would find x in x and refuse to unify a variable
  // with itself.
  if (s == t) return true;
  if (!terms.IsVar(s) && terms.IsVar(t)) std::swap(s, t);
  if (terms.IsVar(s)) {
    std::set<TermId> seen;
    // The check looks through bindings: for f(x,y) and f(g(y),g(x)), x:=g(y) comes first, then y
    // against g(x) leads through x to g(y) and so back to y. Such a binding would make Resolve or
    // ApplyThrough run forever.
    if (OccursResolved(terms, terms.VarOf(s), t, sigma, seen)) return false;
    sigma.emplace(terms.VarOf(s), t);
    return true;
  }
  if (terms.Head(s) != terms.Head(t)) return false;
  const std::vector<TermId> ss(terms.Args(s).begin(), terms.Args(s).end());
  const std::vector<TermId> ts(terms.Args(t).begin(), terms.Args(t).end());
  for (std::size_t i = 0; i < ss.size(); ++i) {
    // Bindings made by earlier arguments count for later ones: with f(x,g(x)) and f(a,g(b)), x:=a
    // turns the second pair into a against b, a clash.
    if (!UnifyInto(terms, ss.at(i), ts.at(i), sigma)) return false;
  }
  return true;
}

// `t` with the bindings applied through; `done` remembers each term's
// result, so that a shared subterm is rebuilt once.
TermId ApplyThrough(Terms& terms, TermId t, const Substitution& sigma, std::map<TermId, TermId>& done) {
  t = Resolve(terms, t, sigma);
  if (terms.IsVar(t)) return t;
  const auto found = done.find(t);
  if (found != done.end()) return found->second;
  const std::vector<TermId> arguments(terms.Args(t).begin(), terms.Args(t).end());
  TermId result = t;
  if (!arguments.empty()) {
    std::vector<TermId> applied;
    applied.reserve(arguments.size());
    for (const TermId argument : arguments) applied.push_back(ApplyThrough(terms, argument, sigma, done));
    result = terms.App(terms.Head(t), applied);
  }
  done.emplace(t, result);
  return result;
}

}  // namespace

std::optional<Substitution> Unify(Terms& terms, TermId s, TermId t) {
  Substitution triangular;
  if (!UnifyInto(terms, s, t, triangular)) return std::nullopt;
  Substitution solved;
  std::map<TermId, TermId> done;
  // For h(x,y,z) and h(f(y),f(z),a) the first pass leaves x:=f(y), y:=f(z), z:=a, and this one
  // gives x:=f(f(a)), y:=f(a), z:=a. `done` can serve all bindings because `triangular` no longer
  // changes.
  for (const auto& [variable, term] : triangular) {
    solved.emplace(variable, ApplyThrough(terms, term, triangular, done));
  }
  return solved;
}

void AddVariables(const Terms& terms, TermId t, std::vector<VarId>& variables) {
  if (terms.IsVar(t)) {
    const VarId variable = terms.VarOf(t);
    // Variables already in the caller's list count as met, which lets a rule's two sides be
    // gathered into one list.
    if (std::find(variables.begin(), variables.end(), variable) == variables.end()) {
      variables.push_back(variable);
    }
    return;
  }
  for (const TermId argument : terms.Args(t)) AddVariables(terms, argument, variables);
}

std::vector<VarId> VariablesOf(const Terms& terms, TermId t) {
  std::vector<VarId> variables;
  AddVariables(terms, t, variables);
  return variables;
}

bool IsSubtermOrEqual(const Terms& terms, TermId sub, TermId t) {
  if (sub == t) return true;
  if (terms.IsVar(t)) return false;
  for (const TermId argument : terms.Args(t)) {
    if (IsSubtermOrEqual(terms, sub, argument)) return true;
  }
  return false;
}

TermId At(const Terms& terms, TermId t, const Position& position) {
  for (const uint32_t index : position) {
    // Zero is refused before the subtraction, which would wrap around; a number past the last
    // argument is refused by Arg.
    if (index == 0 || terms.IsVar(t)) throw std::out_of_range("no such position");
    t = terms.Arg(t, index - 1);
  }
  return t;
}

namespace {

TermId ReplaceFrom(Terms& terms, TermId t, const Position& position, std::size_t depth, TermId by) {
  if (depth == position.size()) return by;
  const uint32_t index = position.at(depth);
  if (index == 0 || terms.IsVar(t) || index > terms.Args(t).size()) {
    throw std::out_of_range("no such position");
  }
  std::vector<TermId> arguments(terms.Args(t).begin(), terms.Args(t).end());
  // Only the terms on the path are rebuilt, from the bottom up. Replacing {2,1} in f(a,g(b,x)) by
  // h(w) makes g(h(w),x), then f(a,g(h(w),x)); the old term stays as it was.
  arguments.at(index - 1) = ReplaceFrom(terms, arguments.at(index - 1), position, depth + 1, by);
  return terms.App(terms.Head(t), arguments);
}

}  // namespace

TermId Replace(Terms& terms, TermId t, const Position& position, TermId by) {
  return ReplaceFrom(terms, t, position, 0, by);
}

std::size_t SizeOf(const Terms& terms, TermId t) {
  // A shared subterm counts at each place it occurs, so f(x,x) has size 3.
  std::size_t size = 1;
  if (!terms.IsVar(t)) {
    for (const TermId argument : terms.Args(t)) size += SizeOf(terms, argument);
  }
  return size;
}

std::size_t DepthOf(const Terms& terms, TermId t) {
  std::size_t deepest = 0;
  if (!terms.IsVar(t)) {
    for (const TermId argument : terms.Args(t)) deepest = std::max(deepest, DepthOf(terms, argument));
  }
  return deepest + 1;
}

Rule RenamedApart(Terms& terms, Signature& signature, const Rule& rule) {
  std::vector<VarId> variables = VariablesOf(terms, rule.lhs);
  // The right side is gathered too, so that a variable found only there is also renamed.
  AddVariables(terms, rule.rhs, variables);
  Substitution renaming;
  for (const VarId variable : variables) {
    // Each variable is listed once, so it gets one new name, used on both sides of the rule.
    renaming.emplace(variable, terms.Var(signature.FreshVariable(signature.variable_name(variable))));
  }
  return {Apply(terms, rule.lhs, renaming), Apply(terms, rule.rhs, renaming)};
}

}  // namespace prover
