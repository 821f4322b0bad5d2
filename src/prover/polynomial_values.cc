/*
 * Decides whether given linear interpretations of symbols orient rewrite rules, so that some of
 * the rules may be removed. A symbol's value is the greatest of several linear forms in its
 * arguments, and a term's value is the greatest of several linear forms in its variables, built
 * bottom-up by composing the two. Sides are then compared form by form, variables standing for
 * non-negative numbers; the comparison is sufficient but not complete, so a true inequality can be
 * refused. The two deciding functions first check the order's shape, then that it covers the
 * symbols compared, and only then evaluate terms. Failures are reported as false with a reason in
 * `why`, while overflow or too many forms leave a term without a value.
 */
#include "prover/polynomial_values.h"

#include <algorithm>
#include <set>

#include "prover/term_text.h"

namespace prover {
namespace {

int64_t CoefficientOf(const TermForm& form, VarId x) {
  const auto found = form.coefficients.find(x);
  return found == form.coefficients.end() ? 0 : found->second;
}

// Whether `v` meets `u`: a constant at least as large (larger when
// `strict`) and, for each variable of either, a coefficient at least as
// large.
bool Meets(const TermForm& v, const TermForm& u, bool strict) {
  // With non-negative variables, a constant and coefficients at least as large give v >= u
  // everywhere: 2x+3 meets x+3, but not strictly, as 3 is not above 3.
  if (strict ? v.constant <= u.constant : v.constant < u.constant) return false;
  for (const auto& [x, a] : u.coefficients) {
    if (CoefficientOf(v, x) < a) return false;
  }
  // The first loop sees only the variables of u; one held by v alone counts as 0 in u, so a
  // negative coefficient there fails here.
  for (const auto& [x, a] : v.coefficients) {
    if (a < CoefficientOf(u, x)) return false;
  }
  return true;
}

// Each form of t needs a single form of s that meets it, which implies max(s) >= max(t) but is not
// implied by it. For example max(2x, 2) >= x+1 holds for all naturals, yet neither 2x (constant 0
// < 1) nor 2 (coefficient 0 < 1) meets x+1, so it is refused. An empty t is met by anything.
bool AllMet(const TermValue& s, const TermValue& t, bool strict) {
  return std::all_of(t.begin(), t.end(), [&](const TermForm& u) {
    return std::any_of(s.begin(), s.end(), [&](const TermForm& v) { return Meets(v, u, strict); });
  });
}

// Adds `form` to `value` unless a form there meets it, dropping those that
// it meets: the greatest of the list stays the same.
void AddForm(TermValue& value, TermForm form) {
  for (const TermForm& kept : value) {
    // An equal form also stops here, so the list holds no duplicates and no form that another one
    // meets.
    if (Meets(kept, form, false)) return;
  }
  std::erase_if(value, [&](const TermForm& kept) { return Meets(form, kept, false); });
  value.push_back(std::move(form));
}

// acc += a * b, false when an integer leaves int64_t.
bool AddProduct(int64_t& acc, int64_t a, int64_t b) {
  int64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) return false;
  // On overflow acc has already been overwritten with a wrapped sum, so a caller must discard it
  // after false.
  return !__builtin_add_overflow(acc, product, &acc);
}

// `form` of a symbol applied to one form of each argument:
// a0 + a1*u1 + ... + an*un.
std::optional<TermForm> Composed(const LinearForm& form, const std::vector<const TermForm*>& chosen) {
  TermForm result;
  result.constant = form.constant;
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    // Needs a coefficient for each chosen form; Applied compares the sizes before calling.
    const int64_t a = form.coefficients.at(i);
    if (a == 0) continue;
    const TermForm& u = *chosen.at(i);
    if (!AddProduct(result.constant, a, u.constant)) return std::nullopt;
    for (const auto& [x, b] : u.coefficients) {
      // A new entry starts at 0, so a variable shared by several arguments sums up: 1 + 2*u1 +
      // 3*u2 with u1 = x+1 and u2 = x gives 5x + 3.
      if (!AddProduct(result.coefficients[x], a, b)) return std::nullopt;
    }
  }
  // A missing variable reads as 0 in CoefficientOf, so dropping zero entries changes no
  // comparison.
  std::erase_if(result.coefficients, [](const auto& entry) { return entry.second == 0; });
  return result;
}

