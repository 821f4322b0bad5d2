#include "checks/definitions.h"

#include <gtest/gtest.h>

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/io_seams.h"
#include "base/synterr.h"
#include "checks/loader.h"
#include "input/lines.h"
#include "terms/symbols.h"
#include "terms/term.h"
#include "stored_lines.h"

namespace stream2trs {
namespace {

std::string written;

ssize_t AppendToWritten(int, const void* data, std::size_t count) {
  written.append(static_cast<const char*>(data), count);
  return static_cast<ssize_t>(count);
}

// Collects what the check writes instead of sending it to standard output.
class DefinitionCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    written.clear();
    saved_ = OutputWrite;
    OutputWrite = AppendToWritten;
  }
  void TearDown() override { OutputWrite = saved_; }

  // Stores `lines` as the reader would, registers their names, loads every
  // line's left-hand side as an equation and infers the data positions;
  // then runs the check and returns what it wrote.
  static std::string Check(const std::vector<std::string>& lines) {
    LoadLeftSides(lines);
    EXPECT_FALSE(Synterr) << "the equations themselves must parse";
    InferArd();
    Chexh();
    return written;
  }

 private:
  WriteCall saved_ = nullptr;
};

struct Row {
  const char* what;
  std::vector<std::string> lines;
  std::string expected;
};

TEST_F(DefinitionCheck, WritesTheLinesOfTheFirstFaultySymbolOnly) {
  const std::vector<Row> rows = {
      {"no equations at all", {}, ""},
      {"a symbol met only on a right-hand side", {"f(xs) = g(xs)"}, "no equation for symbol g\n"},
      {"a constant defined by a constant's call", {"h = g"}, "no equation for symbol g\n"},
      {"one equation without arguments", {"ones = :(1,ones)"}, ""},
      {"one equation on the constant 0", {"f(0,xs) = xs"}, "equations for symbol f not exhaustive\n"},
      {"one unary equation on the constant 1", {"f(1) = xs"}, "equations for symbol f not exhaustive\n"},
      {"one equation on a data variable", {"f(x,xs) = xs"}, ""},
      {"one equation whose second argument only is a constant", {"f(xs,0) = xs"}, ""},
      {"two equations on 1 and 0", {"f(1,xs) = xs", "f(0,xs) = xs"}, ""},
      {"two equations on 0 and 1", {"f(0,xs) = xs", "f(1,xs) = xs"}, ""},
      {"two equations on 0 and 1 with a data second argument", {"f(0,y) = xs", "f(1,y) = xs"}, ""},
      {"two equations on the same constant", {"f(0,xs) = xs", "f(0,ys) = ys"},
       "wrong equations for symbol f\n"},
      {"two equations on a variable and a constant", {"f(x,xs) = xs", "f(1,xs) = xs"},
       "wrong equations for symbol f\n"},
      {"two equations that split on the second argument",
       {"f(xs,0) = xs", "f(xs,1) = xs"}, "wrong equations for symbol f\n"},
      {"two equations without data", {"f(xs) = xs", "f(xs) = xs"}, "too many equations for symbol f\n"},
      {"two equations of a constant", {"c = xs", "c = ys"}, "too many equations for symbol c\n"},
      {"three equations without data", {"f(xs) = xs", "f(xs) = xs", "f(xs) = xs"},
       "too many equations for symbol f\ntoo many equations for symbol f\n"},
      {"four equations without data", {"f(xs) = xs", "f(xs) = xs", "f(xs) = xs", "f(xs) = xs"},
       "too many equations for symbol f\ntoo many equations for symbol f\n"},
      {"three equations whose first two split on 0 and 1",
       {"f(0,xs) = xs", "f(1,xs) = xs", "f(x,xs) = xs"}, "too many equations for symbol f\n"},
      {"a third equation repeating a constant of the first two",
       {"f(0,xs) = xs", "f(1,xs) = xs", "f(0,xs) = xs"}, "too many equations for symbol f\n"},
      {"three equations whose first two do not split",
       {"f(0,xs) = xs", "f(0,xs) = xs", "f(1,xs) = xs"},
       "too many equations for symbol f\nwrong equations for symbol f\n"},
      {"of two symbols without equations the first registered",
       {"f(xs) = g(h(xs))"}, "no equation for symbol g\n"},
      {"a later faulty symbol is not examined", {"f(0,xs) = g(xs)"},
       "equations for symbol f not exhaustive\n"},
      {"symbols go by first occurrence, not by equation",
       {"f(xs) = g(xs)", "g(0) = xs", "f(ys) = xs"}, "too many equations for symbol f\n"},
      {"a good symbol before a faulty one", {"g(xs) = xs", "f(xs) = g(xs)", "f(ys) = g(ys)"},
       "too many equations for symbol f\n"},
      {"a cons root defines no symbol", {":(x,xs) = xs"}, ""},
      {"a cons root does not define the symbol of its right-hand side", {":(x,xs) = f(xs)"},
       "no equation for symbol f\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    written.clear();
    EXPECT_EQ(Check(row.lines), row.expected);
    EXPECT_EQ(Synterr, !row.expected.empty());
  }
}

TEST_F(DefinitionCheck, WritesALongNameWhole) {
  // A name that fills a whole line; no equation is loaded for it, then two
  // are.
  const std::string name(255, 'n');
  ScanLines({name});
  ASSERT_EQ(Lines[0].Length(), 255);
  Trshib = 0;
  InferArd();
  Chexh();
  EXPECT_EQ(written, "no equation for symbol " + name + "\n");
  EXPECT_EQ(written.size(), 278u + 1u);
  EXPECT_TRUE(Synterr);

  written.clear();
  Synterr = false;
  Fillar();
  L[1] = Lees(Lines[0], 1);
  L[2] = Lees(Lines[0], 1);
  Trshib = 2;
  ASSERT_FALSE(Synterr);
  InferArd();
  Chexh();
  EXPECT_EQ(written, "too many equations for symbol " + name + "\n");
  EXPECT_TRUE(Synterr);
}

}  // namespace
}  // namespace stream2trs
