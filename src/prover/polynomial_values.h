// The values of terms under a polynomial order, in exact integers, and the
// comparisons and checks that a proof's order must pass: the test a checker
// of the proof makes, run on every order a search finds before it is used.
//
// A symbol's value is the greatest of its linear forms; a term's value is
// the greatest of a list of linear forms over its variables, each form of
// the root's value composed with one form of each argument's value. s >= t
// when each form of t is met by a form of s whose constant and every
// coefficient are at least as large; s > t when that form's constant is
// moreover larger.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "prover/input_system.h"
#include "prover/proof.h"

namespace prover {

// A linear form over the variables of a term. A variable it does not list
// has the coefficient 0, and it lists none with 0.
struct TermForm {
  int64_t constant = 0;
  std::map<VarId, int64_t> coefficients;
  bool operator==(const TermForm&) const = default;
};

// The greatest of its forms.
using TermValue = std::vector<TermForm>;

// More forms than a value may have; a term whose value needs more has none.
// The search's encoding has fewer, so that every order it finds has values.
constexpr std::size_t kMaxValueForms = 1024;
// More choices of one form of each argument than the value of one symbol
// applied may try: this caps the work of finding the forms that remain.
constexpr std::size_t kMaxValueCombinations = std::size_t{1} << 16;

// Whether every form of `t` is met by a form of `s`: with a constant at
// least as large (for StrictlyGreater, larger) and every coefficient at
// least as large.
bool WeaklyGreater(const TermValue& s, const TermValue& t);
bool StrictlyGreater(const TermValue& s, const TermValue& t);

// `forms` without each form that another one meets (constant and every
// coefficient at least as large), the first of equal forms kept: the same
// value, and the same comparisons wherever it is used.
std::vector<LinearForm> WithoutDominatedForms(const std::vector<LinearForm>& forms);

// The values of terms under one order, each term computed once. The order
// and the terms must outlive it.
class PolynomialValues {
 public:
  PolynomialValues(const Terms& terms, const PolynomialOrder& order);

  // The value of `t`; nothing when a symbol of `t` has no value in the
  // order, or a value whose forms have the wrong number of coefficients, an
  // integer leaves int64_t, or more than kMaxValueForms forms remain once
  // those that another form meets are dropped (which changes neither the
  // value nor any comparison), or an application tries more than
  // kMaxValueCombinations choices of its arguments' forms.
  std::optional<TermValue> Value(TermId t);

  // The value of `symbol` applied to arguments of the values given.
  std::optional<TermValue> Applied(SymbolId symbol, const std::vector<TermValue>& arguments) const;

 private:
  const Terms& terms_;
  const PolynomialOrder& order_;
  std::map<SymbolId, std::size_t> index_;  // where each symbol's value is in the order
  std::map<TermId, std::optional<TermValue>> known_;
};

// Whether `order` is an order as a proof states it: each symbol listed once,
// in increasing number, with at least one form; each form with one
// coefficient for each argument of its symbol, every coefficient at least 0,
// and some form of each symbol with a constant of at least 0. `why` says
// what failed.
bool OrderWellFormed(const Signature& signature, const PolynomialOrder& order, std::string& why);

// Whether `order` justifies removing `removed` from `rules`: it is well
// formed, lists exactly the symbols of the rules, each with a form whose
// every argument coefficient is at least 1; every rule has lhs >= rhs, and
// every removed rule is one of them with lhs > rhs, at least one removed.
bool RuleRemovalHolds(const Context& context, const std::vector<Rule>& rules, const PolynomialOrder& order,
                      const std::vector<Rule>& removed, std::string& why);

// Whether `order` justifies removing `removed` from `pairs` as a reduction
// pair with `usable_rules`: it is well formed and lists exactly the symbols
// of the pairs and the rules and the symbol `c` of two arguments; every pair
// and rule has lhs >= rhs, c(x,y) >= x and c(x,y) >= y, and every removed
// pair is one of the pairs with lhs > rhs, at least one removed.
bool ReductionPairHolds(const Context& context, const std::vector<Rule>& pairs,
                        const std::vector<Rule>& usable_rules, SymbolId c, const PolynomialOrder& order,
                        const std::vector<Rule>& removed, std::string& why);

}  // namespace prover
