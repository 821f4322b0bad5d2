#include "prover/sat/formula.h"

#include <cadical.hpp>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace prover::sat {
namespace {

// CaDiCaL's answers from solve().
constexpr int kSolverSatisfiable = 10;
constexpr int kSolverUnsatisfiable = 20;

// Asked by the solver, between steps of its search, whether to stop.
class DeadlineTerminator final : public CaDiCaL::Terminator {
 public:
  explicit DeadlineTerminator(std::chrono::steady_clock::time_point deadline)
      : deadline_(deadline) {}
  bool terminate() override { return std::chrono::steady_clock::now() >= deadline_; }

 private:
  std::chrono::steady_clock::time_point deadline_;
};

// Orders literals by variable, so that x and -x end up side by side.
bool ByVariable(int x, int y) {
  return std::pair(std::abs(x), x) < std::pair(std::abs(y), y);
}

}  // namespace

Formula::Formula(FormulaLimits limits)
    : limits_(limits), solver_(std::make_unique<CaDiCaL::Solver>()) {
  // The solver would otherwise write some findings to standard output,
  // which holds the prover's answer alone.
  solver_->set("quiet", 1);
  Fits(1, 1, 1);
  Variable();
  Emit({kTrue});
}

Formula::~Formula() = default;

void Formula::CheckLiteral(int lit) const {
  if (!IsLiteral(lit)) throw std::logic_error("not a literal of this formula");
}

bool Formula::Fits(int new_variables, int64_t clauses, int64_t literals) {
  if (overflowed_) return false;
  if (int64_t{variables_} + new_variables > limits_.max_variables ||
      clauses_ + clauses > limits_.max_clauses || literals_ + literals > limits_.max_literals) {
    overflowed_ = true;
    return false;
  }
  return true;
}

int Formula::Variable() {
  has_model_ = false;
  return ++variables_;
}

void Formula::Emit(std::span<const int> clause) {
  has_model_ = false;
  for (const int lit : clause) solver_->add(lit);
  solver_->add(0);
  ++clauses_;
  literals_ += static_cast<int64_t>(clause.size());
}

int Formula::NewVariable() {
  if (!Fits(1, 0, 0)) return kFalse;
  return Variable();
}

int Formula::AndGate(std::vector<int> lits) {
  if (const auto found = and_gates_.find(lits); found != and_gates_.end()) return found->second;
  const auto inputs = static_cast<int64_t>(lits.size());
  if (!Fits(1, inputs + 1, 3 * inputs + 1)) return kFalse;
  const int out = Variable();
  std::vector<int> back = {out};
  for (const int lit : lits) {
    Emit({-out, lit});
    back.push_back(-lit);
  }
  Emit(back);
  and_gates_.emplace(std::move(lits), out);
  return out;
}

int Formula::XorGate(int a, int b) {
  const std::array<int, 2> key = {a, b};
  if (const auto found = xor_gates_.find(key); found != xor_gates_.end()) return found->second;
  if (!Fits(1, 4, 12)) return kFalse;
  const int out = Variable();
  Emit({-out, a, b});
  Emit({-out, -a, -b});
  Emit({out, -a, b});
  Emit({out, a, -b});
  xor_gates_.emplace(key, out);
  return out;
}

int Formula::IteGate(int c, int t, int e) {
  const std::array<int, 3> key = {c, t, e};
  if (const auto found = ite_gates_.find(key); found != ite_gates_.end()) return found->second;
  if (!Fits(1, 6, 18)) return kFalse;
  const int out = Variable();
  Emit({-c, -t, out});
  Emit({-c, t, -out});
  Emit({c, -e, out});
  Emit({c, e, -out});
  // Implied, but they let the solver conclude the output from equal
  // branches before it has decided the condition.
  Emit({-t, -e, out});
  Emit({t, e, -out});
  ite_gates_.emplace(key, out);
  return out;
}

int Formula::AndAll(std::span<const int> lits) {
  for (const int lit : lits) CheckLiteral(lit);
  if (overflowed_) return kFalse;
  std::vector<int> kept;
  for (const int lit : lits) {
    if (lit == kFalse) return kFalse;
    if (lit != kTrue) kept.push_back(lit);
  }
  std::sort(kept.begin(), kept.end(), ByVariable);
  kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
  for (std::size_t i = 1; i < kept.size(); ++i) {
    if (kept.at(i) == -kept.at(i - 1)) return kFalse;
  }
  if (kept.empty()) return kTrue;
  if (kept.size() == 1) return kept.front();
  return Result(AndGate(std::move(kept)));
}

int Formula::OrAll(std::span<const int> lits) {
  for (const int lit : lits) CheckLiteral(lit);
  std::vector<int> negated(lits.begin(), lits.end());
  for (int& lit : negated) lit = -lit;
  return Result(-AndAll(negated));
}

int Formula::And(int a, int b) { return AndAll({a, b}); }

int Formula::Or(int a, int b) { return OrAll({a, b}); }

