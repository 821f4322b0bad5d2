/*
 * Runs table-driven tests over the subterm counter and the variable check. Size rows are parsed
 * straight into a term with a symbol table built from the row's declarations, while check rows go
 * through the loader as whole equations. Both loops trace the row's description, so a failing row
 * can be told from the others.
 */
#include "checks/variables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stored_lines.h"
#include "terms/parser.h"
#include "terms/specification.h"
#include "terms/symbols.h"

namespace stream2trs {
namespace {

struct SizeRow {
  const char* what;
  std::vector<std::string> declarations;
  // Parsed after the declarations, so a name declared there already has its number of arguments:
  // with "c = c(x)" the first c has none, and the later text "c(x)" counts as one leaf.
  std::string text;
  // Nodes are numbered from 1 in preorder. In f(:(x,f(g(y),zs)),xs) the inner f is node 4, after
  // f, the constructor and x, and it spans g, y and zs as well, which makes 4 nodes.
  int64_t node;  // the root of the subterm counted
  int64_t size;
};

TEST(SubtermSize, CountsTheNodesThatTheLinksOfArityOneAndTwoReach) {
  std::string deep;
  // Fifty rounds give 50 constructors and 50 x, and the closing xs makes 101 nodes. The text takes
  // 200 + 2 + 50 = 252 characters, which still fits the 255 bytes a line can hold.
  for (int i = 0; i < 50; ++i) deep += ":(x,";
  deep += "xs" + std::string(50, ')');
  const std::vector<SizeRow> rows = {
      {"a variable", {}, "xs", 1, 1},
      {"nested constructors", {}, ":(x,:(y,ys))", 1, 5},
      {"binary over unary", {"f(g(x),y)"}, "f(g(x),y)", 1, 4},
      {"user symbols of each arity", {"f(x)", "g(x,y)", "c"}, "g(f(c),:(1,g(c,zs)))", 1, 8},
      {"the empty name as an argument", {"f(x)"}, "f()", 1, 2},
      {"the empty name applied to an argument", {"f((x))"}, "f((x))", 1, 3},
      {"a deep term of 252 characters", {}, deep, 1, 101},
      {"an inner constructor", {}, ":(x,:(y,ys))", 3, 3},
      {"an inner leaf", {}, ":(x,:(y,ys))", 5, 1},
      {"an inner call", {"f(g(x),y)"}, "f(:(x,f(g(y),zs)),xs)", 4, 4},
      {"a symbol of arity 0 written with arguments is a leaf", {"c = c(x)"}, "c(x)", 1, 1},
      {"a symbol of three arguments is a leaf", {"h(x,y,z)", "f(x)"}, "f(h)", 1, 2},
  };
  for (const SizeRow& row : rows) {
    SCOPED_TRACE(row.what);
    // A new table for each row keeps the names and arities of one row out of the next.
    SymbolTable symbols = SymbolsOf(row.declarations);
    const ParsedTerm parsed = ParseTerm(Stored(row.text), 1, symbols, false);
    EXPECT_EQ(SubtermSize(parsed.term, row.node, symbols), row.size);
  }
}

constexpr const char* kMissing = "variable in rhs not occurring in lhs";
constexpr const char* kRepeated = "variable occurring more than once in lhs";

struct CheckRow {
  const char* what;
  std::vector<std::string> lines;
  std::vector<std::string> expected;
  // Counted from 0, and empty when the check passes.
  std::optional<int64_t> failing_line;
};

TEST(CheckVariables, GivesEachMessageOnceWithTheFirstEquationAtFault) {
  const std::vector<CheckRow> rows = {
      {"no equations", {}, {}, std::nullopt},
      {"a variable twice on the left", {"f(x,x) = x"}, {kRepeated}, 0},
      {"a variable on the right only", {"f(x) = y"}, {kMissing}, 0},
      {"both faults in one equation: the right-hand side's first", {"f(x,x) = y"},
       {kMissing, kRepeated}, 0},
      {"the same fault in two equations: once", {"f(x) = y", "g(x) = z"}, {kMissing}, 0},
      {"a later equation at fault", {"f(x) = x", "g(x) = y"}, {kMissing}, 1},
      {"each fault in its own equation: the first of them",
       {"f(x,y) = x", "g(y,y) = y", "h(x) = z"}, {kMissing, kRepeated}, 1},
      {"the right-hand side's message first whatever the order of the equations",
       {"g(y,y) = y", "h(x) = z"}, {kMissing, kRepeated}, 0},
      {"the same variable in two equations is no repetition", {"f(x) = x", "g(x) = x"}, {},
       std::nullopt},
      {"the variables of a pattern occur on the left", {"f(:(x,xs)) = :(x,xs)"}, {},
       std::nullopt},
      {"a pattern of xs does not give ys", {"g(:(x,xs)) = ys"}, {kMissing}, 0},
      {"xs on the right only", {"f(ys) = f(xs)"}, {kMissing}, 0},
      {"a right-hand side without variables", {"f(xs) = :(0,g(1,:(1,h)))"}, {}, std::nullopt},
      {"a variable of the left used many times on the right", {"f(x,xs) = :(x,:(x,f(x,xs)))"},
       {}, std::nullopt},
      {"a missing variable deep in the right-hand side", {"f(xs) = f(:(x,xs))"}, {kMissing}, 0},
      {"a missing variable at the last node of the right-hand side",
       {"f(xs,ys) = g(g(xs,ys),zs)"}, {kMissing}, 0},
  };
  for (const CheckRow& row : rows) {
    SCOPED_TRACE(row.what);
    const Verdict verdict = CheckVariables(LoadedOf(row.lines));
    EXPECT_EQ(verdict.lines, row.expected);
    EXPECT_EQ(verdict.failing_line, row.failing_line);
  }
}

}  // namespace
}  // namespace stream2trs
