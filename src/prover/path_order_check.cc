// The exact path order comparison, straight from its definition, which
// every order the search finds passes before a proof uses it.
#include "prover/path_order.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "prover/term_text.h"

namespace prover {
namespace {

// A list of entries in increasing symbol number, each a symbol of the
// signature.
template <typename Entry>
bool Increasing(const Signature& signature, const std::vector<Entry>& entries, const char* list,
                std::string& why) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const SymbolId symbol = entries.at(i).symbol;
    // The range is tested before the number is used for a lookup, so the later tests of
    // PathOrderWellFormed can ask the signature for the symbol's arity.
    if (symbol >= signature.symbol_count()) {
      why = std::string("the ") + list + " names the unknown symbol number " + std::to_string(symbol);
      return false;
    }
    // One >= refuses both faults: with f numbered below g, the list g, f fails because g >= f, and
    // the list f, f because f >= f.
    if (i > 0 && entries.at(i - 1).symbol >= symbol) {
      why = std::string("the ") + list + " of " + SymbolText(signature, symbol) + " out of order, or given twice";
      return false;
    }
  }
  return true;
}

// A binary search, so it is right only on a list that passed Increasing. Null means no entry,
// which the callers read as the default: all arguments kept, level 0, or arguments compared left
// to right. The pointer leads into `entries` and holds only while that vector is unchanged.
template <typename Entry>
const Entry* EntryOf(const std::vector<Entry>& entries, SymbolId symbol) {
  const auto at = std::lower_bound(entries.begin(), entries.end(), symbol,
                                   [](const Entry& entry, SymbolId s) { return entry.symbol < s; });
  return at != entries.end() && at->symbol == symbol ? &*at : nullptr;
}

// Filtered terms and the order on them, for one well-formed order.
// Filtered terms are interned apart from the context's terms, so that a
// symbol applied to fewer arguments than it has never enters those; two
// filtered terms are equal exactly when their numbers are.
class Comparison {
 public:
  // Both arguments are held by reference and must outlive the object. The numbers of filtered
  // terms mean something only within one Comparison.
  Comparison(const Terms& terms, const PathOrder& order) : terms_(terms), order_(order) {}

  // p(t).
  uint32_t Filtered(TermId t) {
    if (const auto found = filtered_.find(t); found != filtered_.end()) return found->second;
    uint32_t result = 0;
    if (terms_.IsVar(t)) {
      result = Variable(terms_.VarOf(t));
    } else {
      std::vector<uint32_t> arguments;
      for (const TermId argument : terms_.Args(t)) arguments.push_back(Filtered(argument));
      result = Applied(terms_.Head(t), arguments);
    }
    filtered_.emplace(t, result);
    return result;
  }

  uint32_t Variable(VarId x) { return Intern(Node{true, x, {}}); }

  // p(f(t1,...,tn)) for the filtered arguments p(t1),...,p(tn).
  uint32_t Applied(SymbolId f, const std::vector<uint32_t>& arguments) {
    // If f keeps {1, 3}, f(a,b,c) becomes a node f over a and c; if f collapses to 2, the result
    // is b's own number and f leaves no node. Positions count from 1, hence the - 1, and
    // well-formedness keeps them within the arguments.
    const FilterEntry* filter = EntryOf(order_.filter, f);
    if (filter == nullptr) return Intern(Node{false, f, arguments});
    if (filter->collapse) return arguments.at(filter->argument - 1);
    std::vector<uint32_t> kept;
    for (const uint32_t i : filter->kept) kept.push_back(arguments.at(i - 1));
    return Intern(Node{false, f, std::move(kept)});
  }

  // s > t on filtered terms.
  bool Greater(uint32_t s, uint32_t t) {
    // A variable is above nothing, not even itself; s >= s comes from the equal numbers in
    // GreaterEqual instead.
    if (node(s).variable) return false;
    // The recursion meets the same pair of subterms by several paths, so each answer is kept. It
    // ends because every nested comparison takes a proper argument of s, of t, or of both.
    if (const auto found = greater_.find({s, t}); found != greater_.end()) return found->second;
    const bool result = Decide(s, t);
    greater_.emplace(std::pair(s, t), result);
    return result;
  }

  bool GreaterEqual(uint32_t s, uint32_t t) { return s == t || Greater(s, t); }

 private:
  struct Node {
    bool variable;
    uint32_t head;  // a variable, or a symbol
    std::vector<uint32_t> arguments;
    // By its fields in turn, for the index of nodes.
    bool operator<(const Node& other) const {
      return std::tie(variable, head, arguments) < std::tie(other.variable, other.head, other.arguments);
    }
  };

  const Node& node(uint32_t n) const { return nodes_.at(n); }

  uint32_t Intern(Node n) {
    // Looking for an equal node first is what lets == on numbers stand for equality of filtered
    // terms. The number is the node's index in nodes_, so nodes may only be appended.
    if (const auto found = index_.find(n); found != index_.end()) return found->second;
    const auto id = static_cast<uint32_t>(nodes_.size());
    nodes_.push_back(n);
    index_.emplace(std::move(n), id);
    return id;
  }

