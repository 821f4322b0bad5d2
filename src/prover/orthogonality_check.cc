#include "prover/orthogonality_check.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

namespace prover {
namespace {

// Rewrite steps the check may take to replay both normal forms: more than
// the search may take, so that every normal form it gives replays.
constexpr std::size_t kCheckedNormalisingSteps = 100000;

// Units of work (terms visited, pairs compared, candidates tried) between
// two looks at the clock.
constexpr std::size_t kWorkBetweenClockReads = std::size_t{1} << 12;

// Thrown when the deadline passes during the check, which then says
// nothing of the claim.
struct DeadlinePassed {};

class Budget {
 public:
  explicit Budget(const Deadline& deadline) : deadline_(deadline) {}

  // Counts one unit of work; throws DeadlinePassed once the deadline has
  // passed, looking at the first unit too.
  void Spend() {
    if (spent_++ % kWorkBetweenClockReads == 0 && deadline_.Passed()) throw DeadlinePassed{};
  }

 private:
  const Deadline deadline_;  // a copy: callers may hand in a temporary
  std::size_t spent_ = 0;
};

// Variable bindings, applied through by Resolved.
using Bindings = std::map<VarId, TermId>;

TermId Walk(const Terms& terms, TermId t, const Bindings& bindings) {
  while (terms.IsVar(t)) {
    const auto bound = bindings.find(terms.VarOf(t));
    if (bound == bindings.end()) break;
    t = bound->second;
  }
  return t;
}

bool OccursUnder(const Terms& terms, VarId variable, TermId t, const Bindings& bindings, Budget& budget) {
  std::vector<TermId> todo{t};
  std::set<TermId> seen;
  while (!todo.empty()) {
    budget.Spend();
    const TermId u = Walk(terms, todo.back(), bindings);
    todo.pop_back();
    if (terms.IsVar(u)) {
      if (terms.VarOf(u) == variable) return true;
      continue;
    }
    if (!seen.insert(u).second) continue;
    for (const TermId argument : terms.Args(u)) todo.push_back(argument);
  }
  return false;
}

// Robinson's unification, with the occurs check: it assumes nothing of the
// terms, linear or not.
bool Unifies(const Terms& terms, TermId s, TermId t, Bindings& bindings, Budget& budget) {
  std::vector<std::pair<TermId, TermId>> todo{{s, t}};
  while (!todo.empty()) {
    budget.Spend();
    const TermId a = Walk(terms, todo.back().first, bindings);
    const TermId b = Walk(terms, todo.back().second, bindings);
    todo.pop_back();
    if (a == b) continue;
    if (terms.IsVar(a) || terms.IsVar(b)) {
      const TermId variable = terms.IsVar(a) ? a : b;
      const TermId other = terms.IsVar(a) ? b : a;
      if (OccursUnder(terms, terms.VarOf(variable), other, bindings, budget)) return false;
      bindings.emplace(terms.VarOf(variable), other);
      continue;
    }
    if (terms.Head(a) != terms.Head(b)) return false;
    for (std::size_t i = 0; i < terms.Args(a).size(); ++i) todo.emplace_back(terms.Arg(a, i), terms.Arg(b, i));
  }
  return true;
}

TermId Resolved(Terms& terms, TermId t, const Bindings& bindings, std::map<TermId, TermId>& memo) {
  t = Walk(terms, t, bindings);
  if (terms.IsVar(t) || terms.Args(t).empty()) return t;
  const auto found = memo.find(t);
  if (found != memo.end()) return found->second;
  std::vector<TermId> arguments;
  for (std::size_t i = 0; i < terms.Args(t).size(); ++i) {
    arguments.push_back(Resolved(terms, terms.Arg(t, i), bindings, memo));
  }
  const TermId result = terms.App(terms.Head(t), arguments);
  memo.emplace(t, result);
  return result;
}

TermId Resolved(Terms& terms, TermId t, const Bindings& bindings) {
  std::map<TermId, TermId> memo;
  return Resolved(terms, t, bindings, memo);
}

// `t` with each variable that `bindings` maps replaced once: for a match,
// whose terms may hold the very variables of the pattern.
TermId Substituted(Terms& terms, TermId t, const Bindings& bindings) {
  if (terms.IsVar(t)) {
    const auto bound = bindings.find(terms.VarOf(t));
    return bound == bindings.end() ? t : bound->second;
  }
  if (terms.Args(t).empty()) return t;
  std::vector<TermId> arguments;
  for (std::size_t i = 0; i < terms.Args(t).size(); ++i) {
    arguments.push_back(Substituted(terms, terms.Arg(t, i), bindings));
  }
  return terms.App(terms.Head(t), arguments);
}

bool Matches(const Terms& terms, TermId pattern, TermId t, Bindings& bindings, Budget& budget) {
  std::vector<std::pair<TermId, TermId>> todo{{pattern, t}};
  while (!todo.empty()) {
    budget.Spend();
    const auto [p, u] = todo.back();
    todo.pop_back();
    if (terms.IsVar(p)) {
      const auto [at, added] = bindings.emplace(terms.VarOf(p), u);
      if (!added && at->second != u) return false;
      continue;
    }
    if (terms.IsVar(u) || terms.Head(p) != terms.Head(u)) return false;
    for (std::size_t i = 0; i < terms.Args(p).size(); ++i) todo.emplace_back(terms.Arg(p, i), terms.Arg(u, i));
  }
  return true;
}

// The subterm at `position`, or nothing when it is no position of `t`.
std::optional<TermId> SubtermAt(const Terms& terms, TermId t, const Position& position) {
  for (const uint32_t argument : position) {
    if (terms.IsVar(t) || argument == 0 || argument > terms.Args(t).size()) return std::nullopt;
    t = terms.Arg(t, argument - 1);
  }
  return t;
}

TermId WithSubterm(Terms& terms, TermId t, const Position& position, std::size_t from, TermId by) {
  if (from == position.size()) return by;
  std::vector<TermId> arguments(terms.Args(t).begin(), terms.Args(t).end());
  TermId& argument = arguments.at(position.at(from) - 1);
  argument = WithSubterm(terms, argument, position, from + 1, by);
  return terms.App(terms.Head(t), arguments);
}

// Rule numbers from up to three lists in increasing order, which share no
// rule, merged as they are read.
class Candidates {
 public:
  explicit Candidates(std::array<const std::vector<uint32_t>*, 3> lists) : lists_(lists) {}

