#include "findings/theorem_warnings.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "checks/loader.h"
#include "findings/missing_cases.h"
#include "findings/name_text.h"
#include "findings/places.h"
#include "terms/writer.h"

namespace stream2trs {
namespace {

using Severity = Finding::Severity;

// The sort of each argument position of a symbol, position p at entry p - 1.
using PositionSorts = std::array<char, kMaxCaseArity>;

// Whether a warning puts the specification outside the result, and so gets
// the note that says so, or marks a slip only.
enum class Reach { kOutside, kSlip };

bool IsConstant(int64_t s) { return s == kZero || s == kOne; }

std::size_t Entry(int64_t index) { return static_cast<std::size_t>(index); }

int64_t ArgumentNode(const Term& term, int64_t node, int64_t position) {
  return position == 1 ? term[node].first : term[node].second;
}

std::string SortWord(char sort) { return sort == kDataSort ? "data" : "a stream"; }

class Warner {
 public:
  Warner(const InputLines& lines, const CheckedSpecification& checked)
      : lines_(lines),
        specification_(checked.specification),
        symbols_(checked.specification.symbols),
        accepted_(checked.verdict.Passed()),
        equations_(Entry(symbols_.Count()) + 1),
        intended_(Entry(symbols_.Count()) + 1, PositionSorts{kUnusedSort, kUnusedSort}),
        missing_(Entry(symbols_.Count()) + 1) {
    for (const Equation& equation : specification_.equations) {
      equations_.at(Entry(equation.lhs[1].symbol)).push_back(&equation);
    }
    intended_.at(Entry(kCons)) = PositionSorts{kDataSort, kStreamSort};
    for (int64_t f = kFirstUserSymbol; f <= symbols_.Count(); ++f) {
      const std::vector<const Equation*>& defining = equations_.at(Entry(f));
      if (defining.empty()) continue;
      std::vector<CaseArguments> cases;
      for (const Equation* equation : defining) {
        CaseArguments arguments{};
        for (int64_t p = 1; p <= Positions(f); ++p) {
          arguments.at(Entry(p - 1)) = equation->lhs[ArgumentNode(equation->lhs, 1, p)].symbol;
        }
        cases.push_back(arguments);
      }
      missing_.at(Entry(f)) = MissingCases(cases, Positions(f));
      for (int64_t p = 1; p <= Positions(f); ++p) {
        const char first = LeftSort(*defining.front(), p);
        const bool agree = std::all_of(defining.begin(), defining.end(),
                                       [&](const Equation* e) { return LeftSort(*e, p) == first; });
        intended_.at(Entry(f)).at(Entry(p - 1)) = agree ? first : kUnusedSort;
      }
    }
  }

  EquationWarnings Of(const Equation& equation) const {
    EquationWarnings found;
    Root(equation, found.left);
    ObservationName(equation, found.left);
    if (!accepted_) return found;
    const TermPlaces left = PlacesOf(1, equation.lhs, symbols_);
    LeftSorts(equation, left, found.left);
    Cases(equation, left, found.left);
    const int64_t start = RightSideStart(lines_.entries[equation.line]).value_or(1);
    const TermPlaces right = PlacesOf(start, equation.rhs, symbols_);
    RightRoot(equation, right, found.right);
    RightArguments(equation, 1, right, found.right);
    return found;
  }

 private:
  int64_t Positions(int64_t f) const { return std::min<int64_t>(symbols_.Arity(f), kMaxCaseArity); }

  char LeftSort(const Equation& equation, int64_t position) const {
    return symbols_.Sort(equation.lhs[ArgumentNode(equation.lhs, 1, position)].symbol);
  }

  std::string Name(int64_t symbol) const { return QuotedName(symbols_.Name(symbol).View()); }

  // The subterm as the input writes it, quoted as a name is: an argument
  // of a left-hand side, which is short.
  std::string Quoted(const Term& term, int64_t node) const {
    std::string text;
    AppendTermText(term, node, symbols_, VariableNames(), text);
    return QuotedName(text);
  }

  static int64_t ColumnOf(const TermPlaces& places, int64_t node) {
    return places.columns.at(Entry(node));
  }