// The counterpart of Meets for a symbol's own forms, where coefficients are matched by argument
// position; forms of different arity never meet.
bool LinearMeets(const LinearForm& v, const LinearForm& u) {
  if (v.constant < u.constant || v.coefficients.size() != u.coefficients.size()) return false;
  for (std::size_t i = 0; i < u.coefficients.size(); ++i) {
    if (v.coefficients.at(i) < u.coefficients.at(i)) return false;
  }
  return true;
}

// Whether the order lists exactly `symbols` (it is sorted when well formed).
bool ListsExactly(const Signature& signature, const PolynomialOrder& order, const std::set<SymbolId>& symbols,
                  std::string& why) {
  std::set<SymbolId> listed;
  for (const SymbolValue& value : order.values) listed.insert(value.symbol);
  for (const SymbolId symbol : symbols) {
    if (listed.count(symbol) == 0) {
      why = "no value for " + SymbolText(signature, symbol);
      return false;
    }
  }
  for (const SymbolId symbol : listed) {
    if (symbols.count(symbol) == 0) {
      why = "a value for " + SymbolText(signature, symbol) + ", which nothing compared holds";
      return false;
    }
  }
  return true;
}

// Where `rule`'s relation is checked: lhs >= rhs, and lhs > rhs if `strict`.
bool Oriented(const Context& context, PolynomialValues& values, const Rule& rule, bool strict,
              std::string& why) {
  // There is no value when a symbol has none, an integer overflows or a limit on forms or
  // combinations is passed; the rule then counts as not oriented.
  const std::optional<TermValue> lhs = values.Value(rule.lhs);
  const std::optional<TermValue> rhs = values.Value(rule.rhs);
  const std::string text = RuleText(context.terms, context.signature, rule);
  if (!lhs || !rhs) {
    why = "no value for a side of " + text;
    return false;
  }
  // A strict comparison implies the weak one, so testing the weak one first only decides which
  // reason is reported.
  if (!WeaklyGreater(*lhs, *rhs)) {
    why = "not lhs >= rhs for " + text;
    return false;
  }
  if (strict && !StrictlyGreater(*lhs, *rhs)) {
    why = "not lhs > rhs for " + text;
    return false;
  }
  return true;
}

// Whether every removed rule is one of `rules`, at least one removed, and
// every one of `rules` is oriented, strictly if removed.
bool AllOriented(const Context& context, PolynomialValues& values, const std::vector<Rule>& rules,
                 const std::vector<Rule>& removed, std::string& why) {
  // An empty removal would be no progress, so it is refused even if every rule is weakly oriented.
  if (removed.empty()) {
    why = "nothing removed";
    return false;
  }
  for (const Rule& rule : removed) {
    if (std::find(rules.begin(), rules.end(), rule) == rules.end()) {
      why = "removes " + RuleText(context.terms, context.signature, rule) + ", which it does not hold";
      return false;
    }
  }
  for (const Rule& rule : rules) {
    // Rules are matched by equality, so if a removed rule occurs twice in the list, both copies
    // must decrease strictly.
    const bool strict = std::find(removed.begin(), removed.end(), rule) != removed.end();
    if (!Oriented(context, values, rule, strict, why)) return false;
  }
  return true;
}

}  // namespace

bool WeaklyGreater(const TermValue& s, const TermValue& t) { return AllMet(s, t, false); }

bool StrictlyGreater(const TermValue& s, const TermValue& t) { return AllMet(s, t, true); }

std::vector<LinearForm> WithoutDominatedForms(const std::vector<LinearForm>& forms) {
  std::vector<LinearForm> kept;
  for (std::size_t i = 0; i < forms.size(); ++i) {
    bool dominated = false;
    for (std::size_t j = 0; j < forms.size() && !dominated; ++j) {
      // Comparing with a form that is itself dropped does no harm: meeting is transitive, so a
      // kept form meets both. With equal forms at 0 and 1, the one at 0 is spared because 0 < 1,
      // and the one at 1 is dropped.
      if (j == i || !LinearMeets(forms.at(j), forms.at(i))) continue;
      // Of two equal forms the first stays.
      dominated = !(LinearMeets(forms.at(i), forms.at(j)) && i < j);
    }
    if (!dominated) kept.push_back(forms.at(i));
  }
  return kept;
}

