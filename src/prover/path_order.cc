// The search for a path order: the filter, the precedence and the status
// of each symbol as unknowns of a formula, and for each pair of terms
// compared a literal for p(s) > p(t) and one for p(s) = p(t), defined by
// the cases of the order's definition.
#include "prover/path_order.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <utility>

#include "prover/sat/numbers.h"
#include "prover/usable_rules.h"
#include "prover/usable_rules_encoding.h"

namespace prover {
namespace {

using sat::Formula;
using sat::kFalse;
using sat::kTrue;
using sat::Number;

// Comparisons encoded between two readings of the clock.
constexpr uint64_t kStepsPerClockReading = 1024;

// What the formula chooses for one symbol.
struct SymbolUnknowns {
  int collapse = kFalse;
  // Argument i kept; under a collapse, exactly one, the one collapsed to.
  std::vector<int> kept;
  Number level;
  int multiset = kFalse;
  // slot.at(i).at(k): argument i is the k-th that a lexicographic status
  // compares. The kept arguments fill the first slots, one each.
  std::vector<std::vector<int>> slot;
};

class Encoder {
 public:
  Encoder(const Context& context, const PathOrderSearch& search, const Deadline& deadline)
      : terms_(context.terms),
        signature_(context.signature),
        search_(search),
        deadline_(deadline),
        formula_(search.formula) {}

  Formula& formula() { return formula_; }

  // Gives each symbol its unknowns; `c` keeps its arguments.
  void AddSymbols(const std::set<SymbolId>& symbols, SymbolId c) {
    // Levels enough for every symbol to have one of its own.
    int bits = 0;
    while ((std::size_t{1} << bits) < symbols.size()) ++bits;
    for (const SymbolId f : symbols) AddSymbol(f, bits, f == c);
  }

  // A literal for p(s) > p(t).
  int Greater(TermId s, TermId t) {
    if (s == t || terms_.IsVar(s) || GivenUp()) return kFalse;
    const std::pair key(s, t);
    if (const auto found = greater_.find(key); found != greater_.end()) return found->second;
    const SymbolUnknowns& u = unknowns_.at(terms_.Head(s));
    int result = ListedGreater(s, t);
    if (u.collapse != kFalse) {
      std::vector<int> through;
      for (std::size_t i = 0; i < u.kept.size(); ++i) {
        through.push_back(formula_.And(u.kept.at(i), Greater(terms_.Arg(s, i), t)));
      }
      result = formula_.Ite(u.collapse, formula_.OrAll(through), result);
    }
    greater_.emplace(key, result);
    return result;
  }

  // A literal for p(s) = p(t).
  int Equal(TermId s, TermId t) {
    if (s == t) return kTrue;
    if (GivenUp()) return kFalse;
    if (t < s) std::swap(s, t);  // the same either way round
    const std::pair key(s, t);
    if (const auto found = equal_.find(key); found != equal_.end()) return found->second;
    int result = ListedEqual(s, t);
    if (!terms_.IsVar(s)) {
      const SymbolUnknowns& u = unknowns_.at(terms_.Head(s));
      if (u.collapse != kFalse) {
        std::vector<int> through;
        for (std::size_t i = 0; i < u.kept.size(); ++i) {
          through.push_back(formula_.And(u.kept.at(i), Equal(terms_.Arg(s, i), t)));
        }
        result = formula_.Ite(u.collapse, formula_.OrAll(through), result);
      }
    }
    equal_.emplace(key, result);
    return result;
  }

  // A literal for the filter keeping argument `i` of `f` (or collapsing
  // `f` to it).
  int LooksAt(SymbolId f, uint32_t i) const { return unknowns_.at(f).kept.at(i); }

  int GreaterEqual(TermId s, TermId t) {
    // One statement each: the order in which gates are made numbers their
    // variables, and it must not be left to the compiler.
    const int greater = Greater(s, t);
    return formula_.Or(greater, Equal(s, t));
  }

