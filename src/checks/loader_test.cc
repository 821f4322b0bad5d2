/*
 * Loads specifications from lines of text and compares what comes out: the equations written back
 * as text, the user symbols in the order of their registration, the verdict, and the input line
 * each equation came from. Accepted and rejected inputs have a table each, while the last two
 * tests fill the line table by hand to control its count and its odd entries. Terms refer to
 * symbols by index, so they are written back with the symbol table of the same load.
 */
#include "checks/loader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/str255.h"
#include "input/input_lines.h"
#include "stored_lines.h"
#include "term_text.h"
#include "terms/specification.h"
#include "terms/symbols.h"
#include "terms/writer.h"

namespace stream2trs {
namespace {

// Each equation written back as "lhs = rhs".
std::vector<std::string> EquationTexts(const Specification& specification) {
  // Each side is written from cell 1, its root. A root with the empty name leaves no text, which
  // is why some expected equations begin with " = ".
  std::vector<std::string> texts;
  for (const Equation& equation : specification.equations) {
    texts.push_back(TermText(equation.lhs, 1, specification.symbols) + " = " +
                    TermText(equation.rhs, 1, specification.symbols));
  }
  return texts;
}

// The names of the user symbols in index order.
std::vector<std::string> UserSymbols(const SymbolTable& symbols) {
  std::vector<std::string> names;
  // Starting here leaves out the predefined symbols, so ":", 0 and 1 do not show up in the
  // expected lists.
  for (int64_t s = kFirstUserSymbol; s <= symbols.Count(); ++s) {
    names.emplace_back(symbols.Name(s).View());
  }
  return names;
}

struct LoadedRow {
  const char* what;
  std::vector<std::string> lines;
  std::vector<std::string> equations;
  std::vector<std::string> user_symbols;
};

TEST(LoadSpecification, SplitsEveryLineIntoItsTwoSides) {
  // 6 bytes, 248 blanks and the name make 255, which puts q on the last position of a full line.
  const std::string full_line_ending_in_a_name = "f(xs)=" + std::string(248, ' ') + "q";
  // The order of the user symbols shows which pass registered them. The scan goes through all
  // lines before any term is parsed, so in " f(xs) = xs" it registers f first; the parse then
  // starts at the leading blank and adds the empty name after it.
  const std::vector<LoadedRow> rows = {
      {"no lines", {}, {}, {}},
      {"two equations", {"f(:(x,xs)) = :(x,g(xs))", "g(xs) = f(xs)"},
       {"f(:(x,xs)) = :(x,g(xs))", "g(xs) = f(xs)"}, {"f", "g"}},
      {"no blanks around the equals sign", {"f(xs)=xs"}, {"f(xs) = xs"}, {"f"}},
      {"the blanks after the equals sign are skipped", {"f(xs) =     g(xs)", "g(xs) = xs"},
       {"f(xs) = g(xs)", "g(xs) = xs"}, {"f", "g"}},
      {"the first equals sign splits the line; the names after the right-hand side count",
       {"f(xs) = xs = g(xs)"}, {"f(xs) = xs"}, {"f", "g"}},
      {"a name of three arguments after the right-hand side is only a name",
       {"f(xs) = g(xs) h(x,y,z)", "g(xs) = xs"}, {"f(xs) = g(xs)", "g(xs) = xs"},
       {"f", "g", "h"}},
      {"a name between the left-hand side and the equals sign", {"f(xs) g = xs"},
       {"f(xs) = xs"}, {"f", "g"}},
      {"a leading blank: the left root is the empty name, registered by the parse",
       {" f(xs) = xs"}, {" = xs"}, {"f", ""}},
      {"an equals sign as the first byte: the left root is the empty name", {"= xs"},
       {" = xs"}, {""}},
      {"a name first met without arguments is a constant wherever it stands",
       {"c = xs", "f(xs) = c(xs)"}, {"c = xs", "f(xs) = c"}, {"c", "f"}},
      {"a tab after the equals sign starts a name", {"f(xs) =\txs"}, {"f(xs) = \txs"},
       {"f", "\txs"}},
      {"an equation for ':'", {":(x,xs) = xs"}, {":(x,xs) = xs"}, {}},
      {"the last byte of a full line is a name only the parse reads",
       {full_line_ending_in_a_name}, {"f(xs) = q"}, {"f", "q"}},
  };
  for (const LoadedRow& row : rows) {
    SCOPED_TRACE(row.what);
    const CheckedSpecification loaded = LoadSpecification(LinesOf(row.lines));
    EXPECT_TRUE(loaded.verdict.Passed());
    EXPECT_EQ(loaded.verdict.failing_line, std::nullopt);
    EXPECT_EQ(EquationTexts(loaded.specification), row.equations);
    EXPECT_EQ(UserSymbols(loaded.specification.symbols), row.user_symbols);
    // No row here has an entry that is passed over, so equation k must come from input line k.
    for (std::size_t k = 0; k < loaded.specification.equations.size(); ++k) {
      EXPECT_EQ(loaded.specification.equations[k].line, static_cast<int64_t>(k));
    }
  }
}

struct RejectedRow {
  const char* what;
  std::vector<std::string> lines;
  int64_t failing_line;
};

TEST(LoadSpecification, SaysSyntaxErrorOnceWithTheFirstFaultyLine) {
  const std::vector<RejectedRow> rows = {
      {"nothing after the equals sign", {"f(xs) ="}, 0},
      {"only blanks after the equals sign", {"f(xs) =    "}, 0},
      {"no equals sign", {"f(xs) xs"}, 0},
      {"an empty line between equations", {"f(xs) = xs", "", "g(xs) = xs"}, 1},
      {"a malformed left-hand side", {"f(xs) = xs", "f xs = xs"}, 1},
      {"a malformed right-hand side", {"g(xs) = xs", "f(xs) = g(xs"}, 1},
      {"a symbol of three arguments on the left", {"f(x,y,z) = xs"}, 0},
      {"a symbol of three arguments on the right", {"g = f(x,y,z)"}, 0},
      {"a second argument where the first occurrence had one", {"f(xs) = xs", "g = f(xs,ys)"},
       1},
      {"an argument list cut short by the end of its line", {"f(xs = xs"}, 0},
      {"an argument list cut short on a later line", {"f(xs) = xs", "g(xs) = h(xs"}, 1},
      {"a line without an equals sign before a list cut short", {"f(xs)", "g(xs) = h(xs"}, 0},
      {"a malformed term before a list cut short", {"f xs = xs", "g(xs) = h(xs"}, 1},
      {"several faulty lines", {"f(xs) = xs", "g(xs)", "h(xs) =", "k xs = xs"}, 1},
      {"the equals sign as the last byte of a full line", {std::string(250, 'n') + "(xs)="}, 0},
  };
  for (const RejectedRow& row : rows) {
    SCOPED_TRACE(row.what);
    const CheckedSpecification loaded = LoadSpecification(LinesOf(row.lines));
    EXPECT_EQ(loaded.verdict.lines, std::vector<std::string>{"syntax error"});
    EXPECT_EQ(loaded.verdict.failing_line, row.failing_line);
  }
}

TEST(LoadSpecification, ReadsOnlyTheLinesBeforeTheCount) {
  // Whatever stands in the entry after the last specification line, where
  // the terminator belongs, is no equation.
  InputLines lines;
  lines.entries[0] = Stored("f = :(0,f)");
  lines.entries[1] = Stored("g = :(1,g)");
  // Leaves the second entry outside the count, so neither its equation nor the name g may appear.
  lines.count = 1;
  const CheckedSpecification loaded = LoadSpecification(lines);
  EXPECT_TRUE(loaded.verdict.Passed());
  EXPECT_EQ(EquationTexts(loaded.specification), std::vector<std::string>{"f = :(0,f)"});
  EXPECT_EQ(UserSymbols(loaded.specification.symbols), std::vector<std::string>{"f"});
}

TEST(LoadSpecification, PassesOverEntriesThatAreEmptyOrStartWithAStar) {
  // The reader never stores such an entry before the terminator; a caller
  // that fills the table itself may, and neither the scan nor the line pass
  // counts it. An equation keeps the number of its own input line.
  InputLines lines;
  lines.entries[0] = Stored("*g = h");
  lines.entries[1] = Str255();
  lines.entries[2] = Stored("f = :(0,f)");
  lines.entries[3] = Stored("*");
  // Entry 3 is outside this count; entries 0 and 1 are inside it and have to be skipped by the
  // loader itself.
  lines.count = 3;
  const CheckedSpecification loaded = LoadSpecification(lines);
  EXPECT_TRUE(loaded.verdict.Passed());
  const Specification& specification = loaded.specification;
  // The names g and h of the starred entry must not reach the symbol table.
  EXPECT_EQ(UserSymbols(specification.symbols), std::vector<std::string>{"f"});
  // Stops the test here if the count is wrong, since the first equation is read below.
  ASSERT_EQ(specification.equations.size(), 1u);
  EXPECT_EQ(EquationTexts(specification), std::vector<std::string>{"f = :(0,f)"});
  EXPECT_EQ(specification.equations[0].line, 2);

  // A fault after passed-over entries is reported at its input line.
  lines.entries[2] = Stored("f :(0,f)");
  // The changed entry has no "=", so it has no right-hand side. The fault must name entry 2, not
  // 0, its place among the equations.
  EXPECT_EQ(LoadSpecification(lines).verdict.failing_line, 2);
}

}  // namespace
}  // namespace stream2trs
