#include "prover/answer_json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prover/orthogonality.h"
#include "prover/test_systems.h"

namespace prover {
namespace {

using std::string_literals::operator""s;

// Names are bytes: each byte outside the printable ASCII range is one
// \u00hh, so that the text stays ASCII and a reader gets the byte back.
TEST(ProverAnswerJson, JsonStringEscapesByBytes) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"", "\"\""},
      {"plus#", "\"plus#\""},
      {" ~!'/", "\" ~!'/\""},
      {"a\"b", "\"a\\\"b\""},
      {"a\\b", "\"a\\\\b\""},
      {"\"\\\"", "\"\\\"\\\\\\\"\""},
      {"\0\x01\t\n\r\x1f"s, "\"\\u0000\\u0001\\u0009\\u000a\\u000d\\u001f\""},
      {"\x7f\x80\xc3\xa9\xff", "\"\\u007f\\u0080\\u00c3\\u00a9\\u00ff\""},
      {"f\x7f(x)", "\"f\\u007f(x)\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(JsonString(c.text), c.expected);
  }
}

// The member that says whether the rules are orthogonal comes last, in
// each of its forms; the overlap is hd(zs) -> 0 against hd(:(x,xs)) -> x.
TEST(ProverAnswerJson, OrthogonalityComesLastInEachForm) {
  test::World world({}, "x xs zs");
  const std::vector<Rule> rules = world.Rules("hd(zs) -> 0\nhd(:(x,xs)) -> x");
  const OrthogonalityClaim overlap = FindOrthogonality(world.context, rules, Deadline{});
  ASSERT_EQ(overlap.kind, Orthogonality::kOverlap);
  OrthogonalityClaim with_normal_forms = overlap;
  with_normal_forms.overlap.normal_forms = std::make_pair(overlap.overlap.by_outer, overlap.overlap.by_inner);
  struct Case {
    const char* name;
    OrthogonalityClaim claim;
    std::string tail;
  };
  const std::string pair =
      "\"orthogonal\": false, \"overlap\": {\"rules\": [1, 2], \"position\": [], \"term\": "
      "\"hd(:(x,xs))\", \"pair\": [\"x\", \"0\"]";
  const Case cases[] = {
      {"not decided", {}, "\"orthogonal\": null}\n"},
      {"orthogonal", {Orthogonality::kOrthogonal, 0, {}}, "\"orthogonal\": true}\n"},
      {"not left-linear, counted from 1", {Orthogonality::kNotLeftLinear, 1, {}},
       "\"orthogonal\": false, \"non-left-linear rule\": 2}\n"},
      {"an overlap", overlap, pair + "}}\n"},
      {"an overlap with normal forms", with_normal_forms,
       pair + ", \"normal forms\": [\"x\", \"0\"]}}\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Answer answer;
    answer.reason = "r";
    answer.orthogonality = c.claim;
    EXPECT_EQ(AnswerJson(world.context, answer),
              "{\"verdict\": \"MAYBE\", \"proof\": null, \"reason\": \"r\", \"notes\": [], " + c.tail);
  }
}

}  // namespace
}  // namespace prover
