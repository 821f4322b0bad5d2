/*
 * Computes, for each function, a table of how many elements its result has, given how many each
 * stream argument has, with large counts merged into kMore. SolveProductionTables starts every
 * table at zero and sweeps the equations, raising entries until a sweep changes nothing or the
 * work limit is passed. Evaluation applies the equations at one point, reading the tables for
 * calls, and serves both the lower and the upper bound. TablesBoundFromAbove uses it again to
 * check given upper tables in a single pass.
 */
#include "productivity/production_tables.h"

#include <algorithm>

#include "base/fatal.h"
#include "terms/symbols.h"

namespace stream2trs {
namespace {

// Inputs run from 0 to kMore inclusive, so "more" is a point of its own.
constexpr int32_t kPoints = kMore + 1;  // inputs per stream argument

std::size_t Entry(int64_t index) { return static_cast<std::size_t>(index); }

std::size_t Size(int64_t stream_arity) {
  // A function without stream arguments still has one entry, its only value.
  std::size_t size = 1;
  for (int64_t i = 0; i < stream_arity; ++i) size *= kPoints;
  return size;
}

// The inputs of point `index` of a table of `stream_arity` arguments.
std::vector<int32_t> InputsOf(std::size_t index, int64_t stream_arity) {
  std::vector<int32_t> inputs(Entry(stream_arity), 0);
  // Undoes the index built in At: with two arguments, point (2,3) is at 2 * kPoints + 3, so the
  // remainder gives 3 and the quotient 2.
  for (int64_t i = stream_arity - 1; i >= 0; --i) {
    inputs.at(Entry(i)) = static_cast<int32_t>(index % kPoints);
    index /= kPoints;
  }
  return inputs;
}

// Keeps references, so the program and tables must outlive it, and a call sees entries raised
// earlier in the same sweep. The cached rules are stored in the order of program.functions but
// looked up by symbol, so the two orders must agree.
class Evaluation {
 public:
  Evaluation(const StreamProgram& program, const ProductionTables& tables) : program_(program), tables_(tables) {
    // The rule of each case on data, once: the tables ask for them at
    // every point.
    for (const Function& function : program.functions) {
      std::vector<std::optional<std::size_t>>& rules = case_rules_.emplace_back();
      for (const auto& data : function.DataCases()) rules.push_back(program.RuleFor(function.symbol, data));
    }
  }

  // What the worse or better rule of `function` yields at `inputs`, and the
  // work it took added to `work`.
  int32_t Equations(const Function& function, const std::vector<int32_t>& inputs, int64_t& work) const {
    const bool upper = tables_.bound == TableBound::kUpper;
    // Empty until the first rule is seen, as starting from 0 would hold the minimum at 0. Cases
    // worth 3 and 1 give 1 for the lower bound and 3 for the upper.
    std::optional<int32_t> combined;
    bool every_case = true;
    for (const std::optional<std::size_t>& r : case_rules_.at(Entry(function.symbol - kFirstUserSymbol))) {
      if (!r) {
        every_case = false;
        continue;
      }
      const int32_t value = Rule(function, function.rules.at(*r), inputs, work);
      combined = !combined ? value : upper ? std::max(*combined, value) : std::min(*combined, value);
    }
    if (!combined) return 0;
    // A case without a rule yields nothing.
    if (!every_case && !upper) return 0;
    return *combined;
  }

 private:
  int32_t Rule(const Function& function, const stream2trs::Rule& rule, const std::vector<int32_t>& inputs,
               int64_t& work) const {
    std::array<int32_t, 4> streams{0, 0, 0, 0};
    std::size_t s = 0;
    for (int64_t p = 0; p < function.arity; ++p) {
      if (function.data_position.at(Entry(p))) continue;
      // inputs has entries for stream arguments only, while p also counts data positions, so s
      // advances separately.
      const int32_t input = inputs.at(s++);
      const Pattern& pattern = rule.patterns.at(Entry(p));
      if (pattern.kind == PatternKind::kConsPattern) {
        if (input == 0) return 0;  // the rule waits for a head that never comes
        streams.at(Entry(pattern.variable)) = input == kMore ? Tail() : input - 1;
      } else {
        streams.at(Entry(pattern.variable)) = input;
      }
    }
    return Expression(rule, 0, streams, work);
  }

  // What is left of "more" after one element.
  int32_t Tail() const { return tables_.bound == TableBound::kUpper ? kMore : kTableTop; }

