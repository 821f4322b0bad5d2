/*
 * Tests the propositional formula builder against a real CaDiCaL solver, mostly through tables
 * whose rows hold a label and lambdas that run on a fresh Formula. A fresh one matters because
 * assertions are permanent: a clause can be added but not taken back. Folding and sharing are
 * judged by the returned literals and the variable count, meaning by solving, and limits by the
 * kUnknown answer and the overflow mark. Many rows rely on the numbering: kTrue is variable 1, so
 * the first variables a test makes are 2, 3 and 4.
 */
#include "prover/sat/formula.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace prover::sat {
namespace {

using Clock = std::chrono::steady_clock;

// Without a conflict limit and with a deadline that never arrives, Solve's own early exit is left
// only to an overflowed formula, so kUnknown from here points to a passed size bound.
SolveResult SolveFully(Formula& f) { return f.Solve(-1, Clock::time_point::max()); }

// `pigeons` pigeons each in one of `pigeons - 1` holes, no two in one:
// unsatisfiable, and a search must go through many conflicts to see it.
void RequirePigeonhole(Formula& f, int pigeons) {
  // One hole too few is what makes the formula unsatisfiable: 4 pigeons get 3 holes and 12
  // variables, 13 pigeons get 12 holes and 156, before the variables that the gates add.
  const int holes = pigeons - 1;
  std::vector<std::vector<int>> in(static_cast<std::size_t>(pigeons));
  // A row belongs to one pigeon and holds a literal per hole; requiring their disjunction puts the
  // pigeon somewhere. It may still sit in several holes, which does not make the problem easier to
  // satisfy.
  for (auto& row : in) {
    for (int h = 0; h < holes; ++h) row.push_back(f.NewVariable());
    f.Require(f.OrAll(row));
  }
  for (int h = 0; h < holes; ++h) {
    std::vector<int> column;
    // Reading the same index from every row gives the literals of one hole, one per pigeon, over
    // which AtMostOne forbids sharing.
    for (const auto& row : in) column.push_back(row.at(static_cast<std::size_t>(h)));
    f.Require(f.AtMostOne(column));
  }
}

// Folding answers with a literal already there (or a constant) and makes
// no variable.
TEST(SatFormula, GatesFoldWithoutNewVariables) {
  // The lambda returns the gate's literal next to the expected one, because the expected literal
  // may depend on the x and y made for that run.
  struct Row {
    const char* what;
    std::function<std::pair<int, int>(Formula&, int, int)> got_and_expected;
  };
  // Some rows pass through several folds. AtMostOne(x, x) starts with seen = false; the first x
  // gives clash And(false, x) = false and seen = x, the second gives clash And(x, x) = x, so the
  // result is -Or(false, x) = -x. ExactlyOne(x, -x) gets its clash folded to false and its chain
  // to true, hence kTrue.
  const std::vector<Row> rows = {
      {"And(true, x) = x", [](Formula& f, int x, int) { return std::pair(f.And(kTrue, x), x); }},
      {"And(x, false) = false", [](Formula& f, int x, int) { return std::pair(f.And(x, kFalse), kFalse); }},
      {"And(x, x) = x", [](Formula& f, int x, int) { return std::pair(f.And(x, x), x); }},
      {"And(x, -x) = false", [](Formula& f, int x, int) { return std::pair(f.And(x, -x), kFalse); }},
      {"Or(false, x) = x", [](Formula& f, int x, int) { return std::pair(f.Or(kFalse, x), x); }},
      {"Or(x, true) = true", [](Formula& f, int x, int) { return std::pair(f.Or(x, kTrue), kTrue); }},
      {"Or(-x, x) = true", [](Formula& f, int x, int) { return std::pair(f.Or(-x, x), kTrue); }},
      {"Xor(x, x) = false", [](Formula& f, int x, int) { return std::pair(f.Xor(x, x), kFalse); }},
      {"Xor(x, -x) = true", [](Formula& f, int x, int) { return std::pair(f.Xor(x, -x), kTrue); }},
      {"Xor(true, x) = -x", [](Formula& f, int x, int) { return std::pair(f.Xor(kTrue, x), -x); }},
      {"Xor(x, false) = x", [](Formula& f, int x, int) { return std::pair(f.Xor(x, kFalse), x); }},
      {"Iff(x, x) = true", [](Formula& f, int x, int) { return std::pair(f.Iff(x, x), kTrue); }},
      {"Iff(x, true) = x", [](Formula& f, int x, int) { return std::pair(f.Iff(x, kTrue), x); }},
      {"Implies(false, x) = true", [](Formula& f, int x, int) { return std::pair(f.Implies(kFalse, x), kTrue); }},
      {"Implies(x, x) = true", [](Formula& f, int x, int) { return std::pair(f.Implies(x, x), kTrue); }},
      {"Implies(true, x) = x", [](Formula& f, int x, int) { return std::pair(f.Implies(kTrue, x), x); }},
      {"Implies(x, false) = -x", [](Formula& f, int x, int) { return std::pair(f.Implies(x, kFalse), -x); }},
      {"Ite(true, x, y) = x", [](Formula& f, int x, int y) { return std::pair(f.Ite(kTrue, x, y), x); }},
      {"Ite(false, x, y) = y", [](Formula& f, int x, int y) { return std::pair(f.Ite(kFalse, x, y), y); }},
      {"Ite(x, y, y) = y", [](Formula& f, int x, int y) { return std::pair(f.Ite(x, y, y), y); }},
      {"Ite(x, true, false) = x", [](Formula& f, int x, int) { return std::pair(f.Ite(x, kTrue, kFalse), x); }},
      {"Ite(x, false, true) = -x", [](Formula& f, int x, int) { return std::pair(f.Ite(x, kFalse, kTrue), -x); }},
      {"Ite(x, x, false) = x", [](Formula& f, int x, int) { return std::pair(f.Ite(x, x, kFalse), x); }},
      {"Ite(x, true, x) = x", [](Formula& f, int x, int) { return std::pair(f.Ite(x, kTrue, x), x); }},
      {"Ite(x, -x, false) = false", [](Formula& f, int x, int) { return std::pair(f.Ite(x, -x, kFalse), kFalse); }},
      {"Ite(x, false, -x) = -x", [](Formula& f, int x, int) { return std::pair(f.Ite(x, kFalse, -x), -x); }},
      {"AndAll() = true", [](Formula& f, int, int) { return std::pair(f.AndAll({}), kTrue); }},
      {"AndAll(x, true, x) = x", [](Formula& f, int x, int) { return std::pair(f.AndAll({x, kTrue, x}), x); }},
      {"AndAll(x, y, -x) = false", [](Formula& f, int x, int y) { return std::pair(f.AndAll({x, y, -x}), kFalse); }},
      {"OrAll() = false", [](Formula& f, int, int) { return std::pair(f.OrAll({}), kFalse); }},
      {"OrAll(y, false) = y", [](Formula& f, int, int y) { return std::pair(f.OrAll({y, kFalse}), y); }},
      {"OrAll(x, y, -y) = true", [](Formula& f, int x, int y) { return std::pair(f.OrAll({x, y, -y}), kTrue); }},
      {"AtMostOne() = true", [](Formula& f, int, int) { return std::pair(f.AtMostOne({}), kTrue); }},
      {"AtMostOne(x) = true", [](Formula& f, int x, int) { return std::pair(f.AtMostOne({x}), kTrue); }},
      {"AtMostOne(true, true) = false", [](Formula& f, int, int) { return std::pair(f.AtMostOne({kTrue, kTrue}), kFalse); }},
      {"AtMostOne(x, x) = -x", [](Formula& f, int x, int) { return std::pair(f.AtMostOne({x, x}), -x); }},
      {"AtMostOne(x, -x) = true", [](Formula& f, int x, int) { return std::pair(f.AtMostOne({x, -x}), kTrue); }},
      {"AtMostOne(x, true) = -x", [](Formula& f, int x, int) { return std::pair(f.AtMostOne({x, kTrue}), -x); }},
      {"ExactlyOne() = false", [](Formula& f, int, int) { return std::pair(f.ExactlyOne({}), kFalse); }},
      {"ExactlyOne(x) = x", [](Formula& f, int x, int) { return std::pair(f.ExactlyOne({x}), x); }},
      {"ExactlyOne(x, -x) = true", [](Formula& f, int x, int) { return std::pair(f.ExactlyOne({x, -x}), kTrue); }},
      {"ExactlyOne(false, y, false) = y", [](Formula& f, int, int y) { return std::pair(f.ExactlyOne({kFalse, y, kFalse}), y); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Formula f;
    const int x = f.NewVariable();
    const int y = f.NewVariable();
    // The count is 3 here: kTrue, x and y. It is taken after the inputs are made, so any growth
    // comes from the gate.
    const int before = f.variables();
    const auto [got, expected] = row.got_and_expected(f, x, y);
    EXPECT_EQ(got, expected);
    // Equal literals alone would not prove folding, since a call could make a gate on the way and
    // then drop it; the unchanged count rules that out.
    EXPECT_EQ(f.variables(), before);
  }
}

// Whatever the order and the signs it is written with, a gate is made once.
TEST(SatFormula, EqualGatesAreMadeOnce) {
  // Both literals come from one lambda on one formula, since the gate tables that do the sharing
  // belong to a formula.
  struct Row {
    const char* what;
    std::function<std::pair<int, int>(Formula&, int, int, int)> both;
  };
  // C++ leaves open which argument of std::pair is evaluated first, so either call may be the one
  // that makes the gate. In the last row Ite(-x, -y, z) swaps its branches to Ite(x, z, -y), while
  // Ite(x, -z, y) flips both branches to reach the same (x, z, -y) and returns it negated; the
  // minus in the row cancels that.
  const std::vector<Row> rows = {
      {"And(x, y) = And(y, x)", [](Formula& f, int x, int y, int) { return std::pair(f.And(x, y), f.And(y, x)); }},
      {"Or(x, y) = -And(-x, -y)", [](Formula& f, int x, int y, int) { return std::pair(f.Or(x, y), -f.And(-x, -y)); }},
      {"AndAll(x, y, z) = AndAll(z, y, true, x, y)",
       [](Formula& f, int x, int y, int z) { return std::pair(f.AndAll({x, y, z}), f.AndAll({z, y, kTrue, x, y})); }},
      {"OrAll(x, -y) = Or(-y, x)", [](Formula& f, int x, int y, int) { return std::pair(f.OrAll({x, -y}), f.Or(-y, x)); }},
      {"Implies(x, y) = Or(-x, y)", [](Formula& f, int x, int y, int) { return std::pair(f.Implies(x, y), f.Or(-x, y)); }},
      {"Xor(x, y) = Xor(y, x)", [](Formula& f, int x, int y, int) { return std::pair(f.Xor(x, y), f.Xor(y, x)); }},
      {"Xor(-x, y) = -Xor(x, y)", [](Formula& f, int x, int y, int) { return std::pair(f.Xor(-x, y), -f.Xor(x, y)); }},
      {"Xor(-x, -y) = Xor(y, x)", [](Formula& f, int x, int y, int) { return std::pair(f.Xor(-x, -y), f.Xor(y, x)); }},
      {"Iff(x, y) = -Xor(x, y)", [](Formula& f, int x, int y, int) { return std::pair(f.Iff(x, y), -f.Xor(x, y)); }},
      {"Ite(x, y, z) = Ite(-x, z, y)", [](Formula& f, int x, int y, int z) { return std::pair(f.Ite(x, y, z), f.Ite(-x, z, y)); }},
      {"Ite(x, -y, -z) = -Ite(x, y, z)",
       [](Formula& f, int x, int y, int z) { return std::pair(f.Ite(x, -y, -z), -f.Ite(x, y, z)); }},
      {"Ite(-x, -y, z) = -Ite(x, -z, y)",
       [](Formula& f, int x, int y, int z) { return std::pair(f.Ite(-x, -y, z), -f.Ite(x, -z, y)); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Formula f;
    const int x = f.NewVariable();
    const int y = f.NewVariable();
    const int z = f.NewVariable();
    const int before = f.variables();
    const int64_t clauses_before = f.clauses();
    const auto [first, second] = row.both(f, x, y, z);
    EXPECT_EQ(first, second);
    // Exactly one new variable for two calls: two would mean the second call missed the table,
    // none that the row folded and tested no sharing. It also shows that AndAll over three
    // literals is a single gate and not a chain of two.
    EXPECT_EQ(f.variables(), before + 1);
    // The gate's variable must come with clauses that define it, or its literal would be free.
    EXPECT_GT(f.clauses(), clauses_before);
  }
}

// Each gate's literal takes the value of its function under every
// assignment of its inputs, and cannot take the other: both directions of
// the equivalence are encoded.
TEST(SatFormula, GatesMatchTheirTruthTables) {
  // `gate` builds the literal and `truth` computes the same function on plain bools, so the
  // encoding is compared with something that shares no code with it.
  struct Row {
    const char* what;
    std::function<int(Formula&, int, int, int)> gate;
    std::function<bool(bool, bool, bool)> truth;
  };
  // The sums rely on bool promoting to int. AtMostOne(x, x, y) is written 2 * x + y <= 1 because a
  // repeated literal counts twice, so x alone already breaks it.
  const std::vector<Row> rows = {
      {"And(x, y)", [](Formula& f, int x, int y, int) { return f.And(x, y); },
       [](bool x, bool y, bool) { return x && y; }},
      {"And(x, -y)", [](Formula& f, int x, int y, int) { return f.And(x, -y); },
       [](bool x, bool y, bool) { return x && !y; }},
      {"Or(x, y)", [](Formula& f, int x, int y, int) { return f.Or(x, y); },
       [](bool x, bool y, bool) { return x || y; }},
      {"Xor(x, y)", [](Formula& f, int x, int y, int) { return f.Xor(x, y); },
       [](bool x, bool y, bool) { return x != y; }},
      {"Xor(-x, y)", [](Formula& f, int x, int y, int) { return f.Xor(-x, y); },
       [](bool x, bool y, bool) { return !x != y; }},
      {"Iff(x, y)", [](Formula& f, int x, int y, int) { return f.Iff(x, y); },
       [](bool x, bool y, bool) { return x == y; }},
      {"Implies(x, y)", [](Formula& f, int x, int y, int) { return f.Implies(x, y); },
       [](bool x, bool y, bool) { return !x || y; }},
      {"Ite(x, y, z)", [](Formula& f, int x, int y, int z) { return f.Ite(x, y, z); },
       [](bool x, bool y, bool z) { return x ? y : z; }},
      {"Ite(-x, y, -z)", [](Formula& f, int x, int y, int z) { return f.Ite(-x, y, -z); },
       [](bool x, bool y, bool z) { return !x ? y : !z; }},
      {"Ite(x, -y, z)", [](Formula& f, int x, int y, int z) { return f.Ite(x, -y, z); },
       [](bool x, bool y, bool z) { return x ? !y : z; }},
      {"Ite(x, y, -y)", [](Formula& f, int x, int y, int) { return f.Ite(x, y, -y); },
       [](bool x, bool y, bool) { return x ? y : !y; }},
      {"AndAll(x, y, z)", [](Formula& f, int x, int y, int z) { return f.AndAll({x, y, z}); },
       [](bool x, bool y, bool z) { return x && y && z; }},
      {"OrAll(x, -y, z)", [](Formula& f, int x, int y, int z) { return f.OrAll({x, -y, z}); },
       [](bool x, bool y, bool z) { return x || !y || z; }},
      {"AtMostOne(x, y, z)", [](Formula& f, int x, int y, int z) { return f.AtMostOne({x, y, z}); },
       [](bool x, bool y, bool z) { return x + y + z <= 1; }},
      {"AtMostOne(x, x, y)", [](Formula& f, int x, int y, int) { return f.AtMostOne({x, x, y}); },
       [](bool x, bool y, bool) { return 2 * x + y <= 1; }},
      {"AtMostOne(x, false, -y)", [](Formula& f, int x, int y, int) { return f.AtMostOne({x, kFalse, -y}); },
       [](bool x, bool y, bool) { return x + !y <= 1; }},
      {"ExactlyOne(x, y, z)", [](Formula& f, int x, int y, int z) { return f.ExactlyOne({x, y, z}); },
       [](bool x, bool y, bool z) { return x + y + z == 1; }},
      {"ExactlyOne(x, -x, z)", [](Formula& f, int x, int, int z) { return f.ExactlyOne({x, -x, z}); },
       [](bool, bool, bool z) { return !z; }},
      {"ExactlyOne(y, true, z)", [](Formula& f, int, int y, int z) { return f.ExactlyOne({y, kTrue, z}); },
       [](bool, bool y, bool z) { return !y && !z; }},
  };
  for (const Row& row : rows) {
    // Bits 0, 1 and 2 give x, y and z: assignment 5 means x and z true, y false, which the trace
    // prints as 101. Rows that ignore an input simply run its two values alike.
    for (int assignment = 0; assignment < 8; ++assignment) {
      const std::array<bool, 3> values = {(assignment & 1) != 0, (assignment & 2) != 0,
                                          (assignment & 4) != 0};
      SCOPED_TRACE(std::string(row.what) + " at x y z = " + std::to_string(values.at(0)) +
                   std::to_string(values.at(1)) + std::to_string(values.at(2)));
      Formula f;
      // A braced list is evaluated from left to right, so x, y and z are variables 2, 3 and 4 in
      // that order.
      const std::array<int, 3> inputs = {f.NewVariable(), f.NewVariable(), f.NewVariable()};
      const int out = row.gate(f, inputs.at(0), inputs.at(1), inputs.at(2));
      // The inputs are fixed by unit clauses after the gate is built, so the gate sees plain
      // variables and cannot fold on their values.
      for (std::size_t i = 0; i < 3; ++i) f.Require(values.at(i) ? inputs.at(i) : -inputs.at(i));
      const bool expected = row.truth(values.at(0), values.at(1), values.at(2));
      // An assertion that ends the test, because Value throws when there is no model.
      ASSERT_EQ(SolveFully(f), SolveResult::kSatisfiable);
      EXPECT_EQ(f.Value(out), expected);
      // The model shows only that the right value is possible. Asking for the opposite shows that
      // it is forced: were the clause (out, -x, -y) missing from And, x = y = true would still
      // allow out = false, and this solve would find it.
      f.Require(expected ? -out : out);
      EXPECT_EQ(SolveFully(f), SolveResult::kUnsatisfiable);
    }
  }
}

// The chain of AtMostOne and ExactlyOne, for every assignment of up to
// seven inputs.
TEST(SatFormula, AtMostOneAndExactlyOneCountTheirInputs) {
  // With n = 0 there is one assignment and both gates are constants, kTrue and kFalse; Value can
  // still read them because variable 1 is part of every model.
  for (int n = 0; n <= 7; ++n) {
    for (int assignment = 0; assignment < (1 << n); ++assignment) {
      SCOPED_TRACE(std::to_string(n) + " inputs, assignment " + std::to_string(assignment));
      Formula f;
      std::vector<int> inputs;
      for (int i = 0; i < n; ++i) inputs.push_back(f.NewVariable());
      const int at_most_one = f.AtMostOne(inputs);
      // Both calls walk the same chain over the same inputs, so this one finds its prefix gates
      // already in the table and adds at most the final conjunction.
      const int exactly_one = f.ExactlyOne(inputs);
      int count = 0;
      for (int i = 0; i < n; ++i) {
        // The shift binds tighter than the &, so this reads bit i: assignment 5 turns on inputs 0
        // and 2.
        const bool on = (assignment >> i & 1) != 0;
        count += on ? 1 : 0;
        f.Require(on ? inputs.at(static_cast<std::size_t>(i)) : -inputs.at(static_cast<std::size_t>(i)));
      }
      ASSERT_EQ(SolveFully(f), SolveResult::kSatisfiable);
      EXPECT_EQ(f.Value(at_most_one), count <= 1);
      EXPECT_EQ(f.Value(exactly_one), count == 1);
      // Asks for a model in which at least one of the two outputs is wrong. Xor with a constant
      // folds to the literal or its negation, so for count = 1 this is Or(-at_most_one,
      // -exactly_one). No such model means that both outputs are forced, with one solve instead of
      // two.
      f.Require(f.Or(f.Xor(at_most_one, count <= 1 ? kTrue : kFalse),
                     f.Xor(exactly_one, count == 1 ? kTrue : kFalse)));
      EXPECT_EQ(SolveFully(f), SolveResult::kUnsatisfiable);
    }
  }
}

// Checks assertions by the solver's verdict alone, from a formula with nothing added up to
// contradictions that pass through gates.
TEST(SatFormula, RequirementsAndClausesDecideSatisfiability) {
  struct Row {
    const char* what;
    std::function<void(Formula&, int, int)> constrain;
    SolveResult expected;
  };
  // The empty clause and a clause of false literals both reach the solver as the unit kFalse,
  // which contradicts the unit kTrue. In the xor and iff row the two requirements are one shared
  // gate and its negation, and so are And(x, y) and Or(-x, -y).
  const std::vector<Row> rows = {
      {"nothing", [](Formula&, int, int) {}, SolveResult::kSatisfiable},
      {"true", [](Formula& f, int, int) { f.Require(kTrue); }, SolveResult::kSatisfiable},
      {"false", [](Formula& f, int, int) { f.Require(kFalse); }, SolveResult::kUnsatisfiable},
      {"the empty clause", [](Formula& f, int, int) { f.AddClause({}); }, SolveResult::kUnsatisfiable},
      {"a clause of false literals", [](Formula& f, int, int) { f.AddClause({kFalse, kFalse}); },
       SolveResult::kUnsatisfiable},
      {"x and -x", [](Formula& f, int x, int) { f.Require(x); f.Require(-x); }, SolveResult::kUnsatisfiable},
      {"x or -x", [](Formula& f, int x, int) { f.AddClause({x, -x}); }, SolveResult::kSatisfiable},
      {"x or y, not x, not y",
       [](Formula& f, int x, int y) { f.AddClause({x, y}); f.Require(-x); f.Require(-y); },
       SolveResult::kUnsatisfiable},
      {"x or y, not x", [](Formula& f, int x, int y) { f.AddClause({y, x}); f.Require(-x); },
       SolveResult::kSatisfiable},
      {"x xor y, x iff y", [](Formula& f, int x, int y) { f.Require(f.Xor(x, y)); f.Require(f.Iff(x, y)); },
       SolveResult::kUnsatisfiable},
      {"x and y, not x or not y",
       [](Formula& f, int x, int y) { f.Require(f.And(x, y)); f.Require(f.Or(-x, -y)); },
       SolveResult::kUnsatisfiable},
      {"exactly one of x, y, both",
       [](Formula& f, int x, int y) { f.Require(f.ExactlyOne({x, y})); f.Require(x); f.Require(y); },
       SolveResult::kUnsatisfiable},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Formula f;
    const int x = f.NewVariable();
    const int y = f.NewVariable();
    row.constrain(f, x, y);
    EXPECT_EQ(SolveFully(f), row.expected);
  }
}

// A clause that always holds is left out; literals repeated or false are
// dropped.
TEST(SatFormula, ClausesAreSimplifiedBeforeTheSolverSeesThem) {
  Formula f;
  const int x = f.NewVariable();
  const int y = f.NewVariable();
  // The counts start above zero, since the unit clause of kTrue is included, so the checks below
  // compare with these values.
  const int64_t clauses = f.clauses();
  const int64_t literals = f.literals();
  // Sorting by variable brings x and -x side by side even with y between them, which is how the
  // clause is seen to hold always.
  f.AddClause({x, y, -x});
  f.AddClause({kTrue});
  f.Require(kTrue);
  EXPECT_EQ(f.clauses(), clauses);
  // Only x and y remain of these four literals, hence one clause and two literals more.
  f.AddClause({y, kFalse, x, y});
  EXPECT_EQ(f.clauses(), clauses + 1);
  EXPECT_EQ(f.literals(), literals + 2);
}

// Follows one formula through several solves: has_model is set only by a satisfiable answer, and
// any new variable or clause that is really added clears it.
TEST(SatFormula, TheModelIsReadUntilTheFormulaChanges) {
  Formula f;
  const int x = f.NewVariable();
  const int y = f.NewVariable();
  EXPECT_FALSE(f.has_model());
  EXPECT_THROW(f.Value(x), std::logic_error);
  f.Require(f.Or(x, y));
  ASSERT_EQ(SolveFully(f), SolveResult::kSatisfiable);
  EXPECT_TRUE(f.has_model());
  EXPECT_TRUE(f.Value(kTrue));
  EXPECT_FALSE(f.Value(kFalse));
  // The clause leaves open which of the two holds, so the test must not expect a particular model.
  EXPECT_TRUE(f.Value(x) || f.Value(y));
  EXPECT_EQ(f.Value(-x), !f.Value(x));
  EXPECT_THROW(f.Value(0), std::logic_error);
  // The gate for Or took variable 4, so the first ints outside the range are 5 and -5; using
  // variables() keeps this right if the gates above change.
  EXPECT_THROW(f.Value(f.variables() + 1), std::logic_error);
  EXPECT_THROW(f.Value(-f.variables() - 1), std::logic_error);

  // Again after more is asserted: the formula is solved incrementally.
  f.Require(-x);
  // Adding the clause clears the model before any new solve, so a value from the older, weaker
  // formula cannot be read as current.
  EXPECT_FALSE(f.has_model());
  EXPECT_THROW(f.Value(x), std::logic_error);
  ASSERT_EQ(SolveFully(f), SolveResult::kSatisfiable);
  EXPECT_FALSE(f.Value(x));
  // The earlier requirement x or y is still in the solver, and with x false it forces y.
  EXPECT_TRUE(f.Value(y));
  // A variable no clause mentions has a value too.
  const int free_variable = f.NewVariable();
  // A new variable alone is enough to drop the model, which was made without a value for it.
  EXPECT_FALSE(f.has_model());
  ASSERT_EQ(SolveFully(f), SolveResult::kSatisfiable);
  // Nothing constrains this variable, so only the agreement between the literal and its negation
  // can be expected. Solve reserves all variables with the solver beforehand so that it has a
  // value.
  EXPECT_EQ(f.Value(free_variable), !f.Value(-free_variable));
  f.Require(-y);
  EXPECT_EQ(SolveFully(f), SolveResult::kUnsatisfiable);
  EXPECT_FALSE(f.has_model());
  EXPECT_THROW(f.Value(y), std::logic_error);
}

TEST(SatFormula, AnIntThatIsNoLiteralOfTheFormulaIsAFault) {
  // The constants 7 and 3 are wrong only while the formula has fewer variables. INT32_MIN has no
  // negation in an int, so the range check has to come before any sign change or std::abs, and it
  // compares without negating the literal.
  const std::vector<std::pair<const char*, std::function<void(Formula&, int)>>> rows = {
      {"And(x, 0)", [](Formula& f, int x) { f.And(x, 0); }},
      {"Or(past the last variable, x)", [](Formula& f, int x) { f.Or(x + 1, x); }},
      {"Xor(x, below the last)", [](Formula& f, int x) { f.Xor(x, -x - 1); }},
      {"Ite(x, x, INT_MIN)", [](Formula& f, int x) { f.Ite(x, x, INT32_MIN); }},
      {"AndAll(x, 7)", [](Formula& f, int x) { f.AndAll({x, 7}); }},
      {"AtMostOne(0)", [](Formula& f, int) { f.AtMostOne({0}); }},
      {"Require(0)", [](Formula& f, int) { f.Require(0); }},
      {"AddClause(x, 3)", [](Formula& f, int x) { f.AddClause({x, 3}); }},
  };
  for (const auto& [what, call] : rows) {
    SCOPED_TRACE(what);
    Formula f;
    const int x = f.NewVariable();
    // kTrue is 1, so the first variable made is 2 and is also the last; the rows count on that for
    // 3, 7, x + 1 and -x - 1 to lie outside.
    ASSERT_EQ(x, 2);
    EXPECT_THROW(call(f, x), std::logic_error);
  }
}

// Standard output holds the prover's answer and nothing else: the solver
// writes nothing there, nor to standard error, whatever it finds.
TEST(SatFormula, SolvingWritesNothing) {
  // The redirection is done on file descriptors, not on the C streams, so it catches output by
  // whatever route the solver writes.
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  // Text still buffered from before, such as the test runner's own, would otherwise be flushed
  // into the file later and be counted as the solver's.
  std::fflush(stdout);
  std::fflush(stderr);
  const int saved_output = dup(STDOUT_FILENO);
  const int saved_error = dup(STDERR_FILENO);
  ASSERT_GE(saved_output, 0);
  ASSERT_GE(saved_error, 0);
  ASSERT_EQ(dup2(fileno(file), STDOUT_FILENO), STDOUT_FILENO);
  ASSERT_EQ(dup2(fileno(file), STDERR_FILENO), STDERR_FILENO);
  // Answers are only collected here and compared once the output is restored, because a failing
  // check would print its message into the file.
  std::vector<SolveResult> answers;
  {
    // The inner block destroys both formulas, and their solvers with them, while the output is
    // still redirected, so anything written on destruction would be counted too.
    Formula f;
    const int x = f.NewVariable();
    f.Require(f.Or(x, f.NewVariable()));
    answers.push_back(SolveFully(f));
    f.Require(-x);
    answers.push_back(SolveFully(f));
    f.Require(kFalse);
    answers.push_back(SolveFully(f));
    Formula pigeons;
    RequirePigeonhole(pigeons, 6);
    // A limit of 0 ends the search without an answer, so the five solves between them cover
    // satisfiable, unsatisfiable and stopped runs.
    answers.push_back(pigeons.Solve(0, Clock::time_point::max()));
    answers.push_back(SolveFully(pigeons));
  }
  // Must come before the descriptors are put back: buffered text goes wherever the descriptor
  // points at the time of the flush.
  std::fflush(stdout);
  std::fflush(stderr);
  dup2(saved_output, STDOUT_FILENO);
  dup2(saved_error, STDERR_FILENO);
  close(saved_output);
  close(saved_error);
  // The offset of the end is the file's size, so 0 means that nothing was written.
  const long written = lseek(fileno(file), 0, SEEK_END);
  std::fclose(file);
  EXPECT_EQ(written, 0);
  EXPECT_EQ(answers, (std::vector<SolveResult>{SolveResult::kSatisfiable, SolveResult::kSatisfiable,
                                               SolveResult::kUnsatisfiable, SolveResult::kUnknown,
                                               SolveResult::kUnsatisfiable}));
}

// The conflict limit stops a search that needs conflicts, so the answer
// depends on counted effort only; without a limit the same formula is
// refuted.
TEST(SatFormula, TheConflictLimitStopsTheSearch) {
  for (const int pigeons : {4, 6}) {
    SCOPED_TRACE(std::to_string(pigeons) + " pigeons");
    Formula f;
    RequirePigeonhole(f, pigeons);
    // 0 is a real limit that allows no conflicts, whereas a negative one means no limit at all.
    EXPECT_EQ(f.Solve(0, Clock::time_point::max()), SolveResult::kUnknown);
    EXPECT_FALSE(f.has_model());
    // The same formula is solved again, so this also shows that the earlier limit of 0 does not
    // carry over to a call that sets none.
    EXPECT_EQ(f.Solve(-1, Clock::time_point::max()), SolveResult::kUnsatisfiable);
  }
}

TEST(SatFormula, TheDeadlineStopsTheSearch) {
  {
    Formula f;
    // The empty formula is trivially satisfiable, so kUnknown can only come from the check of the
    // clock before the solver is started. The next call shows that giving up this way leaves the
    // formula usable.
    EXPECT_EQ(f.Solve(-1, Clock::now() - std::chrono::seconds(1)), SolveResult::kUnknown);
    EXPECT_EQ(f.Solve(-1, Clock::now() + std::chrono::hours(1)), SolveResult::kSatisfiable);
  }
  // Far beyond what a search refutes in a tenth of a second.
  Formula f;
  RequirePigeonhole(f, 13);
  // The clock starts after the encoding is built, so only solving counts against the 100 ms.
  const auto start = Clock::now();
  EXPECT_EQ(f.Solve(-1, start + std::chrono::milliseconds(100)), SolveResult::kUnknown);
  // The solver asks about the deadline only between steps of its search and may overrun it, so the
  // margin is wide; the check is that the search ends, not that it ends on time.
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(20));
}

// Each bound of the size: a formula just at it is whole and solved, one
// step past it is overflowed; from then on every gate answers kFalse, no
// clause is added and Solve answers kUnknown.
TEST(SatFormula, PassingASizeBoundOverflows) {
  // `fill` has to land exactly on the bound under test while the other bounds stay out of reach,
  // so that `past` can fail for one reason only.
  struct Row {
    const char* what;
    FormulaLimits limits;
    std::function<void(Formula&)> fill;  // up to the bound
    std::function<void(Formula&)> past;  // one step past it
  };
  // Makes variables 2 and 3, which the rows then name by number.
  auto two_variables = [](Formula& f) {
    f.NewVariable();
    f.NewVariable();
  };
  // The bounds include kTrue and its unit clause. Variables: 1 + 4 = 5, or 1 + 2 + one gate = 4.
  // Clauses: 1 + 2 = 3, or 1 + 3 for a two-input And = 4. Literals: 1 + 2 + 2 = 5, or 1 + 12 for
  // an Xor = 13, after which Or would need 7 more.
  const std::vector<Row> rows = {
      {"variables", {.max_variables = 5, .max_clauses = 100, .max_literals = 100},
       [](Formula& f) { for (int i = 0; i < 4; ++i) f.NewVariable(); },
       [](Formula& f) { EXPECT_EQ(f.NewVariable(), kFalse); }},
      {"variables, by a gate", {.max_variables = 4, .max_clauses = 100, .max_literals = 100},
       [&](Formula& f) { two_variables(f); f.Require(f.And(2, 3)); },
       [](Formula& f) { f.Require(f.Xor(2, 3)); }},
      {"clauses", {.max_variables = 100, .max_clauses = 3, .max_literals = 100},
       [&](Formula& f) { two_variables(f); f.AddClause({2, 3}); f.AddClause({-2, 3}); },
       [](Formula& f) { f.AddClause({2, -3}); }},
      {"clauses, by a gate", {.max_variables = 100, .max_clauses = 4, .max_literals = 100},
       [&](Formula& f) { two_variables(f); f.And(2, 3); },
       [](Formula& f) { f.Require(-3); }},
      {"literals", {.max_variables = 100, .max_clauses = 100, .max_literals = 5},
       [&](Formula& f) { two_variables(f); f.AddClause({2, 3}); f.AddClause({-2, -3}); },
       [](Formula& f) { f.Require(2); }},
      {"literals, by a gate", {.max_variables = 100, .max_clauses = 100, .max_literals = 13},
       [&](Formula& f) { two_variables(f); f.Xor(2, 3); },
       [](Formula& f) { f.Or(2, 3); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Formula f(row.limits);
    row.fill(f);
    EXPECT_FALSE(f.overflowed());
    EXPECT_LE(f.variables(), row.limits.max_variables);
    EXPECT_LE(f.clauses(), row.limits.max_clauses);
    EXPECT_LE(f.literals(), row.limits.max_literals);
    // Reaching a bound is allowed; only going past it marks the formula, so it must still be
    // solved here.
    EXPECT_EQ(SolveFully(f), SolveResult::kSatisfiable);
    row.past(f);
    EXPECT_TRUE(f.overflowed());
    const int64_t clauses = f.clauses();
    // Some rows made this very gate earlier, and even then kFalse is returned, as the overflow
    // check comes before the table lookup.
    EXPECT_EQ(f.And(2, 3), kFalse);
    // Folding would give kTrue here and for Iff(2, 2). Both are computed as a negation, and
    // negating the inner kFalse would give kTrue again, so the outer function has to map its
    // result to kFalse once more.
    EXPECT_EQ(f.Or(kTrue, 2), kFalse);
    EXPECT_EQ(f.Iff(2, 2), kFalse);
    EXPECT_EQ(f.OrAll({}), kFalse);
    EXPECT_EQ(f.ExactlyOne({2}), kFalse);
    EXPECT_EQ(f.NewVariable(), kFalse);
    f.Require(2);
    EXPECT_EQ(f.clauses(), clauses);
    // Neither definite answer would be sound now: gates have returned kFalse in place of their
    // meaning and clauses have been dropped, so the solver no longer holds what the caller asked
    // for.
    EXPECT_EQ(SolveFully(f), SolveResult::kUnknown);
    EXPECT_FALSE(f.has_model());
  }
}

// The bound that every formula has by default.
TEST(SatFormula, TheVariableBoundIsKMaxVariables) {
  // kTrue counts towards the bound of 1 << 20 = 1048576, so the loop makes 1048575 variables. Its
  // assertion also keeps it finite: a refused variable does not raise the count, and the loop
  // condition would then stay true.
  Formula f;
  while (f.variables() < kMaxVariables) ASSERT_NE(f.NewVariable(), kFalse);
  EXPECT_FALSE(f.overflowed());
  EXPECT_EQ(f.NewVariable(), kFalse);
  EXPECT_TRUE(f.overflowed());
  // The refused call must not move the count past the bound.
  EXPECT_EQ(f.variables(), kMaxVariables);
}

}  // namespace
}  // namespace prover::sat
