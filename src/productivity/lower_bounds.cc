#include "productivity/lower_bounds.h"

#include <algorithm>
#include <functional>

#include "base/fatal.h"
#include "productivity/production_tables.h"
#include "terms/symbols.h"

namespace stream2trs {
namespace {

std::size_t Entry(int64_t index) { return static_cast<std::size_t>(index); }
std::size_t IndexOf(int64_t symbol) { return Entry(symbol - kFirstUserSymbol); }

// The variables of a rule's check: the elements of the stream argument at
// position 0 and 1 (past the head a pattern takes), and m past the start.
constexpr std::size_t kVariables = 3;
constexpr std::size_t kAsked = 2;

struct Affine {
  std::array<Rational, kVariables> coefficients{};
  Rational constant;
};

Affine Plus(Affine a, const Rational& c) {
  a.constant = a.constant + c;
  return a;
}

Affine Scaled(const Affine& a, const Rational& rate, const Rational& offset) {
  Affine out;
  for (std::size_t v = 0; v < kVariables; ++v) out.coefficients[v] = a.coefficients[v] * rate;
  out.constant = a.constant * rate + offset;
  return out;
}

Affine Variable(std::size_t v, const Rational& plus) {
  Affine a;
  a.coefficients.at(v) = 1;
  a.constant = plus;
  return a;
}

// Whether a >= min(r) for every value >= 0 of the variables: so where some
// mixture of the r, with weights that sum to 1, has no coefficient and no
// constant above a's. Single forms and pairs are tried.
bool Dominates(const Affine& a, const std::vector<Affine>& r) {
  const auto at_least = [&](const Affine& b) {
    for (std::size_t v = 0; v < kVariables; ++v) {
      if (!(b.coefficients[v] <= a.coefficients[v])) return false;
    }
    return b.constant <= a.constant;
  };
  for (const Affine& b : r) {
    if (at_least(b)) return true;
  }
  for (std::size_t i = 0; i < r.size(); ++i) {
    for (std::size_t j = i + 1; j < r.size(); ++j) {
      // a - w r_i - (1 - w) r_j >= 0 in every entry, for some w in [0, 1].
      Rational low = 0, high = 1;
      bool possible = true;
      const auto entry = [&](const Rational& ai, const Rational& ri, const Rational& rj) {
        const Rational d = ri - rj, e = ai - rj;
        if (!d.Valid() || !e.Valid()) {
          possible = false;
        } else if (d.IsPositive()) {
          const Rational w = e / d;
          if (w < high) high = w;
        } else if (d.IsNegative()) {
          const Rational w = e / d;
          if (low < w) low = w;
        } else if (e.IsNegative()) {
          possible = false;
        }
      };
      for (std::size_t v = 0; v < kVariables; ++v) {
        entry(a.coefficients[v], r[i].coefficients[v], r[j].coefficients[v]);
      }
      entry(a.constant, r[i].constant, r[j].constant);
      if (possible && low <= high) return true;
    }
  }
  return false;
}

// The stream argument index of each position, -1 at a data position.
std::array<int64_t, 2> StreamIndices(const Function& function) {
  std::array<int64_t, 2> indices{-1, -1};
  int64_t next = 0;
  for (int64_t p = 0; p < function.arity; ++p) {
    if (!function.data_position.at(Entry(p))) indices.at(Entry(p)) = next++;
  }
  return indices;
}

bool EveryCaseHasARule(const StreamProgram& program, const Function& function) {
  const std::vector<std::array<int64_t, 2>> cases = function.DataCases();
  return std::all_of(cases.begin(), cases.end(),
                     [&](const auto& c) { return program.RuleFor(function.symbol, c).has_value(); });
}

// The rules of the callee that call `call` of `rule` may take: the one its
// constant data selects, or every one where a data variable decides.
std::vector<std::size_t> CalleeRules(const StreamProgram& program, const Rule& rule, const Expression& call) {
  const Function& callee = program.Of(call.symbol);
  std::vector<std::array<int64_t, 2>> cases{{0, 0}};
  for (int64_t p = 0; p < callee.arity; ++p) {
    if (!callee.data_position.at(Entry(p))) continue;
    const Expression& argument = rule.expressions.at(Entry(call.arguments.at(Entry(p))));
    std::vector<std::array<int64_t, 2>> more;
    for (const auto& c : cases) {
      for (int64_t value : {kZero, kOne}) {
        if (argument.kind == ExpressionKind::kData && argument.symbol != value) continue;
        auto with = c;
        with.at(Entry(p)) = value;
        more.push_back(with);
      }
    }
    cases = more;
  }
  std::vector<std::size_t> taken;
  for (const auto& c : cases) {
    const std::optional<std::size_t> r = program.RuleFor(callee.symbol, c);
    if (r && std::find(taken.begin(), taken.end(), *r) == taken.end()) taken.push_back(*r);
  }
  return taken;
}

// One rule of a function against the bounds.
class RuleCheck {
 public:
  RuleCheck(const StreamProgram& program, const LowerBoundProof& proof, const Function& function)
      : program_(program), proof_(proof), function_(function) {}

