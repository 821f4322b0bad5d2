/*
 * Tests the comparison of term values, the values computed for terms, the dropping of forms that
 * others meet, and the two checks of a proof's order. Cases are tables of text: ParseForm reads
 * one linear form, from which ValueOf builds a value and World::Order an order. Computed values go
 * back through World::Text, whose sorting frees the expected strings from the order in which forms
 * are found. Cases that read rules use a fresh World, so symbol numbers from one case cannot reach
 * the next.
 */
#include "prover/polynomial_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "prover/input_system.h"
#include "prover/term_text.h"
#include "prover/test_systems.h"

namespace prover {
namespace {

// A linear form as a person writes it, "2x1 + x3 - 1", "0", "x": its
// constant and each name with its coefficient; nothing for bad text.
std::optional<std::pair<int64_t, std::vector<std::pair<std::string, int64_t>>>> ParseForm(
    const std::string& text) {
  // Text is read one signed term at a time, left to right, so "2x1 + x3 - 1" ends as the constant
  // -1 with x1 at 2 and x3 at 1.
  std::pair<int64_t, std::vector<std::pair<std::string, int64_t>>> form{0, {}};
  std::size_t at = 0;
  auto skip = [&] {
    while (at < text.size() && text.at(at) == ' ') ++at;
  };
  int64_t sign = 1;
  skip();
  if (at < text.size() && text.at(at) == '-') {
    sign = -1;
    ++at;
  }
  while (true) {
    skip();
    int64_t number = 1;
    bool digits = false;
    if (at < text.size() && std::isdigit(static_cast<unsigned char>(text.at(at)))) {
      number = 0;
      digits = true;
      while (at < text.size() && std::isdigit(static_cast<unsigned char>(text.at(at)))) {
        // The number must fit int64_t. The largest one the tests write, 9223372036854775807, just
        // does: the last step is 922337203685477580 * 10 + 7.
        number = number * 10 + (text.at(at) - '0');
        ++at;
      }
    }
    std::string name;
    while (at < text.size() && std::isalnum(static_cast<unsigned char>(text.at(at)))) name += text.at(at++);
    if (name.empty() && !digits) return std::nullopt;
    if (name.empty()) {
      // Constants are added up here, but a name that comes twice is listed twice, so callers add
      // its coefficients.
      form.first += sign * number;
    } else {
      form.second.emplace_back(name, sign * number);
    }
    skip();
    if (at == text.size()) return form;
    // Only a sign may follow a term, so "2 x", with a space inside the term, is refused.
    if (text.at(at) != '+' && text.at(at) != '-') return std::nullopt;
    sign = text.at(at) == '+' ? 1 : -1;
    ++at;
  }
}

// Empty parts are kept: text that ends with the separator yields a last empty part, which Order
// would report as an entry without two sides.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  for (const char ch : text) {
    if (ch == separator) {
      parts.push_back(part);
      part.clear();
    } else {
      part += ch;
    }
  }
  parts.push_back(part);
  return parts;
}

// Systems, terms and orders read from text into one context.
class World : public test::World {
 public:
  using test::World::World;
  Rule RuleOf(const std::string& text) {
    const std::vector<Rule> rules = Rules(text);
    return rules.empty() ? Rule{} : rules.at(0);
  }
  // The term is read as both sides of one rule, since the reader takes rules; the right side then
  // has no variable the left lacks.
  TermId Term(const std::string& text) { return RuleOf(text + " -> " + text).lhs; }