  // A symbol without an entry sits at level 0, and so above one listed with a negative level.
  int64_t Level(SymbolId f) const {
    const PrecedenceEntry* entry = EntryOf(order_.precedence, f);
    return entry == nullptr ? 0 : entry->level;
  }

  bool Decide(uint32_t s, uint32_t t) {
    // Comparing makes no node, so these stay where they are.
    const Node& sn = node(s);
    // The subterm case: s is above t once one of its arguments equals t or is above it, as f(g(x))
    // is above g(x) whatever the levels.
    for (const uint32_t argument : sn.arguments) {
      if (GreaterEqual(argument, t)) return true;
    }
    const Node& tn = node(t);
    // A variable can only be reached inside s, and the loop above has already looked there.
    if (tn.variable) return false;
    const bool same = sn.head == tn.head;
    if (!same && Level(sn.head) <= Level(tn.head)) return false;
    // Needed even when the head of s is higher: with g above f, g(x) is still not above f(g(x)),
    // because g(x) is not above itself.
    for (const uint32_t argument : tn.arguments) {
      if (!Greater(s, argument)) return false;
    }
    // Equal heads went through the same filter, so both argument lists have the same length and
    // ByStatus can index them alike.
    return !same || ByStatus(sn.head, sn.arguments, tn.arguments);
  }

  // Whether the arguments `a` of f are greater than its arguments `b` by
  // its status.
  bool ByStatus(SymbolId f, const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    const StatusEntry* status = EntryOf(order_.status, f);
    if (status != nullptr && status->multiset) return MultisetGreater(a, b);
    // Status positions count from 1 among the arguments kept, not the original ones. The first
    // difference decides alone; Decide has already made sure that s is above the later arguments
    // of t.
    for (std::size_t k = 0; k < a.size(); ++k) {
      const std::size_t i = status == nullptr ? k : status->order.at(k) - 1;
      if (a.at(i) != b.at(i)) return Greater(a.at(i), b.at(i));
    }
    return false;
  }

  bool MultisetGreater(std::vector<uint32_t> a, std::vector<uint32_t> b) {
    // Each element of b that a holds too leaves both, once.
    std::vector<uint32_t> b_rest;
    // For {s(x), y} against {y, x} the y cancels, which leaves s(x) to cover x. Only one copy goes
    // at a time, so repeated arguments count. The parameter `a` is a copy because it is consumed
    // here.
    for (const uint32_t u : b) {
      const auto equal = std::find(a.begin(), a.end(), u);
      if (equal == a.end()) {
        b_rest.push_back(u);
      } else {
        a.erase(equal);
      }
    }
    // With lists of equal length, an empty `a` means equal multisets, which are not strictly
    // greater; all_of over the then empty `b_rest` would say true.
    if (a.empty()) return false;
    // One element may cover several: {s(x), y} is above {x, x} because s(x) is above both copies
    // of x.
    return std::all_of(b_rest.begin(), b_rest.end(), [&](uint32_t u) {
      return std::any_of(a.begin(), a.end(), [&](uint32_t v) { return Greater(v, u); });
    });
  }

  const Terms& terms_;
  const PathOrder& order_;
  std::vector<Node> nodes_;
  std::map<Node, uint32_t> index_;
  std::map<TermId, uint32_t> filtered_;
  std::map<std::pair<uint32_t, uint32_t>, bool> greater_;
};

template <typename Entry>
bool OnlyOf(const Signature& signature, const std::vector<Entry>& entries, const std::set<SymbolId>& symbols,
            std::string& why) {
  for (const Entry& entry : entries) {
    if (symbols.count(entry.symbol) == 0) {
      why = "an entry for " + SymbolText(signature, entry.symbol) + ", which the terms compared do not hold";
      return false;
    }
  }
  return true;
}

bool Oriented(const Context& context, Comparison& comparison, const Rule& rule, bool strict, std::string& why) {
  const uint32_t lhs = comparison.Filtered(rule.lhs);
  const uint32_t rhs = comparison.Filtered(rule.rhs);
  if (strict ? comparison.Greater(lhs, rhs) : comparison.GreaterEqual(lhs, rhs)) return true;
  why = std::string(strict ? "not lhs > rhs for " : "not lhs >= rhs for ") +
        RuleText(context.terms, context.signature, rule);
  return false;
}

}  // namespace

