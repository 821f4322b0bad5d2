// An accepted specification as the productivity analysis reads it: each
// function with its rules, each rule a pattern per argument and a
// right-hand side as a tree of expressions. Data is only ever 0, 1 or a
// variable bound to one, so only streams are computed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "checks/verdict.h"

namespace stream2trs {

// What an argument of a left-hand side takes.
enum class PatternKind : uint8_t {
  kStream,        // a stream variable: any stream
  kConsPattern,   // :(x,xs): a stream whose head has been computed
  kDataVariable,  // any data value
  kDataZero,      // the data value 0
  kDataOne,       // the data value 1
};

struct Pattern {
  PatternKind kind = PatternKind::kStream;
  // The stream variable (kXs..kZs) of kStream and kConsPattern, the data
  // variable (kX..kZ) of kDataVariable and the head of kConsPattern.
  int64_t variable = 0;
};

// One node of a right-hand side.
enum class ExpressionKind : uint8_t {
  kConstructor,     // :(head, tail)
  kCall,            // a function, a stream constant among them, with its arguments
  kStreamVariable,  // a stream the left-hand side bound
  kData,            // 0 or 1
  kDataVariable,    // a data value the left-hand side bound
};

struct Expression {
  ExpressionKind kind = ExpressionKind::kData;
  // kCall: the function; kStreamVariable, kDataVariable: the variable;
  // kData: kZero or kOne.
  int64_t symbol = 0;
  // kConstructor: head and tail; kCall: the arguments in order. Indices into the
  // rule's expressions; -1 where there is none.
  std::array<int32_t, 2> arguments{-1, -1};
};

struct Rule {
  std::array<Pattern, 2> patterns{};
  // The right-hand side; its root is entry 0.
  std::vector<Expression> expressions;
  int64_t line = 0;  // the input line of the equation, counted from 0
};

struct Function {
  int64_t symbol = 0;
  int64_t arity = 0;
  // Which argument positions take data; the others take streams.
  std::array<bool, 2> data_position{false, false};
  std::vector<Rule> rules;
  std::string name;

  int64_t StreamArity() const;
  bool IsConstant() const { return arity == 0; }
  // Every assignment of kZero and kOne to the data positions (0 at the
  // stream positions): the cases a rule is chosen among.
  std::vector<std::array<int64_t, 2>> DataCases() const;
};

// A rule is chosen by the data at the data positions: for each of their
// values, the rule that applies, if any.
struct StreamProgram {
  // Entry s - kFirstUserSymbol for each user symbol s.
  std::vector<Function> functions;

  const Function& Of(int64_t symbol) const;
  // The index into the function's rules of the rule for these data values
  // (kZero or kOne per data position, anything elsewhere), or nothing when
  // no rule has that case.
  std::optional<std::size_t> RuleFor(int64_t symbol, const std::array<int64_t, 2>& data) const;
};

// Why a specification is not one the analysis may read: equations whose
// reading as a program of streams is not the one its rules have.
struct OutsideTheAnalysis {
  std::string reason;
};

// The program of an accepted specification, or why the analysis cannot
// read it: an equation for a variable, a data constant or ":", a position
// whose equations disagree on its sort, an argument or a right-hand side of
// the other sort than its place takes. Cases no equation has are kept: the
// evaluation finds them as a term no rule applies to.
std::variant<StreamProgram, OutsideTheAnalysis> ReadStreamProgram(const CheckedSpecification& checked);

}  // namespace stream2trs
