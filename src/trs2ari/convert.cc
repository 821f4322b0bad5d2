#include "trs2ari/convert.h"

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "trs2ari/ari_names.h"
#include "trs2ari/escapes.h"

namespace trs2ari {
namespace {

// Checks that the rules form a system ARI can state, and gathers what the
// writer needs: every name the rules use and every function symbol with its
// arity, each in the order of first occurrence.
class SystemCheck {
 public:
  explicit SystemCheck(const PlainSystem& system)
      : variables_(system.variables.begin(), system.variables.end()) {}

  bool Rule(const PlainRule& rule) {
    if (IsVariable(rule.left.name)) {
      return Fail(rule.left.place, "the left-hand side is a variable");
    }
    std::set<std::string> left_variables;
    return Term(rule.left, &left_variables, nullptr) && Term(rule.right, nullptr, &left_variables);
  }

  InputFault fault;
  std::vector<std::string> names;
  std::vector<std::pair<std::string, int64_t>> symbols;

 private:
  bool IsVariable(const std::string& name) const { return variables_.count(name) != 0; }

  bool Fail(const Place& place, std::string what) {
    fault = {place, std::move(what)};
    return false;
  }

  // On a left-hand side the variables met go into `collect`; on a
  // right-hand side each must be in `allowed`.
  bool Term(const PlainTerm& term, std::set<std::string>* collect,
            const std::set<std::string>* allowed) {
    if (seen_.insert(term.name).second) names.push_back(term.name);
    if (IsVariable(term.name)) {
      if (term.applied) {
        return Fail(term.place, "variable " + NameInMessage(term.name) + " is applied to arguments");
      }
      if (collect != nullptr) collect->insert(term.name);
      if (allowed != nullptr && allowed->count(term.name) == 0) {
        return Fail(term.place, "variable " + NameInMessage(term.name) +
                                    " of the right-hand side is not in the left-hand side");
      }
      return true;
    }
    const auto arity = static_cast<int64_t>(term.arguments.size());
    const auto [known, first] = arities_.emplace(term.name, std::make_pair(arity, term.place));
    if (first) {
      symbols.emplace_back(term.name, arity);
    } else if (known->second.first != arity) {
      const Place& before = known->second.second;
      const auto arguments = [](int64_t n) {
        return std::to_string(n) + (n == 1 ? " argument" : " arguments");
      };
      return Fail(term.place, "symbol " + NameInMessage(term.name) + " has " + arguments(arity) +
                                  " here but " + std::to_string(known->second.first) + " at " +
                                  std::to_string(before.line) + ":" +
                                  std::to_string(before.column));
    }
    for (const PlainTerm& argument : term.arguments) {
      if (!Term(argument, collect, allowed)) return false;
    }
    return true;
  }

  std::set<std::string> variables_;
  std::set<std::string> seen_;
  std::map<std::string, std::pair<int64_t, Place>> arities_;
};

void WriteTerm(const PlainTerm& term, const AriNames& names, std::string& out) {
  const std::string& name = names.Written(term.name);
  if (term.arguments.empty()) {
    out += name;
    return;
  }
  out += "(" + name;
  for (const PlainTerm& argument : term.arguments) {
    out += ' ';
    WriteTerm(argument, names, out);
  }
  out += ')';
}

}  // namespace

bool ConvertToAri(std::string_view input, std::string& ari, InputFault& fault) {
  PlainSystem system;
  if (!ReadPlain(input, system, fault)) return false;
  SystemCheck check(system);
  for (const PlainRule& rule : system.rules) {
    if (!check.Rule(rule)) {
      fault = check.fault;
      return false;
    }
  }
  const AriNames names(check.names);
  ari.clear();
  for (const Renaming& renaming : names.renamings()) {
    ari += "; renamed \"" + ShownInComment(renaming.original) + "\" to " + renaming.written + "\n";
  }
  ari += "(format TRS)\n";
  for (const auto& [symbol, arity] : check.symbols) {
    ari += "(fun " + names.Written(symbol) + " " + std::to_string(arity) + ")\n";
  }
  for (const PlainRule& rule : system.rules) {
    ari += "(rule ";
    WriteTerm(rule.left, names, ari);
    ari += ' ';
    WriteTerm(rule.right, names, ari);
    ari += ")\n";
  }
  return true;
}

}  // namespace trs2ari