  int32_t Expression(const stream2trs::Rule& rule, int32_t e, const std::array<int32_t, 4>& streams,
                     int64_t& work) const {
    // Work is counted in expressions visited, the unit of kMaxTableWork.
    ++work;
    const stream2trs::Expression& expression = rule.expressions.at(Entry(e));
    switch (expression.kind) {
      case ExpressionKind::kStreamVariable:
        return streams.at(Entry(expression.symbol));
      case ExpressionKind::kConstructor: {
        const int32_t tail = Expression(rule, expression.arguments[1], streams, work);
        // A tail of kTableTop - 1 gives kTableTop exactly; from kTableTop on the sum no longer
        // fits and becomes kMore.
        return tail >= kTableTop ? kMore : tail + 1;
      }
      case ExpressionKind::kCall: {
        const Function& called = program_.Of(expression.symbol);
        std::size_t index = 0;
        for (int64_t p = 0; p < called.arity; ++p) {
          // Data arguments have no place in the index: the callee's entry already combines all its
          // data cases, even where this call passes a fixed value.
          if (called.data_position.at(Entry(p))) continue;
          index = index * kPoints + Entry(Expression(rule, expression.arguments.at(Entry(p)), streams, work));
        }
        return tables_.values.at(Entry(expression.symbol - kFirstUserSymbol)).at(index);
      }
      case ExpressionKind::kData:
      case ExpressionKind::kDataVariable:
        break;
    }
    RangeStop();
  }

  const StreamProgram& program_;
  const ProductionTables& tables_;
  std::vector<std::vector<std::optional<std::size_t>>> case_rules_;  // by function, by case
};

}  // namespace

int32_t ProductionTables::At(const StreamProgram& program, int64_t symbol, const std::vector<int32_t>& inputs) const {
  const Function& function = program.Of(symbol);
  if (static_cast<int64_t>(inputs.size()) != function.StreamArity()) RangeStop();
  std::size_t index = 0;
  for (int32_t input : inputs) {
    // An input out of range could land on another point instead of failing: with two arguments,
    // (0, kPoints) has the index of (1,0).
    if (input < 0 || input > kMore) RangeStop();
    index = index * kPoints + Entry(input);
  }
  return values.at(Entry(symbol - kFirstUserSymbol)).at(index);
}

std::optional<ProductionTables> SolveProductionTables(const StreamProgram& program, TableBound bound) {
  ProductionTables tables;
  tables.bound = bound;
  for (const Function& function : program.functions) {
    // Starting from zero matters: f(xs) = f(xs) stays at 0, while any higher start would confirm
    // itself. ones = :(1,ones) climbs by one each sweep up to kMore.
    tables.values.emplace_back(Size(function.StreamArity()), 0);
  }
  const Evaluation evaluation(program, tables);
  int64_t work = 0;
  bool changed = true;
  while (changed) {
    changed = false;
    for (const Function& function : program.functions) {
      std::vector<int32_t>& table = tables.values.at(Entry(function.symbol - kFirstUserSymbol));
      std::vector<int32_t> inputs(Entry(function.StreamArity()), 0);
      for (std::size_t i = 0; i < table.size(); ++i) {
        // The point's inputs, the last argument's varying fastest.
        std::size_t rest = i;
        for (std::size_t a = inputs.size(); a-- > 0;) {
          inputs[a] = static_cast<int32_t>(rest % kPoints);
          rest /= kPoints;
        }
        const int32_t value = evaluation.Equations(function, inputs, work);
        // Entries only rise and stop at kMore, so the sweeps come to an end.
        if (value > table[i]) {
          table[i] = value;
          changed = true;
        }
        // Gives up without a result, since upper tables stopped halfway could still be too low.
        if (work > kMaxTableWork) return std::nullopt;
      }
    }
  }
  return tables;
}

// The tables need not be the smallest solution: it is enough that the equations, applied to them,
// never exceed them, and that they grow with their inputs. Growth matters because a call is looked
// up at an upper estimate of its argument, and a dip there would hide a larger yield at a smaller
// count.
bool TablesBoundFromAbove(const StreamProgram& program, const ProductionTables& tables) {
  if (tables.bound != TableBound::kUpper || tables.values.size() != program.functions.size()) return false;
  const Evaluation evaluation(program, tables);
  int64_t work = 0;
  for (const Function& function : program.functions) {
    const int64_t k = function.StreamArity();
    const std::vector<int32_t>& table = tables.values.at(Entry(function.symbol - kFirstUserSymbol));
    if (table.size() != Size(k)) return false;
    for (std::size_t i = 0; i < table.size(); ++i) {
      const std::vector<int32_t> inputs = InputsOf(i, k);
      if (table[i] < 0 || table[i] > kMore) return false;
      if (evaluation.Equations(function, inputs, work) > table[i]) return false;
      // Growing with each input: one more element of input never yields less.
      for (int64_t a = 0; a < k; ++a) {
        // kMore is the last point and has no next one. Comparing single steps is enough, because
        // any larger point is reached through a chain of them.
        if (inputs.at(Entry(a)) == kMore) continue;
        std::vector<int32_t> more = inputs;
        ++more.at(Entry(a));
        if (tables.At(program, function.symbol, more) < table[i]) return false;
      }
    }
  }
  return true;
}

}  // namespace stream2trs
