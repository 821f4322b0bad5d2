/*
 * Replays a loop from its start term, rewriting at each step's position and handing the result to
 * the next step, then compares the last term with the start term's instance; the first condition
 * that fails ends the replay with its reason.
 */
#include "prover/loop_check.h"

#include <algorithm>
#include <stdexcept>

namespace prover {

bool LoopHolds(Terms& terms, const std::vector<Rule>& rules, const Loop& loop, std::string& why) {
  if (loop.steps.empty()) {
    why = "the loop has no step";
    return false;
  }
  TermId current = loop.term;
  for (std::size_t i = 0; i < loop.steps.size(); ++i) {
    const LoopStep& step = loop.steps.at(i);
    const std::string which = "step " + std::to_string(i + 1);
    // Rules are numbered from 0, steps in the messages from 1.
    if (step.rule >= rules.size()) {
      why = which + " names no rule";
      return false;
    }
    const Rule& rule = rules.at(step.rule);
    TermId redex = 0;
    try {
      redex = At(terms, current, step.position);
    } catch (const std::out_of_range&) {
      why = which + " is at no position of the term";
      return false;
    }
    Substitution sigma;
    if (!Match(terms, rule.lhs, redex, sigma)) {
      why = which + ": the subterm is no instance of the rule's left-hand side";
      return false;
    }
    const std::vector<VarId> left = VariablesOf(terms, rule.lhs);
    for (const VarId variable : VariablesOf(terms, rule.rhs)) {
      if (std::find(left.begin(), left.end(), variable) != left.end()) continue;
      const auto given = step.extra.find(variable);
      if (given == step.extra.end()) {
        why = which + " gives no term for a variable of the right-hand side only";
        return false;
      }
      sigma.emplace(variable, given->second);
    }
    // The loop above never looks at a superfluous entry, so without this one it would pass
    // unnoticed.
    for (const auto& [variable, term] : step.extra) {
      if (std::find(left.begin(), left.end(), variable) != left.end()) {
        why = which + " gives a term for a variable of the left-hand side";
        return false;
      }
      if (!Occurs(terms, variable, rule.rhs)) {
        why = which + " gives a term for a variable that the right-hand side lacks";
        return false;
      }
    }
    // The next step's position refers to this new term.
    current = Replace(terms, current, step.position, Apply(terms, rule.rhs, sigma));
  }
  try {
    // Compares ids, which relies on equal terms sharing one id. For f(x) -> s(f(x)), one step from
    // f(x) gives s(f(x)), whose position 1 holds f(x) again under the empty substitution.
    if (At(terms, current, loop.position) != Apply(terms, loop.term, loop.substitution)) {
      why = "the last term does not hold the first under the substitution";
      return false;
    }
  } catch (const std::out_of_range&) {
    why = "the loop's position is no position of the last term";
    return false;
  }
  return true;
}

}  // namespace prover
