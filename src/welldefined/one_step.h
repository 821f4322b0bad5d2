// The user's answer in one step: a specification's lines are checked as
// stream2trs checks them, its printed rules are proved terminating or not,
// the warnings of what puts it outside that result are read, and its
// productivity is analysed; the table of decision.h makes one answer.
#pragma once

#include <string>
#include <vector>

#include "input/input_lines.h"
#include "prover/budget.h"
#include "welldefined/decision.h"

namespace stream2trs {

struct WellDefinedness {
  // Whether stream2trs accepts the specification; when it does not, its
  // lines and nothing else.
  bool accepted = false;
  std::vector<std::string> verdict;
  UserAnswer answer = UserAnswer::kUndecided;
  // The answer as text, its word on the first line, and as one JSON object.
  std::string text;
  std::string json;
};

// The proof of termination stops at `deadline`; the productivity analysis
// counts its effort and needs none.
WellDefinedness AnswerWellDefinedness(const InputLines& lines, const prover::Deadline& deadline);

}  // namespace stream2trs
