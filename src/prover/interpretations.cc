#include "prover/interpretations.h"

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "prover/polynomial_values.h"
#include "prover/sat/numbers.h"
#include "prover/usable_rules.h"
#include "prover/usable_rules_encoding.h"

namespace prover {
namespace {

using sat::Formula;
using sat::Number;
using sat::SignedNumber;

// The choices of one form of each argument that one application may try:
// with the bound on the forms, fewer than the exact values allow, so that
// every order found has the values it was found with.
constexpr std::size_t kMaxEncodedCombinations = 16 * kMaxEncodedForms;
static_assert(kMaxEncodedForms <= kMaxValueForms && kMaxEncodedCombinations <= kMaxValueCombinations);

// A form of a symbol's value, its numbers unknowns of the formula (or, for
// the 0 of max(0, ...), constants).
struct UnknownForm {
  SignedNumber constant;
  std::vector<Number> coefficients;
};

// A form of a term's value over its variables, in the formula's numbers.
// It lists no coefficient that is the constant 0.
struct EncodedForm {
  SignedNumber constant;
  std::map<VarId, Number> coefficients;
};

using EncodedValue = std::vector<EncodedForm>;

// Two forms of the same bits are the same form: the gates are shared, so
// this finds the copies that composing with a form such as the 0 of
// max(0, ...) makes.
using FormKey = std::pair<std::vector<int>, std::vector<std::pair<VarId, std::vector<int>>>>;

FormKey KeyOf(const EncodedForm& form) {
  FormKey key{form.constant.bits(), {}};
  for (const auto& [x, a] : form.coefficients) key.second.emplace_back(x, a.bits());
  return key;
}

bool IsZero(const Number& n) { return n.width() == 0; }
bool IsZero(const SignedNumber& n) { return n.width() == 1 && n.bit(0) == sat::kFalse; }

// The coefficient 1 of a variable's own form.
EncodedValue VariableValue(Formula& f, VarId x) {
  return {EncodedForm{SignedNumber(), {{x, Number::Constant(f, 1)}}}};
}

// The unknowns, the values of terms and the comparisons of one search. A
// term's value is the list of its forms as the exact values compose them,
// with numbers of the formula (sums of products of unknowns) for constants
// and coefficients, and s >= t is, for each form of t, some form of s that
// meets it: the formula holds in a model exactly when the exact comparison
// holds under the order decoded, which is checked all the same.
class Encoder {
 public:
  Encoder(const Context& context, const InterpretationSearch& search, bool monotone)
      : context_(context), search_(search), monotone_(monotone), formula_(search.formula) {}

  Formula& formula() { return formula_; }

  // Gives `symbol` its unknown forms, in the shape searched.
  void AddSymbol(SymbolId symbol) {
    const uint32_t arity = context_.signature.symbol(symbol).arity;
    std::vector<UnknownForm>& forms = unknowns_[symbol];
    if (monotone_) {
      forms.push_back(Unknowns(arity, false));
      for (const Number& a : forms.back().coefficients) formula_.Require(formula_.OrAll(a.bits()));
      return;
    }
    // A constant's greatest of several constants, or max(0, c), is one
    // natural number all the same.
    if (arity == 0 || search_.shape == Shape::kLinear) {
      forms.push_back(Unknowns(arity, false));
    } else if (search_.shape == Shape::kMaxOfTwo) {
      forms.push_back(Unknowns(arity, false));
      forms.push_back(Unknowns(arity, false));
    } else {
      forms.push_back(UnknownForm{SignedNumber(), std::vector<Number>(arity)});
      forms.push_back(Unknowns(arity, true));
    }
  }

