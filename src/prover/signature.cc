/*
 * Keeps two tables, of symbols and of variables, whose ids are positions in their vectors, with
 * maps leading from names back to ids. Both tables record their names in taken_, which FreshName
 * consults, so a made-up name clashes with neither.
 */
#include "prover/signature.h"

namespace prover {

SymbolId Signature::Intern(std::string_view name, uint32_t arity, SymbolKind kind) {
  const auto key = std::make_pair(std::string(name), arity);
  const auto found = symbol_index_.find(key);
  if (found != symbol_index_.end()) return found->second;
  // Checked before the tables change, so a full one still finds its old entries after the throw.
  if (symbols_.size() >= kMaxSymbols) throw CapacityExceeded{"too many symbols"};
  const auto id = static_cast<SymbolId>(symbols_.size());
  symbols_.push_back({std::string(name), arity, kind});
  symbol_index_.emplace(key, id);
  // Taken without the arity, so f with 2 arguments blocks f as a fresh name of any arity.
  taken_.insert(std::string(name));
  return id;
}

std::optional<SymbolId> Signature::Find(std::string_view name, uint32_t arity) const {
  const auto found = symbol_index_.find(std::make_pair(std::string(name), arity));
  if (found == symbol_index_.end()) return std::nullopt;
  return found->second;
}

std::string Signature::FreshName(std::string_view base) {
  if (!Taken(base)) return std::string(base);
  // The reference advances the stored count itself. With g, g1 and g3 taken, the first call gives
  // g2 and the next starts at 3.
  uint64_t& next = next_number_[std::string(base)];
  for (;;) {
    ++next;
    std::string name = std::string(base) + std::to_string(next);
    if (!Taken(name)) return name;
  }
}

SymbolId Signature::Fresh(std::string_view base, uint32_t arity, SymbolKind kind) {
  return Intern(FreshName(base), arity, kind);
}

VarId Signature::Variable(std::string_view name) {
  const auto found = variable_index_.find(name);
  if (found != variable_index_.end()) return found->second;
  if (variables_.size() >= kMaxVariables) throw CapacityExceeded{"too many variables"};
  const auto id = static_cast<VarId>(variables_.size());
  variables_.emplace_back(name);
  variable_index_.emplace(std::string(name), id);
  taken_.insert(std::string(name));
  return id;
}

std::optional<VarId> Signature::FindVariable(std::string_view name) const {
  const auto found = variable_index_.find(name);
  if (found == variable_index_.end()) return std::nullopt;
  return found->second;
}

VarId Signature::FreshVariable(std::string_view base) { return Variable(FreshName(base)); }

}  // namespace prover
