// Terms, interned: a term is a number, and two terms are equal exactly when
// their numbers are, so terms are shared by every problem that holds them
// and never copied to be changed. A term is a variable or a symbol applied
// to as many terms as it has arguments.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <set>
#include <span>
#include <unordered_map>
#include <vector>

#include "prover/signature.h"

namespace prover {

using TermId = uint32_t;

// More terms than any search of the prover needs; past it the search that
// asks for one more ends without an answer.
constexpr std::size_t kMaxTerms = std::size_t{1} << 22;

class Terms {
 public:
  TermId Var(VarId variable);
  TermId App(SymbolId symbol, std::span<const TermId> arguments);
  TermId App(SymbolId symbol, std::initializer_list<TermId> arguments) {
    return App(symbol, std::span<const TermId>(arguments.begin(), arguments.size()));
  }

  bool IsVar(TermId t) const { return node(t).variable; }
  // The variable of a variable term.
  VarId VarOf(TermId t) const { return node(t).head; }
  // The symbol at the root of an application.
  SymbolId Head(TermId t) const { return node(t).head; }
  std::span<const TermId> Args(TermId t) const;
  TermId Arg(TermId t, std::size_t i) const;
  std::size_t size() const { return nodes_.size(); }

 private:
  struct Node {
    uint32_t head;  // a symbol, or a variable
    uint32_t first;
    uint32_t count;
    bool variable;
  };
  struct Key {
    uint32_t head;
    bool variable;
    std::vector<TermId> arguments;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };

  const Node& node(TermId t) const { return nodes_.at(t); }
  TermId Intern(Key key);

  std::vector<Node> nodes_;
  std::vector<TermId> arguments_;
  // Used for lookups only: nothing iterates over it, so no answer depends
  // on its order.
  std::unordered_map<Key, TermId, KeyHash> index_;
};

struct Rule {
  TermId lhs;
  TermId rhs;
  bool operator==(const Rule&) const = default;
  auto operator<=>(const Rule&) const = default;
};

// The symbols of the rules of every list, both sides, together with
// `others`.
std::set<SymbolId> SymbolsOfRules(const Terms& terms, std::initializer_list<const std::vector<Rule>*> lists,
                                  std::initializer_list<SymbolId> others = {});

}  // namespace prover
