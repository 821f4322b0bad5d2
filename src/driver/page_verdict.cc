// For the playground only, beside the program's entry in its WebAssembly
// build: where a rejected specification failed, which the program itself
// never prints. The page calls it on a fresh instance of the module, with
// the same standard input as the conversion, so it reads the same lines and
// stops where the conversion stops.

#include <cstdint>

#include "checks/specification_check.h"
#include "input/input_lines.h"
#include "input/input_reader.h"

// The input line, counted from 0, of the first equation that the checks
// failed on, or -1 when they passed or do not know one.
extern "C" int32_t stream2trs_failing_line() {
  stream2trs::InputReader input;
  const stream2trs::InputLines lines = stream2trs::ReadInputLines(input);
  const stream2trs::Verdict verdict = stream2trs::LoadAndCheck(lines).verdict;
  if (verdict.Passed() || !verdict.failing_line) return -1;
  return static_cast<int32_t>(*verdict.failing_line);
}
