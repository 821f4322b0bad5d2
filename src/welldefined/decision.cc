/*
 * Finds the row by a linear scan of the constant table, so the returned reference stays valid for
 * the whole run, and spells answers as words. Both functions end in RangeStop when nothing
 * matches.
 */
#include "welldefined/decision.h"

#include "base/fatal.h"

namespace stream2trs {

const DecisionRow& Decide(ProductivityAnswer::Kind productivity, bool printed_rules_terminate) {
  for (const DecisionRow& row : kDecisionTable) {
    if (row.productivity == productivity && row.printed_rules_terminate == printed_rules_terminate) {
      return row;
    }
  }
  RangeStop();
}

std::string_view AnswerWord(UserAnswer answer) {
  switch (answer) {
    case UserAnswer::kWellDefined: return "WELL-DEFINED";
    case UserAnswer::kIllDefined: return "ILL-DEFINED";
    case UserAnswer::kUndecided: return "UNDECIDED";
  }
  RangeStop();
}

}  // namespace stream2trs
