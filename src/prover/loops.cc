#include "prover/loops.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "prover/loop_check.h"
#include "prover/substitution.h"

namespace prover {
namespace {

// The search keeps its terms in a store of its own, dropped when it ends,
// so that the many terms it tries and discards do not fill the store the
// other techniques share; only the loop it returns is copied over. Its
// work is counted in expansions and in the terms it makes, kTermsPerExpansion
// for each expansion allowed: an expansion of a large term with many rules
// makes many. The two maxima bound its memory whatever the limits (a term
// takes some 130 bytes, a node about 80).
constexpr std::size_t kTermsPerExpansion = 32;
constexpr std::size_t kMaxSearchTerms = std::size_t{1} << 20;
constexpr std::size_t kMaxNodes = std::size_t{1} << 20;
// Terms up to this many times the largest side of a rule are followed even
// past the limit on their size, or a system with large rules would have no
// term to follow after a step or two; up to so many times the limit.
constexpr std::size_t kSidesPerTerm = 2;
constexpr std::size_t kMostPerLimit = 5;

constexpr uint32_t kNoParent = UINT32_MAX;

TermId CopyTerm(const Terms& from, TermId t, Terms& to) {
  if (from.IsVar(t)) return to.Var(from.VarOf(t));
  std::vector<TermId> arguments;
  arguments.reserve(from.Args(t).size());
  for (const TermId argument : from.Args(t)) arguments.push_back(CopyTerm(from, argument, to));
  return to.App(from.Head(t), arguments);
}

// The non-variable positions of `t` with their subterms, parents before
// children and arguments left to right.
void AddPositions(const Terms& terms, TermId t, Position& at,
                  std::vector<std::pair<Position, TermId>>& out) {
  if (terms.IsVar(t)) return;
  out.emplace_back(at, t);
  const std::size_t count = terms.Args(t).size();
  for (std::size_t i = 0; i < count; ++i) {
    at.push_back(static_cast<uint32_t>(i + 1));
    AddPositions(terms, terms.Arg(t, i), at, out);
    at.pop_back();
  }
}

std::vector<std::pair<Position, TermId>> PositionsOf(const Terms& terms, TermId t) {
  std::vector<std::pair<Position, TermId>> out;
  Position at;
  AddPositions(terms, t, at, out);
  return out;
}

// The size of `t` under `sigma`, without building it.
std::size_t SizeUnder(const Terms& terms, TermId t, const Substitution& sigma) {
  if (terms.IsVar(t)) {
    const auto bound = sigma.find(terms.VarOf(t));
    return bound == sigma.end() ? 1 : SizeOf(terms, bound->second);
  }
  std::size_t size = 1;
  const std::size_t count = terms.Args(t).size();
  for (std::size_t i = 0; i < count; ++i) size += SizeUnder(terms, terms.Arg(t, i), sigma);
  return size;
}

// Whether `p` is left of `q`, neither above the other. Two steps at such
// positions lead to the same pair of terms in either order (the unifiers of
// narrowing steps compose either way), so the search makes them in one
// order only: no step right after one to its right.
bool LeftOf(const Position& p, const Position& q) {
  const auto [at_p, at_q] = std::mismatch(p.begin(), p.end(), q.begin(), q.end());
  return at_p != p.end() && at_q != q.end() && *at_p < *at_q;
}

// The symbols of a term at a few positions near its root, so that a rule
// that cannot apply is passed over with a few comparisons: for each
// position its symbol, or what stands there instead.
constexpr int64_t kVariableThere = -1;
constexpr int64_t kBelowVariable = -2;
constexpr int64_t kNoSuchPosition = -3;
constexpr std::size_t kPrints = 10;
using Fingerprint = std::array<int64_t, kPrints>;
// The positions, each its length and then its argument numbers.
constexpr std::array<std::array<uint32_t, 4>, kPrints> kPrintPositions = {{
    {0, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 0, 0}, {1, 3, 0, 0}, {2, 1, 1, 0},
    {2, 1, 2, 0}, {2, 2, 1, 0}, {2, 2, 2, 0}, {3, 1, 1, 1}, {3, 1, 1, 2}}};

Fingerprint PrintOf(const Terms& terms, TermId t) {
  Fingerprint print{};
  for (std::size_t i = 0; i < kPrints; ++i) {
    const std::array<uint32_t, 4>& position = kPrintPositions.at(i);
    TermId at = t;
    int64_t value = 0;
    for (std::size_t depth = 1; depth <= position.at(0); ++depth) {
      const uint32_t index = position.at(depth);
      if (terms.IsVar(at)) {
        value = kBelowVariable;
        break;
      }
      if (index > terms.Args(at).size()) {
        value = kNoSuchPosition;
        break;
      }
      at = terms.Arg(at, index - 1);
    }
    if (value == 0) value = terms.IsVar(at) ? kVariableThere : int64_t{terms.Head(at)};
    print.at(i) = value;
  }
  return print;
}

bool Wildcard(int64_t value) { return value == kVariableThere || value == kBelowVariable; }

// The rules by the prints of their left-hand sides, in a tree with a level
// for each position, so that the rules that may apply to a term are found
// without looking at the others.
class PrintIndex {
 public:
  void Add(const Fingerprint& print, std::size_t entry) {
    std::size_t at = 0;
    for (const int64_t value : print) {
      const auto [child, added] = nodes_.at(at).children.emplace(value, nodes_.size());
      if (added) nodes_.emplace_back();
      at = child->second;
    }
    nodes_.at(at).entries.push_back(entry);
  }