  // The value of `t`; nothing when it needs more than kMaxEncodedForms
  // forms (or an application more than kMaxEncodedCombinations choices) or
  // the formula has overflowed.
  std::optional<EncodedValue> Value(TermId t) {
    if (const auto found = known_.find(t); found != known_.end()) return found->second;
    std::optional<EncodedValue> value;
    if (context_.terms.IsVar(t)) {
      value = VariableValue(formula_, context_.terms.VarOf(t));
    } else {
      std::vector<EncodedValue> arguments;
      bool all = true;
      for (const TermId argument : context_.terms.Args(t)) {
        std::optional<EncodedValue> argument_value = Value(argument);
        if (!argument_value) {
          all = false;
          break;
        }
        arguments.push_back(std::move(*argument_value));
      }
      if (all) value = Applied(context_.terms.Head(t), arguments);
    }
    known_.emplace(t, value);
    return value;
  }

  // `symbol`'s value applied to arguments of these values: each of its
  // forms composed with each choice of one form of each argument.
  std::optional<EncodedValue> Applied(SymbolId symbol, const std::vector<EncodedValue>& arguments) {
    EncodedValue value;
    std::set<FormKey> seen;
    std::size_t combinations = 0;
    for (const UnknownForm& form : unknowns_.at(symbol)) {
      std::vector<std::size_t> choice(arguments.size(), 0);
      while (true) {
        if (formula_.overflowed() || ++combinations > kMaxEncodedCombinations) return std::nullopt;
        EncodedForm composed = Composed(form, arguments, choice);
        if (seen.insert(KeyOf(composed)).second) {
          if (value.size() == kMaxEncodedForms) return std::nullopt;
          value.push_back(std::move(composed));
        }
        std::size_t i = 0;
        for (; i < arguments.size(); ++i) {
          if (IsZero(form.coefficients.at(i))) continue;
          if (++choice.at(i) < arguments.at(i).size()) break;
          choice.at(i) = 0;
        }
        if (i == arguments.size()) break;
      }
    }
    return value;
  }

  // A literal for s >= t, or with `strict` s > t: each form of t met by a
  // form of s, exactly as the exact comparison decides it.
  int Greater(const EncodedValue& s, const EncodedValue& t, bool strict) {
    std::vector<int> all;
    for (const EncodedForm& u : t) {
      std::vector<int> any;
      for (const EncodedForm& v : s) any.push_back(Meets(v, u, strict));
      all.push_back(formula_.OrAll(any));
    }
    return formula_.AndAll(all);
  }

  // A literal for the value of `symbol` depending on its argument (from
  // 0): some form has a coefficient other than 0 there.
  int LooksAt(SymbolId symbol, uint32_t argument) {
    std::vector<int> any;
    for (const UnknownForm& form : unknowns_.at(symbol)) {
      const Number& a = form.coefficients.at(argument);
      any.insert(any.end(), a.bits().begin(), a.bits().end());
    }
    return formula_.OrAll(any);
  }

  // The model's value of every symbol, in the order of their numbers, or
  // nothing without a model.
  std::optional<PolynomialOrder> Decode() const {
    PolynomialOrder order;
    for (const auto& [symbol, forms] : unknowns_) {
      SymbolValue value{symbol, {}};
      for (const UnknownForm& form : forms) {
        LinearForm decoded;
        const std::optional<int64_t> constant = sat::ValueOf(formula_, form.constant);
        if (!constant) return std::nullopt;
        decoded.constant = *constant;
        for (const Number& a : form.coefficients) {
          const std::optional<uint64_t> coefficient = sat::ValueOf(formula_, a);
          if (!coefficient) return std::nullopt;
          decoded.coefficients.push_back(static_cast<int64_t>(*coefficient));
        }
        value.forms.push_back(std::move(decoded));
      }
      value.forms = WithoutDominatedForms(value.forms);
      order.values.push_back(std::move(value));
    }
    return order;
  }

 private:
  UnknownForm Unknowns(uint32_t arity, bool negative_constant) {
    UnknownForm form;
    form.constant = negative_constant ? SignedNumber::Unknown(formula_, search_.constant_bits + 1)
                                      : SignedNumber::FromUnsigned(
                                            formula_, Number::Unknown(formula_, search_.constant_bits));
    for (uint32_t i = 0; i < arity; ++i) {
      form.coefficients.push_back(Number::Unknown(formula_, search_.coefficient_bits));
    }
    return form;
  }

