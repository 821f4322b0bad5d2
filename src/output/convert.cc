/*
 * Prints only once loading and checking are done, so the output is either the verdict's lines or a
 * system, never a mix.
 */
#include "output/convert.h"

#include "checks/specification_check.h"
#include "output/rewriting_system.h"

namespace stream2trs {

CheckedSpecification Convert(const InputLines& lines, LineWriter& out) {
  CheckedSpecification checked = LoadAndCheck(lines);
  if (!checked.verdict.Passed()) {
    for (const std::string& line : checked.verdict.lines) out.WriteLine(line);
  } else {
    PrintRewritingSystem(checked.specification, out);
  }
  return checked;
}

}  // namespace stream2trs