  // The entries whose prints agree with `print` wherever both have a
  // symbol, in the order they were added.
  void Find(const Fingerprint& print, std::vector<std::size_t>& out) const {
    out.clear();
    Collect(0, 0, print, out);
    std::sort(out.begin(), out.end());
  }

 private:
  struct Node {
    std::map<int64_t, std::size_t> children;  // by the value at the next position
    std::vector<std::size_t> entries;         // at the last level
  };

  void Collect(std::size_t at, std::size_t depth, const Fingerprint& print,
               std::vector<std::size_t>& out) const {
    const Node& node = nodes_.at(at);
    if (depth == kPrints) {
      out.insert(out.end(), node.entries.begin(), node.entries.end());
      return;
    }
    const int64_t value = print.at(depth);
    if (Wildcard(value)) {
      for (const auto& [key, child] : node.children) Collect(child, depth + 1, print, out);
      return;
    }
    for (const int64_t key : {value, kVariableThere, kBelowVariable}) {
      const auto child = node.children.find(key);
      if (child != node.children.end()) Collect(child->second, depth + 1, print, out);
    }
  }

  std::vector<Node> nodes_ = std::vector<Node>(1);
};

// Whether `a` and `b` agree on every symbol where both have one: what a
// unifier needs, tested without building one, which is most of the cost of
// trying every rule at every position.
bool MayUnify(const Terms& terms, TermId a, TermId b) {
  if (terms.IsVar(a) || terms.IsVar(b)) return true;
  if (terms.Head(a) != terms.Head(b)) return false;
  const std::size_t count = terms.Args(a).size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!MayUnify(terms, terms.Arg(a, i), terms.Arg(b, i))) return false;
  }
  return true;
}

// The names a loop's variables get, in the order they occur in its term:
// x, y, z, u, v, w, then x1, x2 and so on.
std::string ReadableName(std::size_t i) {
  constexpr std::string_view kLetters = "xyzuvw";
  if (i < kLetters.size()) return std::string(1, kLetters.at(i));
  return "x" + std::to_string(i - kLetters.size() + 1);
}