  // The next smallest, or nothing once every list is read.
  std::optional<uint32_t> Next() {
    std::optional<std::size_t> from;
    for (std::size_t k = 0; k < lists_.size(); ++k) {
      if (next_.at(k) == lists_.at(k)->size()) continue;
      if (!from || lists_.at(k)->at(next_.at(k)) < lists_.at(*from)->at(next_.at(*from))) from = k;
    }
    if (!from) return std::nullopt;
    return lists_.at(*from)->at(next_.at(*from)++);
  }

 private:
  std::array<const std::vector<uint32_t>*, 3> lists_;
  std::array<std::size_t, 3> next_{0, 0, 0};
};

// The rules by the root of the left-hand side, and for each argument by
// the root of the left-hand side's argument there. A term's candidates are
// found through the argument that leaves the fewest; they come in the
// rules' order, every rule that may unify or match among them, and are
// read one at a time, so that a search that stops at the first pays for no
// more.
class RuleTable {
 public:
  RuleTable(const Terms& terms, const std::vector<Rule>& rules) {
    for (uint32_t i = 0; i < rules.size(); ++i) {
      const TermId lhs = rules.at(i).lhs;
      if (terms.IsVar(lhs)) {
        anything_.push_back(i);
        continue;
      }
      Root& root = roots_[terms.Head(lhs)];
      root.all.push_back(i);
      root.arguments.resize(terms.Args(lhs).size());
      for (std::size_t a = 0; a < terms.Args(lhs).size(); ++a) {
        const TermId argument = terms.Arg(lhs, a);
        Argument& at = root.arguments.at(a);
        if (terms.IsVar(argument)) {
          at.variable.push_back(i);
        } else {
          at.by_symbol[terms.Head(argument)].push_back(i);
        }
      }
    }
  }

  // The rules whose left-hand side may have an instance in common with `t`,
  // not a variable (as_pattern false), or of which `t` may be an instance
  // (true); read from the table's lists, so the table must outlive them.
  Candidates For(const Terms& terms, TermId t, bool as_pattern) const {
    const std::vector<uint32_t>* first = &none_;
    const std::vector<uint32_t>* second = &none_;
    const auto root = terms.IsVar(t) ? roots_.end() : roots_.find(terms.Head(t));
    if (root != roots_.end()) {
      first = &root->second.all;
      std::size_t fewest = first->size();
      for (std::size_t a = 0; a < terms.Args(t).size(); ++a) {
        const Argument& at = root->second.arguments.at(a);
        const TermId argument = terms.Arg(t, a);
        if (terms.IsVar(argument) && !as_pattern) continue;
        const std::vector<uint32_t>* same = &none_;
        if (!terms.IsVar(argument)) {
          const auto found = at.by_symbol.find(terms.Head(argument));
          if (found != at.by_symbol.end()) same = &found->second;
        }
        if (same->size() + at.variable.size() < fewest) {
          fewest = same->size() + at.variable.size();
          first = same;
          second = &at.variable;
        }
      }
    }
    return Candidates({first, second, &anything_});
  }