  // A warning at `column` of the line of `equation`, and the note of one
  // that puts the specification outside the result.
  static void Warn(std::vector<Finding>& found, const Equation& equation, int64_t column, std::string text,
                   Reach reach) {
    found.push_back(Finding{Severity::kWarning, equation.line + 1, column, std::move(text)});
    if (reach == Reach::kOutside) {
      found.push_back(Finding{Severity::kNote, equation.line + 1, column, std::string(kOutsideTheResult)});
    }
  }

  // --- the root of a left-hand side -----------------------------------------

  void Root(const Equation& equation, std::vector<Finding>& found) const {
    const int64_t root = equation.lhs[1].symbol;
    const std::string_view name = symbols_.Name(root).View();
    const std::string equation_for = "an equation for the ";
    const std::string no_function = ", which is no function of the specification";
    std::string text;
    if (root >= kXs && root <= kLastStreamVariable) {
      text = equation_for + "stream variable " + Name(root) + no_function + ": in the printed rules hd(" +
             std::string(name) + ") and tl(" + std::string(name) +
             ") match the head and the tail of every stream, so they overlap every other rule";
    } else if (root > kLastStreamVariable && root <= kLastVariable) {
      text = equation_for + "data variable " + Name(root) + no_function + ": in the printed rules, which have no "
             "sorts, hd(" + std::string(name) + ") and tl(" + std::string(name) +
             ") match the head and the tail of every term, so they overlap every other rule";
    } else if (root == kZero || root == kOne) {
      text = equation_for + "data constant " + Name(root) + no_function;
    } else if (root == kCons) {
      text = equation_for + "stream constructor " + Name(root) + no_function +
             ": its printed rules overlap the constructor's own, hd(:(x,xs)) -> x and tl(:(x,xs)) -> xs";
    } else {
      return;
    }
    Warn(found, equation, 1, text, Reach::kOutside);
  }

  // --- a function named like an observation -----------------------------------

  // An argument of a left-hand-side root as the printed rules write it: a
  // pattern :(x,xs) as its tail.
  std::string PrintedArgument(const Term& lhs, int64_t node) const {
    const int64_t s = lhs[node].symbol;
    return std::string(symbols_.Name(s == kCons ? lhs[lhs[node].second].symbol : s).View());
  }

  std::string PrintedLeftSide(const Equation& equation) const {
    const int64_t root = equation.lhs[1].symbol;
    std::string text(symbols_.Name(root).View());
    for (int64_t p = 1; p <= Positions(root); ++p) {
      text += p == 1 ? "(" : ",";
      text += PrintedArgument(equation.lhs, ArgumentNode(equation.lhs, 1, p));
    }
    if (Positions(root) > 0) text += ')';
    return text;
  }

