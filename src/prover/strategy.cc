#include "prover/strategy.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "prover/dependency_graph.h"
#include "prover/dependency_pairs.h"
#include "prover/freezing.h"
#include "prover/interpretations.h"
#include "prover/loop_check.h"
#include "prover/loops.h"
#include "prover/normal_forms.h"
#include "prover/orthogonality.h"
#include "prover/orthogonality_check.h"
#include "prover/path_order.h"
#include "prover/proof_check.h"
#include "prover/subterm_criterion.h"
#include "prover/trivial_loops.h"
#include "prover/usable_rules.h"

namespace prover {
namespace {

// The projections the subterm criterion may try on one problem.
constexpr std::size_t kSubtermTries = 100000;

// The reduction pairs tried on a problem, cheapest first.
const InterpretationSearch kReductionPairs[] = {
    {Shape::kLinear, 1, 1, 5000},
    {Shape::kMaxZero, 1, 1, 5000},
    {Shape::kMaxOfTwo, 1, 1, 5000},
    {Shape::kLinear, 2, 2, 20000},
    {Shape::kMaxZero, 2, 2, 20000},
};

// The path order tried after them, with argument filters and either
// status: its search holds every lexicographic order too.
const PathOrderSearch kPathOrders[] = {
    {.multiset = true, .conflict_limit = 20000},
};

// Why a search gave up, for the MAYBE.
enum class Failure { kNone, kNoProof, kTime };

class Search {
 public:
  Search(Context& context, const std::vector<Rule>& rules, const ProverOptions& options)
      : context_(context), rules_(rules), options_(options) {}

  // A proof that no infinite chain of `pairs` exists, or nothing.
  StepPtr Pairs(const std::vector<Rule>& pairs) {
    if (pairs.empty()) return std::make_unique<Step>(Step{NoPairsStep{}});
    if (TimeUp()) return nullptr;
    DependencyGraphStep graph;
    graph.pairs = pairs;
    graph.edges = EstimatedGraph(context_, pairs, rules_, options_.deadline);
    for (const std::vector<uint32_t>& numbers : CyclicComponents(graph.edges)) {
      Component component;
      for (const uint32_t number : numbers) component.pairs.push_back(pairs.at(number));
      component.proof = OneComponent(component.pairs);
      if (!component.proof) return nullptr;
      graph.components.push_back(std::move(component));
    }
    return std::make_unique<Step>(Step{std::move(graph)});
  }

  Failure failure() const { return failure_; }

 private:
  bool TimeUp() {
    if (options_.deadline.Passed()) failure_ = Failure::kTime;
    return failure_ == Failure::kTime;
  }

  // The rest of `pairs` once `removed` are gone, in order.
  static std::vector<Rule> Without(const std::vector<Rule>& pairs,
                                   const std::vector<Rule>& removed) {
    std::vector<Rule> rest;
    for (const Rule& pair : pairs) {
      if (std::find(removed.begin(), removed.end(), pair) == removed.end()) rest.push_back(pair);
    }
    return rest;
  }

  // A strongly connected component: the subterm criterion first, which
  // costs nothing, then the reduction pairs; what remains goes back
  // through the graph.
  StepPtr OneComponent(const std::vector<Rule>& pairs) {
    if (TimeUp()) return nullptr;
    if (std::optional<SubtermResult> found = SubtermCriterion(context_, pairs, kSubtermTries)) {
      StepPtr rest = Pairs(Without(pairs, found->removed));
      if (!rest) return nullptr;
      return std::make_unique<Step>(Step{SubtermCriterionStep{
          std::move(found->projection), std::move(found->removed), std::move(rest)}});
    }
    const std::vector<Rule> usable = UsableRules(context_.terms, pairs, rules_);
    for (const InterpretationSearch& search : kReductionPairs) {
      if (TimeUp()) return nullptr;
      const SymbolId c = CSymbol();
      std::optional<OrderFound> found =
          PolynomialReductionPair(context_, pairs, usable, c, search, options_.deadline);
      if (!found) continue;
      StepPtr rest = Pairs(Without(pairs, found->removed));
      if (!rest) return nullptr;
      return std::make_unique<Step>(Step{ReductionPairStep{
          Order{std::move(found->order)}, std::move(found->usable_rules), c, std::move(found->removed), std::move(rest)}});
    }
    for (const PathOrderSearch& search : kPathOrders) {
      if (TimeUp()) return nullptr;
      const SymbolId c = CSymbol();
      std::optional<PathOrderFound> found =
          PathOrderReductionPair(context_, pairs, usable, c, search, options_.deadline);
      if (!found) continue;
      StepPtr rest = Pairs(Without(pairs, found->removed));
      if (!rest) return nullptr;
      return std::make_unique<Step>(Step{ReductionPairStep{
          Order{std::move(found->order)}, std::move(found->usable_rules), c, std::move(found->removed), std::move(rest)}});
    }
    if (failure_ == Failure::kNone) failure_ = Failure::kNoProof;
    return nullptr;
  }

