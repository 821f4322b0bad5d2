#include "output/convert.h"

#include "checks/specification_check.h"
#include "output/rewriting_system.h"

namespace stream2trs {

void Convert(const InputLines& lines, LineWriter& out) {
  const CheckedSpecification checked = LoadAndCheck(lines);
  if (!checked.verdict.Passed()) {
    for (const std::string& line : checked.verdict.lines) out.WriteLine(line);
    return;
  }
  PrintRewritingSystem(checked.specification, out);
}

}  // namespace stream2trs