// Breadth-first unfolding. A node is a start term T and a term u with
// T ->+ u (or T itself, at the roots) by the steps on its path from a
// root; narrowing instantiates T and u together, which keeps the steps
// valid at their positions. Each node's pair of terms is renamed to the
// search's own variables in the order they occur, so that pairs equal up
// to renaming are one entry of the seen-set.
class Search {
 public:
  Search(Context& context, const std::vector<Rule>& rules, const Deadline& deadline)
      : context_(context), rules_(rules), deadline_(deadline) {
    std::unordered_set<TermId> root_index;  // for lookups only
    for (uint32_t i = 0; i < rules_.size(); ++i) {
      const Rule& rule = rules_.at(i);
      if (!Usable(rule)) continue;
      const Rule copied{CopyTerm(context_.terms, rule.lhs, local_),
                        CopyTerm(context_.terms, rule.rhs, local_)};
      largest_side_ = std::max({largest_side_, SizeOf(local_, copied.lhs), SizeOf(local_, copied.rhs)});
      const Rule renamed = ToRulePool(copied);
      index_.Add(PrintOf(local_, renamed.lhs), usable_.size());
      usable_.push_back({i, renamed});
      // Rules with the same left-hand side up to renaming share a root.
      const TermId start = Canonical(renamed.lhs, renamed.lhs, {}).first;
      if (root_index.insert(start).second) roots_.push_back({start, SizeOf(local_, start)});
    }
    rule_terms_ = local_.size();
  }

  // One search from the left-hand sides, by rewriting alone or by
  // rewriting and narrowing, within `limits` and until the search has
  // made `terms` terms since the rules were copied.
  std::optional<Loop> Run(const LoopSearchLimits& limits, std::size_t terms, bool narrowing) {
    limits_ = limits;
    max_size_ = std::max(limits.max_term_size, std::min(kSidesPerTerm * largest_side_,
                                                         kMostPerLimit * limits.max_term_size));
    narrowing_ = narrowing;
    nodes_.clear();
    seen_.clear();
    // A root is not entered in the seen-set: a step back to its own term
    // is a loop, not a repeat.
    for (const auto& [start, size] : roots_) {
      if (size <= max_size_) nodes_.push_back({start, start, kNoParent, 0, {}, 0, size, size});
    }
    expansions_ = 0;
    for (std::size_t next = 0; next < nodes_.size() && !stopped_; ++next) {
      if (expansions_ >= limits_.max_expansions || deadline_.Passed()) break;
      if (local_.size() - rule_terms_ > terms || nodes_.size() > kMaxNodes) break;
      ++expansions_;
      if (std::optional<Loop> loop = Expand(static_cast<uint32_t>(next))) return loop;
    }
    return std::nullopt;
  }

  std::size_t expansions() const { return expansions_; }

 private:
  struct Node {
    TermId start;
    TermId current;
    uint32_t parent;  // kNoParent at a root
    uint32_t rule;    // the step from the parent: the rule's number in the input
    Position position;
    std::size_t steps;
    std::size_t start_size;
    std::size_t current_size;
  };
  struct UsableRule {
    uint32_t index;  // in the input
    Rule rule;       // over the rule variables of the search
  };

  // A rule the search uses: a variable as left-hand side would match
  // everywhere, and a variable of the right-hand side only needs a term to
  // be given, which the loops that need no search find.
  bool Usable(const Rule& rule) const {
    const Terms& terms = context_.terms;
    if (terms.IsVar(rule.lhs)) return false;
    const std::vector<VarId> left = VariablesOf(terms, rule.lhs);
    for (const VarId variable : VariablesOf(terms, rule.rhs)) {
      if (std::find(left.begin(), left.end(), variable) == left.end()) return false;
    }
    return true;
  }

  // The i-th variable of a pool, made when first needed. The node pool and
  // the rule pool are apart, so a rule never shares a variable with a node.
  VarId PoolVariable(std::vector<VarId>& pool, std::size_t i, std::string_view base) {
    while (pool.size() <= i) pool.push_back(context_.signature.FreshVariable(base));
    return pool.at(i);
  }

