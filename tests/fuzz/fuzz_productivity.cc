// A libFuzzer target for the productivity analysis: the fuzzer's bytes are
// choices that build a specification of a few functions in the shapes the
// checks accept (patterns on stream arguments, cases on a first data
// argument, right-hand sides of the right sorts), so that most inputs reach
// the analysis. Besides every fault the sanitizers see, it aborts where an
// answer does not hold against the other means:
// - a specification proved both ways: ill-defined by evaluation or a table,
//   yet with lower bounds for every function;
// - a well-defined one whose constants do not yield their first elements
//   when evaluated further, or that a table bounds;
// - an ill-defined one whose evidence evaluation does not find again.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "base/str255.h"
#include "checks/specification_check.h"
#include "input/input_lines.h"
#include "productivity/analysis.h"
#include "productivity/lazy_graph.h"
#include "productivity/lower_bounds.h"
#include "productivity/production_tables.h"
#include "terms/symbols.h"

namespace {

using stream2trs::ProductivityAnswer;

class Choices {
 public:
  Choices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  unsigned Next(unsigned bound) {
    if (at_ == size_) return 0;
    return data_[at_++] % bound;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

struct Shape {
  std::string name;
  std::vector<bool> data;  // by position: takes data
};

class Builder {
 public:
  explicit Builder(Choices& choices) : choices_(choices) {}

  std::vector<std::string> Lines() {
    const unsigned functions = 1 + choices_.Next(4), constants = 1 + choices_.Next(3);
    for (unsigned i = 0; i < functions; ++i) {
      Shape shape{"f" + std::to_string(i), {}};
      const unsigned arity = 1 + choices_.Next(2);
      for (unsigned p = 0; p < arity; ++p) shape.data.push_back(choices_.Next(3) == 0);
      shapes_.push_back(shape);
    }
    for (unsigned i = 0; i < constants; ++i) shapes_.push_back(Shape{"c" + std::to_string(i), {}});
    std::vector<std::string> lines;
    for (const Shape& shape : shapes_) {
      const bool split = !shape.data.empty() && shape.data[0] && choices_.Next(2) == 0;
      for (const char* value : split ? std::vector<const char*>{"0", "1"} : std::vector<const char*>{nullptr}) {
        streams_.clear();
        data_.clear();
        std::string lhs = shape.name;
        for (std::size_t p = 0; p < shape.data.size(); ++p) {
          lhs += p == 0 ? "(" : ",";
          const std::string stream = p == 0 ? "xs" : "ys", datum = p == 0 ? "x" : "y";
          if (shape.data[p]) {
            if (p == 0 && value != nullptr) {
              lhs += value;
            } else {
              lhs += datum;
              data_.push_back(datum);
            }
          } else if (choices_.Next(3) != 0) {
            lhs += ":(" + datum + "," + stream + ")";
            streams_.push_back(stream);
            data_.push_back(datum);
          } else {
            lhs += stream;
            streams_.push_back(stream);
          }
        }
        if (!shape.data.empty()) lhs += ")";
        lines.push_back(lhs + " = " + Term(1 + choices_.Next(4)));
      }
    }
    return lines;
  }

 private:
  std::string Datum() {
    const unsigned pick = choices_.Next(static_cast<unsigned>(data_.size()) + 2);
    if (pick < data_.size()) return data_[pick];
    return pick == data_.size() ? "0" : "1";
  }

  // A stream term; at depth 0 a variable or a constant, of which there is
  // always one.
  std::string Term(unsigned depth) {
    const unsigned kind = depth == 0 ? 2 + choices_.Next(2) : choices_.Next(4);
    if (kind == 0) return ":(" + Datum() + "," + Term(depth - 1) + ")";
    if (kind == 1) {
      const Shape& callee = shapes_.at(choices_.Next(static_cast<unsigned>(shapes_.size())));
      if (callee.data.empty()) return callee.name;
      std::string text = callee.name + "(";
      for (std::size_t p = 0; p < callee.data.size(); ++p) {
        if (p > 0) text += ",";
        text += callee.data[p] ? Datum() : Term(depth - 1);
      }
      return text + ")";
    }
    if (kind == 2 || streams_.empty()) {
      for (const Shape& shape : shapes_) {
        if (shape.data.empty()) return shape.name;
      }
    }
    return streams_.at(choices_.Next(static_cast<unsigned>(streams_.size())));
  }

  Choices& choices_;
  std::vector<Shape> shapes_;
  std::vector<std::string> streams_, data_;
};

stream2trs::InputLines LinesOf(const std::vector<std::string>& texts) {
  stream2trs::InputLines lines;
  lines.count = static_cast<int64_t>(texts.size());
  for (int64_t i = 0; i < lines.count; ++i) {
    stream2trs::Str255 line(texts[static_cast<std::size_t>(i)]);
    line.Append(' ');
    lines.entries[i] = line;
  }
  stream2trs::Str255 terminator("*");
  terminator.Append(' ');
  lines.entries[lines.count] = terminator;
  return lines;
}

[[noreturn]] void Reject(const std::vector<std::string>& lines, const std::string& why) {
  std::fprintf(stderr, "rejected analysis: %s\n", why.c_str());
  for (const std::string& line : lines) std::fprintf(stderr, "  %s\n", line.c_str());
  std::abort();
}

bool EveryBoundProved(const stream2trs::StreamProgram& program) {
  const stream2trs::LowerBoundProof proof =
      stream2trs::ProveLowerBounds(program, std::vector<int64_t>(program.functions.size(), 0));
  for (const auto& bound : proof.bounds) {
    if (!bound || !bound->Unbounded()) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Choices choices(data, size);
  const std::vector<std::string> lines = Builder(choices).Lines();
  if (lines.size() > 100) return 0;
  for (const std::string& line : lines) {
    if (line.size() > 254) return 0;
  }
  const stream2trs::CheckedSpecification checked = stream2trs::LoadAndCheck(LinesOf(lines));
  const auto read = stream2trs::ReadStreamProgram(checked);
  const auto* program = std::get_if<stream2trs::StreamProgram>(&read);
  if (program == nullptr) return 0;

  stream2trs::ProductivityEffort effort;
  effort.steps = 20'000;
  effort.nodes = 100'000;
  effort.witness_steps = 2'000;
  const ProductivityAnswer answer = stream2trs::AnalyseProductivity(*program, effort);

  if (answer.kind == ProductivityAnswer::Kind::kIllDefined) {
    // Lower bounds start their constants at the first element, so they can
    // only be weaker than the analysis's own; any proof of all is a
    // contradiction.
    if (EveryBoundProved(*program)) Reject(lines, "ill-defined, yet every bound proved: " + answer.reason);
    const stream2trs::ProductivityEvidence& evidence = answer.evidence;
    if (evidence.failure && answer.symbol && program->Of(*answer.symbol).IsConstant()) {
      // The same evaluation, with more effort, stops where the answer says.
      stream2trs::LazyGraph graph(*program, 200'000, 1'000'000);
      for (const stream2trs::Function& function : program->functions) {
        if (!function.IsConstant()) continue;
        const auto elements = graph.FirstElements(graph.ConstantNode(function.symbol), 16);
        if (function.symbol == *answer.symbol &&
            static_cast<int64_t>(elements.heads.size()) != answer.element.value_or(-1)) {
          Reject(lines, "the element never computed is computed: " + answer.reason);
        }
        if (elements.failure) break;
      }
    }
  }
  if (answer.kind == ProductivityAnswer::Kind::kWellDefined) {
    stream2trs::LazyGraph graph(*program, 400'000, 2'000'000);
    for (const stream2trs::Function& function : program->functions) {
      if (!function.IsConstant()) continue;
      const auto elements = graph.FirstElements(graph.ConstantNode(function.symbol), 64);
      if (elements.failure && elements.failure->kind != stream2trs::NoHead::Kind::kOutOfEffort) {
        Reject(lines, "well-defined, yet \"" + function.name + "\" stops: " +
                          stream2trs::NoHeadText(*program, *elements.failure));
      }
      if (elements.failure) break;
    }
    const auto tables = stream2trs::SolveProductionTables(*program, stream2trs::TableBound::kUpper);
    if (tables) {
      for (const stream2trs::Function& function : program->functions) {
        const std::vector<int32_t> more(static_cast<std::size_t>(function.StreamArity()), stream2trs::kMore);
        if (tables->At(*program, function.symbol, more) < stream2trs::kMore) {
          Reject(lines, "well-defined, yet a table bounds \"" + function.name + "\"");
        }
      }
    }
  }
  return 0;
}