  // The order of the model: entries only where they differ from what a
  // symbol without one has, none for what a collapsing symbol never uses,
  // and the levels brought to 0, 1, 2, ... in their order. Nothing without
  // a model.
  std::optional<PathOrder> Decode() const {
    if (!formula_.has_model()) return std::nullopt;
    PathOrder order;
    std::vector<std::pair<SymbolId, uint64_t>> levels;
    std::set<uint64_t> distinct;
    for (const auto& [f, u] : unknowns_) {
      std::vector<uint32_t> kept;
      for (std::size_t i = 0; i < u.kept.size(); ++i) {
        if (formula_.Value(u.kept.at(i))) kept.push_back(static_cast<uint32_t>(i + 1));
      }
      if (formula_.Value(u.collapse)) {
        if (kept.size() != 1) return std::nullopt;
        order.filter.push_back(FilterEntry{f, true, kept.at(0), {}});
        continue;
      }
      if (kept.size() < u.kept.size()) order.filter.push_back(FilterEntry{f, false, 0, kept});
      const std::optional<uint64_t> level = sat::ValueOf(formula_, u.level);
      if (!level) return std::nullopt;
      levels.emplace_back(f, *level);
      distinct.insert(*level);
      // With fewer than two arguments every status compares alike.
      if (kept.size() < 2) continue;
      if (formula_.Value(u.multiset)) {
        order.status.push_back(StatusEntry{f, true, {}});
        continue;
      }
      std::vector<std::pair<std::size_t, uint32_t>> by_slot;  // a slot, and the position kept there
      for (std::size_t p = 0; p < kept.size(); ++p) {
        const std::vector<int>& slots = u.slot.at(kept.at(p) - 1);
        for (std::size_t k = 0; k < slots.size(); ++k) {
          if (formula_.Value(slots.at(k))) by_slot.emplace_back(k, static_cast<uint32_t>(p + 1));
        }
      }
      std::sort(by_slot.begin(), by_slot.end());
      StatusEntry status{f, false, {}};
      for (const auto& [k, p] : by_slot) status.order.push_back(p);
      if (!std::is_sorted(status.order.begin(), status.order.end()) || status.order.size() != kept.size()) {
        order.status.push_back(std::move(status));
      }
    }
    for (const auto& [f, level] : levels) {
      const auto rank = static_cast<int64_t>(std::distance(distinct.begin(), distinct.find(level)));
      if (rank != 0) order.precedence.push_back(PrecedenceEntry{f, rank});
    }
    return order;
  }

 private:
  // Whether the formula has overflowed or the deadline passed; the
  // comparisons then stop at once rather than walk the rest of the terms
  // for nothing. The clock is read once in a while only.
  bool GivenUp() {
    if (formula_.overflowed()) return true;
    if (++steps_ % kStepsPerClockReading == 0 && deadline_.Passed()) formula_.SetOverflowed();
    return formula_.overflowed();
  }

  void AddSymbol(SymbolId f, int bits, bool keeps_all) {
    const uint32_t arity = signature_.symbol(f).arity;
    SymbolUnknowns u;
    const bool filtered = search_.filters && !keeps_all;
    for (uint32_t i = 0; i < arity; ++i) u.kept.push_back(filtered ? formula_.NewVariable() : kTrue);
    if (filtered && arity > 0) {
      u.collapse = formula_.NewVariable();
      formula_.Require(formula_.Implies(u.collapse, formula_.ExactlyOne(u.kept)));
    }
    u.level = Number::Unknown(formula_, bits);
    if (search_.multiset && arity >= 2) u.multiset = formula_.NewVariable();
    u.slot = Slots(u.kept);
    unknowns_.emplace(f, std::move(u));
  }

  // The slots of a symbol with these arguments kept: any order of them
  // when permutations are searched, else left to right.
  std::vector<std::vector<int>> Slots(const std::vector<int>& kept) {
    const std::size_t n = kept.size();
    std::vector<std::vector<int>> slot(n, std::vector<int>(n, kFalse));
    if (!search_.permutations || n < 2) {
      for (std::size_t i = 0; i < n; ++i) slot.at(i).at(i) = kept.at(i);
      return slot;
    }
    for (std::vector<int>& row : slot) {
      for (int& at : row) at = formula_.NewVariable();
    }
    for (std::size_t i = 0; i < n; ++i) {
      formula_.Require(formula_.Iff(kept.at(i), formula_.OrAll(slot.at(i))));
      formula_.Require(formula_.AtMostOne(slot.at(i)));
    }
    int previous = kTrue;
    for (std::size_t k = 0; k < n; ++k) {
      std::vector<int> column;
      for (std::size_t i = 0; i < n; ++i) column.push_back(slot.at(i).at(k));
      formula_.Require(formula_.AtMostOne(column));
      // The slots used come first, so that each order has one choice.
      const int used = formula_.OrAll(column);
      formula_.Require(formula_.Implies(used, previous));
      previous = used;
    }
    return slot;
  }