  bool Holds(std::size_t rule_index) const {
    const Rule& rule = function_.rules.at(rule_index);
    rule_ = rule_index;
    if (proof_.rank.at(IndexOf(function_.symbol)).at(rule_index) < 0) return false;
    const std::optional<LowerBound>& own = proof_.bounds.at(IndexOf(function_.symbol));
    if (!own) return false;
    const std::array<int64_t, 2> indices = StreamIndices(function_);
    const Rational start = proof_.start.at(Entry(proof_.group.at(IndexOf(function_.symbol))));
    // What the bound asks for: the least of its terms, and m.
    std::vector<Affine> asked{Variable(kAsked, start)};
    if (own->constant) asked.push_back(Plus(Affine{}, *own->constant));
    for (int64_t p = 0; p < function_.arity; ++p) {
      const int64_t i = indices.at(Entry(p));
      if (i < 0) continue;
      const bool pattern = rule.patterns.at(Entry(p)).kind == PatternKind::kConsPattern;
      const std::optional<LinearBound>& term = own->terms.at(Entry(i));
      // Without a head the rule yields nothing, which the bound must allow.
      if (pattern && (!term || term->offset.IsPositive() || !term->offset.Valid())) return false;
      if (term) asked.push_back(Scaled(Variable(Entry(p), pattern ? 1 : 0), term->rate, term->offset));
    }
    std::vector<Affine> given;
    if (!Value(rule, 0, 0, given)) return false;
    return std::all_of(given.begin(), given.end(), [&](const Affine& a) { return Dominates(a, asked); });
  }

 private:
  // The elements expression `e` of `rule` has at least, as the least of
  // `out`'s forms (none: every element); false where a call is not
  // covered by the proof.
  bool Value(const Rule& rule, int32_t e, int64_t depth, std::vector<Affine>& out) const {
    const Expression& expression = rule.expressions.at(Entry(e));
    switch (expression.kind) {
      case ExpressionKind::kStreamVariable: {
        for (int64_t p = 0; p < function_.arity; ++p) {
          const Pattern& pattern = rule.patterns.at(Entry(p));
          if (function_.data_position.at(Entry(p)) || pattern.variable != expression.symbol) continue;
          out.push_back(Variable(Entry(p), 0));
          return true;
        }
        return false;
      }
      case ExpressionKind::kConstructor: {
        std::vector<Affine> tail;
        if (!Value(rule, expression.arguments[1], depth + 1, tail)) return false;
        for (const Affine& a : tail) out.push_back(Plus(a, 1));
        return true;
      }
      case ExpressionKind::kCall:
        return Call(rule, expression, depth, out);
      case ExpressionKind::kData:
      case ExpressionKind::kDataVariable:
        break;
    }
    return false;
  }