 private:
  struct Argument {
    std::map<SymbolId, std::vector<uint32_t>> by_symbol;
    std::vector<uint32_t> variable;
  };
  struct Root {
    std::vector<uint32_t> all;
    std::vector<Argument> arguments;
  };

  const std::vector<uint32_t> none_;
  std::vector<uint32_t> anything_;
  std::map<SymbolId, Root> roots_;
};

struct Site {
  uint32_t inner;
  uint32_t outer;
  Position position;
};

// Whether `a` comes before `b`: the smaller inner rule, the smaller outer
// rule, the shorter position, the position further left.
bool Before(const Site& a, const Site& b) {
  if (a.inner != b.inner) return a.inner < b.inner;
  if (a.outer != b.outer) return a.outer < b.outer;
  if (a.position.size() != b.position.size()) return a.position.size() < b.position.size();
  return a.position < b.position;
}

class Checker {
 public:
  Checker(Context& context, const std::vector<Rule>& rules, Budget& budget)
      : context_(context), terms_(context.terms), rules_(rules), budget_(budget), table_(context.terms, rules) {}

  std::optional<uint32_t> FirstNotLeftLinear() const {
    for (uint32_t i = 0; i < rules_.size(); ++i) {
      std::set<VarId> seen;
      std::vector<TermId> todo{rules_.at(i).lhs};
      while (!todo.empty()) {
        budget_.Spend();
        const TermId t = todo.back();
        todo.pop_back();
        if (terms_.IsVar(t)) {
          if (!seen.insert(terms_.VarOf(t)).second) return i;
          continue;
        }
        for (const TermId argument : terms_.Args(t)) todo.push_back(argument);
      }
    }
    return std::nullopt;
  }

  // Over every non-variable position of every left-hand side, the rules
  // that unify there, keeping the first site.
  std::optional<Site> FirstSite() {
    std::optional<Site> best;
    for (uint32_t outer = 0; outer < rules_.size(); ++outer) {
      std::vector<std::pair<TermId, Position>> todo{{rules_.at(outer).lhs, {}}};
      while (!todo.empty()) {
        budget_.Spend();
        const auto [t, position] = todo.back();
        todo.pop_back();
        if (terms_.IsVar(t)) continue;
        for (std::size_t i = 0; i < terms_.Args(t).size(); ++i) {
          Position below = position;
          below.push_back(static_cast<uint32_t>(i + 1));
          todo.emplace_back(terms_.Arg(t, i), std::move(below));
        }
        Candidates candidates = table_.For(terms_, t, false);
        while (const std::optional<uint32_t> inner = candidates.Next()) {
          budget_.Spend();
          if (best && *inner > best->inner) break;
          if (*inner == outer && position.empty()) continue;
          Bindings bindings;
          if (!Unifies(terms_, Copy(*inner).lhs, t, bindings, budget_)) continue;
          const Site site{*inner, outer, position};
          if (!best || Before(site, *best)) best = site;
          break;
        }
      }
    }
    return best;
  }

  // The rule with fresh variables, made once for each rule.
  const Rule& Copy(uint32_t i) {
    auto found = copies_.find(i);
    if (found != copies_.end()) return found->second;
    Bindings renaming;
    for (const TermId side : {rules_.at(i).lhs, rules_.at(i).rhs}) {
      std::vector<TermId> todo{side};
      while (!todo.empty()) {
        const TermId t = todo.back();
        todo.pop_back();
        if (!terms_.IsVar(t)) {
          for (const TermId argument : terms_.Args(t)) todo.push_back(argument);
        } else if (renaming.count(terms_.VarOf(t)) == 0) {
          renaming.emplace(terms_.VarOf(t), terms_.Var(context_.signature.FreshVariable("v")));
        }
      }
    }
    const Rule copy{Substituted(terms_, rules_.at(i).lhs, renaming), Substituted(terms_, rules_.at(i).rhs, renaming)};
    return copies_.emplace(i, copy).first->second;
  }