  // p(s) > p(t) where s does not collapse.
  int ListedGreater(TermId s, TermId t) {
    const SymbolId f = terms_.Head(s);
    const SymbolUnknowns& u = unknowns_.at(f);
    std::vector<int> subterm;
    for (std::size_t i = 0; i < u.kept.size(); ++i) {
      subterm.push_back(formula_.And(u.kept.at(i), GreaterEqual(terms_.Arg(s, i), t)));
    }
    int result = formula_.OrAll(subterm);
    if (terms_.IsVar(t)) return result;
    const SymbolId g = terms_.Head(t);
    const SymbolUnknowns& v = unknowns_.at(g);
    int by_head = kFalse;
    if (f == g) {
      const int multiset = Multiset(s, t);
      by_head = formula_.Ite(u.multiset, multiset, Lexicographic(s, t));
    } else {
      by_head = sat::Greater(formula_, u.level, v.level);
    }
    if (by_head != kFalse) {
      std::vector<int> above{by_head};
      for (std::size_t j = 0; j < v.kept.size(); ++j) {
        above.push_back(formula_.Implies(v.kept.at(j), Greater(s, terms_.Arg(t, j))));
      }
      result = formula_.Or(result, formula_.AndAll(above));
    }
    if (v.collapse != kFalse) {
      std::vector<int> through;
      for (std::size_t j = 0; j < v.kept.size(); ++j) {
        through.push_back(formula_.And(v.kept.at(j), Greater(s, terms_.Arg(t, j))));
      }
      result = formula_.Ite(v.collapse, formula_.OrAll(through), result);
    }
    return result;
  }

  // p(s) = p(t) where s does not collapse.
  int ListedEqual(TermId s, TermId t) {
    int result = kFalse;
    if (!terms_.IsVar(s) && !terms_.IsVar(t) && terms_.Head(s) == terms_.Head(t)) {
      const SymbolUnknowns& u = unknowns_.at(terms_.Head(s));
      std::vector<int> all;
      for (std::size_t i = 0; i < u.kept.size(); ++i) {
        all.push_back(formula_.Implies(u.kept.at(i), Equal(terms_.Arg(s, i), terms_.Arg(t, i))));
      }
      result = formula_.AndAll(all);
    }
    if (!terms_.IsVar(t)) {
      const SymbolUnknowns& v = unknowns_.at(terms_.Head(t));
      if (v.collapse != kFalse) {
        std::vector<int> through;
        for (std::size_t j = 0; j < v.kept.size(); ++j) {
          through.push_back(formula_.And(v.kept.at(j), Equal(s, terms_.Arg(t, j))));
        }
        result = formula_.Ite(v.collapse, formula_.OrAll(through), result);
      }
    }
    return result;
  }

  // The arguments of s greater than those of t, of the same symbol, in
  // the lexicographic order of its slots: at the first slot whose
  // arguments differ, that of s is greater.
  int Lexicographic(TermId s, TermId t) {
    const SymbolUnknowns& u = unknowns_.at(terms_.Head(s));
    const std::size_t n = u.kept.size();
    int rest = kFalse;  // past the last slot used all were equal
    for (std::size_t k = n; k-- > 0;) {
      std::vector<int> used;
      std::vector<int> here;
      for (std::size_t i = 0; i < n; ++i) {
        const int at = u.slot.at(i).at(k);
        if (at == kFalse) continue;
        const TermId a = terms_.Arg(s, i);
        const TermId b = terms_.Arg(t, i);
        used.push_back(at);
        const int greater = Greater(a, b);
        const int equal_then = formula_.And(Equal(a, b), rest);
        here.push_back(formula_.And(at, formula_.Or(greater, equal_then)));
      }
      const int any_used = formula_.OrAll(used);
      rest = formula_.Ite(any_used, formula_.OrAll(here), rest);
    }
    return rest;
  }

