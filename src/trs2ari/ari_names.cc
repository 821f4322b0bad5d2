#include "trs2ari/ari_names.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <stdexcept>

#include "trs2ari/escapes.h"

namespace trs2ari {
namespace {

// ARI's own keywords and the words its readers reserve, then SMT-LIB 2.6's
// reserved words and command names.
constexpr std::string_view kReserved[] = {
    "fun", "rule", "format", "sort", "theory", "define-fun", "prule", "->",
    "TRS", "CTRS", "ETRS", "CSTRS", "oriented", "entrypoint",
    "as", "BINARY", "DECIMAL", "exists", "HEXADECIMAL", "forall", "let", "match",
    "NUMERAL", "par", "STRING",
    "assert", "check-sat", "check-sat-assuming", "declare-const", "declare-datatype",
    "declare-datatypes", "declare-fun", "declare-sort", "define-fun-rec",
    "define-funs-rec", "define-sort", "echo", "exit", "get-assertions",
    "get-assignment", "get-info", "get-model", "get-option", "get-proof",
    "get-unsat-assumptions", "get-unsat-core", "get-value", "pop", "push", "reset",
    "reset-assertions", "set-info", "set-logic", "set-option",
};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSymbolCharacter(char c) {
  return IsLetter(c) || IsDigit(c) ||
         std::string_view("~!@$%^&*_-+=<>.?/").find(c) != std::string_view::npos;
}

bool IsReserved(std::string_view name) {
  return std::find(std::begin(kReserved), std::end(kReserved), name) != std::end(kReserved);
}

bool CanStandBare(std::string_view name) {
  return !name.empty() && IsLetter(name[0]) &&
         std::all_of(name.begin(), name.end(), IsSymbolCharacter) && !IsReserved(name);
}

bool CanStandQuoted(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte > 0x20 && byte < 0x7f && std::string_view(";:()|\\").find(c) == std::string_view::npos;
}

// What a new name for `name` is made of before a number makes it unique:
// "cons" for the constructor, and otherwise the name's own letters, digits
// and symbol characters with "_" for each run of other bytes, behind an "s"
// where it would not start with a letter. So it can stand bare: it starts
// with a letter, and no reserved word holds "_" or is "cons" or "empty".
std::string NewNameBase(std::string_view name) {
  if (name == ":") return "cons";
  if (name.empty()) return "empty";
  std::string base;
  bool in_run = false;
  for (const char c : name) {
    if (IsSymbolCharacter(c)) {
      base += c;
      in_run = false;
    } else if (!in_run) {
      base += '_';
      in_run = true;
    }
  }
  if (!IsLetter(base[0])) base.insert(0, "s");
  return base;
}

}  // namespace

Spelling SpellingOf(std::string_view name) {
  if (CanStandBare(name)) return Spelling::kBare;
  if (!name.empty() && std::all_of(name.begin(), name.end(), CanStandQuoted)) {
    return Spelling::kQuoted;
  }
  return Spelling::kRenamed;
}

std::string NameInMessage(std::string_view name) {
  const Spelling spelling = SpellingOf(name);
  if (spelling == Spelling::kBare) return std::string(name);
  if (spelling == Spelling::kQuoted) return "|" + std::string(name) + "|";
  return "\"" + ShownInMessage(name) + "\"";
}

AriNames::AriNames(const std::vector<std::string>& names) {
  // A new name must differ from every name written as it is, bare or inside
  // its bars (a reader that strips the bars sees it so), and from the new
  // names given before it.
  std::set<std::string, std::less<>> taken;
  for (const std::string& name : names) {
    const Spelling spelling = SpellingOf(name);
    if (spelling == Spelling::kBare) written_.emplace(name, name);
    if (spelling == Spelling::kQuoted) written_.emplace(name, "|" + name + "|");
    if (spelling != Spelling::kRenamed) taken.insert(name);
  }
  for (const std::string& name : names) {
    if (SpellingOf(name) != Spelling::kRenamed) continue;
    const std::string base = NewNameBase(name);
    std::string fresh = base;
    for (int number = 1; taken.count(fresh) != 0; ++number) {
      fresh = base + std::to_string(number);
    }
    taken.insert(fresh);
    written_.emplace(name, fresh);
    renamings_.push_back({name, fresh});
  }
}

const std::string& AriNames::Written(std::string_view name) const {
  const auto found = written_.find(name);
  // Every name the writer meets was handed to the constructor.
  if (found == written_.end()) throw std::logic_error("a name without an ARI spelling");
  return found->second;
}

}  // namespace trs2ari
