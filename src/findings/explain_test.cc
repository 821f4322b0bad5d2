#include "findings/explain.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "checks/specification_check.h"
#include "stored_lines.h"

namespace stream2trs {
namespace {

// The name `name` on the last line of `texts` is nearest to, among the
// others.
std::optional<std::string> Nearest(const std::vector<std::string>& texts, const std::string& name) {
  const CheckedSpecification checked = LoadAndCheck(LinesOf(texts));
  const std::optional<int64_t> near = NearestName(name, checked.specification);
  if (!near) return std::nullopt;
  return std::string(checked.specification.symbols.Name(*near).View());
}

TEST(Explain, DidYouMeanOneOrTwoEditsAway) {
  const std::vector<std::string> spec = {"tail(:(x,xs)) = xs", "inv(xs) = tail(xs)", "odds(xs) = xs",
                                         "zipper(xs) = xs", "unused(xs) = nothing(xs)"};
  struct Case {
    const char* name;
    std::optional<std::string> nearest;
  };
  const std::vector<Case> cases = {
      {"tial", "tail"},   // neighbours swapped
      {"imv", "inv"},     // one replaced
      {"sx", "xs"},       // a predefined name
      {"tails", "tail"},  // one inserted
      {"ods", "odds"},    // one deleted
      {"zipr", "zipper"},  // two deleted
      {"tl", "xs"},       // the earliest of equally near ones
      {"nothin", std::nullopt},  // a symbol without an equation is no suggestion
      {"abcdef", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Nearest(spec, c.name), c.nearest) << c.name;
}

// Every place lies inside the lines, for specifications of every kind of
// fault.
TEST(Explain, EveryPlaceInsideTheLines) {
  const std::vector<std::vector<std::string>> specs = {
      {"f(xs) = g(h(xs)"}, {"f(xs) = :(x,:(y"}, {" "}, {"f(xs) ="}, {"f(xs) = xs))))"},
      {"f(xs) = xs", "g(xs) = f(xs,xs)"}, {std::string(255, 'a')}, {"f(x,x) = y"},
  };
  for (const std::vector<std::string>& texts : specs) {
    const InputLines lines = LinesOf(texts);
    const std::vector<Finding> findings = Explain(lines, LoadAndCheck(lines));
    EXPECT_FALSE(findings.empty()) << texts.front();
    for (const Finding& finding : findings) {
      ASSERT_GE(finding.line, 1);
      ASSERT_LE(finding.line, lines.count) << finding.text;
      EXPECT_GE(finding.column, 1) << finding.text;
      EXPECT_LE(finding.column, lines.entries[finding.line - 1].Length()) << finding.text;
    }
  }
}

TEST(Explain, NothingOnASpecificationWithoutSlips) {
  const InputLines lines = LinesOf({"f(:(x,xs)) = :(x,g(xs))", "g(xs) = f(xs)", "h(0,xs) = xs", "h(1,ys) = ys"});
  EXPECT_TRUE(Explain(lines, LoadAndCheck(lines)).empty());
}

TEST(FindingLine, TheFormOfCompilers) {
  EXPECT_EQ(FindingLine("-", Finding{Finding::Severity::kError, 3, 7, "syntax error"}), "-:3:7: error: syntax error");
  EXPECT_EQ(FindingLine("s.spec", Finding{Finding::Severity::kWarning, 1, 1, "w"}), "s.spec:1:1: warning: w");
  EXPECT_EQ(FindingLine("s.spec", Finding{Finding::Severity::kNote, 2, 4, "n"}), "s.spec:2:4: note: n");
}

}  // namespace
}  // namespace stream2trs
