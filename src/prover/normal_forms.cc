/*
 * Rewrites terms to normal form with an explicit work list in place of recursion, so long rewrite
 * chains add no call frames here. The constructor sorts the rule numbers for FirstRule, which
 * NormalForm asks at each root once the arguments are done. Finished terms go into known_, which
 * later calls on the same Normaliser reuse. The counts of steps and visits and the failure flag
 * also outlast a call, so the two terms of NormalForms draw on one budget.
 */
#include "prover/normal_forms.h"

namespace prover {
namespace {

// Terms taken from the work list between two looks at the clock.
constexpr std::size_t kVisitsBetweenDeadlineChecks = 256;

}  // namespace

Normaliser::Normaliser(Terms& terms, const std::vector<Rule>& rules,
                       const NormalisingLimits& limits, const Deadline& deadline)
    : terms_(terms), rules_(rules), limits_(limits), deadline_(deadline) {
  for (std::size_t i = 0; i < rules.size(); ++i) {
    const TermId lhs = rules.at(i).lhs;
    if (terms.IsVar(lhs)) {
      any_term_.push_back(i);
    } else {
      // Numbers are added in rising order, which the merge in FirstRule relies on.
      by_root_[terms.Head(lhs)].push_back(i);
    }
  }
}

std::optional<std::size_t> Normaliser::FirstRule(TermId t, Substitution& sigma) const {
  const std::vector<std::size_t> none;
  const std::vector<std::size_t>* same_root = &none;
  if (!terms_.IsVar(t)) {
    const auto found = by_root_.find(terms_.Head(t));
    if (found != by_root_.end()) same_root = &found->second;
  }
  // Both lists are in the rules' order: take the smaller head each time.
  std::size_t a = 0;
  std::size_t b = 0;
  while (a < same_root->size() || b < any_term_.size()) {
    // With same_root {1, 4} and any_term_ {2}, the rules are tried as 1, 2, 4, so the first match
    // has the smallest number.
    const bool from_root =
        b == any_term_.size() || (a < same_root->size() && same_root->at(a) < any_term_.at(b));
    const std::size_t rule = from_root ? same_root->at(a++) : any_term_.at(b++);
    sigma.clear();
    if (Match(terms_, rules_.at(rule).lhs, t, sigma)) return rule;
  }
  return std::nullopt;
}

bool Normaliser::Exhausted() {
  // The count is tested before it rises, so the clock is read at visits 0, 256, 512 and so on: a
  // deadline already past stops the very first visit.
  if (!failed_ && visits_++ % kVisitsBetweenDeadlineChecks == 0 && deadline_.Passed()) failed_ = true;
  return failed_;
}

std::optional<TermId> Normaliser::NormalForm(TermId t) {
  // Each entry is a term to normalise, first its arguments, then its root,
  // then, when the root was rewritten, the normal form of what it became.
  enum class Stage { kArguments, kRoot, kReduct };
  struct Entry {
    TermId term;
    Stage stage;
    TermId rebuilt;  // the term over its arguments' normal forms, rewritten
    TermId reduct;   // what that became
  };
  std::vector<Entry> work{{t, Stage::kArguments, 0, 0}};
  while (!work.empty()) {
    if (Exhausted()) return std::nullopt;
    // A copy, since the push_back calls below may move the list's storage.
    const Entry entry = work.back();
    // In f(a, a) both arguments are pushed before either is known; the second is dropped here.
    if (entry.stage != Stage::kReduct && known_.count(entry.term) != 0) {
      work.pop_back();
      continue;
    }
    switch (entry.stage) {
      case Stage::kArguments: {
        work.back().stage = Stage::kRoot;
        if (terms_.IsVar(entry.term)) break;
        // Pushed from the right, so that the leftmost is done first.
        for (std::size_t i = terms_.Args(entry.term).size(); i-- > 0;) {
          const TermId argument = terms_.Arg(entry.term, i);
          if (known_.count(argument) == 0) work.push_back({argument, Stage::kArguments, 0, 0});
        }
        break;
      }
      case Stage::kRoot: {
        TermId term = entry.term;
        std::size_t size = 1;
        if (!terms_.IsVar(entry.term)) {
          std::vector<TermId> arguments;
          for (const TermId argument : terms_.Args(entry.term)) {
            // The arguments were pushed above this entry, so all are finished and at() finds them.
            const Known& known = known_.at(argument);
            arguments.push_back(known.normal_form);
            size += known.size;
          }
          term = terms_.App(terms_.Head(entry.term), arguments);
        }
        // Repeated subterms count each time: f(a, a) has size 3. The test comes before the rule is
        // sought, so it also stops terms that would shrink.
        if (size > limits_.max_size) {
          failed_ = true;
          return std::nullopt;
        }
        Substitution sigma;
        const std::optional<std::size_t> rule = FirstRule(term, sigma);
        // The arguments are normal forms already, so with no rule at the root the whole term is
        // one.
        if (!rule) {
          known_.emplace(entry.term, Known{term, size});
          known_.emplace(term, Known{term, size});
          work.pop_back();
          break;
        }
        if (++steps_ > limits_.max_steps) {
          failed_ = true;
          return std::nullopt;
        }
        const TermId reduct = Apply(terms_, rules_.at(*rule).rhs, sigma);
        // This entry waits below its reduct. For loop -> loop the reduct is never known, so
        // entries pile up until max_steps ends the call.
        work.back() = {entry.term, Stage::kReduct, term, reduct};
        if (known_.count(reduct) == 0) work.push_back({reduct, Stage::kArguments, 0, 0});
        break;
      }
      case Stage::kReduct: {
        const Known known = known_.at(entry.reduct);
        known_.emplace(entry.term, known);
        // Recording the rebuilt term too spares a second rewrite when another term comes to the
        // same arguments.
        known_.emplace(entry.rebuilt, known);
        work.pop_back();
        break;
      }
    }
  }
  return known_.at(t).normal_form;
}

std::optional<std::pair<TermId, TermId>> NormalForms(Terms& terms, const std::vector<Rule>& rules,
                                                     TermId s, TermId t,
                                                     const NormalisingLimits& limits,
                                                     const Deadline& deadline) {
  Normaliser normaliser(terms, rules, limits, deadline);
  const std::optional<TermId> s_normal = normaliser.NormalForm(s);
  if (!s_normal) return std::nullopt;
  const std::optional<TermId> t_normal = normaliser.NormalForm(t);
  if (!t_normal) return std::nullopt;
  return std::make_pair(*s_normal, *t_normal);
}

}  // namespace prover
