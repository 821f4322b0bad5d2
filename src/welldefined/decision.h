// The user's answer from the two analyses: productivity, decided on the
// specification's own equations, and termination of the rules that
// stream2trs prints. Those rules read a pattern :(x,xs) as the head and the
// tail of whatever stream comes, without computing it first, where the
// equations wait for it: with c = f(0,c) and f(x,:(y,ys)) = :(x,c), the
// printed rules give every element of c, and the equations none. So a
// terminating system shows every observation of the printed rules
// computed, but not that the equations compute every element, and only the
// productivity analysis decides; the termination is said beside it. One
// table says how they meet.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "productivity/analysis.h"

namespace stream2trs {

enum class UserAnswer : uint8_t { kWellDefined, kIllDefined, kUndecided };

struct DecisionRow {
  ProductivityAnswer::Kind productivity;
  bool printed_rules_terminate;  // terminating, orthogonal, nothing outside
  UserAnswer answer;
  std::string_view rests_on;  // what the answer rests on
};

inline constexpr std::array<DecisionRow, 6> kDecisionTable{{
    {ProductivityAnswer::Kind::kWellDefined, false, UserAnswer::kWellDefined, "lower bounds on production"},
    {ProductivityAnswer::Kind::kWellDefined, true, UserAnswer::kWellDefined,
     "lower bounds on production, with the printed rules terminating beside them"},
    {ProductivityAnswer::Kind::kIllDefined, false, UserAnswer::kIllDefined, "an element never computed"},
    {ProductivityAnswer::Kind::kIllDefined, true, UserAnswer::kIllDefined,
     "an element never computed by the equations, which the printed rules compute without waiting for a pattern"},
    {ProductivityAnswer::Kind::kUndecided, false, UserAnswer::kUndecided, "nothing shown either way"},
    {ProductivityAnswer::Kind::kUndecided, true, UserAnswer::kUndecided,
     "nothing shown of the equations; the printed rules terminate"},
}};

// The row of the table for these outcomes.
const DecisionRow& Decide(ProductivityAnswer::Kind productivity, bool printed_rules_terminate);

// "WELL-DEFINED", "ILL-DEFINED", "UNDECIDED".
std::string_view AnswerWord(UserAnswer answer);

}  // namespace stream2trs
