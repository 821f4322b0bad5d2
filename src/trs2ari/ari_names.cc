#include "trs2ari/ari_names.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

#include "plain/escapes.h"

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
  if (spelling == Spelling::kBare) return plain::ShownInMessage(name);
  if (spelling == Spelling::kQuoted) return "|" + plain::ShownInMessage(name) + "|";
  return "\"" + plain::ShownInMessage(name) + "\"";
}

AriNames::AriNames(const plain::NameTable& names, const std::vector<bool>& used,
                   const std::vector<uint32_t>& renamed)
    : names_(names), spellings_(names.size()), renaming_(names.size(), UINT32_MAX) {
  for (uint32_t id = 0; id < names.size(); ++id) spellings_[id] = SpellingOf(names.Name(id));
  // A new name must differ from every name the rules use, which is written
  // as it is, bare or inside its bars (a reader that strips the bars sees it
  // so), and from the new names given before it.
  const auto is_used = [&](uint32_t id) { return id < used.size() && used[id]; };
  std::set<std::string, std::less<>> given;
  for (const uint32_t id : renamed) {
    const std::string base = NewNameBase(names.Name(id));
    std::string fresh = base;
    for (int number = 1;; ++number) {
      const std::optional<uint32_t> same = names.Find(fresh);
      if ((!same || !is_used(*same)) && given.count(fresh) == 0) break;
      fresh = base + std::to_string(number);
    }
    given.insert(fresh);
    renaming_.at(id) = static_cast<uint32_t>(renamings_.size());
    renamings_.push_back({names.Name(id), std::move(fresh)});
  }
}

void AriNames::Write(uint32_t id, std::string& out) const {
  const std::string_view name = names_.Name(id);
  switch (spellings_.at(id)) {
    case Spelling::kBare:
      out += name;
      return;
    case Spelling::kQuoted:
      out += '|';
      out += name;
      out += '|';
      return;
    case Spelling::kRenamed:
      // Every name without a spelling that the rules use was handed over.
      if (renaming_.at(id) == UINT32_MAX) throw std::logic_error("a name without an ARI spelling");
      out += renamings_.at(renaming_.at(id)).written;
      return;
  }
}

}  // namespace trs2ari
