// What the techniques do with terms: substitutions, matching, unification,
// positions and subterms.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "prover/terms.h"

namespace prover {

// Ordered, so that every walk over a substitution is the same on every run.
using Substitution = std::map<VarId, TermId>;

// Argument numbers from the root, each from 1; the root is the empty list.
using Position = std::vector<uint32_t>;

// `t` with each variable that `sigma` maps replaced by its term.
TermId Apply(Terms& terms, TermId t, const Substitution& sigma);

// Extends `sigma` so that `pattern` under it is `t`; false (and `sigma`
// unspecified) when no extension does.
bool Match(const Terms& terms, TermId pattern, TermId t, Substitution& sigma);

// A most general unifier of `s` and `t`, applied through so that no
// variable it maps occurs in the terms it maps to; nothing when they do
// not unify.
std::optional<Substitution> Unify(Terms& terms, TermId s, TermId t);

// The variables of `t`, each once, in the order they are first met.
void AddVariables(const Terms& terms, TermId t, std::vector<VarId>& variables);
std::vector<VarId> VariablesOf(const Terms& terms, TermId t);
bool Occurs(const Terms& terms, VarId variable, TermId t);

// Whether `sub` is `t` or a subterm of it.
bool IsSubtermOrEqual(const Terms& terms, TermId sub, TermId t);

// The subterm at `position`, which must be a position of `t`.
TermId At(const Terms& terms, TermId t, const Position& position);
// `t` with the subterm at `position` replaced by `by`.
TermId Replace(Terms& terms, TermId t, const Position& position, TermId by);

// The number of symbols and variables in `t`, and its height (1 for a
// variable or a constant).
std::size_t SizeOf(const Terms& terms, TermId t);
std::size_t DepthOf(const Terms& terms, TermId t);

// The rule with its variables renamed to fresh ones, so that it shares none
// with any term made before.
Rule RenamedApart(Terms& terms, Signature& signature, const Rule& rule);

}  // namespace prover
