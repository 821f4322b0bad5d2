/*
 * Compares the whole printed output of a conversion with the expected text, byte for byte. Each
 * row goes through the real loading, checks and printing; only the final write is replaced, by one
 * that gathers the bytes in a global string cleared before each conversion. Accepted rows expect a
 * header, two rules for each equation and the fixed ending, so a change of spacing or order in the
 * printing shows up here.
 */
#include "output/convert.h"

#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <string>
#include <vector>

#include "base/line_writer.h"
#include "stored_lines.h"

namespace stream2trs {
namespace {

// What the conversion printed, through the fake write below.
std::string printed;

// Appends, because the output may arrive in several writes, and reports the full count so that no
// write looks short.
ssize_t AppendToPrinted(int fd, const void* data, std::size_t count) {
  EXPECT_EQ(fd, STDOUT_FILENO);
  printed.append(static_cast<const char*>(data), count);
  return static_cast<ssize_t>(count);
}

std::string Converted(const std::vector<std::string>& texts) {
  printed.clear();
  LineWriter out(AppendToPrinted);
  Convert(LinesOf(texts), out);
  // The string is copied before the writer is destroyed, so it holds just what had been written
  // when Convert returned.
  return printed;
}

// The two rules of ":" and the end of the system.
const std::string kEnd = "hd(:(x,xs)) -> x\ntl(:(x,xs)) -> xs\n)\n";

struct Row {
  const char* what;
  std::vector<std::string> lines;
  std::string expected;
};

TEST(Convert, PrintsTheLinesOfTheFailedCheckAndNothingElse) {
  // One check may give two lines, as the definition and variable rows show. Exact comparison also
  // proves that no later check adds a line and that no "(VAR" header is printed.
  const std::vector<Row> rows = {
      {"a syntax fault", {"f(xs) = xs", "g(xs)"}, "syntax error\n"},
      {"two lines of the definition check",
       {"f(0,xs) = xs", "f(0,xs) = xs", "f(1,xs) = xs"},
       "too many equations for symbol f\nwrong equations for symbol f\n"},
      {"an ill-sorted right-hand side", {"f(xs) = :(xs,f(xs))"}, "type error\n"},
      {"a pattern not allowed", {"f(:(x,ys)) = ys"}, "wrong rule for f\n"},
      {"both variable conditions",
       {"f(x,x) = y"},
       "variable in rhs not occurring in lhs\nvariable occurring more than once in lhs\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(Converted(row.lines), row.expected);
  }
}

TEST(Convert, PrintsTheSystemOfAnAcceptedSpecification) {
  // In the row with f(:(x,xs)) = :(x,g(xs)), the pattern prints as xs, x becomes hd(xs) and xs
  // becomes tl(xs), which gives hd(f(xs)) -> hd(xs) and tl(f(xs)) -> g(tl(xs)). The equation g(xs)
  // = f(xs) has no ":" at its right root, so its whole right side is wrapped in hd and in tl.
  // Headers list stream variables before data variables, with xs and x present even when no
  // equation uses them.
  const std::vector<Row> rows = {
      {"no equations", {}, "(VAR xs x)\n(RULES\n" + kEnd},
      {"a constant", {"ones = :(1,ones)"},
       "(VAR xs x)\n(RULES\nhd(ones) -> 1\ntl(ones) -> ones\n" + kEnd},
      {"a pattern observed through its tail; a plain stream argument keeps its name",
       {"f(:(x,xs)) = :(x,g(xs))", "g(xs) = f(xs)"},
       "(VAR xs x)\n(RULES\n"
       "hd(f(xs)) -> hd(xs)\ntl(f(xs)) -> g(tl(xs))\n"
       "hd(g(xs)) -> hd(f(xs))\ntl(g(xs)) -> tl(f(xs))\n" +
           kEnd},
      {"a data constant and a pattern of ys",
       {"h(0,:(y,ys)) = :(y,h(1,ys))", "h(1,:(y,ys)) = :(y,h(0,ys))"},
       "(VAR xs ys x y)\n(RULES\n"
       "hd(h(0,ys)) -> hd(ys)\ntl(h(0,ys)) -> h(1,tl(ys))\n"
       "hd(h(1,ys)) -> hd(ys)\ntl(h(1,ys)) -> h(0,tl(ys))\n" +
           kEnd},
      {"every variable in the header, the heads of patterns too",
       {"f(:(x,xs),:(y,ys)) = :(y,f(xs,ys))", "g(:(z,zs)) = :(z,g(zs))"},
       "(VAR xs ys zs x y z)\n(RULES\n"
       "hd(f(xs,ys)) -> hd(ys)\ntl(f(xs,ys)) -> f(tl(xs),tl(ys))\n"
       "hd(g(zs)) -> hd(zs)\ntl(g(zs)) -> g(tl(zs))\n" +
           kEnd},
      {"':' below the root of a right-hand side is written as it stands",
       {"f(xs) = g(:(0,xs))", "g(xs) = xs"},
       "(VAR xs x)\n(RULES\n"
       "hd(f(xs)) -> hd(g(:(0,xs)))\ntl(f(xs)) -> tl(g(:(0,xs)))\n"
       "hd(g(xs)) -> hd(xs)\ntl(g(xs)) -> tl(xs)\n" +
           kEnd},
      {"an observed variable alone on the right is wrapped", {"f(:(x,xs)) = xs"},
       "(VAR xs x)\n(RULES\nhd(f(xs)) -> hd(tl(xs))\ntl(f(xs)) -> tl(tl(xs))\n" + kEnd},
      {"the head of a pattern is in the header though no rule shows it", {"f(:(y,ys)) = ys"},
       "(VAR xs ys x y)\n(RULES\nhd(f(ys)) -> hd(tl(ys))\ntl(f(ys)) -> tl(tl(ys))\n" + kEnd},
      {"user symbols named hd and tl", {"hd(xs) = tl(xs)", "tl(xs) = hd(xs)"},
       "(VAR xs x)\n(RULES\n"
       "hd(hd(xs)) -> hd(tl(xs))\ntl(hd(xs)) -> tl(tl(xs))\n"
       "hd(tl(xs)) -> hd(hd(xs))\ntl(tl(xs)) -> tl(hd(xs))\n" +
           kEnd},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(Converted(row.lines), row.expected);
  }
}

// The observation names belong to one equation. In the first row f turns x into hd(xs), but g has
// x as a plain argument, so its head rule must end in x; names carried over from f would print
// hd(xs) there.
TEST(Convert, GivesTheVariablesOfAPatternTheirOwnNamesAgainInTheNextEquation) {
  const std::vector<Row> rows = {
      {"x and xs after a pattern of xs",
       {"f(:(x,xs)) = :(x,g(x,xs))", "g(x,xs) = :(x,g(x,xs))"},
       "(VAR xs x)\n(RULES\n"
       "hd(f(xs)) -> hd(xs)\ntl(f(xs)) -> g(hd(xs),tl(xs))\n"
       "hd(g(x,xs)) -> x\ntl(g(x,xs)) -> g(x,xs)\n" +
           kEnd},
      {"ys after a pattern of ys", {"f(:(y,ys)) = :(y,f(ys))", "g(ys) = f(ys)"},
       "(VAR xs ys x y)\n(RULES\n"
       "hd(f(ys)) -> hd(ys)\ntl(f(ys)) -> f(tl(ys))\n"
       "hd(g(ys)) -> hd(f(ys))\ntl(g(ys)) -> tl(f(ys))\n" +
           kEnd},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(Converted(row.lines), row.expected);
  }
}

TEST(Convert, WritesARuleLineLongerThanAStoredLineWhole) {
  // Thirty calls of g nested in the tail: each xs becomes tl(xs) in the
  // rule, so the line outgrows the input line it came from.
  constexpr int kDepth = 30;
  std::string rhs_tail;
  std::string rule_tail;
  // Each level adds 5 characters to the equation but 9 to the rule, which is how the rule outgrows
  // its source.
  for (int i = 0; i < kDepth; ++i) {
    rhs_tail += "g(xs,";
    rule_tail += "g(tl(xs),";
  }
  rhs_tail += "xs" + std::string(kDepth, ')');
  rule_tail += "tl(xs)" + std::string(kDepth, ')');
  const std::string line = "f(:(x,xs)) = :(x," + rhs_tail + ")";
  // The equation is 200 characters long. The limit is 254 because a stored line keeps at most 255
  // bytes and one is needed for the appended blank.
  ASSERT_LE(line.size(), 254u);
  const std::string rule = "tl(f(xs)) -> " + rule_tail;
  // The rule comes to 319 characters, 13 up to the arrow's blank and 306 after it, so building it
  // in a 255-byte string would cut it.
  ASSERT_GT(rule.size(), 255u);

  // The second equation gives g its two arguments, and its left side is what brings ys into the
  // header.
  EXPECT_EQ(Converted({line, "g(xs,ys) = xs"}),
            "(VAR xs ys x)\n(RULES\nhd(f(xs)) -> hd(xs)\n" + rule +
                "\nhd(g(xs,ys)) -> hd(xs)\ntl(g(xs,ys)) -> tl(xs)\n" + kEnd);
}

}  // namespace
}  // namespace stream2trs
