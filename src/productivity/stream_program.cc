/*
 * Turns the equations of an accepted specification into functions, rules and flat expression
 * trees, or gives the reason why they cannot be read that way. The reader goes over the equations
 * in stages: it lists the functions, settles which argument positions take data, and only then
 * reads patterns and right-hand sides, which rely on those positions. The lookups at the end serve
 * users of the finished program, choosing a rule by its data arguments alone. Throughout, a
 * function's index is its symbol minus kFirstUserSymbol.
 */
#include "productivity/stream_program.h"

#include "base/fatal.h"
#include "terms/symbols.h"

namespace stream2trs {
namespace {

// The tests rely on the numbering of symbols: the stream variables form one run and the data
// variables follow it directly, up to kLastVariable.
bool IsStreamVariable(int64_t s) { return s >= kXs && s <= kLastStreamVariable; }
bool IsDataVariable(int64_t s) { return s > kLastStreamVariable && s <= kLastVariable; }
bool IsDataConstant(int64_t s) { return s == kZero || s == kOne; }

// Used for a single Read(). It holds references to the specification and its symbols, which must
// outlive it.
class Reader {
 public:
  explicit Reader(const Specification& specification)
      : specification_(specification), symbols_(specification.symbols) {}

  std::variant<StreamProgram, OutsideTheAnalysis> Read() {
    StreamProgram program;
    // User symbols run up to and including Count(). Adding them in this order, without gaps, is
    // what makes symbol - kFirstUserSymbol the right index everywhere else.
    for (int64_t f = kFirstUserSymbol; f <= symbols_.Count(); ++f) {
      Function function;
      function.symbol = f;
      function.arity = symbols_.Arity(f);
      function.name = std::string(symbols_.Name(f).View());
      // Patterns, arguments and data positions are kept in arrays of two, so a third argument
      // would have no place.
      if (function.arity > 2) return Outside("\"" + function.name + "\" has more than two arguments");
      program.functions.push_back(std::move(function));
    }
    for (const Equation& equation : specification_.equations) {
      // Node 1 is the root of a term, here the symbol the equation defines. A symbol below
      // kFirstUserSymbol must be turned away before the later stages use it to index the
      // functions.
      const int64_t f = equation.lhs[1].symbol;
      if (f < kFirstUserSymbol) {
        return Outside("the equation on line " + std::to_string(equation.line + 1) +
                       " is for a variable, a data constant or \":\", none of which is a function");
      }
    }
    // The sort of each position, from the first equation; every other must agree.
    for (Function& function : program.functions) {
      // The first equation of the function sets its positions and the later ones are compared with
      // it. With f(0,xs) followed by f(xs,ys), argument 1 is data and then a stream, so the
      // program is refused. A function without equations keeps its positions as streams.
      bool first = true;
      for (const Equation& equation : specification_.equations) {
        if (equation.lhs[1].symbol != function.symbol) continue;
        for (int64_t p = 0; p < function.arity; ++p) {
          const bool data = symbols_.Sort(equation.lhs[Argument(equation.lhs, 1, p)].symbol) == kDataSort;
          if (first) {
            function.data_position.at(static_cast<std::size_t>(p)) = data;
          } else if (function.data_position.at(static_cast<std::size_t>(p)) != data) {
            return Outside("the equations of \"" + function.name + "\" disagree on the sort of argument " +
                           std::to_string(p + 1));
          }
        }
        first = false;
      }
    }
    // Right-hand sides may call functions whose equations come later, so the sorts of all
    // functions had to be settled first. From here the functions vector no longer grows, and
    // references from FunctionOf stay valid while rules are added.
    program_ = &program;
    for (const Equation& equation : specification_.equations) {
      std::optional<std::string> fault;
      Rule rule = ReadRule(equation, fault);
      if (fault) return Outside(*fault);
      const int64_t f = equation.lhs[1].symbol;
      // Rules keep the order of the equations, on which RuleFor depends.
      program.functions.at(static_cast<std::size_t>(f - kFirstUserSymbol)).rules.push_back(std::move(rule));
    }
    // The pointer is to a local that is about to be returned, so it is dropped first.
    program_ = nullptr;
    return program;
  }

 private:
  static OutsideTheAnalysis Outside(std::string reason) { return OutsideTheAnalysis{std::move(reason)}; }

  static int64_t Argument(const Term& term, int64_t node, int64_t position) {
    return position == 0 ? term[node].first : term[node].second;
  }

  const Function& FunctionOf(int64_t symbol) const {
    return program_->functions.at(static_cast<std::size_t>(symbol - kFirstUserSymbol));
  }

  // On a fault the rule comes back incomplete; the caller must look at `fault` before using it.
  Rule ReadRule(const Equation& equation, std::optional<std::string>& fault) {
    Rule rule;
    rule.line = equation.line;
    const Term& lhs = equation.lhs;
    const Function& function = FunctionOf(lhs[1].symbol);
    const std::string where = " on line " + std::to_string(equation.line + 1);
    for (int64_t p = 0; p < function.arity; ++p) {
      const int64_t node = Argument(lhs, 1, p);
      const int64_t s = lhs[node].symbol;
      Pattern& pattern = rule.patterns.at(static_cast<std::size_t>(p));
      if (function.data_position.at(static_cast<std::size_t>(p))) {
        if (IsDataVariable(s)) {
          pattern = {PatternKind::kDataVariable, s};
        } else if (IsDataConstant(s)) {
          pattern = {s == kZero ? PatternKind::kDataZero : PatternKind::kDataOne, 0};
        } else {
          fault = "argument " + std::to_string(p + 1) + where + " is no data";
          return rule;
        }
      } else if (IsStreamVariable(s)) {
        pattern = {PatternKind::kStream, s};
      } else if (s == kCons && IsStreamVariable(lhs[lhs[node].second].symbol)) {
        // The variable kept is the one of the tail; the pattern records nothing about the head.
        pattern = {PatternKind::kConsPattern, lhs[lhs[node].second].symbol};
      } else {
        fault = "argument " + std::to_string(p + 1) + where + " is no stream";
        return rule;
      }
    }
    if (!ReadExpression(equation.rhs, 1, false, rule.expressions)) {
      fault = "the right-hand side" + where + " puts data where a stream belongs, or a stream where data does";
    }
    return rule;
  }