  // a0 + a1*u1 + ... + an*un for the forms u that `choice` picks. Terms
  // that are 0 are left out, so that a form composed with the 0 form has
  // the bits of the form itself.
  EncodedForm Composed(const UnknownForm& form, const std::vector<EncodedValue>& arguments,
                       const std::vector<std::size_t>& choice) {
    EncodedForm result{form.constant, {}};
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      const Number& a = form.coefficients.at(i);
      if (IsZero(a)) continue;
      const EncodedForm& u = arguments.at(i).at(choice.at(i));
      if (!IsZero(u.constant)) {
        const SignedNumber product = sat::Multiply(formula_, u.constant, a);
        result.constant = IsZero(result.constant) ? product : sat::Add(formula_, result.constant, product);
      }
      for (const auto& [x, b] : u.coefficients) {
        const Number product = sat::Multiply(formula_, a, b);
        auto [at, added] = result.coefficients.emplace(x, product);
        if (!added) at->second = sat::Add(formula_, at->second, product);
      }
    }
    std::erase_if(result.coefficients, [](const auto& entry) { return IsZero(entry.second); });
    return result;
  }

  int Meets(const EncodedForm& v, const EncodedForm& u, bool strict) {
    std::vector<int> conditions;
    conditions.push_back(strict ? sat::Greater(formula_, v.constant, u.constant)
                                : sat::GreaterEqual(formula_, v.constant, u.constant));
    // A coefficient of v only is at least 0 in any case.
    for (const auto& [x, b] : u.coefficients) {
      const auto found = v.coefficients.find(x);
      conditions.push_back(
          sat::GreaterEqual(formula_, found == v.coefficients.end() ? Number() : found->second, b));
    }
    return formula_.AndAll(conditions);
  }

  const Context& context_;
  const InterpretationSearch& search_;
  const bool monotone_;
  Formula formula_;
  // Ordered by symbol number, which is the order of the values decoded.
  std::map<SymbolId, std::vector<UnknownForm>> unknowns_;
  std::map<TermId, std::optional<EncodedValue>> known_;
};

// Requires lhs >= rhs of every rule of `weak`, and of every rule of
// `candidates` with lhs > rhs for at least one; false when a value is
// beyond the encoding's bounds.
bool RequireOriented(Encoder& encoder, const std::vector<Rule>& weak, const std::vector<Rule>& candidates,
                     const Deadline& deadline) {
  Formula& f = encoder.formula();
  std::vector<int> strict;
  for (const std::vector<Rule>* rules : {&weak, &candidates}) {
    for (const Rule& rule : *rules) {
      if (deadline.Passed()) return false;
      const std::optional<EncodedValue> lhs = encoder.Value(rule.lhs);
      const std::optional<EncodedValue> rhs = encoder.Value(rule.rhs);
      if (!lhs || !rhs) return false;
      f.Require(encoder.Greater(*lhs, *rhs, false));
      if (rules == &candidates) strict.push_back(encoder.Greater(*lhs, *rhs, true));
    }
  }
  f.Require(f.OrAll(strict));
  return !f.overflowed();
}

// The order found restricted to the rules it must orient: the usable rules
// through the arguments its values depend on, and the values of only the
// symbols of these rules, the pairs and c.
void RestrictToUsable(const Context& context, const std::vector<Rule>& pairs,
                      const std::vector<Rule>& rules, SymbolId c, OrderFound& found) {
  const Order order{found.order};
  found.usable_rules = UsableRules(context.terms, pairs, rules, [&](SymbolId symbol, uint32_t argument) {
    return OrderLooksAt(order, symbol, argument);
  });
  const std::vector<Rule>& oriented = found.usable_rules;
  const std::set<SymbolId> symbols = SymbolsOfRules(context.terms, {&pairs, &oriented}, {c});
  std::erase_if(found.order.values, [&](const SymbolValue& value) { return !symbols.contains(value.symbol); });
}

// Numbers of fewer than no bits are no search; too many bits overflow the
// formula, which gives up by itself.
bool Searchable(const InterpretationSearch& search) {
  return search.coefficient_bits >= 0 && search.constant_bits >= 0;
}

// The order of the model, and the candidates it orients strictly in exact
// arithmetic.
std::optional<OrderFound> Decoded(const Encoder& encoder, const Context& context,
                                  const std::vector<Rule>& candidates) {
  std::optional<PolynomialOrder> order = encoder.Decode();
  if (!order) return std::nullopt;
  OrderFound found{std::move(*order), {}, {}};
  PolynomialValues values(context.terms, found.order);
  for (const Rule& rule : candidates) {
    const std::optional<TermValue> lhs = values.Value(rule.lhs);
    const std::optional<TermValue> rhs = values.Value(rule.rhs);
    if (lhs && rhs && StrictlyGreater(*lhs, *rhs)) found.removed.push_back(rule);
  }
  return found;
}

}  // namespace