  bool Call(const Rule& rule, const Expression& call, int64_t depth, std::vector<Affine>& out) const {
    const Function& callee = program_.Of(call.symbol);
    const std::optional<LowerBound>& bound = proof_.bounds.at(IndexOf(callee.symbol));
    if (!bound) return false;
    const int64_t own_group = proof_.group.at(IndexOf(function_.symbol));
    const int64_t group = proof_.group.at(IndexOf(callee.symbol));
    if (group > own_group) return false;
    if (group == own_group) {
      // Within the group the hypothesis of the induction grants m - 1
      // elements under a guard, and m to a call made earlier in the order.
      if (depth == 0) {
        const int64_t own = proof_.rank.at(IndexOf(function_.symbol)).at(rule_);
        for (std::size_t taken : CalleeRules(program_, rule, call)) {
          if (!(proof_.rank.at(IndexOf(callee.symbol)).at(taken) < own)) return false;
        }
      }
      const Rational start = proof_.start.at(Entry(own_group));
      out.push_back(Variable(kAsked, depth == 0 ? start : start - 1));
    }
    if (bound->constant) out.push_back(Plus(Affine{}, *bound->constant));
    const std::array<int64_t, 2> indices = StreamIndices(callee);
    for (int64_t p = 0; p < callee.arity; ++p) {
      const int64_t i = indices.at(Entry(p));
      if (i < 0) continue;
      std::vector<Affine> argument;
      if (!Value(rule, call.arguments.at(Entry(p)), depth, argument)) return false;
      const std::optional<LinearBound>& term = bound->terms.at(Entry(i));
      if (!term) continue;
      for (const Affine& a : argument) out.push_back(Scaled(a, term->rate, term->offset));
    }
    return true;
  }

