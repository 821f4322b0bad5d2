// The names of a system: its symbols, each a name with a number of
// arguments, and its variables. The prover adds symbols (tuple symbols,
// frozen symbols) and variables (to rename rules apart) as it goes; every
// name it makes up is fresh, taken by no symbol and no variable before.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace prover {

using SymbolId = uint32_t;
using VarId = uint32_t;

enum class SymbolKind {
  kInput,   // a symbol of the system as read
  kTuple,   // the tuple symbol of a defined symbol, for its dependency pairs
  kFrozen,  // a symbol applied to a constructor, read as one symbol
  kFresh,   // any other made-up symbol, such as the c of a reduction pair
};

struct Symbol {
  std::string name;
  uint32_t arity = 0;
  SymbolKind kind = SymbolKind::kInput;
};

// More symbols and variables than a system the prover can handle has; the
// prover gives up rather than grow past them.
constexpr std::size_t kMaxSymbols = std::size_t{1} << 20;
constexpr std::size_t kMaxVariables = std::size_t{1} << 20;

// Thrown when a table of the prover is full: the search that needed it
// ends without an answer.
struct CapacityExceeded {
  const char* what;
};

class Signature {
 public:
  // The symbol `name` with `arity` arguments, added when it is new.
  SymbolId Intern(std::string_view name, uint32_t arity, SymbolKind kind = SymbolKind::kInput);
  std::optional<SymbolId> Find(std::string_view name, uint32_t arity) const;
  const Symbol& symbol(SymbolId id) const { return symbols_.at(id); }
  std::size_t symbol_count() const { return symbols_.size(); }

  // A new symbol whose name no symbol or variable has: `base`, or `base`
  // followed by the first number that makes it so.
  SymbolId Fresh(std::string_view base, uint32_t arity, SymbolKind kind);

  // The variable named `name`, added when it is new.
  VarId Variable(std::string_view name);
  std::optional<VarId> FindVariable(std::string_view name) const;
  // A new variable whose name no symbol or variable has.
  VarId FreshVariable(std::string_view base = "x");
  const std::string& variable_name(VarId id) const { return variables_.at(id); }
  std::size_t variable_count() const { return variables_.size(); }

  // Whether any symbol or variable has this name.
  bool Taken(std::string_view name) const { return taken_.count(std::string(name)) != 0; }

 private:
  std::string FreshName(std::string_view base);

  std::vector<Symbol> symbols_;
  std::map<std::pair<std::string, uint32_t>, SymbolId, std::less<>> symbol_index_;
  std::vector<std::string> variables_;
  std::map<std::string, VarId, std::less<>> variable_index_;
  std::set<std::string, std::less<>> taken_;
  // Where the search for a free number goes on, per base, so that making
  // many fresh names of one base stays linear.
  std::map<std::string, uint64_t, std::less<>> next_number_;
};

}  // namespace prover