  // Appends the expression of node `node` of `term`, of data sort when
  // `data`; false when a sort does not fit its place.
  bool ReadExpression(const Term& term, int64_t node, bool data, std::vector<Expression>& out) {
    const int64_t s = term[node].symbol;
    // The node takes its entry before its children, so a parent comes before them and the root is
    // entry 0. It is reached by index, since the recursive calls append to `out` and may move its
    // contents. For :(0,tail(s)) the entries are the constructor with arguments {1,2}, the data 0,
    // the call of tail with {3,-1} and the call of s. After a false return `out` holds a partial
    // tree.
    const auto at = static_cast<std::size_t>(out.size());
    out.push_back(Expression{});
    if (data) {
      if (IsDataConstant(s)) {
        out.at(at) = Expression{ExpressionKind::kData, s, {-1, -1}};
        return true;
      }
      if (IsDataVariable(s)) {
        out.at(at) = Expression{ExpressionKind::kDataVariable, s, {-1, -1}};
        return true;
      }
      // A call or a constructor in a data place ends here: data is never computed.
      return false;
    }
    if (IsStreamVariable(s)) {
      out.at(at) = Expression{ExpressionKind::kStreamVariable, s, {-1, -1}};
      return true;
    }
    if (s == kCons) {
      out.at(at).kind = ExpressionKind::kConstructor;
      const auto head = static_cast<int32_t>(out.size());
      if (!ReadExpression(term, term[node].first, true, out)) return false;
      const auto tail = static_cast<int32_t>(out.size());
      if (!ReadExpression(term, term[node].second, false, out)) return false;
      out.at(at).arguments = {head, tail};
      return true;
    }
    // What is left below the user symbols is data in a stream place, and it has no entry in the
    // functions.
    if (s < kFirstUserSymbol) return false;
    const Function& function = FunctionOf(s);
    out.at(at).kind = ExpressionKind::kCall;
    out.at(at).symbol = s;
    std::array<int32_t, 2> arguments{-1, -1};
    for (int64_t p = 0; p < function.arity; ++p) {
      arguments.at(static_cast<std::size_t>(p)) = static_cast<int32_t>(out.size());
      if (!ReadExpression(term, Argument(term, node, p), function.data_position.at(static_cast<std::size_t>(p)), out)) {
        return false;
      }
    }
    out.at(at).arguments = arguments;
    return true;
  }

  const Specification& specification_;
  const SymbolTable& symbols_;
  const StreamProgram* program_ = nullptr;
};

}  // namespace

int64_t Function::StreamArity() const {
  int64_t count = 0;
  for (int64_t p = 0; p < arity; ++p) count += data_position.at(static_cast<std::size_t>(p)) ? 0 : 1;
  return count;
}

// Each data position doubles the list, the first varying slowest: two of them give (0,0), (0,1),
// (1,0), (1,1) in data values. Without data positions the single case {0,0} remains, so a caller
// still has one case to go through.
std::vector<std::array<int64_t, 2>> Function::DataCases() const {
  std::vector<std::array<int64_t, 2>> cases{{0, 0}};
  for (int64_t p = 0; p < arity; ++p) {
    if (!data_position.at(static_cast<std::size_t>(p))) continue;
    std::vector<std::array<int64_t, 2>> more;
    for (const auto& c : cases) {
      for (int64_t value : {kZero, kOne}) {
        auto with = c;
        with.at(static_cast<std::size_t>(p)) = value;
        more.push_back(with);
      }
    }
    cases = more;
  }
  return cases;
}

const Function& StreamProgram::Of(int64_t symbol) const {
  if (symbol < kFirstUserSymbol) RangeStop();
  return functions.at(static_cast<std::size_t>(symbol - kFirstUserSymbol));
}

// The first rule that fits wins, so a rule with a data variable hides later ones for the same
// values. Only the patterns for 0 and 1 can rule a case out. Slots past the arity hold the default
// stream pattern and so fit whatever `data` has there. For g(0,xs) and g(1,xs), {kOne, 0} gives
// index 1.
std::optional<std::size_t> StreamProgram::RuleFor(int64_t symbol, const std::array<int64_t, 2>& data) const {
  const Function& function = Of(symbol);
  for (std::size_t r = 0; r < function.rules.size(); ++r) {
    bool fits = true;
    for (std::size_t p = 0; p < 2; ++p) {
      const PatternKind kind = function.rules[r].patterns[p].kind;
      if (kind == PatternKind::kDataZero && data[p] != kZero) fits = false;
      if (kind == PatternKind::kDataOne && data[p] != kOne) fits = false;
    }
    if (fits) return r;
  }
  return std::nullopt;
}

std::variant<StreamProgram, OutsideTheAnalysis> ReadStreamProgram(const CheckedSpecification& checked) {
  if (!checked.verdict.Passed()) return OutsideTheAnalysis{"the specification was not accepted"};
  return Reader(checked.specification).Read();
}

}  // namespace stream2trs
