/*
 * Collects, for one user symbol at a time, the equations rooted at it, and judges them by their
 * number and first arguments. Every symbol costs a pass over the equations, and the walk ends at
 * the first verdict that does not pass. Whether a second equation is acceptable at all depends on
 * the data positions.
 */
#include "checks/definitions.h"

#include <string_view>

namespace stream2trs {
namespace {

// The root must have an argument. One caller tests the arity; the other relies on data positions
// above 0, which the inference gives only to a root with arguments.
int64_t FirstArgumentSymbol(const Equation& equation) {
  const Term& lhs = equation.lhs;
  return lhs[lhs[1].first].symbol;
}

bool IsDataConstant(int64_t s) { return s == kZero || s == kOne; }

// Either order will do, but both constants must occur: 0 with 0 fails, and so does a variable with
// 1.
bool SplitsOnZeroAndOne(int64_t a, int64_t b) {
  return (a == kZero && b == kOne) || (a == kOne && b == kZero);
}

// The equations whose left-hand side has a symbol at its root: the first
// two, and whether there are more.
struct Definition {
  const Equation* first = nullptr;
  const Equation* second = nullptr;
  // A fourth equation is not kept, as the third already settles that there are too many.
  const Equation* third = nullptr;
};

Definition EquationsOf(int64_t f, const Specification& specification) {
  Definition found;
  for (const Equation& equation : specification.equations) {
    if (equation.lhs[1].symbol != f) continue;
    if (found.first == nullptr) {
      found.first = &equation;
    } else if (found.second == nullptr) {
      found.second = &equation;
    } else if (found.third == nullptr) {
      found.third = &equation;
    }
  }
  return found;
}

// The lines for one symbol. Its faults are tested one after another, so a
// symbol with three equations whose first two are also wrong gets two lines.
Verdict CheckSymbol(int64_t f, const Specification& specification) {
  const SymbolTable& symbols = specification.symbols;
  const std::string_view name = symbols.Name(f).View();
  const Definition found = EquationsOf(f, specification);
  const auto line = [&](std::string_view before, std::string_view after = "") {
    return std::string(before).append(name).append(after);
  };

  Verdict verdict;
  const Equation* failing = nullptr;
  if (found.third != nullptr) {
    verdict.lines.push_back(line("too many equations for symbol "));
    failing = found.third;
  }
  if (found.first == nullptr) {
    verdict.lines.push_back(line("no equation for symbol "));
  }
  if (found.second != nullptr) {
    if (symbols.DataPositions(f) == 0) {
      verdict.lines.push_back(line("too many equations for symbol "));
      // Replaces a failing line set by the third equation, since the second comes earlier in the
      // input.
      failing = found.second;
    } else if (!SplitsOnZeroAndOne(FirstArgumentSymbol(*found.first),
                                   FirstArgumentSymbol(*found.second))) {
      verdict.lines.push_back(line("wrong equations for symbol "));
      failing = found.second;
    }
  }
  // The arity is tested before the argument is read. A constant in second place does not count, so
  // f(xs,0) alone passes.
  if (found.first != nullptr && found.second == nullptr && symbols.Arity(f) >= 1 &&
      IsDataConstant(FirstArgumentSymbol(*found.first))) {
    verdict.lines.push_back(line("equations for symbol ", " not exhaustive"));
    failing = found.first;
  }
  if (failing != nullptr) verdict.failing_line = failing->line;
  return verdict;
}

}  // namespace

Verdict CheckDefinitions(const Specification& specification) {
  for (int64_t f = kFirstUserSymbol; f <= specification.symbols.Count(); ++f) {
    Verdict verdict = CheckSymbol(f, specification);
    if (!verdict.Passed()) return verdict;
  }
  return {};
}

}  // namespace stream2trs
