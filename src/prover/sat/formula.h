// A propositional formula that a processor builds from gates and solves
// with CaDiCaL. A literal is an int as in DIMACS: variable v is v, its
// negation -v. Every gate returns a literal equivalent to its output (both
// directions are encoded, so a gate may be used negated), folds constant and
// complementary inputs without new variables, and is shared with an earlier
// gate of the same operation and inputs.
//
// The size of a formula is bounded: a gate, variable or clause beyond the
// bounds is not made, the formula is marked overflowed, every gate from then
// on returns kFalse and Solve answers kUnknown, so a processor that asks too
// much gives up instead of exhausting memory.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <vector>

namespace CaDiCaL {
class Solver;
}

namespace prover::sat {

// Variable 1 is held true by a unit clause in every formula.
inline constexpr int kTrue = 1;
inline constexpr int kFalse = -kTrue;

// Enough for the encodings of large problems, and with the gate tables and
// the solver's own per-variable and per-clause data a few hundred MB at
// most. Literals are counted too, since a caller may add long clauses.
inline constexpr int kMaxVariables = 1 << 20;
inline constexpr int64_t kMaxClauses = int64_t{1} << 22;
inline constexpr int64_t kMaxLiterals = int64_t{1} << 24;

// The bounds of one formula; tests use small ones to reach them quickly.
struct FormulaLimits {
  int max_variables = kMaxVariables;
  int64_t max_clauses = kMaxClauses;
  int64_t max_literals = kMaxLiterals;  // summed over the clauses
};

enum class SolveResult {
  kSatisfiable,
  kUnsatisfiable,
  kUnknown,  // overflowed, the conflict limit reached or the deadline passed
};

class Formula {
 public:
  // An empty formula (true) holding only the constant kTrue.
  explicit Formula(FormulaLimits limits = {});
  ~Formula();
  // Not copied or moved: nothing could use a formula left without its solver.
  Formula(const Formula&) = delete;
  Formula& operator=(const Formula&) = delete;

  // A fresh unconstrained variable; kFalse once overflowed.
  int NewVariable();

  // Gates. Each reads literals of this formula (std::logic_error for any
  // other int) and returns the literal of its output; kFalse once
  // overflowed.
  int And(int a, int b);
  int Or(int a, int b);
  int Xor(int a, int b);
  int Implies(int a, int b);
  int Iff(int a, int b);
  // `then_lit` where `condition` holds, else `else_lit`.
  int Ite(int condition, int then_lit, int else_lit);
  // The conjunction (kTrue when empty) and disjunction (kFalse when empty).
  int AndAll(std::span<const int> lits);
  int AndAll(std::initializer_list<int> lits) { return AndAll(std::span(lits.begin(), lits.size())); }
  int OrAll(std::span<const int> lits);
  int OrAll(std::initializer_list<int> lits) { return OrAll(std::span(lits.begin(), lits.size())); }
  // At most one, and exactly one, of `lits` holds; a literal listed twice
  // counts twice.
  int AtMostOne(std::span<const int> lits);
  int AtMostOne(std::initializer_list<int> lits) { return AtMostOne(std::span(lits.begin(), lits.size())); }
  int ExactlyOne(std::span<const int> lits);
  int ExactlyOne(std::initializer_list<int> lits) { return ExactlyOne(std::span(lits.begin(), lits.size())); }

  // Asserts `lit`; Require(kFalse) makes the formula unsatisfiable.
  void Require(int lit);
  // Asserts the disjunction of `lits`; the empty clause is false.
  void AddClause(std::span<const int> lits);
  void AddClause(std::initializer_list<int> lits) { AddClause(std::span(lits.begin(), lits.size())); }

  // Solves what has been asserted so far. `conflict_limit` bounds the
  // solver's conflicts (negative: no bound), so that the answer does not
  // depend on the machine; `deadline` bounds the time, and one already
  // passed answers kUnknown at once. The formula may grow and be solved
  // again afterwards.
  SolveResult Solve(int64_t conflict_limit, std::chrono::steady_clock::time_point deadline);

  // Whether the last Solve answered kSatisfiable and nothing was added since.
  bool has_model() const { return has_model_; }
  // The value of `lit` in the model (std::logic_error without one).
  bool Value(int lit) const;

  // Whether a bound was passed; then Solve answers kUnknown.
  bool overflowed() const { return overflowed_; }
  // Marks the formula overflowed, for an encoding (such as a number too
  // wide) that gives up on a bound of its own.
  void SetOverflowed() { overflowed_ = true; }

  // Whether `lit` is a literal of this formula: a variable made so far, or
  // its negation.
  bool IsLiteral(int lit) const { return lit != 0 && lit >= -variables_ && lit <= variables_; }

  // What the formula holds so far, kTrue and its clause included.
  int variables() const { return variables_; }
  int64_t clauses() const { return clauses_; }
  int64_t literals() const { return literals_; }

 private:
  // Throws std::logic_error unless `lit` is a literal of this formula.
  void CheckLiteral(int lit) const;
  // Whether `new_variables` more variables and `clauses` more clauses of
  // `literals` literals in all fit; marks the formula overflowed if not.
  bool Fits(int new_variables, int64_t clauses, int64_t literals);
  // `lit`, or kFalse once overflowed.
  int Result(int lit) const { return overflowed_ ? kFalse : lit; }
  // The chain that both AtMostOne and ExactlyOne use; sets `any` to the
  // disjunction of `lits`.
  int AtMostOneOf(std::span<const int> lits, int& any);
  int Variable();
  void Emit(std::span<const int> clause);
  void Emit(std::initializer_list<int> clause) { Emit(std::span(clause.begin(), clause.size())); }
  // The gates after folding: `lits` sorted, distinct, none constant or
  // complementary, at least two; `a` < `b` positive; `c` and `t` positive.
  int AndGate(std::vector<int> lits);
  int XorGate(int a, int b);
  int IteGate(int c, int t, int e);

  FormulaLimits limits_;
  std::unique_ptr<CaDiCaL::Solver> solver_;
  int variables_ = 0;
  int64_t clauses_ = 0;
  int64_t literals_ = 0;
  bool overflowed_ = false;
  bool has_model_ = false;
  // The gates made so far, by inputs. Ordered maps, so nothing depends on
  // a hash's iteration order.
  std::map<std::vector<int>, int> and_gates_;
  std::map<std::array<int, 2>, int> xor_gates_;
  std::map<std::array<int, 3>, int> ite_gates_;
};

}  // namespace prover::sat