  // The arguments of s greater than those of t as multisets: each kept
  // argument of t is met by one of s, either equal to it (an argument of s
  // meets at most one so) or below it, and some kept argument of s meets
  // none by equality. The choice of which meets which is free, so the
  // literal must only ever be required, never denied.
  int Multiset(TermId s, TermId t) {
    const SymbolUnknowns& u = unknowns_.at(terms_.Head(s));
    if (u.multiset == kFalse) return kFalse;
    const std::size_t n = u.kept.size();
    std::vector<std::vector<int>> meets(n, std::vector<int>(n, kFalse));  // argument i of s, j of t
    std::vector<int> by_equality(n, kFalse);
    for (std::size_t i = 0; i < n; ++i) {
      by_equality.at(i) = formula_.NewVariable();
      for (int& at : meets.at(i)) at = formula_.NewVariable();
    }
    std::vector<int> all;
    for (std::size_t j = 0; j < n; ++j) {
      std::vector<int> column;
      std::vector<int> none;
      for (std::size_t i = 0; i < n; ++i) {
        column.push_back(meets.at(i).at(j));
        none.push_back(-meets.at(i).at(j));
      }
      const int once = formula_.ExactlyOne(column);
      all.push_back(formula_.Ite(u.kept.at(j), once, formula_.AndAll(none)));
    }
    std::vector<int> strict;
    for (std::size_t i = 0; i < n; ++i) {
      const TermId a = terms_.Arg(s, i);
      for (std::size_t j = 0; j < n; ++j) {
        const TermId b = terms_.Arg(t, j);
        const int equal = Equal(a, b);
        const int how = formula_.Ite(by_equality.at(i), equal, Greater(a, b));
        all.push_back(formula_.Implies(meets.at(i).at(j), formula_.And(u.kept.at(i), how)));
      }
      all.push_back(formula_.Implies(by_equality.at(i), formula_.AtMostOne(meets.at(i))));
      strict.push_back(formula_.And(u.kept.at(i), -by_equality.at(i)));
    }
    all.push_back(formula_.OrAll(strict));
    return formula_.AndAll(all);
  }

  const Terms& terms_;
  const Signature& signature_;
  const PathOrderSearch& search_;
  const Deadline& deadline_;
  Formula formula_;
  uint64_t steps_ = 0;
  // Ordered by symbol number, the order of the entries decoded.
  std::map<SymbolId, SymbolUnknowns> unknowns_;
  std::map<std::pair<TermId, TermId>, int> greater_;
  std::map<std::pair<TermId, TermId>, int> equal_;
};

}  // namespace

std::optional<PathOrderFound> PathOrderReductionPair(Context& context, const std::vector<Rule>& pairs,
                                                     const std::vector<Rule>& usable_rules, SymbolId c,
                                                     const PathOrderSearch& search,
                                                     const Deadline& deadline) {
  if (pairs.empty() || deadline.Passed()) return std::nullopt;
  const std::set<SymbolId> symbols = SymbolsOfRules(context.terms, {&pairs, &usable_rules});
  Encoder encoder(context, search, deadline);
  encoder.AddSymbols(symbols, c);
  Formula& f = encoder.formula();
  // c(x,y) >= x and c(x,y) >= y need nothing encoded: c keeps both.
  if (!RequireUsableRulesOriented(
          f, context.terms, pairs, usable_rules,
          [&](SymbolId symbol, uint32_t argument) { return encoder.LooksAt(symbol, argument); },
          [&](const Rule& rule) -> std::optional<int> { return encoder.GreaterEqual(rule.lhs, rule.rhs); },
          deadline)) {
    return std::nullopt;
  }
  std::vector<int> strict;
  for (const Rule& pair : pairs) {
    if (deadline.Passed() || f.overflowed()) return std::nullopt;
    f.Require(encoder.GreaterEqual(pair.lhs, pair.rhs));
    strict.push_back(encoder.Greater(pair.lhs, pair.rhs));
  }
  f.Require(f.OrAll(strict));
  if (f.Solve(search.conflict_limit, deadline.at) != sat::SolveResult::kSatisfiable) return std::nullopt;
  std::optional<PathOrder> order = encoder.Decode();
  if (!order) return std::nullopt;
  PathOrderFound found{std::move(*order), {}, {}};
  for (const Rule& pair : pairs) {
    if (PathOrderGreater(context, found.order, pair.lhs, pair.rhs, true)) found.removed.push_back(pair);
  }
  // Only the rules usable through what the filter keeps, and entries only
  // for their symbols, the pairs' and c's.
  const Order decoded{found.order};
  found.usable_rules = UsableRules(context.terms, pairs, usable_rules, [&](SymbolId symbol, uint32_t argument) {
    return OrderLooksAt(decoded, symbol, argument);
  });
  const std::vector<Rule>& oriented = found.usable_rules;
  const std::set<SymbolId> compared = SymbolsOfRules(context.terms, {&pairs, &oriented}, {c});
  const auto uncompared = [&](const auto& entry) { return !compared.contains(entry.symbol); };
  std::erase_if(found.order.filter, uncompared);
  std::erase_if(found.order.precedence, uncompared);
  std::erase_if(found.order.status, uncompared);
  std::string why;
  if (!PathOrderHolds(context, pairs, found.usable_rules, c, found.order, found.removed, why)) {
    return std::nullopt;
  }
  return found;
}

}  // namespace prover
