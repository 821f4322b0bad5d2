// How many elements each function yields for so many elements of each
// stream argument, whatever the data: tables over the inputs 0..kTableTop
// and "more", solved as the least fixed point of the equations. Taking the
// better rule at each case on data gives an upper bound: a stream constant
// whose bound is finite never yields the element at that bound. Taking the
// worse rule, with inputs and outputs cut down, gives values below the
// least fixed point, from which lower bounds are guessed.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "productivity/stream_program.h"

namespace stream2trs {

// Inputs and outputs 0..kTableTop are exact; kMore stands for any more.
inline constexpr int32_t kTableTop = 32;
inline constexpr int32_t kMore = kTableTop + 1;
// The work of one solution, in entries computed: past it, no tables.
inline constexpr int64_t kMaxTableWork = 20'000'000;

enum class TableBound : uint8_t {
  kUpper,  // the better rule; "more" is any number up to infinity
  kLower,  // the worse rule; "more" is at least kTableTop + 1
};

struct ProductionTables {
  TableBound bound = TableBound::kUpper;
  // Entry s - kFirstUserSymbol: the values of function s at each point of
  // its stream arguments, (kMore + 1) to the power of their number, the
  // first argument's input varying slowest.
  std::vector<std::vector<int32_t>> values;

  // The value of `symbol` where its stream arguments have `inputs`.
  int32_t At(const StreamProgram& program, int64_t symbol, const std::vector<int32_t>& inputs) const;
};

// The least fixed point, or nothing when the work ran past kMaxTableWork.
std::optional<ProductionTables> SolveProductionTables(const StreamProgram& program, TableBound bound);

// Whether `tables` bound production from above: each table grows with its
// inputs and no equation yields more than its table says. Computed anew,
// apart from the solution.
bool TablesBoundFromAbove(const StreamProgram& program, const ProductionTables& tables);

}  // namespace stream2trs