  Rule ToRulePool(const Rule& rule) {
    const std::vector<VarId> variables = VariablesOf(local_, rule.lhs);
    Substitution renaming;
    for (std::size_t i = 0; i < variables.size(); ++i) {
      renaming.emplace(variables.at(i), local_.Var(PoolVariable(rule_pool_, i, "y")));
    }
    return {Apply(local_, rule.lhs, renaming), Apply(local_, rule.rhs, renaming)};
  }

  // The pair under `sigma`, with its variables renamed to the node pool in
  // the order they occur, the start term's first; built in one pass, the
  // renaming composed into `sigma`. The current term has no variable the
  // start term lacks, since no rule used adds one.
  std::pair<TermId, TermId> Canonical(TermId start, TermId current, const Substitution& sigma) {
    std::vector<VarId> occurring;
    AddVariablesUnder(start, sigma, occurring);
    AddVariablesUnder(current, sigma, occurring);
    Substitution renaming;
    for (std::size_t i = 0; i < occurring.size(); ++i) {
      const VarId to = PoolVariable(node_pool_, i, "x");
      if (occurring.at(i) != to) renaming.emplace(occurring.at(i), local_.Var(to));
    }
    if (renaming.empty() && sigma.empty()) return {start, current};
    if (start == current && sigma.empty()) {
      const TermId renamed = Apply(local_, start, renaming);
      return {renamed, renamed};
    }
    std::vector<VarId> variables = VariablesOf(local_, start);
    AddVariables(local_, current, variables);
    Substitution composed;
    for (const VarId variable : variables) {
      const auto bound = sigma.find(variable);
      const TermId image = Apply(local_, bound == sigma.end() ? local_.Var(variable) : bound->second, renaming);
      if (image != local_.Var(variable)) composed.emplace(variable, image);
    }
    return {Apply(local_, start, composed), Apply(local_, current, composed)};
  }

  // The variables of `t` under `sigma`, added in the order they occur.
  void AddVariablesUnder(TermId t, const Substitution& sigma, std::vector<VarId>& variables) const {
    if (local_.IsVar(t)) {
      const auto bound = sigma.find(local_.VarOf(t));
      if (bound != sigma.end()) {
        AddVariables(local_, bound->second, variables);
      } else if (std::find(variables.begin(), variables.end(), local_.VarOf(t)) == variables.end()) {
        variables.push_back(local_.VarOf(t));
      }
      return;
    }
    const std::size_t count = local_.Args(t).size();
    for (std::size_t i = 0; i < count; ++i) AddVariablesUnder(local_.Arg(t, i), sigma, variables);
  }

  // Whether the deadline has passed, looked at every so many tries, since
  // one expansion of a large term with many rules can take long.
  bool Interrupted() {
    if (++tries_ % 1024 == 0 && deadline_.Passed()) stopped_ = true;
    return stopped_;
  }

  // Whether the pair is new; it is seen from now on.
  bool MarkSeen(TermId start, TermId current) {
    return seen_.insert((uint64_t{start} << 32) | current).second;
  }

