#include "prover/input_system.h"

#include <algorithm>
#include <map>
#include <utility>

#include "plain/escapes.h"

namespace prover {
namespace {

// Builds the terms of the rules from the reader's nodes, which follow each
// other in the order they are written.
class Builder {
 public:
  Builder(std::string_view text, const plain::PlainSystem& plain, Context& context)
      : text_(text), plain_(plain), context_(context) {}

  bool Rules(InputSystem& system) {
    std::size_t at = 0;
    for (uint64_t rule = 0; rule < plain_.rules; ++rule) {
      TermId lhs = 0;
      TermId rhs = 0;
      if (!Term(at, lhs) || !Term(at, rhs)) return false;
      system.rules.push_back({lhs, rhs});
    }
    // A name with two numbers of arguments is two symbols, in the order
    // the arities were first met.
    for (const auto& [name, arities] : arities_) {
      if (arities.size() < 2) continue;
      std::string note = "the name " + plain::ShownInMessage(name) + " stands for " +
                         std::to_string(arities.size()) + " symbols:";
      for (std::size_t i = 0; i < arities.size(); ++i) {
        note += (i == 0 ? " " : ", ") + plain::ShownInMessage(name) + "/" +
                std::to_string(arities.at(i));
      }
      system.notes.push_back(note + ", one for each number of arguments it is used with");
    }
    return true;
  }

  plain::InputFault fault;

 private:
  bool Fail(std::size_t offset, std::string what) {
    fault = {plain::PlaceOf(text_, offset), std::move(what), {}, std::string_view::npos};
    return false;
  }

  bool Term(std::size_t& at, TermId& out) {
    const plain::PlainNode node = plain_.nodes.at(at++);
    const std::string_view name = plain_.names.Name(node.name);
    if (name.empty()) return Fail(node.offset, "the empty name is not handled");
    if (plain_.IsVariable(node.name)) {
      if (node.applied()) {
        return Fail(node.offset,
                    "variable " + plain::ShownInMessage(name) + " is applied to arguments");
      }
      out = context_.terms.Var(context_.signature.Variable(name));
      return true;
    }
    // Symbols are numbered in the order they are first met, a symbol
    // before its arguments.
    const SymbolId symbol = context_.signature.Intern(name, node.arity());
    auto& arities = arities_[std::string(name)];
    if (std::find(arities.begin(), arities.end(), node.arity()) == arities.end()) {
      arities.push_back(node.arity());
    }
    std::vector<TermId> arguments;
    for (uint32_t i = 0; i < node.arity(); ++i) {
      TermId argument = 0;
      if (!Term(at, argument)) return false;
      arguments.push_back(argument);
    }
    out = context_.terms.App(symbol, arguments);
    return true;
  }

  std::string_view text_;
  const plain::PlainSystem& plain_;
  Context& context_;
  std::map<std::string, std::vector<uint32_t>> arities_;
};

}  // namespace

bool ReadSystem(std::string_view text, Context& context, InputSystem& system,
                plain::InputFault& fault) {
  plain::PlainSystem plain;
  if (!plain::ReadPlain(text, plain, fault)) {
    if (!fault.unknown_section.empty()) {
      fault.what = "(" + plain::ShownInMessage(fault.unknown_section) +
                   " ...) is not handled: the prover reads only VAR, RULES and COMMENT, "
                   "for termination under full rewriting";
    } else if (fault.bar_offset != std::string_view::npos) {
      fault.place = plain::PlaceOf(text, fault.bar_offset);
      fault.what = "conditional rules are not handled";
    }
    return false;
  }
  // Variables first, so that no name made up later is one of them, even
  // when no rule uses it.
  for (uint32_t name = 0; name < plain.names.size(); ++name) {
    if (plain.IsVariable(name) && !plain.names.Name(name).empty()) {
      context.signature.Variable(plain.names.Name(name));
    }
  }
  Builder builder(text, plain, context);
  if (builder.Rules(system)) return true;
  fault = builder.fault;
  return false;
}

}  // namespace prover