  const StreamProgram& program_;
  const LowerBoundProof& proof_;
  const Function& function_;
  mutable std::size_t rule_ = 0;  // the rule being checked
};

// --- groups ------------------------------------------------------------------

void Callees(const Rule& rule, int32_t e, int64_t depth,
             const std::function<void(const Expression&, int64_t)>& visit) {
  const Expression& expression = rule.expressions.at(Entry(e));
  if (expression.kind == ExpressionKind::kConstructor) {
    Callees(rule, expression.arguments[1], depth + 1, visit);
  } else if (expression.kind == ExpressionKind::kCall) {
    visit(expression, depth);
    for (int32_t a : expression.arguments) {
      if (a >= 0) Callees(rule, a, depth, visit);
    }
  }
}

// Groups of functions that call one another, numbered callees first.
std::vector<int64_t> Groups(const StreamProgram& program) {
  const std::size_t n = program.functions.size();
  std::vector<std::vector<std::size_t>> calls(n);
  for (std::size_t f = 0; f < n; ++f) {
    for (const Rule& rule : program.functions[f].rules) {
      Callees(rule, 0, 0, [&](const Expression& call, int64_t) { calls[f].push_back(IndexOf(call.symbol)); });
    }
  }
  // Tarjan's components, without recursion: they come out callees first.
  std::vector<int64_t> group(n, -1), index(n, -1), low(n, 0);
  std::vector<bool> on_stack(n, false);
  std::vector<std::size_t> stack;
  int64_t next_index = 0, next_group = 0;
  for (std::size_t root = 0; root < n; ++root) {
    if (index[root] >= 0) continue;
    std::vector<std::pair<std::size_t, std::size_t>> work{{root, 0}};
    index[root] = low[root] = next_index++;
    stack.push_back(root);
    on_stack[root] = true;
    while (!work.empty()) {
      auto& [v, next] = work.back();
      if (next < calls[v].size()) {
        const std::size_t w = calls[v][next++];
        if (index[w] < 0) {
          index[w] = low[w] = next_index++;
          stack.push_back(w);
          on_stack[w] = true;
          work.emplace_back(w, 0);
        } else if (on_stack[w]) {
          low[v] = std::min(low[v], index[w]);
        }
        continue;
      }
      const std::size_t done = v;
      work.pop_back();
      if (!work.empty()) low[work.back().first] = std::min(low[work.back().first], low[done]);
      if (low[done] == index[done]) {
        while (true) {
          const std::size_t w = stack.back();
          stack.pop_back();
          on_stack[w] = false;
          group[w] = next_group;
          if (w == done) break;
        }
        ++next_group;
      }
    }
  }
  return group;
}

// --- guesses -------------------------------------------------------------------

// The guesses tried for each group, from the rate the table shows down to
// slower ones: where a guess fails, a weaker one may still be kept.
constexpr int64_t kGuesses = 4;

// a·n + b below the values of `slice` (by input, kMore for "more") where
// they are known exactly, or nothing when it does not grow. Guess 0 takes the rate
// the table shows, 1 the same a step lower, 2 a rate of at most 1, 3 half
// the rate the table shows.
std::optional<LinearBound> FitTerm(const std::vector<int32_t>& slice, int64_t guess) {
  int64_t high = -1;
  for (int64_t n = 0; n <= kTableTop; ++n) {
    if (slice.at(Entry(n)) < kMore) high = n;
  }
  if (high < 0) return std::nullopt;  // every value "more": no limit from here
  const int64_t low = high / 2;
  Rational rate = high == low ? Rational(kTableTop)
                              : Rational::Fraction(slice.at(Entry(high)) - slice.at(Entry(low)), high - low);
  if (!rate.IsPositive()) return std::nullopt;
  // Rates with small denominators.
  if (rate.Denominator() > 8) rate = Rational::Fraction(rate.Numerator() * 8 / rate.Denominator(), 8);
  if (guess == 2 && Rational(1) < rate) rate = 1;
  if (guess == 3) rate = rate / 2;
  if (!rate.IsPositive()) return std::nullopt;
  Rational offset = slice.at(0);
  for (int64_t n = 0; n <= high; ++n) {
    if (slice.at(Entry(n)) == kMore) continue;  // known only to be large
    const Rational b = Rational(slice.at(Entry(n))) - rate * Rational(n);
    if (b < offset) offset = b;
  }
  if (guess == 1) offset = offset - 1;
  return LinearBound{rate, offset};
}

std::optional<LowerBound> Guess(const StreamProgram& program, const ProductionTables& tables, const Function& f,
                                int64_t guess) {
  const int64_t k = f.StreamArity();
  LowerBound bound;
  // Without stream arguments the only bound of use is every element: a
  // constant's guess is no better than the worse rule's table.
  if (k == 0) return bound;
  // The other arguments with "more" each: the term of argument i is what
  // the table shows while argument i is the one that runs short.
  const std::vector<int32_t> more(Entry(k), kMore);
  for (int64_t i = 0; i < k; ++i) {
    std::vector<int32_t> slice;
    for (int32_t n = 0; n <= kMore; ++n) {
      std::vector<int32_t> inputs = more;
      inputs.at(Entry(i)) = n;
      slice.push_back(tables.At(program, f.symbol, inputs));
    }
    if (std::all_of(slice.begin(), slice.end(), [](int32_t v) { return v == kMore; })) continue;
    const std::optional<LinearBound> term = FitTerm(slice, guess);
    if (!term) return std::nullopt;
    bound.terms.at(Entry(i)) = term;
  }
  return bound;
}

// Ranks of the rules within each group such that every unguarded call
// inside the group goes to rules of a lower rank; a rule on a cycle of
// unguarded calls gets none (-1).
void RankGroups(const StreamProgram& program, LowerBoundProof& proof) {
  const std::size_t n = program.functions.size();
  // By function and rule: the rules, as (function, rule), that its
  // unguarded calls into the same group may take.
  std::vector<std::vector<std::vector<std::pair<std::size_t, std::size_t>>>> before(n);
  std::size_t nodes = 0;
  for (std::size_t f = 0; f < n; ++f) {
    const Function& function = program.functions[f];
    before[f].resize(function.rules.size());
    nodes += function.rules.size();
    for (std::size_t r = 0; r < function.rules.size(); ++r) {
      Callees(function.rules[r], 0, 0, [&](const Expression& call, int64_t depth) {
        const std::size_t g = IndexOf(call.symbol);
        if (depth != 0 || proof.group[g] != proof.group[f]) return;
        for (std::size_t taken : CalleeRules(program, function.rules[r], call)) before[f][r].emplace_back(g, taken);
      });
    }
  }
  // Ranks callees first: a rule's rank is one more than the highest of the
  // rules it calls, known once all of those are ranked; the rules never
  // ranked so are on a cycle, or call into one.
  std::vector<std::size_t> first(n + 1, 0);  // rules of function f from first[f]
  for (std::size_t f = 0; f < n; ++f) first[f + 1] = first[f] + before[f].size();
  std::vector<std::vector<std::size_t>> callers(nodes);
  std::vector<std::size_t> waiting(nodes, 0);
  for (std::size_t f = 0; f < n; ++f) {
    for (std::size_t r = 0; r < before[f].size(); ++r) {
      for (const auto& [g, taken] : before[f][r]) {
        callers.at(first[g] + taken).push_back(first[f] + r);
        ++waiting.at(first[f] + r);
      }
    }
  }
  std::vector<int64_t> rank(nodes, 0);
  std::vector<bool> ranked(nodes, false);
  std::vector<std::size_t> ready;
  for (std::size_t v = 0; v < nodes; ++v) {
    if (waiting[v] == 0) ready.push_back(v);
  }
  while (!ready.empty()) {
    const std::size_t v = ready.back();
    ready.pop_back();
    ranked[v] = true;
    for (std::size_t u : callers[v]) {
      rank[u] = std::max(rank[u], rank[v] + 1);
      if (--waiting[u] == 0) ready.push_back(u);
    }
  }
  proof.rank.assign(n, {});
  for (std::size_t f = 0; f < n; ++f) {
    for (std::size_t r = 0; r < before[f].size(); ++r) {
      const std::size_t v = first[f] + r;
      proof.rank[f].push_back(ranked[v] ? rank[v] : -1);
    }
  }
}

}  // namespace

std::string LowerBound::Text(int64_t stream_arity) const {
  std::vector<std::string> parts;
  if (constant) parts.push_back(constant->Text());
  for (int64_t i = 0; i < stream_arity && i < 2; ++i) {
    const std::optional<LinearBound>& term = terms.at(Entry(i));
    if (!term) continue;
    const std::string n = stream_arity == 1 ? "n" : "n" + std::to_string(i + 1);
    const Rational& a = term->rate;
    std::string text = (a.Numerator() == 1 ? "" : std::to_string(a.Numerator())) + n +
                       (a.Denominator() == 1 ? "" : "/" + std::to_string(a.Denominator()));
    if (term->offset.IsPositive()) text += " + " + term->offset.Text();
    if (term->offset.IsNegative()) text += " - " + (Rational(0) - term->offset).Text();
    parts.push_back(text);
  }
  if (parts.empty()) return "every element";
  if (parts.size() == 1) return parts.front();
  std::string text = "min(";
  for (std::size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "" : ", ") + parts[i];
  return text + ")";
}

bool RulesKeepBound(const StreamProgram& program, const LowerBoundProof& proof, int64_t symbol) {
  const Function& function = program.Of(symbol);
  if (function.rules.empty() || !EveryCaseHasARule(program, function)) return false;
  const RuleCheck check(program, proof, function);
  for (std::size_t r = 0; r < function.rules.size(); ++r) {
    if (!check.Holds(r)) return false;
  }
  return true;
}

LowerBoundProof ProveLowerBounds(const StreamProgram& program, const std::vector<int64_t>& computed) {
  const std::size_t n = program.functions.size();
  LowerBoundProof proof;
  proof.bounds.assign(n, std::nullopt);
  proof.group = Groups(program);
  const int64_t groups = n == 0 ? 0 : *std::max_element(proof.group.begin(), proof.group.end()) + 1;
  RankGroups(program, proof);
  // A group of constants alone starts after what evaluation computed of
  // each; any other group at its first element.
  proof.start.assign(Entry(groups), 1);
  std::vector<bool> constants_only(Entry(groups), true);
  std::vector<int64_t> least(Entry(groups), -1);
  for (std::size_t f = 0; f < n; ++f) {
    const std::size_t g = Entry(proof.group[f]);
    if (!program.functions[f].IsConstant()) constants_only[g] = false;
    const int64_t c = computed.at(f);
    least[g] = least[g] < 0 ? c : std::min(least[g], c);
  }
  for (std::size_t g = 0; g < Entry(groups); ++g) {
    if (constants_only[g]) proof.start[g] = std::max<int64_t>(least[g], 0) + 1;
  }

  const std::optional<ProductionTables> tables = SolveProductionTables(program, TableBound::kLower);
  if (!tables) return proof;
  for (int64_t g = 0; g < groups; ++g) {
    std::vector<std::size_t> members;
    for (std::size_t f = 0; f < n; ++f) {
      if (proof.group[f] == g) members.push_back(f);
    }
    for (int64_t guess = 0; guess < kGuesses; ++guess) {
      bool guessed = true;
      for (std::size_t f : members) {
        proof.bounds[f] = Guess(program, *tables, program.functions[f], guess);
        guessed = guessed && proof.bounds[f].has_value();
      }
      const bool kept = guessed && std::all_of(members.begin(), members.end(), [&](std::size_t f) {
        return RulesKeepBound(program, proof, program.functions[f].symbol);
      });
      if (kept) break;
      for (std::size_t f : members) proof.bounds[f] = std::nullopt;
    }
  }
  return proof;
}

}  // namespace stream2trs