PolynomialValues::PolynomialValues(const Terms& terms, const PolynomialOrder& order)
    : terms_(terms), order_(order) {
  // For a symbol listed twice emplace keeps the first position; OrderWellFormed refuses such an
  // order.
  for (std::size_t i = 0; i < order.values.size(); ++i) index_.emplace(order.values.at(i).symbol, i);
}

// Uses that a*max(u, v) = max(a*u, a*v) for a >= 0: the value is the greatest over each form of
// the symbol combined with each choice of one form per argument.
std::optional<TermValue> PolynomialValues::Applied(SymbolId symbol,
                                                   const std::vector<TermValue>& arguments) const {
  const auto found = index_.find(symbol);
  if (found == index_.end()) return std::nullopt;
  const std::vector<LinearForm>& forms = order_.values.at(found->second).forms;
  if (forms.empty()) return std::nullopt;
  for (const TermValue& argument : arguments) {
    // The loops below take front() of every argument, which needs at least one form.
    if (argument.empty()) return std::nullopt;
  }
  TermValue value;
  std::size_t combinations = 0;
  for (const LinearForm& form : forms) {
    if (form.coefficients.size() != arguments.size()) return std::nullopt;
    // A negative coefficient would make dropping met forms unsound.
    for (const int64_t a : form.coefficients) {
      if (a < 0) return std::nullopt;
    }
    // An argument of coefficient 0 contributes nothing, whichever of its
    // forms is chosen: only its first is tried.
    std::vector<std::size_t> choice(arguments.size(), 0);
    // Kept in step with `choice`: chosen[i] points to form choice[i] of argument i.
    std::vector<const TermForm*> chosen;
    for (const TermValue& argument : arguments) chosen.push_back(&argument.front());
    // Counts like an odometer. Arguments of 2 and 3 forms give the choices (0,0), (1,0), (0,1),
    // (1,1), (0,2), (1,2); were the first coefficient 0, only 3 would be tried. A constant has no
    // arguments and gets exactly one round.
    while (true) {
      // The count runs over all forms of the symbol together and bounds the work, even when
      // AddForm keeps the list short.
      if (++combinations > kMaxValueCombinations) return std::nullopt;
      std::optional<TermForm> composed = Composed(form, chosen);
      if (!composed) return std::nullopt;
      AddForm(value, std::move(*composed));
      // Checked after met forms are dropped, so only the surviving ones count towards this limit.
      if (value.size() > kMaxValueForms) return std::nullopt;
      // The next choice, the first argument counting fastest.
      std::size_t i = 0;
      for (; i < arguments.size(); ++i) {
        if (form.coefficients.at(i) == 0) continue;
        std::size_t& at = choice.at(i);
        if (++at < arguments.at(i).size()) {
          chosen.at(i) = &arguments.at(i).at(at);
          break;
        }
        at = 0;
        chosen.at(i) = &arguments.at(i).front();
      }
      // Every position has wrapped back to its first form, so all choices were tried.
      if (i == arguments.size()) break;
    }
  }
  return value;
}

std::optional<TermValue> PolynomialValues::Value(TermId t) {
  // Failures are remembered too, so a shared subterm is evaluated once whether or not it has a
  // value.
  if (const auto found = known_.find(t); found != known_.end()) return found->second;
  std::optional<TermValue> value;
  if (terms_.IsVar(t)) {
    // A variable is the single form 0 + 1*x.
    value = TermValue{TermForm{0, {{terms_.VarOf(t), 1}}}};
  } else {
    std::vector<TermValue> arguments;
    bool all = true;
    for (const TermId argument : terms_.Args(t)) {
      std::optional<TermValue> argument_value = Value(argument);
      if (!argument_value) {
        all = false;
        break;
      }
      arguments.push_back(std::move(*argument_value));
    }
    if (all) value = Applied(terms_.Head(t), arguments);
  }
  known_.emplace(t, value);
  return value;
}

