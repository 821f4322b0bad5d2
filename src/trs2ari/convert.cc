#include "trs2ari/convert.h"

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "trs2ari/ari_names.h"

namespace trs2ari {
namespace {

class Converter {
 public:
  explicit Converter(const PlainSystem& system)
      : variables_(system.variables.begin(), system.variables.end()) {}

  bool Rule(const PlainRule& rule, std::string& line) {
    if (IsVariable(rule.left.name)) {
      return Fail(rule.left.place, "the left-hand side is a variable");
    }
    std::set<std::string> left_variables;
    std::string left, right;
    if (!Term(rule.left, left, &left_variables, nullptr)) return false;
    if (!Term(rule.right, right, nullptr, &left_variables)) return false;
    line = "(rule " + left + " " + right + ")\n";
    return true;
  }

  // The (fun NAME ARITY) lines, in the order of first occurrence.
  std::string Declarations() const {
    std::string text;
    for (const auto& [name, arity] : order_) {
      text += "(fun " + name + " " + std::to_string(arity) + ")\n";
    }
    return text;
  }

  InputFault fault;

 private:
  bool IsVariable(const std::string& name) const { return variables_.count(name) != 0; }

  bool Fail(const Place& place, std::string what) {
    fault = {place, std::move(what)};
    return false;
  }

  std::optional<std::string> Name(const PlainTerm& term) {
    std::string why;
    std::optional<std::string> name = AriName(term.name, why);
    if (!name) Fail(term.place, why);
    return name;
  }

  // Writes `term` in ARI. On a left-hand side the variables met go into
  // `collect`; on a right-hand side each must be in `allowed`.
  bool Term(const PlainTerm& term, std::string& out, std::set<std::string>* collect,
            const std::set<std::string>* allowed) {
    const std::optional<std::string> name = Name(term);
    if (!name) return false;
    if (IsVariable(term.name)) {
      if (term.applied) return Fail(term.place, "variable " + *name + " is applied to arguments");
      if (collect != nullptr) collect->insert(term.name);
      if (allowed != nullptr && allowed->count(term.name) == 0) {
        return Fail(term.place, "variable " + *name + " of the right-hand side is not in the "
                                "left-hand side");
      }
      out += *name;
      return true;
    }
    const auto arity = static_cast<int64_t>(term.arguments.size());
    const auto [known, first] = arities_.emplace(term.name, std::make_pair(arity, term.place));
    if (first) {
      order_.emplace_back(*name, arity);
    } else if (known->second.first != arity) {
      const Place& before = known->second.second;
      const auto arguments = [](int64_t n) {
        return std::to_string(n) + (n == 1 ? " argument" : " arguments");
      };
      return Fail(term.place, "symbol " + *name + " has " + arguments(arity) + " here but " +
                                  std::to_string(known->second.first) + " at " +
                                  std::to_string(before.line) + ":" +
                                  std::to_string(before.column));
    }
    if (arity == 0) {
      out += *name;
      return true;
    }
    out += "(" + *name;
    for (const PlainTerm& argument : term.arguments) {
      out += ' ';
      if (!Term(argument, out, collect, allowed)) return false;
    }
    out += ')';
    return true;
  }

  std::set<std::string> variables_;
  std::map<std::string, std::pair<int64_t, Place>> arities_;
  std::vector<std::pair<std::string, int64_t>> order_;
};

}  // namespace

bool ConvertToAri(std::string_view input, std::string& ari, InputFault& fault) {
  PlainSystem system;
  if (!ReadPlain(input, system, fault)) return false;
  Converter converter(system);
  std::string rules;
  for (const PlainRule& rule : system.rules) {
    std::string line;
    if (!converter.Rule(rule, line)) {
      fault = converter.fault;
      return false;
    }
    rules += line;
  }
  ari = "(format TRS)\n" + converter.Declarations() + rules;
  return true;
}

}  // namespace trs2ari