  // Every successor of node `index`, each checked for a loop as it is made.
  std::optional<Loop> Expand(uint32_t index) {
    const TermId start = nodes_.at(index).start;
    const TermId current = nodes_.at(index).current;
    const std::size_t steps = nodes_.at(index).steps + 1;
    const std::size_t start_size = nodes_.at(index).start_size;
    const std::size_t current_size = nodes_.at(index).current_size;
    const Position last = nodes_.at(index).position;
    const bool root = nodes_.at(index).parent == kNoParent;
    for (const auto& [position, sub] : PositionsOf(local_, current)) {
      if (!root && LeftOf(position, last)) continue;
      index_.Find(PrintOf(local_, sub), candidates_);
      for (const std::size_t candidate : candidates_) {
        if (Interrupted()) return std::nullopt;
        const UsableRule& usable = usable_.at(candidate);
        const Rule& rule = usable.rule;
        if (!MayUnify(local_, rule.lhs, sub)) continue;
        Substitution sigma;
        if (Match(local_, rule.lhs, sub, sigma)) {
          const std::size_t size = current_size - SizeOf(local_, sub) + SizeUnder(local_, rule.rhs, sigma);
          if (!root && size > max_size_) continue;
          const TermId next = Replace(local_, current, position, Apply(local_, rule.rhs, sigma));
          if (std::optional<Loop> loop =
                  Offer({start, next, index, usable.index, position, steps, start_size, size})) {
            return loop;
          }
          continue;
        }
        if (!narrowing_) continue;
        const std::optional<Substitution> mgu = Unify(local_, rule.lhs, sub);
        if (!mgu) continue;
        const std::size_t next_start_size = SizeUnder(local_, start, *mgu);
        const std::size_t size = SizeUnder(local_, current, *mgu) - SizeUnder(local_, sub, *mgu) +
                                 SizeUnder(local_, rule.rhs, *mgu);
        if (!root && std::max(size, next_start_size) > max_size_) continue;
        const auto [next_start, next] =
            Canonical(start, Replace(local_, current, position, rule.rhs), *mgu);
        if (std::optional<Loop> loop = Offer(
                {next_start, next, index, usable.index, position, steps, next_start_size, size})) {
          return loop;
        }
      }
    }
    return std::nullopt;
  }

  // A new node: a loop when its term holds its start term, or one more
  // node to expand when it is within the limits.
  std::optional<Loop> Offer(Node node) {
    if (!MarkSeen(node.start, node.current)) return std::nullopt;
    if (std::optional<Loop> loop = LoopIn(node)) return loop;
    if (node.steps < limits_.max_steps && node.start_size <= max_size_ &&
        node.current_size <= max_size_) {
      nodes_.push_back(std::move(node));
    }
    return std::nullopt;
  }

  // A subterm of the node's term that is an instance of its start term
  // gives a loop as it is; failing that, one that unifies with it gives a
  // loop of the instance by the unifier, which the steps rewrite too.
  std::optional<Loop> LoopIn(const Node& node) {
    std::vector<std::pair<Position, TermId>> candidates;
    Position at;
    AddCandidates(node.start, node.current, at, candidates);
    for (const auto& [position, sub] : candidates) {
      Substitution sigma;
      if (!Match(local_, node.start, sub, sigma)) continue;
      if (std::optional<Loop> loop = Checked(node, node.start, position, sigma)) return loop;
    }
    for (const auto& [position, sub] : candidates) {
      const std::optional<Substitution> mgu = Unify(local_, node.start, sub);
      if (!mgu) continue;
      if (std::optional<Loop> loop = Checked(node, Apply(local_, node.start, *mgu), position, {})) {
        return loop;
      }
    }
    return std::nullopt;
  }

  // The positions of `t` whose subterms may unify with `start`, parents
  // before children and arguments left to right.
  void AddCandidates(TermId start, TermId t, Position& at,
                     std::vector<std::pair<Position, TermId>>& out) const {
    if (local_.IsVar(t)) return;
    if (MayUnify(local_, start, t)) out.emplace_back(at, t);
    const std::size_t count = local_.Args(t).size();
    for (std::size_t i = 0; i < count; ++i) {
      at.push_back(static_cast<uint32_t>(i + 1));
      AddCandidates(start, local_.Arg(t, i), at, out);
      at.pop_back();
    }
  }