  // The fresh symbol c of two arguments that the reduction pairs orient
  // as c(x,y) >= x, y; one serves them all.
  SymbolId CSymbol() {
    if (!c_) c_ = context_.signature.Fresh("c", 2, SymbolKind::kFresh);
    return *c_;
  }

  Context& context_;
  const std::vector<Rule>& rules_;
  const ProverOptions& options_;
  std::optional<SymbolId> c_;
  Failure failure_ = Failure::kNone;
};

// A loop, replayed once more on the input's rules before it is believed.
std::optional<Loop> Checked(Context& context, const std::vector<Rule>& rules,
                            std::optional<Loop> loop) {
  std::string why;
  if (loop && !LoopHolds(context.terms, rules, *loop, why)) return std::nullopt;
  return loop;
}

Answer No(Loop loop) {
  Answer answer;
  answer.verdict = Verdict::kNo;
  answer.loop = std::move(loop);
  return answer;
}

Answer Maybe(std::string reason) {
  Answer answer;
  answer.verdict = Verdict::kMaybe;
  answer.reason = std::move(reason);
  return answer;
}

// The loop search's first, short try, before any order, and its long one,
// when no order has shown termination.
constexpr LoopSearchLimits kQuickLoops{2000, 40, 8};
constexpr LoopSearchLimits kLongLoops{10000, 80, 16};

// The most rules a freezing's closure may hold.
constexpr std::size_t kMaxFrozenRules = 400;

// A proof by dependency pairs that `rules` terminate, or nothing; `failure`
// says why when there is none.
StepPtr ByDependencyPairs(Context& context, const std::vector<Rule>& rules,
                          const ProverOptions& options, Failure& failure) {
  DependencyPairs dependency_pairs = ComputeDependencyPairs(context, rules);
  Search search(context, rules, options);
  StepPtr pairs_proof = search.Pairs(dependency_pairs.pairs);
  failure = search.failure();
  if (!pairs_proof) return nullptr;
  return std::make_unique<Step>(
      Step{DependencyPairsStep{std::move(dependency_pairs.tuples),
                               std::move(dependency_pairs.pairs), std::move(pairs_proof)}});
}

Answer Yes(StepPtr proof) {
  Answer answer;
  answer.verdict = Verdict::kYes;
  answer.proof = std::move(proof);
  return answer;
}

// The rule removal tried before dependency pairs: small coefficients
// only, since it is tried on every system and rarely needs more.
constexpr InterpretationSearch kRuleRemoval{Shape::kLinear, 1, 1, 5000};

// A proof that `rules` terminate: rule removal while it removes rules, then
// dependency pairs, then, once, freezing and dependency pairs again.
StepPtr Terminates(Context& context, const std::vector<Rule>& rules, const ProverOptions& options,
                   bool may_freeze, Failure& failure) {
  if (options.deadline.Passed()) {
    failure = Failure::kTime;
    return nullptr;
  }
  if (std::optional<OrderFound> found =
          PolynomialRuleRemoval(context, rules, kRuleRemoval, options.deadline)) {
    std::vector<Rule> rest;
    for (const Rule& rule : rules) {
      if (std::find(found->removed.begin(), found->removed.end(), rule) == found->removed.end()) {
        rest.push_back(rule);
      }
    }
    StepPtr proof = Terminates(context, rest, options, may_freeze, failure);
    if (!proof) return nullptr;
    return std::make_unique<Step>(
        Step{RuleRemovalStep{Order{std::move(found->order)}, std::move(found->removed), std::move(proof)}});
  }
  if (StepPtr proof = ByDependencyPairs(context, rules, options, failure)) return proof;
  // Freezing hd and tl over constructors, for a stream system whose
  // recursion goes through the constructors that the streams are made of.
  if (!may_freeze || failure == Failure::kTime) return nullptr;
  std::optional<Freezing> freezing = Freeze(context, rules, kMaxFrozenRules);
  if (!freezing) return nullptr;
  const std::vector<Rule> frozen = freezing->rules;
  StepPtr proof = Terminates(context, frozen, options, false, failure);
  if (!proof) return nullptr;
  return std::make_unique<Step>(Step{FreezingStep{std::move(*freezing), std::move(proof)}});
}

Answer ProveRules(Context& context, const std::vector<Rule>& rules, const ProverOptions& options) {
  if (std::optional<Loop> loop = Checked(context, rules, TrivialLoop(context, rules))) {
    return No(std::move(*loop));
  }
  if (std::optional<Loop> loop =
          Checked(context, rules, FindLoop(context, rules, kQuickLoops, options.deadline))) {
    return No(std::move(*loop));
  }
  Failure failure = Failure::kNone;
  if (StepPtr proof = Terminates(context, rules, options, true, failure)) return Yes(std::move(proof));
  if (failure != Failure::kTime) {
    if (std::optional<Loop> loop =
            Checked(context, rules, FindLoop(context, rules, kLongLoops, options.deadline))) {
      return No(std::move(*loop));
    }
  }
  if (options.deadline.Passed()) return Maybe("the time ran out before a proof or a loop was found");
  return Maybe("no technique showed termination, and no loop was found");
}

// The rewrite steps, for both sides together, and the size of a term
// whose arguments are normal forms, allowed to bring the two sides of a
// critical pair to normal forms.
constexpr NormalisingLimits kCriticalPairNormalising{.max_steps = 10000, .max_size = 10000};

// The normal forms of the overlap's critical pair, once the rules are known
// to terminate; none when the bounds or the deadline cut them.
void AddNormalForms(Context& context, const std::vector<Rule>& rules, const Deadline& deadline,
                    OrthogonalityClaim& claim) {
  if (claim.kind != Orthogonality::kOverlap) return;
  try {
    claim.overlap.normal_forms = NormalForms(context.terms, rules, claim.overlap.by_outer,
                                             claim.overlap.by_inner, kCriticalPairNormalising, deadline);
  } catch (const CapacityExceeded&) {
    claim.overlap.normal_forms.reset();
  }
}

// The search for the orthogonality claim may take this share of the time
// left after the proof; the prover's check of the claim, which does about
// as much work again, takes the rest.
constexpr int kOrthogonalitySearchPercent = 50;

// The deadline of a search that may take `percent` of the time left before
// `deadline`. Divided first, so that no deadline, however far, overflows.
Deadline ShareOfTimeLeft(const Deadline& deadline, int percent) {
  const Clock::time_point now = Clock::now();
  if (deadline.at <= now) return deadline;
  return Deadline{now + (deadline.at - now) / 100 * percent};
}

// What the answer says of orthogonality, found with the time the proof
// left and checked before it is said: a claim whose check the deadline cut
// is not said. A claim that fails its check is a fault, which withdraws
// the answer as a failed proof does.
OrthogonalityClaim SettledOrthogonality(Context& context, const std::vector<Rule>& rules, const Deadline& deadline,
                                        Answer& answer) {
  const bool terminates = answer.verdict == Verdict::kYes;
  const Deadline search_deadline = ShareOfTimeLeft(deadline, kOrthogonalitySearchPercent);
  OrthogonalityClaim claim = FindOrthogonality(context, rules, search_deadline);
  if (terminates) AddNormalForms(context, rules, search_deadline, claim);
  std::string why;
  switch (CheckOrthogonality(context, rules, claim, terminates, deadline, why)) {
    case ClaimCheck::kHolds:
      return claim;
    case ClaimCheck::kCut:
      return OrthogonalityClaim{};
    case ClaimCheck::kFails:
      break;
  }
  answer = Maybe("the proof found fails the prover's own check (" + why + "), so it is not given");
  answer.withdrawn = true;
  // What holds of orthogonality by itself is still said, without the
  // normal forms that only a YES gives.
  claim.overlap.normal_forms.reset();
  std::string ignored;
  if (CheckOrthogonality(context, rules, claim, false, deadline, ignored) == ClaimCheck::kHolds) return claim;
  return OrthogonalityClaim{};
}

}  // namespace

Answer Prove(Context& context, const InputSystem& system, const ProverOptions& options) {
  Answer answer;
  try {
    answer = ProveRules(context, system.rules, options);
  } catch (const CapacityExceeded& full) {
    answer = Maybe(std::string("the search outgrew its tables (") + full.what + ")");
  }
  // Nothing is said that the proof's own data does not show.
  std::string why;
  if (!VerdictHolds(context, system.rules, answer, why)) {
    answer = Maybe("the proof found fails the prover's own check (" + why + "), so it is not given");
    answer.withdrawn = true;
  }
  // Termination shows a stream specification well-defined only for
  // orthogonal rules. Looked for after the proof, so that it never takes
  // the proof's time.
  answer.orthogonality = SettledOrthogonality(context, system.rules, options.deadline, answer);
  answer.notes = system.notes;
  return answer;
}

}  // namespace prover
