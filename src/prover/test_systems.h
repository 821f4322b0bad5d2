// Systems read from text for the prover's tests: a failure to read is a
// failure of the test that gave the text.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "prover/input_system.h"
#include "prover/term_text.h"

namespace prover::test {

// The rules of a whole system in the plain format.
inline std::vector<Rule> ReadRules(const std::string& text, Context& context) {
  InputSystem system;
  plain::InputFault fault;
  EXPECT_TRUE(ReadSystem(text, context, system, fault)) << text << ": " << fault.what;
  return system.rules;
}

// Rules read into one context, over the variables given; tuple symbols
// are made before any text is read, so that the texts' uses of their names
// are them.
class World {
 public:
  explicit World(const std::vector<std::pair<std::string, uint32_t>>& tuples = {},
                 std::string variables = "x y z u v w")
      : variables_(std::move(variables)) {
    for (const auto& [name, arity] : tuples) context.signature.Intern(name, arity, SymbolKind::kTuple);
  }

  // The rules of `text`, one a line, without the sections around them.
  std::vector<Rule> Rules(const std::string& text) {
    return ReadRules("(VAR " + variables_ + ")\n(RULES\n" + text + "\n)\n", context);
  }

  std::vector<std::string> Texts(const std::vector<Rule>& rules) const {
    std::vector<std::string> texts;
    for (const Rule& rule : rules) texts.push_back(RuleText(context.terms, context.signature, rule));
    return texts;
  }

  Context context;

 private:
  std::string variables_;
};

}  // namespace prover::test
