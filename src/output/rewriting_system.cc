#include "output/rewriting_system.h"

#include <string>
#include <string_view>

#include "terms/term_variables.h"
#include "terms/writer.h"

namespace stream2trs {
namespace {

// "(VAR" and every variable of any left-hand side, streams first; xs and x
// are always there, since the two rules of ":" use them.
std::string Header(const Specification& specification) {
  VariableSet seen;
  seen[kXs] = true;
  seen[kX] = true;
  for (const Equation& equation : specification.equations) {
    CollectVariables(equation.lhs, 1, specification.symbols, seen);
  }
  std::string header = "(VAR";
  for (int64_t v = 1; v <= kLastVariable; ++v) {
    if (!seen[v]) continue;
    header += ' ';
    header += PredefinedName(v);
  }
  header += ')';
  return header;
}

// The text of one argument of a left-hand-side root. A pattern :(x,xs) is
// written as its tail, which is marked in `tails`; anything else by the name
// of its symbol alone.
void AppendArgument(const Term& lhs, int64_t node, const SymbolTable& symbols, std::string& text,
                    VariableSet& tails) {
  const Node& argument = lhs[node];
  if (argument.symbol == kCons) {
    const int64_t tail = lhs[argument.second].symbol;
    text += symbols.Name(tail).View();
    tails[tail] = true;
  } else {
    text += symbols.Name(argument.symbol).View();
  }
}

// The observations by which the variables of a pattern print, stream
// variable by stream variable: :(x,xs) makes x hd(xs) and xs tl(xs).
constexpr std::string_view kHeadOf[] = {"hd(xs)", "hd(ys)", "hd(zs)"};
constexpr std::string_view kTailOf[] = {"tl(xs)", "tl(ys)", "tl(zs)"};

VariableNames ObservationNames(const VariableSet& tails) {
  VariableNames names;
  for (int64_t j = kXs; j <= kLastStreamVariable; ++j) {
    if (!tails[j]) continue;
    names.Set(j + kDataOfStream, kHeadOf[j - kXs]);
    names.Set(j, kTailOf[j - kXs]);
  }
  return names;
}

// Writes the two rules of one equation. The rule lines are built in storage
// kept from one equation to the next.
class RuleWriter {
 public:
  RuleWriter(const SymbolTable& symbols, LineWriter& out) : symbols_(symbols), out_(out) {}

  void Write(const Equation& equation) {
    const Term& lhs = equation.lhs;
    const int64_t root = lhs[1].symbol;
    VariableSet tails;
    lhs_.assign(symbols_.Name(root).View());
    if (symbols_.Arity(root) >= 1) {
      lhs_ += '(';
      AppendArgument(lhs, lhs[1].first, symbols_, lhs_, tails);
      if (symbols_.Arity(root) == 2) {
        lhs_ += ',';
        AppendArgument(lhs, lhs[1].second, symbols_, lhs_, tails);
      }
      lhs_ += ')';
    }

    const VariableNames names = ObservationNames(tails);
    head_rule_.assign("hd(").append(lhs_).append(") -> ");
    tail_rule_.assign("tl(").append(lhs_).append(") -> ");
    const Term& rhs = equation.rhs;
    if (rhs[1].symbol == kCons) {
      // A right-hand side :(h,t) gives its head and its tail directly.
      AppendTermText(rhs, rhs[1].first, symbols_, names, head_rule_);
      AppendTermText(rhs, rhs[1].second, symbols_, names, tail_rule_);
    } else {
      head_rule_.append("hd(");
      const std::size_t whole = head_rule_.size();
      AppendTermText(rhs, 1, symbols_, names, head_rule_);
      tail_rule_.append("tl(").append(head_rule_, whole);
      head_rule_.push_back(')');
      tail_rule_.push_back(')');
    }
    out_.WriteLine(head_rule_);
    out_.WriteLine(tail_rule_);
  }

 private:
  const SymbolTable& symbols_;
  LineWriter& out_;
  std::string lhs_;
  std::string head_rule_;
  std::string tail_rule_;
};

}  // namespace

void PrintRewritingSystem(const Specification& specification, LineWriter& out) {
  out.WriteLine(Header(specification));
  out.WriteLine("(RULES");
  RuleWriter rules(specification.symbols, out);
  for (const Equation& equation : specification.equations) rules.Write(equation);
  out.WriteLine("hd(:(x,xs)) -> x");
  out.WriteLine("tl(:(x,xs)) -> xs");
  out.WriteLine(")");
}

}  // namespace stream2trs