  // "s/1 = x1 + 1; p/1 = 0 | x1 - 1; 0/0 = 0": each symbol's forms over
  // x1 to xn, in the order written.
  PolynomialOrder Order(const std::string& text) {
    PolynomialOrder order;
    for (const std::string& entry : Split(text, ';')) {
      const std::vector<std::string> sides = Split(entry, '=');
      EXPECT_EQ(sides.size(), 2u) << entry;
      if (sides.size() != 2) continue;
      std::string symbol = sides.at(0);
      // Entries carry the spaces written around the symbol; left in, a leading one would become
      // part of the name looked up.
      std::erase(symbol, ' ');
      const std::size_t slash = symbol.rfind('/');
      const auto arity = static_cast<uint32_t>(std::stoul(symbol.substr(slash + 1)));
      // A symbol the rules already use keeps its number; one that only the order names is added,
      // which lets a case give a value to a symbol nothing compared holds.
      const std::optional<SymbolId> id = context.signature.Find(symbol.substr(0, slash), arity);
      const SymbolId found = id ? *id : context.signature.Intern(symbol.substr(0, slash), arity);
      SymbolValue value{found, {}};
      for (const std::string& form_text : Split(sides.at(1), '|')) {
        const auto parsed = ParseForm(form_text);
        EXPECT_TRUE(parsed) << form_text;
        if (!parsed) continue;
        // Arguments the text does not name have the coefficient 0: "x1" for a symbol of two
        // arguments is {1, 0}.
        LinearForm form{parsed->first, std::vector<int64_t>(arity, 0)};
        for (const auto& [name, a] : parsed->second) {
          const std::size_t i = std::stoul(name.substr(1));
          // A coefficient past the arity makes the form one too long.
          if (i > form.coefficients.size()) form.coefficients.resize(i, 0);
          form.coefficients.at(i - 1) += a;
        }
        value.forms.push_back(std::move(form));
      }
      // Values stay in the order written, neither sorted nor merged, since the cases with a symbol
      // out of order or given twice depend on it.
      order.values.push_back(std::move(value));
    }
    return order;
  }

  // A value as a person reads it: its forms, each "2x + y - 1", sorted and
  // joined by " | ".
  std::string Text(const TermValue& value) const {
    std::vector<std::string> forms;
    for (const TermForm& form : value) forms.push_back(FormText(form));
    // The order is that of characters, so digits come before letters, and "x + 2" before "x + y".
    std::sort(forms.begin(), forms.end());
    std::string out;
    for (const std::string& form : forms) out += (out.empty() ? "" : " | ") + form;
    return out;
  }

  std::string FormText(const TermForm& form) const {
    std::string out;
    for (const auto& [x, a] : form.coefficients) {
      if (!out.empty()) out += " + ";
      out += (a == 1 ? "" : std::to_string(a)) + context.signature.variable_name(x);
    }
    if (out.empty()) return std::to_string(form.constant);
    if (form.constant > 0) out += " + " + std::to_string(form.constant);
    if (form.constant < 0) out += " - " + std::to_string(-form.constant);
    return out;
  }
};

// Values over the variables x (0) and y (1), written as "x - 1 | 0".
TermValue ValueOf(const std::string& text) {
  TermValue value;
  for (const std::string& form_text : Split(text, '|')) {
    const auto parsed = ParseForm(form_text);
    EXPECT_TRUE(parsed) << form_text;
    if (!parsed) continue;
    TermForm form{parsed->first, {}};
    // Any name but x counts as y. Coefficients must not cancel out, as in "x - x", for that would
    // list a 0, which a TermForm does not do.
    for (const auto& [name, a] : parsed->second) form.coefficients[name == "x" ? 0u : 1u] += a;
    value.push_back(std::move(form));
  }
  return value;
}