  // The printed rules observe a function f by rules for hd(f(...)) and
  // tl(f(...)). For f named hd or tl, of one argument that is not always a
  // constant, f(a) there is also the observation of a, since the printed
  // rules have no sorts, and its rules overlap those of the observations.
  // Otherwise the two share only the name, which takes nothing from the
  // result: their rules read apart, by the number of arguments, or as no
  // rule of an observation matches f(0) or f(1).
  void ObservationName(const Equation& equation, std::vector<Finding>& found) const {
    const int64_t f = equation.lhs[1].symbol;
    if (f < kFirstUserSymbol) return;
    const std::string_view name = symbols_.Name(f).View();
    if (name != "hd" && name != "tl") return;
    const std::vector<const Equation*>& defining = equations_.at(Entry(f));
    if (defining.empty() || defining.front() != &equation) return;
    const bool head = name == "hd";
    const std::string own = std::string(name);
    const std::string printed = PrintedLeftSide(equation);
    std::string text = "a function of your own named " + Name(f);
    const int64_t arity = symbols_.Arity(f);
    if (arity != 1) {
      text += (arity == 0 ? std::string(", without arguments") : ", with " + std::to_string(arity) + " arguments") +
              ": the printed system then holds two symbols named " + own + ", this one and the observation " + own +
              " of one argument, as in " + own + "(" + printed +
              "); they are told apart by their numbers of arguments, so the name makes no rules overlap, but a "
              "reader that takes one symbol for each name, as trs2ari does, rejects the system";
      Warn(found, equation, 1, text, Reach::kSlip);
      return;
    }
    const auto open = std::find_if(defining.begin(), defining.end(), [](const Equation* e) {
      return !IsConstant(e->lhs[e->lhs[1].first].symbol);
    });
    if (open == defining.end()) {
      text += ", with a data argument: the printed system writes it as it writes the observation " + own +
              ", with one argument, as in " + own + "(" + printed + "); as it takes only 0 and 1, the name "
              "makes no rules overlap, but it stands for two things";
      Warn(found, equation, 1, text, Reach::kSlip);
      return;
    }
    const Term& lhs = (*open)->lhs;
    const std::string argument = PrintedArgument(lhs, lhs[1].first);
    const std::string inner = own + "(" + argument + ")";
    const bool stream = symbols_.Sort(lhs[lhs[1].first].symbol) == kStreamSort;
    text += stream ? ", with a stream argument: the printed rules observe hd(" + inner + ") and tl(" + inner +
                         "), and " + inner + " there also reads as the " + (head ? "head" : "tail") + " of " +
                         argument
                   : ", with a data argument: the printed rules observe hd(" + inner + ") and tl(" + inner +
                         "), and, as they have no sorts, " + inner + " there also reads as the " +
                         (head ? "head" : "tail") + " of whatever " + argument + " stands for";
    text += std::string(", so its rules overlap those of the observations, such as ") +
            (head ? "hd(:(x,xs)) -> x" : "tl(:(x,xs)) -> xs");
    Warn(found, equation, 1, text, Reach::kOutside);
  }

  // --- the sorts of a left-hand side -------------------------------------------

  // The arguments of ":" are a data head and a stream tail, whatever an
  // equation for ":" makes of them; a position of a function takes the sort
  // its equations have there, and warns where they disagree.
  void LeftSorts(const Equation& equation, const TermPlaces& places, std::vector<Finding>& found) const {
    const int64_t f = equation.lhs[1].symbol;
    const std::vector<const Equation*>& defining = equations_.at(Entry(f));
    for (int64_t p = 1; p <= Positions(f); ++p) {
      const int64_t node = ArgumentNode(equation.lhs, 1, p);
      const char sort = LeftSort(equation, p);
      std::string text;
      if (f == kCons) {
        const char meant = intended_.at(Entry(f)).at(Entry(p - 1));
        if (sort == meant) continue;
        text = "argument " + std::to_string(p) + " of " + Name(f) + " is " + SortWord(meant) +
               (p == 1 ? ", the head" : ", the tail") + ", but " + Quoted(equation.lhs, node) + " is " + SortWord(sort);
      } else if (f >= kFirstUserSymbol && !defining.empty() && defining.front() != &equation) {
        const Equation& first = *defining.front();
        if (LeftSort(first, p) == sort) continue;
        text = "argument " + std::to_string(p) + " of " + Name(f) + " is " + SortWord(sort) + " here, but " +
               SortWord(LeftSort(first, p)) + " in its equation on line " + std::to_string(first.line + 1) +
               ", so the equations of " + Name(f) + " do not agree on the sort of this argument";
      } else {
        continue;
      }
      Warn(found, equation, ColumnOf(places, node), text, Reach::kOutside);
    }
  }

  // --- the cases of data arguments ---------------------------------------------

  // A case, written as a left-hand side: a constant as itself, any value
  // as a variable of the sort the equations give the position.
  std::string CaseText(int64_t f, const MissingCase& missing) const {
    std::string text(symbols_.Name(f).View());
    for (int64_t p = 1; p <= Positions(f); ++p) {
      text += p == 1 ? "(" : ",";
      const int64_t value = missing.values.at(Entry(p - 1));
      if (value != kAnyValue) {
        text += symbols_.Name(value).View();
        continue;
      }
      const std::vector<const Equation*>& defining = equations_.at(Entry(f));
      const bool split = std::any_of(defining.begin(), defining.end(), [&](const Equation* e) {
        return IsConstant(e->lhs[ArgumentNode(e->lhs, 1, p)].symbol);
      });
      const bool data = split || LeftSort(*defining.front(), p) == kDataSort;
      text += p == 1 ? (data ? "x" : "xs") : (data ? "y" : "ys");
    }
    if (Positions(f) > 0) text += ')';
    return text;
  }

