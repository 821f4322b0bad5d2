/*
 * Carries one CheckedSpecification through loading and checking, replacing its verdict stage by
 * stage, so the loaded specification is returned even when a stage fails.
 */
#include "checks/specification_check.h"

#include "checks/data_positions.h"
#include "checks/definitions.h"
#include "checks/loader.h"
#include "checks/patterns.h"
#include "checks/sorts.h"
#include "checks/variables.h"

namespace stream2trs {

CheckedSpecification LoadAndCheck(const InputLines& lines) {
  CheckedSpecification checked = LoadSpecification(lines);
  if (!checked.verdict.Passed()) return checked;

  Specification& specification = checked.specification;
  // Inference changes the specification, so it stands outside the stages, which take it as const,
  // and comes before CheckSorts reads its result.
  InferDataPositions(specification);
  using Stage = Verdict (*)(const Specification&);
  for (Stage stage : {CheckDefinitions, CheckSorts, CheckPatterns, CheckVariables}) {
    checked.verdict = stage(specification);
    if (!checked.verdict.Passed()) break;
  }
  return checked;
}

}  // namespace stream2trs
