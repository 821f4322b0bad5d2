// A proof as data: a tree of steps, each holding exactly what justifies it,
// which the writers of the answer read and nothing else does.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "prover/freezing.h"
#include "prover/substitution.h"
#include "prover/terms.h"

namespace prover {

// A linear form a0 + a1*x1 + ... + an*xn over a symbol's arguments.
struct LinearForm {
  int64_t constant = 0;
  std::vector<int64_t> coefficients;
  bool operator==(const LinearForm&) const = default;
};

// A symbol's value: the greatest of its forms over the natural numbers.
struct SymbolValue {
  SymbolId symbol;
  std::vector<LinearForm> forms;
};

struct PolynomialOrder {
  std::vector<SymbolValue> values;  // in the order of the symbols' numbers
};

// An argument filter entry: collapse the symbol to one argument, or keep
// the arguments listed (from 1, increasing).
struct FilterEntry {
  SymbolId symbol;
  bool collapse = false;
  uint32_t argument = 0;          // when collapsing
  std::vector<uint32_t> kept;     // otherwise
};

struct PrecedenceEntry {
  SymbolId symbol;
  int64_t level = 0;
};

// How a symbol compares the arguments it keeps: as multisets, or
// lexicographically in the order listed (positions among the kept
// arguments, from 1).
struct StatusEntry {
  SymbolId symbol;
  bool multiset = false;
  std::vector<uint32_t> order;
};

// A recursive path order on argument-filtered terms. Symbols without an
// entry keep every argument, have the level 0, and compare their arguments
// from left to right.
struct PathOrder {
  std::vector<FilterEntry> filter;
  std::vector<PrecedenceEntry> precedence;
  std::vector<StatusEntry> status;
};

using Order = std::variant<PolynomialOrder, PathOrder>;

struct Step;
using StepPtr = std::unique_ptr<Step>;

struct RuleRemovalStep {
  Order order;
  std::vector<Rule> removed;
  StepPtr proof;
};

struct FreezingStep {
  Freezing freezing;
  StepPtr proof;  // about freezing.rules
};

struct TupleSymbol {
  SymbolId symbol;
  SymbolId tuple;
};

struct DependencyPairsStep {
  std::vector<TupleSymbol> tuples;
  std::vector<Rule> pairs;
  StepPtr proof;
};

struct NoPairsStep {};

struct Component {
  std::vector<Rule> pairs;
  StepPtr proof;
};

struct DependencyGraphStep {
  // The pairs of the problem, and for each its successors by number: the
  // data a person reads the components off.
  std::vector<Rule> pairs;
  std::vector<std::vector<uint32_t>> edges;
  std::vector<Component> components;
};

struct Projection {
  SymbolId symbol;
  uint32_t argument;  // from 1
};

struct SubtermCriterionStep {
  std::vector<Projection> projection;
  std::vector<Rule> removed;
  StepPtr proof;
};

struct ReductionPairStep {
  Order order;
  std::vector<Rule> usable_rules;
  SymbolId c;
  std::vector<Rule> removed;
  StepPtr proof;
};

struct Step {
  std::variant<RuleRemovalStep, FreezingStep, DependencyPairsStep, NoPairsStep, DependencyGraphStep,
               SubtermCriterionStep, ReductionPairStep>
      kind;
};

// One step of a loop: the subterm at `position` rewritten by the input's
// rule `rule` (counted from 0 here, from 1 where written), with `extra`
// giving the right-hand side's variables that the left-hand side lacks.
struct LoopStep {
  uint32_t rule;
  Position position;
  Substitution extra;
};

// A term that rewrites, in the steps given, to a term whose subterm at
// `position` is the term again under `substitution`.
struct Loop {
  TermId term;
  std::vector<LoopStep> steps;
  Position position;
  Substitution substitution;
  std::string found_by;  // which search found it, for a person
};

enum class Verdict { kYes, kNo, kMaybe };

// An overlap of two rules of the input (counted from 0 here, from 1 where
// written): the left-hand side of `inner`, its variables renamed apart,
// unifies with the subterm at `position`, not a variable, of the left-hand
// side of `outer`. `term` is outer's left-hand side under the most general
// unifier, and the critical pair is `term` rewritten at the root by `outer`
// and at `position` by `inner`.
struct Overlap {
  uint32_t inner = 0;
  uint32_t outer = 0;
  Position position;
  TermId term = 0;
  TermId by_outer = 0;
  TermId by_inner = 0;
  // The normal forms of by_outer and by_inner, in that order: only for a
  // YES, and only when the normalisation ended within its bounds.
  std::optional<std::pair<TermId, TermId>> normal_forms;
};

enum class Orthogonality { kUndecided, kOrthogonal, kNotLeftLinear, kOverlap };

// What the answer says about whether the input's rules are orthogonal:
// left-linear, and no two overlap.
struct OrthogonalityClaim {
  Orthogonality kind = Orthogonality::kUndecided;
  uint32_t rule = 0;   // for kNotLeftLinear: the first such rule, from 0
  Overlap overlap{};   // for kOverlap: the first overlap
};

struct Answer {
  Verdict verdict = Verdict::kMaybe;
  StepPtr proof;      // for YES
  Loop loop{};        // for NO
  std::string reason; // for MAYBE
  std::vector<std::string> notes;  // how the input was read
  OrthogonalityClaim orthogonality;
  // Set when a proof was found but failed the prover's own check, so that
  // the answer became MAYBE: a fault of the prover, which the tests and the
  // fuzzer look for.
  bool withdrawn = false;
};

}  // namespace prover