  bool Reducible(TermId t) {
    std::vector<TermId> todo{t};
    std::set<TermId> seen;
    while (!todo.empty()) {
      budget_.Spend();
      const TermId u = todo.back();
      todo.pop_back();
      if (!seen.insert(u).second) continue;
      if (RootRule(u)) return true;
      if (!terms_.IsVar(u)) {
        for (const TermId argument : terms_.Args(u)) todo.push_back(argument);
      }
    }
    return false;
  }

  // The normal form of `t` by innermost rewriting, the arguments from the
  // left and then the root by its first rule, each term once.
  std::optional<TermId> Normal(TermId t) {
    struct Frame {
      TermId term;
      std::size_t next_argument;
      // Once the root was rewritten: the term over its arguments' normal
      // forms, and what it became.
      std::optional<std::pair<TermId, TermId>> rewritten;
    };
    std::vector<Frame> frames{{t, 0, std::nullopt}};
    while (!frames.empty()) {
      budget_.Spend();
      Frame& frame = frames.back();
      if (frame.rewritten) {
        const TermId normal = normal_.at(frame.rewritten->second);
        normal_.emplace(frame.term, normal);
        normal_.emplace(frame.rewritten->first, normal);
        frames.pop_back();
        continue;
      }
      if (normal_.count(frame.term) != 0) {
        frames.pop_back();
        continue;
      }
      const std::size_t arity = terms_.IsVar(frame.term) ? 0 : terms_.Args(frame.term).size();
      if (frame.next_argument < arity) {
        const TermId argument = terms_.Arg(frame.term, frame.next_argument++);
        if (normal_.count(argument) == 0) frames.push_back({argument, 0, std::nullopt});
        continue;
      }
      TermId rebuilt = frame.term;
      if (arity > 0) {
        std::vector<TermId> arguments;
        for (std::size_t i = 0; i < arity; ++i) arguments.push_back(normal_.at(terms_.Arg(frame.term, i)));
        rebuilt = terms_.App(terms_.Head(frame.term), arguments);
      }
      Bindings bindings;
      const std::optional<uint32_t> rule = RootRule(rebuilt, &bindings);
      if (!rule) {
        normal_.emplace(frame.term, rebuilt);
        normal_.emplace(rebuilt, rebuilt);
        frames.pop_back();
        continue;
      }
      if (++steps_ > kCheckedNormalisingSteps) return std::nullopt;
      const TermId reduct = Substituted(terms_, rules_.at(*rule).rhs, bindings);
      frame.rewritten = std::make_pair(rebuilt, reduct);
      if (normal_.count(reduct) == 0) frames.push_back({reduct, 0, std::nullopt});
    }
    return normal_.at(t);
  }

 private:
  std::optional<uint32_t> RootRule(TermId t, Bindings* bindings = nullptr) const {
    Candidates candidates = table_.For(terms_, t, true);
    while (const std::optional<uint32_t> i = candidates.Next()) {
      budget_.Spend();
      Bindings tried;
      if (Matches(terms_, rules_.at(*i).lhs, t, tried, budget_)) {
        if (bindings != nullptr) *bindings = std::move(tried);
        return *i;
      }
    }
    return std::nullopt;
  }

