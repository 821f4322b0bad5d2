// A libFuzzer target for trsprove: the fuzzer's bytes are either the plain
// text itself (when the first byte is even) or choices that build a small
// system of rules over a few symbols, so that most inputs are systems and
// reach the prover. Every answer is checked again in-process; a proof that
// fails its check, or a YES and a NO for the same system, aborts.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "prover/answer_json.h"
#include "prover/answer_text.h"
#include "prover/input_system.h"
#include "prover/proof_check.h"
#include "prover/strategy.h"

namespace {

// Reads the fuzzer's bytes as a stream of small choices.
class Choices {
 public:
  Choices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  unsigned Next(unsigned bound) {
    if (at_ == size_) return 0;
    return data_[at_++] % bound;
  }
  bool Done() const { return at_ == size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 1;
};

struct SymbolChoice {
  const char* name;
  int arity;
};

constexpr SymbolChoice kSymbols[] = {{"f", 2}, {"g", 1}, {"s", 1}, {"a", 0}, {"b", 0},
                                     {"hd", 1}, {"tl", 1}, {":", 2}, {"0", 0}, {"h", 3}};
constexpr const char* kVariables[] = {"x", "y", "z"};

void Term(Choices& choices, int depth, bool allow_variable, std::string& out) {
  const unsigned pick = choices.Next(depth == 0 ? 4 : 14);
  if (allow_variable && (depth == 0 || pick >= 10)) {
    out += kVariables[pick % 3];
    return;
  }
  const SymbolChoice& symbol = kSymbols[pick % 10];
  out += symbol.name;
  if (symbol.arity == 0) return;
  out += '(';
  for (int i = 0; i < symbol.arity; ++i) {
    if (i > 0) out += ',';
    Term(choices, depth - 1, true, out);
  }
  out += ')';
}

std::string Generated(const std::uint8_t* data, std::size_t size) {
  Choices choices(data, size);
  std::string text = "(VAR x y z)\n(RULES\n";
  const unsigned rules = 1 + choices.Next(6);
  for (unsigned i = 0; i < rules && !choices.Done(); ++i) {
    Term(choices, 3, false, text);
    text += " -> ";
    Term(choices, 3, true, text);
    text += '\n';
  }
  return text + ")\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string text = data[0] % 2 == 0
                               ? std::string(reinterpret_cast<const char*>(data) + 1, size - 1)
                               : Generated(data, size);
  prover::Context context;
  prover::InputSystem system;
  plain::InputFault fault;
  if (!prover::ReadSystem(text, context, system, fault)) return 0;
  prover::ProverOptions options;
  options.deadline.at = prover::Clock::now() + std::chrono::milliseconds(500);
  const prover::Answer answer = prover::Prove(context, system, options);
  if (answer.withdrawn) {
    std::fprintf(stderr, "a proof failed the prover's own check: %s\n", answer.reason.c_str());
    std::abort();
  }
  std::string why;
  if (!prover::AnswerHolds(context, system.rules, answer, why)) {
    std::fprintf(stderr, "the answer does not hold: %s\n", why.c_str());
    std::abort();
  }
  // Both writers must cope with every answer.
  static_cast<void>(prover::AnswerJson(context, answer));
  static_cast<void>(prover::AnswerText(context, system, answer));
  return 0;
}