bool PathOrderWellFormed(const Signature& signature, const PathOrder& order, std::string& why) {
  // These tests come first because EntryOf, used on the filter below, relies on the sorted lists.
  // Levels need no further test: any value will do.
  if (!Increasing(signature, order.filter, "filter", why) ||
      !Increasing(signature, order.precedence, "precedence", why) ||
      !Increasing(signature, order.status, "status", why)) {
    return false;
  }
  for (const FilterEntry& entry : order.filter) {
    const uint32_t arity = signature.symbol(entry.symbol).arity;
    const std::string name = SymbolText(signature, entry.symbol);
    if (entry.collapse) {
      if (entry.argument < 1 || entry.argument > arity || !entry.kept.empty()) {
        why = "the collapse of " + name + " to no argument of it";
        return false;
      }
      continue;
    }
    // An entry that does not collapse must have argument 0. Its list may be empty, which turns the
    // symbol into a constant.
    bool increasing = entry.argument == 0;
    for (std::size_t k = 0; k < entry.kept.size(); ++k) {
      const uint32_t i = entry.kept.at(k);
      increasing = increasing && i >= 1 && i <= arity && (k == 0 || entry.kept.at(k - 1) < i);
    }
    if (!increasing) {
      why = "the arguments kept of " + name + " not increasing arguments of it";
      return false;
    }
  }
  for (const StatusEntry& entry : order.status) {
    const std::string name = SymbolText(signature, entry.symbol);
    const FilterEntry* filter = EntryOf(order.filter, entry.symbol);
    if (filter != nullptr && filter->collapse) {
      why = "a status for " + name + ", which collapses";
      return false;
    }
    if (entry.multiset) {
      if (!entry.order.empty()) {
        why = "a multiset status for " + name + " with an order";
        return false;
      }
      continue;
    }
    // The status is measured against the filtered arity: if g of two arguments keeps only {2}, its
    // one lexicographic status is {1}, and {1, 2} is refused.
    const std::size_t kept = filter == nullptr ? signature.symbol(entry.symbol).arity : filter->kept.size();
    std::vector<uint32_t> sorted = entry.order;
    std::sort(sorted.begin(), sorted.end());
    bool permutation = sorted.size() == kept;
    for (std::size_t k = 0; k < sorted.size(); ++k) permutation = permutation && sorted.at(k) == k + 1;
    if (!permutation) {
      why = "the lexicographic status of " + name + " not a permutation of its " + std::to_string(kept) +
            " arguments kept";
      return false;
    }
  }
  return true;
}

bool PathOrderGreater(Context& context, const PathOrder& order, TermId s, TermId t, bool strict) {
  std::string why;
  if (!PathOrderWellFormed(context.signature, order, why)) return false;
  Comparison comparison(context.terms, order);
  const uint32_t fs = comparison.Filtered(s);
  const uint32_t ft = comparison.Filtered(t);
  return strict ? comparison.Greater(fs, ft) : comparison.GreaterEqual(fs, ft);
}

bool PathOrderHolds(Context& context, const std::vector<Rule>& pairs, const std::vector<Rule>& usable_rules,
                    SymbolId c, const PathOrder& order, const std::vector<Rule>& removed, std::string& why) {
  // Well-formedness comes first, since the comparison below looks entries up by binary search and
  // indexes arguments by the positions given.
  if (!PathOrderWellFormed(context.signature, order, why)) return false;
  if (c >= context.signature.symbol_count() || context.signature.symbol(c).arity != 2) {
    why = "c is no symbol of two arguments";
    return false;
  }
  const std::set<SymbolId> symbols = SymbolsOfRules(context.terms, {&pairs, &usable_rules}, {c});
  if (!OnlyOf(context.signature, order.filter, symbols, why) ||
      !OnlyOf(context.signature, order.precedence, symbols, why) ||
      !OnlyOf(context.signature, order.status, symbols, why)) {
    return false;
  }
  Comparison comparison(context.terms, order);
  // c(x,y) over two variables of any numbers: only their being two counts.
  const uint32_t x = comparison.Variable(0);
  const uint32_t y = comparison.Variable(1);
  // Built straight from filtered nodes, so no term c(x,y) has to enter the context.
  const uint32_t cxy = comparison.Applied(c, {x, y});
  if (!comparison.GreaterEqual(cxy, x) || !comparison.GreaterEqual(cxy, y)) {
    why = "not c(x,y) >= x and c(x,y) >= y";
    return false;
  }
  for (const Rule& rule : usable_rules) {
    if (!Oriented(context, comparison, rule, false, why)) return false;
  }
  if (removed.empty()) {
    why = "nothing removed";
    return false;
  }
  for (const Rule& rule : removed) {
    if (std::find(pairs.begin(), pairs.end(), rule) == pairs.end()) {
      why = "removes " + RuleText(context.terms, context.signature, rule) + ", which it does not hold";
      return false;
    }
  }
  // Only the pairs in `removed` must decrease strictly; the others need just lhs >= rhs, so
  // leaving a strict pair out of `removed` is no failure.
  for (const Rule& rule : pairs) {
    const bool strict = std::find(removed.begin(), removed.end(), rule) != removed.end();
    if (!Oriented(context, comparison, rule, strict, why)) return false;
  }
  return true;
}

}  // namespace prover
