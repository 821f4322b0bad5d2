/*
 * Turns the diagnostic lines of a checked specification into findings, each with a line, a column
 * and a text. Explainer::Run recognises each message by its wording and searches the input lines
 * and parsed equations again for the place it is about. A syntax error is explained alone, by
 * parsing the failing line a second time; otherwise the searches for the messages run first and
 * the warnings follow, even when the specification was accepted. Term nodes and columns count from
 * 1. Lines count from 0 until Add, through which every finding passes, makes them count from 1.
 */
#include "findings/explain.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "checks/loader.h"
#include "checks/patterns.h"
#include "checks/sorts.h"
#include "findings/name_text.h"
#include "findings/places.h"
#include "findings/theorem_warnings.h"
#include "terms/parser.h"
#include "terms/term_variables.h"

namespace stream2trs {
namespace {

using Severity = Finding::Severity;

// These are matched against the verdict's lines, so they have to agree letter for letter with what
// the checks write. A message that matches nothing ends in Definition, which returns without
// adding a finding.
constexpr std::string_view kNoEquation = "no equation for symbol ";
constexpr std::string_view kTooMany = "too many equations for symbol ";
constexpr std::string_view kWrongEquations = "wrong equations for symbol ";
constexpr std::string_view kNotExhaustivePrefix = "equations for symbol ";
constexpr std::string_view kNotExhaustiveSuffix = " not exhaustive";
constexpr std::string_view kWrongRule = "wrong rule for ";
constexpr std::string_view kRhsVariable = "variable in rhs not occurring in lhs";
constexpr std::string_view kRepeatedVariable = "variable occurring more than once in lhs";

// The rule a line that is no equation breaks.
constexpr std::string_view kEveryLineAnEquation =
    "every line before the one that starts with \"*\" is an equation, a term, \"=\" and a term: "
    "there are no blank lines and no comments";
constexpr std::string_view kNoBlanks = "a term holds no blanks, so it ends at the first one";
// Has to say the same as IsAllowedArgument, which decides in Patterns whether this text is shown.
constexpr std::string_view kAllowedArguments =
    "an argument of a left-hand side is a variable, 0, 1, or one of the patterns :(x,xs), :(y,ys) "
    "and :(z,zs)";

// The edits between two names, an insertion, a deletion, a replacement or
// a swap of neighbours each counting one, or more than `most` when there
// are more.
std::size_t Edits(std::string_view a, std::string_view b, std::size_t most) {
  const std::size_t n = a.size(), m = b.size();
  // An insertion or deletion changes the length by one and the other edits leave it alone, so the
  // difference in length is a lower bound and the table can be skipped. The larger size stands
  // first in the subtraction because the sizes are unsigned and would wrap around.
  if ((n > m ? n - m : m - n) > most) return most + 1;
  // d[i][j] is the number of edits between the first i characters of `a` and the first j of `b`.
  // Row 0 and column 0 are comparisons with the empty string, which take as many edits as there
  // are characters.
  std::vector<std::vector<std::size_t>> d(n + 1, std::vector<std::size_t>(m + 1, 0));
  for (std::size_t i = 0; i <= n; ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= m; ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= n; ++i) {
    for (std::size_t j = 1; j <= m; ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // Without this case "ab" and "ba" would be 2 apart; with it they are d[0][0] + 1 = 1. A
      // swapped pair is not edited further, so "ca" and "abc" count 3. The tests i > 1 and j > 1
      // keep both indices from falling below 0.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[n][m];
}

// Only a count of 1 takes the singular: "1 argument", but "0 arguments" and "2 arguments".
std::string Plural(int64_t count, std::string_view word) {
  return std::to_string(count) + " " + std::string(word) + (count == 1 ? "" : "s");
}

// Holds references to the caller's lines and checked specification, so both have to outlive it.
// Run is meant to be called once per object: findings_ is never cleared, and a second call would
// add everything again.
class Explainer {
 public:
  Explainer(const InputLines& lines, const CheckedSpecification& checked)
      : lines_(lines), checked_(checked), symbols_(checked.specification.symbols) {}

  std::vector<Finding> Run() {
    const Verdict& verdict = checked_.verdict;
    // Passed() is asked first because front() on an empty list of lines is undefined. A syntax
    // error returns before Warnings, so it is reported without any.
    const bool syntax = !verdict.Passed() && verdict.lines.front() == "syntax error";
    if (syntax) {
      Syntax();
      return findings_;
    }
    // One call of Variables deals with both variable messages, so the second message must not
    // start it again.
    bool variables_done = false;
    // A symbol's fault may give the same line twice (three equations where
    // none of its arguments is data); one finding says it.
    std::vector<std::string> explained;
    for (const std::string& message : verdict.lines) {
      if (std::find(explained.begin(), explained.end(), message) != explained.end()) continue;
      explained.push_back(message);
      if (message == "type error") {
        Sorts();
      } else if (message.starts_with(kWrongRule)) {
        Patterns();
      } else if (message == kRhsVariable || message == kRepeatedVariable) {
        if (!variables_done) Variables(verdict.lines);
        variables_done = true;
      } else {
        Definition(message);
      }
    }
    Warnings();
    return findings_;
  }

 private:
  // A finding at line `line` (from 0), its column kept within the line.
  void Add(Severity severity, int64_t line, int64_t column, std::string text) {
    // A line past the input, or an empty one, counts as length 1. That keeps the upper bound of
    // the clamp at 1 or more, as std::clamp requires. Column 9 on a line of 7 characters becomes
    // 7. `line` must not be negative.
    const int64_t length = line < lines_.count ? lines_.entries[line].Length() : 1;
    column = std::clamp<int64_t>(column, 1, std::max<int64_t>(length, 1));
    findings_.push_back(Finding{severity, line + 1, column, std::move(text)});
  }

  std::string Name(int64_t symbol) const { return QuotedName(symbols_.Name(symbol).View()); }

  // Notes on the characters of a name that are invisible or look like others.
  void NameNotes(int64_t symbol, int64_t line, int64_t column) {
    // One note for each thing UnusualCharacters reports, all at the same place; a name with
    // nothing unusual adds none.
    for (const std::string& what : UnusualCharacters(symbols_.Name(symbol).View())) {
      Add(Severity::kNote, line, column, "the name " + Name(symbol) + " holds " + what);
    }
  }

  // Node 1 is the root of a term, so this picks the equations whose left-hand side has `symbol` at
  // its head. They keep the order of the specification, which the callers rely on when they speak
  // of a first, second or third equation. The pointers refer into the checked specification.
  std::vector<const Equation*> EquationsOf(int64_t symbol) const {
    std::vector<const Equation*> found;
    for (const Equation& equation : checked_.specification.equations) {
      if (equation.lhs[1].symbol == symbol) found.push_back(&equation);
    }
    return found;
  }

  TermPlaces LeftPlaces(const Equation& equation) const {
    return PlacesOf(1, equation.lhs, symbols_);
  }
  TermPlaces RightPlaces(const Equation& equation) const {
    // The fallback to column 1 gives PlacesOf a valid start when the line shows no right-hand
    // side.
    const Str255& line = lines_.entries[equation.line];
    return PlacesOf(RightSideStart(line).value_or(1), equation.rhs, symbols_);
  }
  static int64_t ColumnOf(const TermPlaces& places, int64_t node) {
    // Indexed by node number, so entry 0 belongs to no node. at() throws for a node outside the
    // term where [] would read past the end.
    return places.columns.at(static_cast<std::size_t>(node));
  }

  // A note at the first occurrence of `symbol`, which fixed its number of
  // arguments, unless that is the place at hand.
  void ArityNote(int64_t symbol, std::optional<Place> here) {
    // Symbols below kFirstUserSymbol do not get their number of arguments from the input, so there
    // is no first occurrence to point at. With `here` empty, the note is added wherever the first
    // occurrence stands.
    if (symbol < kFirstUserSymbol) return;
    const std::optional<Place> first = FirstUse(lines_, symbols_.Name(symbol).View());
    if (!first || (here && first->line == here->line && first->column == here->column)) return;
    const int64_t arity = symbols_.Arity(symbol);
    Add(Severity::kNote, first->line, first->column,
        Name(symbol) + " first occurs here, " +
            (arity == 0 ? std::string("without arguments") : "with " + Plural(arity, "argument")) +
            ", which fixes its number of arguments");
  }

  static std::string CharacterText(const Str255& line, int64_t pos) {
    // Positions count from 1, so the length itself is still a character and anything larger is the
    // end. The test has to come before At.
    if (pos > line.Length()) return "the end of the line";
    const char c = line.At(pos);
    if (c == ' ') return "a blank";
    return QuotedName(std::string_view(&c, 1));
  }

  // --- syntax ---------------------------------------------------------------

  void Syntax() {
    // The left-hand side is tried before the right, so the finding names the first fault on the
    // line. Every way out adds an error: when the second parse finds nothing wrong, the last line
    // still gives the bare verdict.
    const int64_t i = checked_.verdict.failing_line.value_or(0);
    const Str255& line = lines_.entries[i];
    // This has to come before the second parse. The name is already in the table by now, so that
    // parse would no longer meet it as a new one.
    if (CutShortList(i)) return;
    // The run read this line after an earlier fault, its roots only, so a
    // full reading may meet names that the run never took in. Where the
    // table has no room for one, what the parse makes of it is no longer
    // what the line says, and the finding is the verdict alone.
    SymbolTable symbols = symbols_;
    // Set on the copy alone: symbols_ belongs to the caller, and the later messages take names and
    // numbers of arguments from it.
    symbols.GoOnWhenFull();
    const auto plain = [&] { Add(Severity::kError, i, 1, "syntax error"); };
    const ParsedTerm lhs = ParseTerm(line, 1, symbols, false);
    if (symbols.NameTooMany()) return plain();
    if (lhs.first_fault) return TermFault(i, *lhs.first_fault);
    const std::optional<int64_t> rhs_start = RightSideStart(line);
    if (!rhs_start) return MissingRightSide(i);
    const ParsedTerm rhs = ParseTerm(line, *rhs_start, symbols, false);
    if (symbols.NameTooMany()) return plain();
    if (rhs.first_fault) return TermFault(i, *rhs.first_fault);
    plain();
  }

  // A new name on line `i` whose argument list the line ends inside.
  bool CutShortList(int64_t i) {
    // Looks for a name that is in the table, first occurs at this very place and has "(" right
    // after it, and then counts parentheses to the end of the line. In the callback, true goes on
    // to the next name and false stops the search.
    const std::string_view text = lines_.entries[i].View();
    bool found = false;
    ForEachNameOfLine(text, [&](int64_t column, std::string_view name) {
      const auto end = static_cast<std::size_t>(column - 1) + name.size();
      if (end >= text.size() || text[end] != '(' || symbols_.Find(name) < kFirstUserSymbol) return true;
      const std::optional<Place> first = FirstUse(lines_, name);
      // For a name that occurred earlier, the number of arguments was fixed there, so it is left
      // to the second parse.
      if (!first || first->line != i || first->column != column) return true;
      // Starts at 1 for the "(" already seen. In "f(x)=g(x" the list of f comes down to 0 and is
      // passed over, while that of g ends the line at 1 and is reported at column 6. The count
      // runs over the rest of the line, not just over one side.
      int64_t depth = 1;
      for (std::size_t k = end + 1; k < text.size() && depth > 0; ++k) {
        if (text[k] == '(') ++depth;
        if (text[k] == ')') --depth;
      }
      if (depth == 0) return true;
      Add(Severity::kError, i, column,
          "syntax error: the argument list of " + QuotedName(name) + " is not closed before the end of the line");
      found = true;
      return false;
    });
    return found;
  }

  void MissingRightSide(int64_t i) {
    const std::string_view text = lines_.entries[i].View();
    // Two cases: without "=" the line is blank, a comment or a bare term, and a note states the
    // rule for lines. With "=" the equation has merely lost its right-hand side, and no note is
    // needed.
    const std::size_t equals = text.find('=');
    const std::size_t first = text.find_first_not_of(' ');
    if (equals == std::string_view::npos) {
      if (first == std::string_view::npos) {
        Add(Severity::kError, i, 1, "syntax error: a blank line is no equation");
      } else {
        const std::string_view rest = text.substr(first);
        const bool comment = rest.starts_with("#") || rest.starts_with("//") || rest.starts_with("--") ||
                             rest.starts_with("%") || rest.starts_with(";");
        // `first` counts from 0, so a comment gets 1 added: "  # a" is reported at column 3, where
        // the mark stands. Without "=" the column is the size of the text, its last character:
        // column 4 for "f(x)".
        Add(Severity::kError, i, static_cast<int64_t>(comment ? first : text.size()) + (comment ? 1 : 0),
            comment ? "syntax error: a comment is no equation" : "syntax error: this line has no \"=\"");
      }
      Add(Severity::kNote, i, 1, std::string(kEveryLineAnEquation));
      return;
    }
    // The offset from 0 plus 1 is the column of the "=" itself: 5 for "f(x)=".
    Add(Severity::kError, i, static_cast<int64_t>(equals) + 1,
        "syntax error: nothing follows \"=\", where the right-hand side is expected");
  }

  void TermFault(int64_t i, const SyntaxFault& fault) {
    const Str255& line = lines_.entries[i];
    const int64_t pos = fault.pos;
    const std::string found = CharacterText(line, pos);
    const int64_t owner = fault.symbol;
    // An owner of 0 means that the fault lies outside any symbol's arguments; name and arity then
    // stay empty and 0.
    const std::string name = owner > 0 ? Name(owner) : std::string();
    const int64_t arity = owner > 0 ? symbols_.Arity(owner) : 0;
    switch (fault.kind) {
      case SyntaxFault::Kind::kListCutShort:
        Add(Severity::kError, i, pos, "syntax error: the argument list of " + name +
                                          " is not closed before the end of the line");
        return;
      case SyntaxFault::Kind::kManyArguments:
        Add(Severity::kError, i, pos,
            "syntax error: " + name + " is written with " + Plural(arity, "argument") +
                " where it first occurs, and a function takes at most 2");
        ArityNote(owner, Place{i, pos});
        return;
      case SyntaxFault::Kind::kPastEnd:
        // An `expected` of 0 is no character but says that a name should begin here, so it must
        // not be quoted.
        Add(Severity::kError, i, pos,
            "syntax error: the line ends inside the term, where " +
                (fault.expected == 0 ? std::string("a name") : QuotedName(std::string_view(&fault.expected, 1))) +
                " is expected");
        return;
      case SyntaxFault::Kind::kMismatch:
        break;
    }
    const std::string expected = QuotedName(std::string_view(&fault.expected, 1));
    // Past the end of the line '\0' stands in, so that At is never asked for a position outside
    // it. It equals none of the characters tested below.
    const char at = pos <= line.Length() ? line.At(pos) : '\0';
    std::string text = "syntax error: ";
    bool arity_matters = false;
    // The blank appended to every line that does not fill 255 bytes stands
    // for its end.
    const bool line_end = pos == line.Length() && line.Length() < Str255::kCapacity;
    // The order of the branches matters. For an f that takes 1 argument, "f=x" comes here as an
    // argument list left out, while in "f (x)" the blank inside the line falls through to the
    // message about blanks.
    if (fault.expected == '(' && (at != ' ' || line_end)) {
      text += name + " takes " + Plural(arity, "argument") + ", but none are given here";
      if (!line_end) text += ": expected " + expected + " right after it, found " + found;
      arity_matters = true;
    } else if (at == ' ' && line_end) {
      // Tested before the plain blank, since the closing blank would otherwise be reported as one
      // the user had typed.
      text += "the line ends inside the arguments of " + name + ", where " + expected + " is expected";
    } else if (at == ' ') {
      text += "a blank in the arguments of " + name + ", where " + expected + " is expected; " +
              std::string(kNoBlanks);
    } else if (fault.expected == ',' && at == ')') {
      // The number is fixed at 2 because a comma is expected only after the first of two
      // arguments: "f(x)" for an f that takes 2.
      text += name + " takes 2 arguments, but only 1 is given here";
      arity_matters = true;
    } else if (fault.expected == ')' && at == ',') {
      // The opposite case: "f(x,y)" for an f that takes 1 has a comma where the list should close.
      text += name + " takes " + Plural(arity, "argument") + ", but more are given here";
      arity_matters = true;
    } else {
      text += "expected " + expected + " in the arguments of " + name + ", found " + found;
    }
    Add(Severity::kError, i, pos, text);
    // The column of the fault is not that of the name, so no place is handed over to compare, and
    // the note appears even when the first occurrence is on this same line.
    if (arity_matters) ArityNote(owner, std::nullopt);
  }

  // --- the definitions ------------------------------------------------------

  void Definition(const std::string& message) {
    std::string_view name;
    enum class What { kMissing, kManyEquations, kWrong, kNotExhaustive } what;
    // None of these prefixes begins another, so the tests do not depend on their order. `name` is
    // a view into `message`, which has to stay alive while it is used.
    if (message.starts_with(kNoEquation)) {
      name = std::string_view(message).substr(kNoEquation.size());
      what = What::kMissing;
    } else if (message.starts_with(kTooMany)) {
      name = std::string_view(message).substr(kTooMany.size());
      what = What::kManyEquations;
    } else if (message.starts_with(kWrongEquations)) {
      name = std::string_view(message).substr(kWrongEquations.size());
      what = What::kWrong;
    } else if (message.starts_with(kNotExhaustivePrefix) && message.ends_with(kNotExhaustiveSuffix)) {
      // Cuts the name out from between prefix and suffix. For "equations for symbol f not
      // exhaustive" that is 37 - 21 - 15 = 1 character from offset 21, the "f".
      name = std::string_view(message).substr(
          kNotExhaustivePrefix.size(),
          message.size() - kNotExhaustivePrefix.size() - kNotExhaustiveSuffix.size());
      what = What::kNotExhaustive;
    } else {
      return;
    }
    const int64_t symbol = symbols_.Find(name);
    // Find gives 0 for a name that is not in the table; there is then no symbol to point at.
    if (symbol == 0) return;
    const std::vector<const Equation*> equations = EquationsOf(symbol);
    switch (what) {
      case What::kMissing: {
        const Place place = FirstUse(lines_, name).value_or(Place{0, 1});
        std::string text = "no equation for symbol " + Name(symbol);
        // An empty name is not compared, because every name of one or two characters would count
        // as near to it.
        const std::optional<int64_t> near =
            name.empty() ? std::nullopt : NearestName(name, checked_.specification);
        if (near) {
          text += "; did you mean " + Name(*near) + "?";
        }
        Add(Severity::kError, place.line, place.column, text);
        NameNotes(symbol, place.line, place.column);
        return;
      }
      case What::kManyEquations:
        // The same message covers two situations, told apart by the number of equations. With
        // three or more the error goes to the third, and later ones are not mentioned; with
        // exactly two it goes to the second.
        if (equations.size() >= 3) {
          Add(Severity::kError, equations.at(2)->line, 1,
              "too many equations for symbol " + Name(symbol) +
                  ": a third one, where a function has one equation, or two for the first arguments 0 and 1");
          for (std::size_t k = 0; k < 2; ++k) {
            Add(Severity::kNote, equations.at(k)->line, 1, "an equation for " + Name(symbol));
          }
        } else if (equations.size() == 2) {
          Add(Severity::kError, equations.at(1)->line, 1,
              "too many equations for symbol " + Name(symbol) +
                  ": a second one, but a function none of whose arguments is data has one equation, and only "
                  "one with data arguments may have two, for the first arguments 0 and 1");
          Add(Severity::kNote, equations.at(0)->line, 1, "the first equation for " + Name(symbol));
        }
        return;
      case What::kWrong:
        if (equations.size() >= 2) {
          // At the equation whose first argument is not 0 or 1, the second
          // when both are, or the same one twice.
          const auto first_argument = [](const Equation& e) { return e.lhs[e.lhs[1].first].symbol; };
          // The first argument is the node that the root's `first` link leads to, so this relies
          // on both left-hand sides having at least one argument.
          const bool first_fits = first_argument(*equations.at(0)) == kZero ||
                                  first_argument(*equations.at(0)) == kOne;
          const bool second_fits = first_argument(*equations.at(1)) == kZero ||
                                   first_argument(*equations.at(1)) == kOne;
          // The first equation is blamed only when the second fits and it does not, as for f(x,y)
          // followed by f(0,y). For 0 and 0 both fit, and the second is blamed as the repetition;
          // when neither fits, it is the second as well.
          const Equation& wrong = *equations.at(second_fits && !first_fits ? 0 : 1);
          const Equation& other = *equations.at(second_fits && !first_fits ? 1 : 0);
          Add(Severity::kError, wrong.line, ColumnOf(LeftPlaces(wrong), wrong.lhs[1].first),
              "wrong equations for symbol " + Name(symbol) + ": two equations must have the first arguments 0 "
                                                             "and 1, one each, and this one has " +
                  Name(first_argument(wrong)));
          Add(Severity::kNote, other.line, ColumnOf(LeftPlaces(other), other.lhs[1].first),
              "the other has " + Name(first_argument(other)));
        }
        return;
      case What::kNotExhaustive:
        if (!equations.empty()) {
          const Equation& only = *equations.at(0);
          const int64_t argument = only.lhs[only.lhs[1].first].symbol;
          // The missing equation is named from the one present: after 0 it is the one for 1, and
          // after anything else the one for 0.
          Add(Severity::kError, only.line, ColumnOf(LeftPlaces(only), only.lhs[1].first),
              "equations for symbol " + Name(symbol) + " not exhaustive: the only one is for the first argument " +
                  Name(argument) + ", and one for " + Name(argument == kZero ? kOne : kZero) + " is missing");
        }
        return;
    }
  }

  // --- sorts ----------------------------------------------------------------

  // The first argument in preorder whose sort is not the one its position
  // takes: the node above it and the position (1 or 2).
  std::optional<std::pair<int64_t, int64_t>> IllSorted(const Term& rhs, int64_t node) const {
    // Each argument is compared with its own position before the search goes down into it, so the
    // outer fault wins over one nested inside, and the left argument is finished before the right
    // is begun. Both links are node numbers within `rhs`.
    const int64_t f = rhs[node].symbol;
    const int64_t arity = symbols_.Arity(f);
    for (int64_t position = 1; position <= std::min<int64_t>(arity, 2); ++position) {
      const int64_t argument = position == 1 ? rhs[node].first : rhs[node].second;
      if (!Fits(SortTaken(symbols_.DataPositions(f), position), symbols_.Sort(rhs[argument].symbol))) {
        return std::pair(node, position);
      }
      if (const auto inner = IllSorted(rhs, argument)) return inner;
    }
    return std::nullopt;
  }

  void Sorts() {
    // Stops at the first equation with a fault, so one "type error" gives one error, even when
    // later equations are ill-sorted too.
    for (const Equation& equation : checked_.specification.equations) {
      const std::optional<std::pair<int64_t, int64_t>> found = IllSorted(equation.rhs, 1);
      if (!found) continue;
      const auto [node, position] = *found;
      const int64_t f = equation.rhs[node].symbol;
      const int64_t argument = position == 1 ? equation.rhs[node].first : equation.rhs[node].second;
      // Data arguments come before stream arguments, so a count is enough: with DataPositions of
      // 1, position 1 takes data and position 2 a stream.
      const bool data_taken = symbols_.DataPositions(f) >= position;
      Add(Severity::kError, equation.line, ColumnOf(RightPlaces(equation), argument),
          "type error: argument " + std::to_string(position) + " of " + Name(f) + " is " +
              (data_taken ? "data" : "a stream") + ", but " + Name(equation.rhs[argument].symbol) + " is " +
              (data_taken ? "a stream" : "data"));
      // The note goes to symbols of the input alone, because it cites a left-hand side as the
      // reason. A symbol without an equation gets none.
      if (f >= kFirstUserSymbol) {
        const std::vector<const Equation*> defining = EquationsOf(f);
        if (!defining.empty()) {
          const int64_t data = symbols_.DataPositions(f);
          Add(Severity::kNote, defining.back()->line, 1,
              Name(f) + " takes data in " +
                  (data == 0 ? std::string("no argument") : data == 1 ? "its first argument" : "both arguments") +
                  ", as its left-hand side here says");
        }
      }
      return;
    }
  }

  // --- argument patterns ----------------------------------------------------

  void Patterns() {
    // The place is found by asking IsAllowedArgument again about each argument of each left-hand
    // side in order, not by reading the name in the message. The first refusal is reported and
    // ends the search.
    for (const Equation& equation : checked_.specification.equations) {
      const int64_t f = equation.lhs[1].symbol;
      const int64_t arity = std::min<int64_t>(symbols_.Arity(f), 2);
      for (int64_t position = 1; position <= arity; ++position) {
        const int64_t node = position == 1 ? equation.lhs[1].first : equation.lhs[1].second;
        if (IsAllowedArgument(equation.lhs, node)) continue;
        const int64_t symbol = equation.lhs[node].symbol;
        std::string text = "wrong rule for " + Name(f) + ": ";
        // ":" has its own wording because it may stand in an argument, just not with other
        // variables; any other function is refused altogether.
        text += symbol == kCons ? std::string("the pattern must be :(x,xs), :(y,ys) or :(z,zs)")
                                : "the function " + Name(symbol) + " cannot stand in an argument; " +
                                      std::string(kAllowedArguments);
        Add(Severity::kError, equation.line, ColumnOf(LeftPlaces(equation), node), text);
        return;
      }
    }
  }

  // --- variables ------------------------------------------------------------

  void Variables(const std::vector<std::string>& messages) {
    // Both messages are looked up at once, and the findings come in the order in which
    // CheckVariables writes its lines. The two searches are separate, so they may point at
    // different equations.
    const bool rhs = std::find(messages.begin(), messages.end(), kRhsVariable) != messages.end();
    const bool repeated = std::find(messages.begin(), messages.end(), kRepeatedVariable) != messages.end();
    if (rhs) MissingVariable();
    if (repeated) RepeatedVariable();
  }

  void MissingVariable() {
    for (const Equation& equation : checked_.specification.equations) {
      // The set starts empty for each equation, since a variable seen in one left-hand side does
      // not count for another. The test below matches that of CheckVariables, so the equation
      // found here is the first one that made it write this message.
      VariableSet seen;
      CollectVariables(equation.lhs, 1, symbols_, seen);
      const TermPlaces places = RightPlaces(equation);
      for (int64_t k = 1; k < static_cast<int64_t>(places.columns.size()); ++k) {
        const int64_t s = equation.rhs[k].symbol;
        // Symbols 1 to kLastVariable are the variables. The range is tested before `seen` is
        // indexed, which keeps functions and constants out of it.
        if (s >= 1 && s <= kLastVariable && !seen[s]) {
          Add(Severity::kError, equation.line, ColumnOf(places, k),
              "variable in rhs not occurring in lhs: " + Name(s) + " is not in the left-hand side of this equation");
          return;
        }
      }
    }
  }

  void RepeatedVariable() {
    for (const Equation& equation : checked_.specification.equations) {
      const TermPlaces places = LeftPlaces(equation);
      // Holds the node where each variable first occurred; 0 can mean "not yet" because nodes
      // count from 1. In f(x,x) the nodes are f, x and x: node 2 is stored, and at node 3 the
      // error is added, with a note at the column of node 2.
      std::vector<int64_t> first(kLastVariable + 1, 0);
      for (int64_t k = 1; k < static_cast<int64_t>(places.columns.size()); ++k) {
        const int64_t s = equation.lhs[k].symbol;
        if (s < 1 || s > kLastVariable) continue;
        if (first.at(static_cast<std::size_t>(s)) == 0) {
          first.at(static_cast<std::size_t>(s)) = k;
          continue;
        }
        Add(Severity::kError, equation.line, ColumnOf(places, k),
            "variable occurring more than once in lhs: " + Name(s) + " occurs again here");
        Add(Severity::kNote, equation.line, ColumnOf(places, first.at(static_cast<std::size_t>(s))),
            "its first occurrence");
        return;
      }
    }
  }

  // --- warnings -------------------------------------------------------------

  // Per equation, in the order of the columns: the warnings of
  // TheoremWarnings on its left-hand side, text ignored after it, those on
  // its right-hand side, and text ignored after that.
  void Warnings() {
    const std::vector<Equation>& equations = checked_.specification.equations;
    // Runs parallel to `equations`: entry k belongs to equation k, so neither list may be filtered
    // or sorted alone.
    const std::vector<EquationWarnings> outside = TheoremWarnings(lines_, checked_);
    for (std::size_t k = 0; k < equations.size(); ++k) {
      const Equation& equation = equations.at(k);
      const Str255& line = lines_.entries[equation.line];
      const std::string_view text = line.View();
      const std::size_t equals = text.find('=');
      if (equals == std::string_view::npos) continue;
      AddAll(outside.at(k).left);
      const TermPlaces left = LeftPlaces(equation);
      // The stop is the first position not to be looked at: the column of "=" for the left side
      // and one past the last character for the right.
      IgnoredText(equation, left, static_cast<int64_t>(equals) + 1, "left-hand side");
      AddAll(outside.at(k).right);
      const TermPlaces right = RightPlaces(equation);
      IgnoredText(equation, right, line.Length() + 1, "right-hand side");
    }
  }

  void AddAll(const std::vector<Finding>& found) {
    // These findings already count lines from 1 and Add counts up once more, so one is taken off
    // here. Passing them through Add also clamps their columns.
    for (const Finding& finding : found) Add(finding.severity, finding.line - 1, finding.column, finding.text);
  }

  // Warns of what stands between the end of a term and `stop` (a position)
  // but blanks.
  void IgnoredText(const Equation& equation, const TermPlaces& places, int64_t stop, std::string_view side) {
    const Str255& line = lines_.entries[equation.line];
    // Skips blanks first, so a term followed by nothing else gives no warning. In "f(x) abc =" the
    // term ends before position 5 and the stop is 10, so the text runs from 6 to 8 and "abc" is
    // reported.
    int64_t pos = places.end;
    while (pos < stop && pos <= line.Length() && line.At(pos) == ' ') ++pos;
    if (pos >= stop || pos > line.Length()) return;
    int64_t last = stop - 1;
    while (last > pos && line.At(last) == ' ') --last;
    const std::string_view ignored = line.View().substr(static_cast<std::size_t>(pos - 1),
                                                        static_cast<std::size_t>(last - pos + 1));
    // Exactly one ")" is taken for a slip in counting; anything longer, such as "))", gets the
    // general message.
    if (ignored == ")") {
      Add(Severity::kWarning, equation.line, pos,
          "a \")\" too many: the " + std::string(side) + " is complete before it");
      return;
    }
    Add(Severity::kWarning, equation.line, pos,
        "text after the complete " + std::string(side) + " is ignored: " + QuotedName(ignored));
    // When blanks were skipped, a blank is what ended the term, and the note explains that at its
    // column. Otherwise the text touches the term, and a "(" there means that the last name was
    // given arguments it does not take.
    if (pos > places.end) {
      Add(Severity::kNote, equation.line, places.end, std::string(kNoBlanks));
    } else if (line.At(pos) == '(') {
      // The name just before takes no arguments: its first occurrence had none.
      const int64_t last_node = static_cast<int64_t>(places.columns.size()) - 1;
      // The last node in preorder is the name that ends just before `places.end`. The side is
      // chosen by comparing its wording, so callers have to pass exactly "left-hand side" or
      // "right-hand side".
      const Term& term = side == "left-hand side" ? equation.lhs : equation.rhs;
      ArityNote(term[last_node].symbol,
                Place{equation.line, places.columns.at(static_cast<std::size_t>(last_node))});
    }
  }

  const InputLines& lines_;
  const CheckedSpecification& checked_;
  const SymbolTable& symbols_;
  // In the order in which they were found, not sorted by line; a note directly follows the finding
  // it explains.
  std::vector<Finding> findings_;
};

}  // namespace

std::vector<Finding> Explain(const InputLines& lines, const CheckedSpecification& checked) {
  // The temporary lives until the end of the statement, and Run returns its findings by value, so
  // nothing refers to it afterwards.
  return Explainer(lines, checked).Run();
}

std::optional<int64_t> NearestName(std::string_view name, const Specification& specification) {
  const SymbolTable& symbols = specification.symbols;
  std::optional<int64_t> best;
  // One more than the distance allowed, so a candidate needs 2 edits or fewer. Edits is asked with
  // the same 2 as its bound and returns 3 or more beyond it, which the comparison below refuses.
  std::size_t best_edits = 3;
  for (int64_t s = 1; s <= symbols.Count(); ++s) {
    const std::string_view candidate = symbols.Name(s).View();
    if (candidate.empty() || candidate == name) continue;
    // A symbol of the input counts only when it has an equation; without this, one undefined name
    // could be suggested for another. Symbols below kFirstUserSymbol need no equation.
    if (s >= kFirstUserSymbol) {
      const bool defined = std::any_of(specification.equations.begin(), specification.equations.end(),
                                       [&](const Equation& e) { return e.lhs[1].symbol == s; });
      if (!defined) continue;
    }
    const std::size_t edits = Edits(name, candidate, 2);
    // Strictly fewer edits are needed to replace the best so far, so among equally near names the
    // one with the lowest symbol number is kept.
    if (edits < best_edits) {
      best = s;
      best_edits = edits;
    }
  }
  return best;
}

}  // namespace stream2trs