TEST(PolynomialComparison, FormByFormAsDocumented) {
  struct Case {
    const char* name;
    std::string s;
    std::string t;
    bool weak;
    bool strict;
  };
  // One single form must meet another in constant and coefficients alike: 2x fails against x + 1
  // because its constant 0 is below 1. The strict test asks this of each form of t, so x + 1 | y
  // passes for x but not for y, which only an equal form meets.
  const std::vector<Case> cases = {
      {"equal", "x + 1", "x + 1", true, false},
      {"a larger constant", "x + 2", "x + 1", true, true},
      {"a larger coefficient, a smaller constant", "2x", "x + 1", false, false},
      {"an extra variable on the left", "x + y", "x", true, false},
      {"an extra variable on the right", "x + 1", "x + y", false, false},
      {"constants only", "3", "2", true, true},
      {"negative constants", "x - 1", "x - 2", true, true},
      {"a negative constant below 0", "x - 1", "0", false, false},
      {"max(0, x - 1) against 0", "0 | x - 1", "0", true, false},
      {"max(0, x - 1) against x", "0 | x - 1", "x", false, false},
      {"x against max(0, x - 1): 0 is met, not strictly", "x", "0 | x - 1", true, false},
      {"x + 1 against max(0, x - 1)", "x + 1", "0 | x - 1", true, true},
      {"max(2, x) against max(1, x - 1)", "2 | x", "1 | x - 1", true, true},
      {"max(2, x) against x + 1: no single form meets it", "2 | x", "x + 1", false, false},
      {"x + y against max(x, y)", "x + y", "x | y", true, false},
      {"max(x, y) against x + y", "x | y", "x + y", false, false},
      {"the same forms in another order", "0 | x - 1", "x - 1 | 0", true, false},
      {"one form of several met strictly, another not", "x + 1 | y", "x | y", true, false},
      // 2x - 2 >= x - 1 for every x >= 1, and 0 >= -1 at 0: true of the
      // numbers, but no form meets x - 1 on its own.
      {"true of every number, not form by form", "0 | 2x - 2", "x - 1", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TermValue s = ValueOf(c.s);
    const TermValue t = ValueOf(c.t);
    EXPECT_EQ(WeaklyGreater(s, t), c.weak);
    EXPECT_EQ(StrictlyGreater(s, t), c.strict);
  }
}

TEST(PolynomialValue, ComposesFormsAndDropsThoseMet) {
  // p = max(0, x1 - 1), d = 2x1, h = max(2, x1).
  const std::string order =
      "s/1 = x1 + 1; p/1 = 0 | x1 - 1; plus/2 = x1 + x2 + 1; 0/0 = 0; d/1 = 2x1;"
      "h/1 = 2 | x1; g/2 = x1 + x2; m/2 = x1 | x2";
  struct Case {
    const char* name;
    std::string term;
    std::string expected;
  };
  // For plus(p(x),p(y)) the choices are 0 + 0 + 1 = 1, (x - 1) + 0 + 1 = x, 0 + (y - 1) + 1 = y
  // and (x - 1) + (y - 1) + 1 = x + y - 1. None meets another, as the form with the most variables
  // has the smallest constant. In g(m(x,y),m(x,y)) the two mixed choices are both x + y, so one
  // goes.
  const std::vector<Case> cases = {
      {"a variable", "x", "x"},
      {"a constant", "0", "0"},
      {"linear", "s(s(x))", "x + 2"},
      {"max(0, x - 1)", "p(x)", "0 | x - 1"},
      // 0, p(0) = -1 and x - 2: the -1 is met by 0.
      {"nested, a form met dropped", "p(p(x))", "0 | x - 2"},
      {"p(s(x)): 0 and x, the 0 met by x", "p(s(x))", "x"},
      {"a form for each choice", "plus(p(x),p(y))", "1 | x | x + y - 1 | y"},
      {"multiplied", "d(p(x))", "0 | 2x - 2"},
      {"a coefficient 0 ignores its argument's forms", "g(h(x),0)", "2 | x"},
      {"sums of maxes", "g(h(x),h(y))", "4 | x + 2 | x + y | y + 2"},
      {"the same variable twice", "g(m(x,y),m(x,y))", "2x | 2y | x + y"},
      {"equal forms kept once", "m(x,x)", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    const PolynomialOrder polynomial = world.Order(order);
    const TermId t = world.Term(c.term);
    PolynomialValues values(world.context.terms, polynomial);
    const std::optional<TermValue> value = values.Value(t);
    ASSERT_TRUE(value);
    EXPECT_EQ(world.Text(*value), c.expected);
  }
}

TEST(PolynomialValue, NoValueWhereItCannotBeComputed) {
  const std::string big = std::to_string(std::numeric_limits<int64_t>::max());
  const auto unchanged = [](PolynomialOrder&) {};
  struct Case {
    const char* name;
    std::string order;
    std::function<void(PolynomialOrder&)> edit;  // for what the text cannot say
    std::string term;
  };
  // 4294967296 is 2^32, whose square is 2^64; the largest int64_t fits neither plus 1 nor taken
  // twice as the coefficient of x. In "s/1 = x1 + x2" Order itself makes the form one coefficient
  // too long. A negative coefficient gives no value because minus the greatest of several forms is
  // the least of their negatives, which a list read as a greatest cannot say.
  const std::vector<Case> cases = {
      {"a symbol without a value", "s/1 = x1 + 1", unchanged, "s(a)"},
      {"a form with too few coefficients", "f/2 = x1 + 1",
       [](PolynomialOrder& order) { order.values.at(0).forms.at(0).coefficients.pop_back(); }, "f(x,y)"},
      {"a form with too many coefficients", "s/1 = x1 + x2", unchanged, "s(x)"},
      {"a symbol of no forms", "s/1 = x1; a/0 = 0",
       [](PolynomialOrder& order) { order.values.at(1).forms.clear(); }, "s(a)"},
      {"a negative coefficient", "s/1 = 0 - x1", unchanged, "s(x)"},
      {"a sum past int64_t", "a/0 = " + big + "; s/1 = x1 + 1", unchanged, "s(a)"},
      {"a product past int64_t", "d/1 = 4294967296x1", unchanged, "d(d(x))"},
      {"a coefficient summed past int64_t", "d/1 = " + big + "x1; g/2 = x1 + x2", unchanged, "g(d(x),d(x))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    PolynomialOrder order = world.Order(c.order);
    c.edit(order);
    const TermId t = world.Term(c.term);
    PolynomialValues values(world.context.terms, order);
    EXPECT_FALSE(values.Value(t));
  }
  // Just inside: the largest product that fits.
  World world;
  // 2147483648 is 2^31: the coefficient becomes 2^62, within int64_t, and the constant 2147483648
  // * 1 + 1.
  const PolynomialOrder order = world.Order("d/1 = 2147483648x1 + 1");
  PolynomialValues values(world.context.terms, order);
  const std::optional<TermValue> value = values.Value(world.Term("d(d(x))"));
  ASSERT_TRUE(value);
  EXPECT_EQ(world.Text(*value), "4611686018427387904x + 2147483649");
}

// g(h(x1),g(h(x2),...)) with h = max(2, x) has a form for each set of the
// variables: 2^10 = kMaxValueForms of them still has a value, 2^11 none.
TEST(PolynomialValue, FormsUpToTheirBound) {
  // The numbers of variables below fit this bound only; if it changes, the build stops here
  // instead of the cases testing some other size.
  static_assert(kMaxValueForms == 1024);
  // Each h(v) offers 2 or v, so a set of k out of n variables gives their sum plus 2(n - k). A
  // form that adds a variable loses 2 from its constant, so none meets another and none is
  // dropped.
  for (const int variables : {10, 11}) {
    SCOPED_TRACE(variables);
    World world;
    std::string var_list;
    for (int i = 1; i <= variables; ++i) var_list += " v" + std::to_string(i);
    // Built from the inside out: for three variables the result is g(h(v1),g(h(v2),h(v3))).
    std::string term = "h(v" + std::to_string(variables) + ")";
    for (int i = variables - 1; i >= 1; --i) term = "g(h(v" + std::to_string(i) + ")," + term + ")";
    InputSystem system;
    plain::InputFault fault;
    ASSERT_TRUE(ReadSystem("(VAR" + var_list + ")\n(RULES\n" + term + " -> " + term + "\n)\n", world.context,
                           system, fault));
    const PolynomialOrder order = world.Order("h/1 = 2 | x1; g/2 = x1 + x2");
    PolynomialValues values(world.context.terms, order);
    const std::optional<TermValue> value = values.Value(system.rules.at(0).lhs);
    if (variables == 10) {
      ASSERT_TRUE(value);
      EXPECT_EQ(value->size(), kMaxValueForms);
    } else {
      // It is the number of forms that fails: the outermost g tries 2 * 1024 = 2048 choices, far
      // below kMaxValueCombinations, and all of them remain.
      EXPECT_FALSE(value);
    }
  }
}

TEST(PolynomialValue, FormsMetByAnotherDropped) {
  struct Case {
    const char* name;
    std::vector<LinearForm> forms;
    std::vector<LinearForm> expected;
  };
  // The result is compared as a list, so the forms that stay must keep their order. In "met by a
  // later form" the last form meets both before it, so looking only at earlier forms would not do.
  const std::vector<Case> cases = {
      {"max(0, x + 1) is x + 1", {{0, {0}}, {1, {1}}}, {{1, {1}}}},
      {"max(0, x - 1) stays", {{0, {0}}, {-1, {1}}}, {{0, {0}}, {-1, {1}}}},
      {"max(0, -2) is 0", {{0, {0}}, {-2, {0}}}, {{0, {0}}}},
      {"equal forms, the first kept", {{1, {2, 0}}, {1, {2, 0}}, {0, {0, 1}}}, {{1, {2, 0}}, {0, {0, 1}}}},
      {"met by a later form", {{0, {1, 0}}, {0, {0, 1}}, {1, {1, 1}}}, {{1, {1, 1}}}},
      {"a constant", {{3, {}}}, {{3, {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WithoutDominatedForms(c.forms), c.expected);
  }
}

// The checks of a proof's order, each with one way to fail.
TEST(PolynomialOrderCheck, ReductionPairAsDocumented) {
  const std::string rules = "minus(x,0) -> x\nminus(s(x),s(y)) -> minus(x,y)";
  const std::string pairs = "QUOT(s(x),s(y)) -> QUOT(minus(x,y),s(y))\nQUOT(x,0) -> QUOT(x,s(0))";
  // The symbols are numbered QUOT, minus, s, 0, c.
  const std::string good = "QUOT/2 = x1; minus/2 = x1; s/1 = x1 + 1; 0/0 = 0; c/2 = x1 + x2";
  const auto with = [](const std::string& minus, const std::string& c) {
    return "QUOT/2 = x1; minus/2 = " + minus + "; s/1 = x1 + 1; 0/0 = 0; c/2 = " + c;
  };
  struct Case {
    const char* name;
    std::string order;
    std::vector<std::size_t> removed;  // pairs by number from 0
    std::string why;                   // empty when it holds
  };
  // Under `good` the first pair compares x + 1 with x and is strict, the second x with x and is
  // only weak, so pair 0 may go and pair 1 must stay. With QUOT as x1 + x2 the second pair
  // compares x with x + 1 and fails. For c as x1 + x2 - 1 | 0 no single form has both a
  // coefficient 1 for x and a constant of at least 0.
  const std::vector<Case> cases = {
      {"holds", good, {0}, ""},
      {"several forms for minus", with("0 | x1 - 1 | x1", "x1 + x2"), {0}, ""},
      {"c the greatest of two forms", with("x1", "x1 | x2"), {0}, ""},
      {"nothing removed", good, {}, "nothing removed"},
      {"a pair removed that is not strict", good, {0, 1}, "not lhs > rhs for QUOT(x,0) -> QUOT(x,s(0))"},
      {"a pair not weakly decreasing",
       "QUOT/2 = x1 + x2; minus/2 = x1; s/1 = x1 + 1; 0/0 = 0; c/2 = x1 + x2",
       {0},
       "not lhs >= rhs for QUOT(x,0) -> QUOT(x,s(0))"},
      {"a rule not weakly decreasing", with("x2", "x1 + x2"), {0}, "not lhs >= rhs for minus(x,0) -> x"},
      {"c not at least y", with("x1", "x1 + 5"), {0}, "not c(x,y) >= x and c(x,y) >= y"},
      {"c only one of its forms at least x and y",
       with("x1", "x1 + x2 - 1 | 0"),
       {0},
       "not c(x,y) >= x and c(x,y) >= y"},
      {"no value for c", "QUOT/2 = x1; minus/2 = x1; s/1 = x1 + 1; 0/0 = 0", {0}, "no value for c/2"},
      {"no value for a symbol of a rule",
       "QUOT/2 = x1; s/1 = x1 + 1; 0/0 = 0; c/2 = x1 + x2",
       {0},
       "no value for minus/2"},
      {"a value for a symbol compared nowhere",
       good + "; other/1 = x1",
       {0},
       "a value for other/1, which nothing compared holds"},
      {"a negative coefficient", with("x1 - x2", "x1 + x2"), {0}, "a negative coefficient for minus/2"},
      {"every constant negative", with("x1 - 1", "x1 + x2"), {0}, "every constant of minus/2 negative"},
      {"too many coefficients",
       "QUOT/2 = x1; minus/2 = x1; s/1 = x1 + x2 + 1; 0/0 = 0; c/2 = x1 + x2",
       {0},
       "a form of s/1 with 2 coefficients"},
      {"out of order",
       "QUOT/2 = x1; s/1 = x1 + 1; minus/2 = x1; 0/0 = 0; c/2 = x1 + x2",
       {0},
       "the value of minus/2 out of order, or given twice"},
      {"given twice",
       "QUOT/2 = x1; QUOT/2 = x1; minus/2 = x1; s/1 = x1 + 1; 0/0 = 0; c/2 = x1 + x2",
       {0},
       "the value of QUOT/2 out of order, or given twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world({{"QUOT", 2}});
    // Read only for its symbols: minus, s, 0 and c get their numbers in the order the cases list
    // them, as the check for increasing numbers needs. It also makes c known, so Find below has a
    // result even where the order gives c no value.
    static_cast<void>(world.Rules("minus(x,s(0)) -> c(x,x)"));
    const std::vector<Rule> usable = world.Rules(rules);
    const std::vector<Rule> dependency_pairs = world.Rules(pairs);
    const SymbolId c_symbol = *world.context.signature.Find("c", 2);
    std::vector<Rule> removed;
    for (const std::size_t i : c.removed) removed.push_back(dependency_pairs.at(i));
    // The order is read last, so other/1 gets a number after c and its case fails for being
    // compared nowhere, not for being out of order.
    const PolynomialOrder order = world.Order(c.order);
    std::string why;
    EXPECT_EQ(ReductionPairHolds(world.context, dependency_pairs, usable, c_symbol, order, removed, why),
              c.why.empty());
    EXPECT_EQ(why, c.why);
  }
}

TEST(PolynomialOrderCheck, RuleRemovalAsDocumented) {
  const std::string rules = "plus(0,y) -> y\nplus(s(x),y) -> s(plus(x,y))";
  struct Case {
    const char* name;
    std::string order;
    std::vector<std::size_t> removed;
    std::string why;
  };
  // With plus as 2x1 + x2 + 1 the second rule compares 2x + y + 3 with 2x + y + 2 and is strict;
  // with x1 + x2 + 1 both sides are x + y + 2, so only the first rule, y + 1 against y, can go. A
  // coefficient 0 is refused here, unlike for a reduction pair, because a rewrite step in that
  // argument would leave the whole term's value unchanged.
  const std::vector<Case> cases = {
      {"holds", "plus/2 = 2x1 + x2 + 1; 0/0 = 0; s/1 = x1 + 1", {0, 1}, ""},
      {"one removed", "plus/2 = x1 + x2 + 1; 0/0 = 0; s/1 = x1 + 1", {0}, ""},
      {"several forms, one of them monotone",
       "plus/2 = 5 | x1 + x2 + 1; 0/0 = 0; s/1 = x1 + 1",
       {0},
       "plus/2 has not one form with every argument coefficient at least 1"},
      {"a removed rule not strict",
       "plus/2 = x1 + x2 + 1; 0/0 = 0; s/1 = x1 + 1",
       {0, 1},
       "not lhs > rhs for plus(s(x),y) -> s(plus(x,y))"},
      {"an argument coefficient 0",
       "plus/2 = x2 + 1; 0/0 = 0; s/1 = x1 + 1",
       {0},
       "plus/2 has not one form with every argument coefficient at least 1"},
      {"monotone in each argument, but in no one form",
       "plus/2 = x1 + 1 | x2 + 1; 0/0 = 0; s/1 = x1 + 1",
       {0},
       "plus/2 has not one form with every argument coefficient at least 1"},
      {"a rule not weakly decreasing",
       "plus/2 = x1 + x2 + 1; 0/0 = 0; s/1 = 2x1 + 1",
       {0},
       "not lhs >= rhs for plus(s(x),y) -> s(plus(x,y))"},
      {"no value for 0", "plus/2 = x1 + x2 + 1; s/1 = x1 + 1", {0}, "no value for 0/0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    // Reading the rules first numbers the symbols plus, 0, s, the order in which the cases give
    // their values.
    const std::vector<Rule> system = world.Rules(rules);
    std::vector<Rule> removed;
    for (const std::size_t i : c.removed) removed.push_back(system.at(i));
    const PolynomialOrder order = world.Order(c.order);
    std::string why;
    EXPECT_EQ(RuleRemovalHolds(world.context, system, order, removed, why), c.why.empty());
    EXPECT_EQ(why, c.why);
  }
  // A removed rule must be one of the rules.
  World world;
  const std::vector<Rule> system = world.Rules(rules);
  // This rule is strict under the order, x + 1 against x, and has no new symbol, so only its
  // absence from the rules can fail it.
  const Rule other = world.RuleOf("s(x) -> x");
  const PolynomialOrder order = world.Order("plus/2 = 2x1 + x2 + 1; 0/0 = 0; s/1 = x1 + 1");
  std::string why;
  EXPECT_FALSE(RuleRemovalHolds(world.context, system, order, {other}, why));
  EXPECT_EQ(why, "removes s(x) -> x, which it does not hold");
}

}  // namespace
}  // namespace prover