  void Cases(const Equation& equation, const TermPlaces& places, std::vector<Finding>& found) const {
    const int64_t f = equation.lhs[1].symbol;
    if (f < kFirstUserSymbol) return;
    const std::vector<const Equation*>& defining = equations_.at(Entry(f));
    for (const MissingCase& missing : missing_.at(Entry(f))) {
      if (defining.at(missing.equation) != &equation) continue;
      const int64_t column =
          missing.position == 0 ? 1 : ColumnOf(places, ArgumentNode(equation.lhs, 1, missing.position));
      Warn(found, equation, column,
           "no equation for " + QuotedName(CaseText(f, missing)) +
               ": no rule applies to its head or its tail, so that stream is not defined",
           Reach::kOutside);
    }
  }

  // --- the sorts of a right-hand side ------------------------------------------

  void RightRoot(const Equation& equation, const TermPlaces& places, std::vector<Finding>& found) const {
    const char left = symbols_.Sort(equation.lhs[1].symbol);
    const char right = symbols_.Sort(equation.rhs[1].symbol);
    if (left == right) return;
    const std::string text =
        left == kStreamSort
            ? "the right-hand side " + Name(equation.rhs[1].symbol) +
                  " is data, but the left-hand side is a stream, so the printed rules take the head and the tail "
                  "of data, which has neither"
            : "the right-hand side is a stream, but the left-hand side " +
                  Name(equation.lhs[1].symbol) + " is data, so the equation makes a data value a stream";
    Warn(found, equation, ColumnOf(places, 1), text, Reach::kOutside);
  }

  // Each argument below `node` of the other sort than its position is meant
  // to take, which the sort check lets through where it reads the data
  // positions otherwise: a stream first and a data second argument are
  // read as two data, and an equation for ":" can change what it takes.
  void RightArguments(const Equation& equation, int64_t node, const TermPlaces& places,
                      std::vector<Finding>& found) const {
    const Term& rhs = equation.rhs;
    const int64_t f = rhs[node].symbol;
    for (int64_t p = 1; p <= Positions(f); ++p) {
      const int64_t argument = ArgumentNode(rhs, node, p);
      const char meant = intended_.at(Entry(f)).at(Entry(p - 1));
      const char given = symbols_.Sort(rhs[argument].symbol);
      if (meant != kUnusedSort && given != kUnusedSort && given != meant) {
        const std::string why = f == kCons ? (p == 1 ? ", the head" : ", the tail")
                                           : ", as the left-hand side of " + Name(f) + " says";
        Warn(found, equation, ColumnOf(places, argument),
             "argument " + std::to_string(p) + " of " + Name(f) + " is " + SortWord(meant) + why + ", but " +
                 Name(rhs[argument].symbol) + " is " + SortWord(given),
             Reach::kOutside);
      }
      RightArguments(equation, argument, places, found);
    }
  }

  const InputLines& lines_;
  const Specification& specification_;
  const SymbolTable& symbols_;
  const bool accepted_;
  // Entry s, for each symbol s: its equations in input order; the sort each
  // of its positions is meant to take (kUnusedSort where its equations
  // disagree, or which it lacks); the cases of its arguments no equation has.
  std::vector<std::vector<const Equation*>> equations_;
  std::vector<PositionSorts> intended_;
  std::vector<std::vector<MissingCase>> missing_;
};

}  // namespace

std::vector<EquationWarnings> TheoremWarnings(const InputLines& lines, const CheckedSpecification& checked) {
  const Warner warner(lines, checked);
  std::vector<EquationWarnings> found;
  found.reserve(checked.specification.equations.size());
  for (const Equation& equation : checked.specification.equations) found.push_back(warner.Of(equation));
  return found;
}

}  // namespace stream2trs