std::optional<OrderFound> PolynomialReductionPair(Context& context, const std::vector<Rule>& pairs,
                                                  const std::vector<Rule>& usable_rules, SymbolId c,
                                                  const InterpretationSearch& search,
                                                  const Deadline& deadline) {
  if (pairs.empty() || !Searchable(search) || deadline.Passed()) return std::nullopt;
  Encoder encoder(context, search, false);
  const std::set<SymbolId> symbols = SymbolsOfRules(context.terms, {&pairs, &usable_rules}, {c});
  for (const SymbolId symbol : symbols) encoder.AddSymbol(symbol);
  Formula& f = encoder.formula();
  // c(x,y) >= x and c(x,y) >= y, over two variables that only this
  // comparison sees.
  const EncodedValue x = VariableValue(f, 0);
  const EncodedValue y = VariableValue(f, 1);
  const std::optional<EncodedValue> cxy = encoder.Applied(c, {x, y});
  if (!cxy) return std::nullopt;
  f.Require(encoder.Greater(*cxy, x, false));
  f.Require(encoder.Greater(*cxy, y, false));
  if (!RequireOriented(encoder, {}, pairs, deadline) ||
      !RequireUsableRulesOriented(
          f, context.terms, pairs, usable_rules,
          [&](SymbolId symbol, uint32_t argument) { return encoder.LooksAt(symbol, argument); },
          [&](const Rule& rule) -> std::optional<int> {
            const std::optional<EncodedValue> lhs = encoder.Value(rule.lhs);
            const std::optional<EncodedValue> rhs = encoder.Value(rule.rhs);
            if (!lhs || !rhs) return std::nullopt;
            return encoder.Greater(*lhs, *rhs, false);
          },
          deadline)) {
    return std::nullopt;
  }
  if (f.Solve(search.conflict_limit, deadline.at) != sat::SolveResult::kSatisfiable) return std::nullopt;
  std::optional<OrderFound> found = Decoded(encoder, context, pairs);
  if (found) RestrictToUsable(context, pairs, usable_rules, c, *found);
  std::string why;
  if (!found ||
      !ReductionPairHolds(context, pairs, found->usable_rules, c, found->order, found->removed, why)) {
    return std::nullopt;
  }
  return found;
}

std::optional<OrderFound> PolynomialRuleRemoval(Context& context, const std::vector<Rule>& rules,
                                                const InterpretationSearch& search,
                                                const Deadline& deadline) {
  if (rules.empty() || !Searchable(search) || deadline.Passed()) return std::nullopt;
  Encoder encoder(context, search, true);
  for (const SymbolId symbol : SymbolsOfRules(context.terms, {&rules})) encoder.AddSymbol(symbol);
  if (!RequireOriented(encoder, {}, rules, deadline)) return std::nullopt;
  Formula& f = encoder.formula();
  if (f.Solve(search.conflict_limit, deadline.at) != sat::SolveResult::kSatisfiable) return std::nullopt;
  std::optional<OrderFound> found = Decoded(encoder, context, rules);
  std::string why;
  if (!found || !RuleRemovalHolds(context, rules, found->order, found->removed, why)) return std::nullopt;
  return found;
}

}  // namespace prover
