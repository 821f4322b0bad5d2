/*
 * Lines pass through LinesOf, LoadAndCheck and ReadStreamProgram in turn, and symbols are then
 * looked up by name in the resulting program.
 */
#include "stream_programs.h"

#include <gtest/gtest.h>

#include <variant>

#include "checks/specification_check.h"
#include "stored_lines.h"

namespace stream2trs {

StreamProgram ProgramOf(const std::vector<std::string>& equations) {
  const CheckedSpecification checked = LoadAndCheck(LinesOf(equations));
  const auto program = ReadStreamProgram(checked);
  if (const auto* outside = std::get_if<OutsideTheAnalysis>(&program)) {
    ADD_FAILURE() << "not read: " << outside->reason;
    // ADD_FAILURE marks the test failed but does not end it, so a value must still be returned.
    return {};
  }
  return std::get<StreamProgram>(program);
}

int64_t SymbolNamed(const StreamProgram& program, const std::string& name) {
  for (const Function& function : program.functions) {
    if (function.name == name) return function.symbol;
  }
  ADD_FAILURE() << "no function " << name;
  return 0;
}

}  // namespace stream2trs