  Context& context_;
  Terms& terms_;
  const std::vector<Rule>& rules_;
  Budget& budget_;
  RuleTable table_;
  std::map<uint32_t, Rule> copies_;
  std::unordered_map<TermId, TermId> normal_;
  std::size_t steps_ = 0;
};

// Whether one renaming of variables, one to one, makes each term of `a`
// the term of `b` at the same place.
bool SameUpToRenaming(const Terms& terms, const std::vector<TermId>& a, const std::vector<TermId>& b) {
  if (a.size() != b.size()) return false;
  std::map<VarId, VarId> forth;
  std::map<VarId, VarId> back;
  std::vector<std::pair<TermId, TermId>> todo;
  for (std::size_t i = 0; i < a.size(); ++i) todo.emplace_back(a.at(i), b.at(i));
  while (!todo.empty()) {
    const auto [s, t] = todo.back();
    todo.pop_back();
    if (terms.IsVar(s) != terms.IsVar(t)) return false;
    if (terms.IsVar(s)) {
      const auto f = forth.emplace(terms.VarOf(s), terms.VarOf(t)).first;
      const auto g = back.emplace(terms.VarOf(t), terms.VarOf(s)).first;
      if (f->second != terms.VarOf(t) || g->second != terms.VarOf(s)) return false;
      continue;
    }
    if (terms.Head(s) != terms.Head(t)) return false;
    for (std::size_t i = 0; i < terms.Args(s).size(); ++i) todo.emplace_back(terms.Arg(s, i), terms.Arg(t, i));
  }
  return true;
}

bool Fail(std::string& why, std::string what) {
  why = "orthogonality: " + std::move(what);
  return false;
}

bool OverlapHolds(Checker& checker, Context& context, const std::vector<Rule>& rules,
                  const Overlap& overlap, bool terminates, Budget& budget, std::string& why) {
  Terms& terms = context.terms;
  const std::optional<Site> first = checker.FirstSite();
  if (!first) return Fail(why, "no two rules overlap");
  if (first->inner != overlap.inner || first->outer != overlap.outer || first->position != overlap.position) {
    return Fail(why, "the overlap given is not the first");
  }
  const Rule& inner = checker.Copy(overlap.inner);
  const Rule& outer = rules.at(overlap.outer);
  const std::optional<TermId> at = SubtermAt(terms, outer.lhs, overlap.position);
  Bindings unifier;
  if (!at || !Unifies(terms, inner.lhs, *at, unifier, budget)) return Fail(why, "the rules do not unify there");
  const TermId term = Resolved(terms, outer.lhs, unifier);
  const TermId by_outer = Resolved(terms, outer.rhs, unifier);
  const TermId by_inner = WithSubterm(terms, term, overlap.position, 0, Resolved(terms, inner.rhs, unifier));
  if (!SameUpToRenaming(terms, {overlap.term, overlap.by_outer, overlap.by_inner}, {term, by_outer, by_inner})) {
    return Fail(why, "the overlapped term or the critical pair is not the one of the most general unifier");
  }
  if (!overlap.normal_forms) return true;
  if (!terminates) return Fail(why, "normal forms are given for rules not shown to terminate");
  const auto [outer_normal, inner_normal] = *overlap.normal_forms;
  if (checker.Reducible(outer_normal) || checker.Reducible(inner_normal)) {
    return Fail(why, "a normal form given can be rewritten");
  }
  if (checker.Normal(overlap.by_outer) != outer_normal || checker.Normal(overlap.by_inner) != inner_normal) {
    return Fail(why, "a normal form given is not the one innermost rewriting reaches");
  }
  return true;
}

}  // namespace

ClaimCheck CheckOrthogonality(Context& context, const std::vector<Rule>& rules, const OrthogonalityClaim& claim,
                              bool terminates, const Deadline& deadline, std::string& why) {
  const auto verdict = [](bool holds) { return holds ? ClaimCheck::kHolds : ClaimCheck::kFails; };
  try {
    Budget budget(deadline);
    Checker checker(context, rules, budget);
    const std::optional<uint32_t> not_linear = checker.FirstNotLeftLinear();
    switch (claim.kind) {
      case Orthogonality::kUndecided:
        return ClaimCheck::kHolds;
      case Orthogonality::kNotLeftLinear:
        if (not_linear && *not_linear == claim.rule) return ClaimCheck::kHolds;
        return verdict(Fail(why, "the rule given is not the first that is not left-linear"));
      case Orthogonality::kOrthogonal:
        if (not_linear) return verdict(Fail(why, "a rule is not left-linear"));
        if (checker.FirstSite()) return verdict(Fail(why, "two rules overlap"));
        return ClaimCheck::kHolds;
      case Orthogonality::kOverlap:
        if (not_linear) return verdict(Fail(why, "a rule is not left-linear, which comes before any overlap"));
        return verdict(OverlapHolds(checker, context, rules, claim.overlap, terminates, budget, why));
    }
  } catch (const DeadlinePassed&) {
    why = "orthogonality: the time ran out before the check ended";
    return ClaimCheck::kCut;
  } catch (const CapacityExceeded& full) {
    why = std::string("orthogonality: the check outgrew its tables (") + full.what + ")";
    return ClaimCheck::kCut;
  }
  return verdict(Fail(why, "an unknown kind of claim"));
}

bool OrthogonalityHolds(Context& context, const std::vector<Rule>& rules, const OrthogonalityClaim& claim,
                        bool terminates, std::string& why) {
  return CheckOrthogonality(context, rules, claim, terminates, Deadline{}, why) == ClaimCheck::kHolds;
}

}  // namespace prover