bool OrderWellFormed(const Signature& signature, const PolynomialOrder& order, std::string& why) {
  for (std::size_t i = 0; i < order.values.size(); ++i) {
    const SymbolValue& value = order.values.at(i);
    // Must come before SymbolText and signature.symbol below, which are given this number.
    if (value.symbol >= signature.symbol_count()) {
      why = "a value for the unknown symbol number " + std::to_string(value.symbol);
      return false;
    }
    const std::string name = SymbolText(signature, value.symbol);
    // Strictly increasing symbols rule out duplicates as well as disorder.
    if (i > 0 && order.values.at(i - 1).symbol >= value.symbol) {
      why = "the value of " + name + " out of order, or given twice";
      return false;
    }
    if (value.forms.empty()) {
      why = "no form for " + name;
      return false;
    }
    bool natural = false;
    for (const LinearForm& form : value.forms) {
      if (form.coefficients.size() != signature.symbol(value.symbol).arity) {
        why = "a form of " + name + " with " + std::to_string(form.coefficients.size()) + " coefficients";
        return false;
      }
      for (const int64_t a : form.coefficients) {
        if (a < 0) {
          why = "a negative coefficient for " + name;
          return false;
        }
      }
      // With no negative coefficient, one constant of at least 0 keeps the greatest at 0 or above
      // for all natural arguments: max(x-2, 0) passes, while x-2 alone would be -2 at x = 0.
      natural = natural || form.constant >= 0;
    }
    if (!natural) {
      why = "every constant of " + name + " negative";
      return false;
    }
  }
  return true;
}

bool RuleRemovalHolds(const Context& context, const std::vector<Rule>& rules, const PolynomialOrder& order,
                      const std::vector<Rule>& removed, std::string& why) {
  // Has to pass first: the monotonicity test below takes the front form of each value, and this
  // ensures there is one.
  if (!OrderWellFormed(context.signature, order, why)) return false;
  const std::set<SymbolId> symbols = SymbolsOfRules(context.terms, {&rules});
  if (!ListsExactly(context.signature, order, symbols, why)) return false;
  // A strict decrease must survive inside any surrounding term, so each argument has to count:
  // with the form 0*x + 3, a smaller x would still give 3. Symbols without arguments pass with a
  // single form.
  for (const SymbolValue& value : order.values) {
    // A greatest of several forms is not strictly monotone, even when one
    // of them is: max(x, 5) is 5 for x from 0 to 5.
    const bool monotone = value.forms.size() == 1 &&
                          std::all_of(value.forms.front().coefficients.begin(),
                                      value.forms.front().coefficients.end(),
                                      [](int64_t a) { return a >= 1; });
    if (!monotone) {
      why = SymbolText(context.signature, value.symbol) +
            " has not one form with every argument coefficient at least 1";
      return false;
    }
  }
  PolynomialValues values(context.terms, order);
  return AllOriented(context, values, rules, removed, why);
}

// Unlike RuleRemovalHolds this asks for no strict monotonicity, so coefficients of 0 and several
// forms per symbol are accepted. Usable rules need only lhs >= rhs; strictness is asked of the
// removed pairs alone.
bool ReductionPairHolds(const Context& context, const std::vector<Rule>& pairs,
                        const std::vector<Rule>& usable_rules, SymbolId c, const PolynomialOrder& order,
                        const std::vector<Rule>& removed, std::string& why) {
  if (!OrderWellFormed(context.signature, order, why)) return false;
  // The range test comes first so that the arity is looked up only for a known symbol.
  if (c >= context.signature.symbol_count() || context.signature.symbol(c).arity != 2) {
    why = "c is no symbol of two arguments";
    return false;
  }
  // c is passed beside the rules because its value is needed below even if no rule contains it.
  const std::set<SymbolId> symbols = SymbolsOfRules(context.terms, {&pairs, &usable_rules}, {c});
  if (!ListsExactly(context.signature, order, symbols, why)) return false;
  PolynomialValues values(context.terms, order);
  // c(x,y) over two variables of any numbers: only their being two counts.
  const TermValue x{TermForm{0, {{0, 1}}}};
  const TermValue y{TermForm{0, {{1, 1}}}};
  const std::vector<TermValue> arguments{x, y};
  const std::optional<TermValue> cxy = values.Applied(c, arguments);
  // For c with the forms x and y the value is {x, y}, where x meets x and y meets y; the single
  // form x+y passes too, but x alone fails for y.
  if (!cxy || !WeaklyGreater(*cxy, x) || !WeaklyGreater(*cxy, y)) {
    why = "not c(x,y) >= x and c(x,y) >= y";
    return false;
  }
  for (const Rule& rule : usable_rules) {
    if (!Oriented(context, values, rule, false, why)) return false;
  }
  // Only pairs can be removed here: a usable rule listed in `removed` that is not also a pair is
  // refused.
  return AllOriented(context, values, pairs, removed, why);
}

}  // namespace prover
