// A libFuzzer target for trs2ari: the fuzzer's bytes are the plain text,
// converted in-process, and every conversion is judged by the independent
// ARI checker; one it rejects aborts, which the fuzzer reports.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ari_checker.h"
#include "trs2ari/convert.h"

namespace {

ari_checker::Outcome Convert(std::string_view input) {
  ari_checker::Outcome outcome;
  plain::InputFault fault;
  outcome.accepted = trs2ari::ConvertToAri(input, outcome.ari, fault);
  outcome.line = fault.place.line;
  outcome.column = fault.place.column;
  outcome.what = fault.what;
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string fault = ari_checker::CheckInput(input, Convert);
  if (!fault.empty()) {
    std::fprintf(stderr, "rejected conversion: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
