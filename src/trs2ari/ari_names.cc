#include "trs2ari/ari_names.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <utility>

#include "plain/escapes.h"
#include "plain/string_index.h"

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

// What each byte may be in a name: a symbol character, which may stand in
// a bare name (letters, digits and ~!@$%^&*_-+=<>.?/), and a byte that may
// stand between bars (printable ASCII but the blank and ;:()|\). Every
// symbol character may stand between bars.
constexpr uint8_t kSymbol = 1;
constexpr uint8_t kQuotable = 2;
constexpr std::array<uint8_t, 256> kByteClass = [] {
  std::array<uint8_t, 256> classes{};
  for (int byte = 0x21; byte < 0x7f; ++byte) classes[static_cast<std::size_t>(byte)] = kQuotable;
  for (const char c : std::string_view(";:()|\\")) classes[static_cast<unsigned char>(c)] = 0;
  for (const char c : std::string_view("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                       "0123456789~!@$%^&*_-+=<>.?/")) {
    classes[static_cast<unsigned char>(c)] |= kSymbol;
  }
  return classes;
}();

bool IsSymbolCharacter(char c) { return (kByteClass[static_cast<unsigned char>(c)] & kSymbol) != 0; }
bool CanStandQuoted(char c) { return (kByteClass[static_cast<unsigned char>(c)] & kQuotable) != 0; }

// The same words ordered by length first, for a binary search that mostly
// compares lengths.
constexpr bool ShorterOrBefore(std::string_view a, std::string_view b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}
constexpr auto kSortedReserved = [] {
  std::array<std::string_view, std::size(kReserved)> sorted{};
  std::copy(std::begin(kReserved), std::end(kReserved), sorted.begin());
  std::sort(sorted.begin(), sorted.end(), ShorterOrBefore);
  return sorted;
}();

// The bytes that a reserved word starts with: most names start otherwise.
constexpr std::array<bool, 256> kReservedStart = [] {
  std::array<bool, 256> starts{};
  for (const std::string_view word : kReserved) starts[static_cast<unsigned char>(word[0])] = true;
  return starts;
}();

bool IsReserved(std::string_view name) {
  return !name.empty() && kReservedStart[static_cast<unsigned char>(name[0])] &&
         std::binary_search(kSortedReserved.begin(), kSortedReserved.end(), name, ShorterOrBefore);
}

bool CanStandBare(std::string_view name) {
  return !name.empty() && IsLetter(name[0]) &&
         std::all_of(name.begin(), name.end(), IsSymbolCharacter) && !IsReserved(name);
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

// The candidates for a new name made from `base`, in the order they are
// tried: the base itself, then the base and 1, 2, ...
void Candidate(std::string_view base, uint64_t number, std::string& candidate) {
  candidate.assign(base);
  if (number == 0) return;
  char digits[20];
  const std::to_chars_result end = std::to_chars(std::begin(digits), std::end(digits), number);
  candidate.append(std::begin(digits), end.ptr);
}

}  // namespace

// Every character of a bare name can stand quoted too, so a name needs a
// new one exactly when it cannot stand quoted.
bool NeedsNewName(std::string_view name) {
  return name.empty() || !std::all_of(name.begin(), name.end(), CanStandQuoted);
}

Spelling SpellingOf(std::string_view name) {
  if (NeedsNewName(name)) return Spelling::kRenamed;
  return CanStandBare(name) ? Spelling::kBare : Spelling::kQuoted;
}

std::string NameInMessage(std::string_view name) {
  const Spelling spelling = SpellingOf(name);
  if (spelling == Spelling::kBare) return plain::ShownInMessage(name);
  if (spelling == Spelling::kQuoted) return "|" + plain::ShownInMessage(name) + "|";
  return "\"" + plain::ShownInMessage(name) + "\"";
}

// Each name without a spelling takes the first of its candidates that is
// free: no name the rules use is written so (bare, or inside its bars,
// which a reader that strips them sees the same), and no new name given
// before it. A candidate once taken stays taken, so each base remembers the
// first candidate not yet known to be taken, and the next name of that base
// starts there: many names of one base (such as s_, of every name of bytes
// above 127) cost one try each, not one for every name before them.
AriNames::AriNames(const plain::NameTable& names, const std::vector<bool>& used, std::vector<uint32_t> renamed)
    : names_(names), forms_(names.size()), renamed_(std::move(renamed)) {
  for (uint32_t id = 0; id < names.size(); ++id) {
    const Spelling spelling = SpellingOf(names.Name(id));
    forms_[id] = spelling == Spelling::kBare ? kBare : spelling == Spelling::kQuoted ? kQuoted : kNotRenamed;
  }
  const auto is_used = [&](uint32_t id) { return id < used.size() && used[id]; };
  // The new names given, each by the number of the name it stands for.
  const auto new_name = [this](uint32_t id) { return new_names_.At(forms_.at(id)); };
  plain::StringIndex given(names.key());
  // The bases that were tried past their first candidate, each with the
  // number of its first candidate not known to be taken. A base is the
  // start of the new name given when it was first counted, so it costs no
  // copy of its own.
  struct Counted {
    uint32_t id;
    uint32_t size;
    uint64_t next;
  };
  std::vector<Counted> bases;
  const auto base_text = [&](uint32_t i) { return new_name(bases.at(i).id).substr(0, bases.at(i).size); };
  plain::StringIndex counted(names.key());
  const auto taken = [&](std::string_view candidate) {
    const std::optional<uint32_t> same = names.Find(candidate);
    return (same && is_used(*same)) || given.Find(candidate, new_name);
  };

  std::string candidate;
  for (const uint32_t id : renamed_) {
    const std::string base = NewNameBase(names.Name(id));
    const std::optional<uint32_t> count = counted.Find(base, base_text);
    uint64_t number = count ? bases.at(*count).next : 0;
    for (;; ++number) {
      Candidate(base, number, candidate);
      if (!taken(candidate)) break;
    }
    forms_.at(id) = new_names_.Add(candidate);
    given.FindOrAdd(candidate, id, new_name);
    if (number == 0) continue;
    if (count) {
      bases.at(*count).next = number + 1;
    } else {
      bases.push_back({id, static_cast<uint32_t>(base.size()), number + 1});
      counted.FindOrAdd(base, static_cast<uint32_t>(bases.size() - 1), base_text);
    }
  }
}

Renaming AriNames::renaming(std::size_t k) const {
  const uint32_t id = renamed_.at(k);
  return {names_.Name(id), new_names_.At(forms_.at(id))};
}

void AriNames::Write(uint32_t id, std::string& out) const {
  Write(id, [&out](std::string_view piece) { out += piece; });
}

}  // namespace trs2ari