  // The loop of `term` by the node's steps, with readable variables and in
  // the shared store, when it replays; a loop that does not is a fault of
  // the search, and is passed over rather than believed.
  std::optional<Loop> Checked(const Node& node, TermId term, const Position& position,
                              const Substitution& sigma) {
    Loop loop{0, {}, position, {}, "unfolding the rules forward, by rewriting and narrowing"};
    loop.steps.push_back({node.rule, node.position, {}});
    for (uint32_t at = node.parent; nodes_.at(at).parent != kNoParent; at = nodes_.at(at).parent) {
      loop.steps.push_back({nodes_.at(at).rule, nodes_.at(at).position, {}});
    }
    std::reverse(loop.steps.begin(), loop.steps.end());

    Signature& signature = context_.signature;
    const std::vector<VarId> variables = VariablesOf(local_, term);
    Substitution renaming;
    std::vector<std::string> used;
    std::size_t candidate = 0;
    for (const VarId variable : variables) {
      std::string name;
      // A name that no symbol has, and no other variable of this loop.
      do {
        name = ReadableName(candidate++);
      } while ((signature.Taken(name) && !signature.FindVariable(name)) ||
               std::find(used.begin(), used.end(), name) != used.end());
      used.push_back(name);
      renaming.emplace(variable, local_.Var(signature.Variable(name)));
    }
    loop.term = CopyTerm(local_, Apply(local_, term, renaming), context_.terms);
    for (const auto& [variable, image] : sigma) {
      const auto renamed = renaming.find(variable);
      if (renamed == renaming.end()) continue;
      const TermId from = CopyTerm(local_, renamed->second, context_.terms);
      const TermId to = CopyTerm(local_, Apply(local_, image, renaming), context_.terms);
      if (from != to) loop.substitution.emplace(context_.terms.VarOf(from), to);
    }
    std::string why;
    if (!LoopHolds(context_.terms, rules_, loop, why)) return std::nullopt;
    return loop;
  }

  Context& context_;
  const std::vector<Rule>& rules_;
  const Deadline& deadline_;
  LoopSearchLimits limits_;
  bool narrowing_ = true;
  // The size of terms followed: the limit, or more for rules so large
  // that a step or two makes terms larger than it.
  std::size_t max_size_ = 0;
  std::size_t largest_side_ = 0;
  Terms local_;
  std::size_t rule_terms_ = 0;  // the terms of the rules' copies
  std::vector<UsableRule> usable_;
  std::vector<std::pair<TermId, std::size_t>> roots_;  // start terms and their sizes
  PrintIndex index_;                     // of the rules' numbers in usable_
  std::vector<std::size_t> candidates_;  // what index_ found, kept to be reused
  std::size_t tries_ = 0;
  std::size_t expansions_ = 0;
  bool stopped_ = false;
  std::vector<VarId> node_pool_;
  std::vector<VarId> rule_pool_;
  std::vector<Node> nodes_;  // in the order made, which is breadth first
  // Used for lookups only: nothing iterates over it, so no answer depends
  // on its order.
  std::unordered_set<uint64_t> seen_;
};

}  // namespace

std::optional<Loop> FindLoop(Context& context, const std::vector<Rule>& rules,
                             const LoopSearchLimits& limits, const Deadline& deadline) {
  // Rewriting alone, from the left-hand sides, finds most loops and costs
  // little, since it instantiates no start term: it comes first, with half
  // the expansions and a quarter of the terms allowed, and the search that
  // narrows too has the rest.
  const std::size_t terms = limits.max_expansions < kMaxSearchTerms / kTermsPerExpansion
                                ? limits.max_expansions * kTermsPerExpansion
                                : kMaxSearchTerms;
  LoopSearchLimits first = limits;
  first.max_expansions = limits.max_expansions / 2;
  // A full table ends the search without an answer, as running out of its
  // limits does; what it added to the shared tables stays, unused.
  try {
    Search search(context, rules, deadline);
    if (std::optional<Loop> loop = search.Run(first, terms / 4, false)) return loop;
    LoopSearchLimits rest = limits;
    rest.max_expansions = limits.max_expansions - search.expansions();
    return search.Run(rest, terms, true);
  } catch (const CapacityExceeded&) {
    return std::nullopt;
  }
}

}  // namespace prover
