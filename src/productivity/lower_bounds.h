// Lower bounds on production, proved rule by rule: for each function a
// bound in the least of a·n + b over its stream arguments (n the elements
// that argument has), whatever the data; for each stream constant, that it
// yields every element.
//
// The proof is an induction on the number m of elements asked for, in
// groups of functions that call one another, callees first. A call into an
// earlier group counts with its proved bound. A call inside the group
// counts only up to m - 1 elements where a ":" guards it, and up to m where
// none does, which is sound when such unguarded calls go one way only
// within the group. A group of stream constants alone starts its induction
// after the elements that evaluation computed for all of them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "productivity/rational.h"
#include "productivity/stream_program.h"

namespace stream2trs {

struct LinearBound {
  Rational rate;    // positive
  Rational offset;
};

// The least of its terms: a fixed number, and a·n + b for each stream
// argument that has a term. Without any term: every element.
struct LowerBound {
  std::optional<Rational> constant;
  std::array<std::optional<LinearBound>, 2> terms;  // by stream argument, 0 first

  // Whether it grants every element when every argument has every element.
  bool Unbounded() const { return !constant.has_value(); }
  // "every element", "n - 1", "min(2n1, 2n2 + 1)".
  std::string Text(int64_t stream_arity) const;
};

struct LowerBoundProof {
  // By function (entry s - kFirstUserSymbol): its proved bound, if any.
  std::vector<std::optional<LowerBound>> bounds;
  // The group of each function, groups numbered callees first, and for
  // each of its rules where the unguarded calls of a group allow it within:
  // they go to lower ranks; -1 for a rule on a cycle of them.
  std::vector<int64_t> group;
  std::vector<std::vector<int64_t>> rank;
  // Where the induction of each group starts: it asks for m >= start.
  std::vector<int64_t> start;
};

// `computed`, by function: how many elements of each stream constant
// evaluation has computed (anything for other functions). The bounds tried
// are guessed from production tables that take the worse rule.
LowerBoundProof ProveLowerBounds(const StreamProgram& program, const std::vector<int64_t>& computed);

// Whether the rules of `symbol` keep its bound in `proof`, with the bounds
// of the functions it calls: the step of the induction for that function.
bool RulesKeepBound(const StreamProgram& program, const LowerBoundProof& proof, int64_t symbol);

}  // namespace stream2trs