int Formula::Implies(int a, int b) {
  CheckLiteral(a);
  return Or(-a, b);
}

int Formula::Xor(int a, int b) {
  CheckLiteral(a);
  CheckLiteral(b);
  if (overflowed_) return kFalse;
  if (a == kTrue) return -b;
  if (a == kFalse) return b;
  if (b == kTrue) return -a;
  if (b == kFalse) return a;
  if (a == b) return kFalse;
  if (a == -b) return kTrue;
  // x ^ y = -(-x ^ y): one gate over the variables serves every sign.
  const bool negated = (a < 0) != (b < 0);
  const int x = std::abs(a);
  const int y = std::abs(b);
  const int out = x < y ? XorGate(x, y) : XorGate(y, x);
  return Result(negated ? -out : out);
}

int Formula::Iff(int a, int b) { return Result(-Xor(a, b)); }

int Formula::Ite(int condition, int then_lit, int else_lit) {
  int c = condition;
  int t = then_lit;
  int e = else_lit;
  CheckLiteral(c);
  CheckLiteral(t);
  CheckLiteral(e);
  if (overflowed_) return kFalse;
  if (c == kTrue) return t;
  if (c == kFalse) return e;
  if (t == e) return t;
  if (t == -e) return Iff(c, t);
  if (t == kTrue || t == c) return Or(c, e);
  if (t == kFalse || t == -c) return And(-c, e);
  if (e == kTrue || e == -c) return Or(-c, t);
  if (e == kFalse || e == c) return And(c, t);
  // Ite(-c, t, e) = Ite(c, e, t) and Ite(c, -t, -e) = -Ite(c, t, e).
  if (c < 0) {
    c = -c;
    std::swap(t, e);
  }
  const bool negated = t < 0;
  if (negated) {
    t = -t;
    e = -e;
  }
  const int out = IteGate(c, t, e);
  return Result(negated ? -out : out);
}

int Formula::AtMostOneOf(std::span<const int> lits, int& any) {
  for (const int lit : lits) CheckLiteral(lit);
  // A chain through the prefixes: `seen` holds when some literal so far
  // does, and a literal that holds after one that did is a clash. Linear
  // in size, where all pairs would be quadratic.
  int seen = kFalse;
  std::vector<int> clashes;
  for (const int lit : lits) {
    clashes.push_back(And(seen, lit));
    seen = Or(seen, lit);
  }
  any = Result(seen);
  return Result(-OrAll(clashes));
}

int Formula::AtMostOne(std::span<const int> lits) {
  int any = kFalse;
  return AtMostOneOf(lits, any);
}

int Formula::ExactlyOne(std::span<const int> lits) {
  int any = kFalse;
  const int at_most_one = AtMostOneOf(lits, any);
  return Result(And(at_most_one, any));
}

void Formula::Require(int lit) { AddClause({lit}); }

void Formula::AddClause(std::span<const int> lits) {
  for (const int lit : lits) CheckLiteral(lit);
  if (overflowed_) return;
  std::vector<int> kept;
  for (const int lit : lits) {
    if (lit == kTrue) return;
    if (lit != kFalse) kept.push_back(lit);
  }
  std::sort(kept.begin(), kept.end(), ByVariable);
  kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
  for (std::size_t i = 1; i < kept.size(); ++i) {
    if (kept.at(i) == -kept.at(i - 1)) return;
  }
  // The empty clause goes to the solver as kFalse, which its unit refutes.
  if (kept.empty()) kept.push_back(kFalse);
  if (!Fits(0, 1, static_cast<int64_t>(kept.size()))) return;
  Emit(kept);
}

SolveResult Formula::Solve(int64_t conflict_limit,
                           std::chrono::steady_clock::time_point deadline) {
  has_model_ = false;
  if (overflowed_ || std::chrono::steady_clock::now() >= deadline) return SolveResult::kUnknown;
  // Every variable gets a value in the model, also one no clause mentions.
  solver_->reserve(variables_);
  if (conflict_limit >= 0) {
    // The solver counts in an int; more conflicts than that never fit the time.
    solver_->limit("conflicts", static_cast<int>(std::min<int64_t>(conflict_limit, INT_MAX)));
  }
  DeadlineTerminator terminator(deadline);
  solver_->connect_terminator(&terminator);
  const int answer = solver_->solve();
  solver_->disconnect_terminator();
  if (answer == kSolverSatisfiable) {
    has_model_ = true;
    return SolveResult::kSatisfiable;
  }
  if (answer == kSolverUnsatisfiable) return SolveResult::kUnsatisfiable;
  return SolveResult::kUnknown;
}

bool Formula::Value(int lit) const {
  CheckLiteral(lit);
  if (!has_model_) throw std::logic_error("no model to read a value from");
  const bool variable_true = solver_->val(std::abs(lit)) > 0;
  return lit > 0 ? variable_true : !variable_true;
}

}  // namespace prover::sat
