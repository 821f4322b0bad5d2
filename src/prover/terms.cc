/*
 * Stores each distinct term once and gives it a number, its index in nodes_. Var and App build a
 * key and pass it to Intern, which returns the known number or appends a node whose arguments lie
 * in one run of the shared arguments_ table. SymbolsOfRules walks such terms to collect their
 * symbols.
 */
#include "prover/terms.h"

#include <stdexcept>

namespace prover {

std::size_t Terms::KeyHash::operator()(const Key& key) const {
  // Terms come from systems a user gives, not from an adversary who could
  // pick colliding arguments; a plain mix of the fields is enough.
  uint64_t hash = (uint64_t{key.head} << 1) | (key.variable ? 1 : 0);
  for (const TermId argument : key.arguments) {
    hash ^= argument + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
  }
  return static_cast<std::size_t>(hash);
}

TermId Terms::Intern(Key key) {
  const auto found = index_.find(key);
  if (found != index_.end()) return found->second;
  // Checked after the lookup, so a term already stored is still found when the table is full.
  if (nodes_.size() >= kMaxTerms) throw CapacityExceeded{"too many terms"};
  const auto id = static_cast<TermId>(nodes_.size());
  // The node records the current end of arguments_ as its start, so it must be added before the
  // arguments are.
  nodes_.push_back({key.head, static_cast<uint32_t>(arguments_.size()),
                    static_cast<uint32_t>(key.arguments.size()), key.variable});
  arguments_.insert(arguments_.end(), key.arguments.begin(), key.arguments.end());
  // The key is moved from here, so its arguments have to be copied out first.
  index_.emplace(std::move(key), id);
  return id;
}

TermId Terms::Var(VarId variable) { return Intern({variable, true, {}}); }

TermId Terms::App(SymbolId symbol, std::span<const TermId> arguments) {
  // Since arguments must already exist, a new term's number is greater than theirs and no term can
  // contain itself.
  for (const TermId argument : arguments) static_cast<void>(node(argument));  // each must exist
  return Intern({symbol, false, std::vector<TermId>(arguments.begin(), arguments.end())});
}

// The span points into arguments_, so storing a new term may invalidate it.
std::span<const TermId> Terms::Args(TermId t) const {
  const Node& n = node(t);
  if (n.count == 0) return {};
  static_cast<void>(arguments_.at(n.first + n.count - 1));  // within the table
  return std::span<const TermId>(arguments_).subspan(n.first, n.count);
}

TermId Terms::Arg(TermId t, std::size_t i) const {
  const std::span<const TermId> arguments = Args(t);
  if (i >= arguments.size()) throw std::out_of_range("Terms::Arg");
  return arguments[i];
}

namespace {

void AddSymbols(const Terms& terms, TermId t, std::set<SymbolId>& symbols) {
  if (terms.IsVar(t)) return;
  symbols.insert(terms.Head(t));
  for (const TermId argument : terms.Args(t)) AddSymbols(terms, argument, symbols);
}

}  // namespace

std::set<SymbolId> SymbolsOfRules(const Terms& terms, std::initializer_list<const std::vector<Rule>*> lists,
                                  std::initializer_list<SymbolId> others) {
  std::set<SymbolId> symbols(others);
  for (const std::vector<Rule>* rules : lists) {
    for (const Rule& rule : *rules) {
      AddSymbols(terms, rule.lhs, symbols);
      AddSymbols(terms, rule.rhs, symbols);
    }
  }
  return symbols;
}

}  // namespace prover
