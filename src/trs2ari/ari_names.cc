#include "trs2ari/ari_names.h"

#include <algorithm>
#include <iterator>
#include <cstdio>

namespace trs2ari {
namespace {

// ARI's own keywords, then SMT-LIB 2.6's reserved words and command names.
constexpr std::string_view kReserved[] = {
    "fun", "rule", "format", "sort", "theory", "define-fun", "prule", "->",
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
bool IsSymbolExtra(char c) {
  return std::string_view("~!@$%^&*_-+=<>.?/").find(c) != std::string_view::npos;
}

bool IsSimpleSymbol(std::string_view name) {
  if (name.empty() || !IsLetter(name[0])) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return IsLetter(c) || IsDigit(c) || IsSymbolExtra(c); });
}

}  // namespace

std::optional<std::string> AriName(std::string_view name, std::string& why) {
  if (name.empty()) {
    why = "the empty name cannot be written in ARI";
    return std::nullopt;
  }
  const bool reserved = std::find(std::begin(kReserved), std::end(kReserved), name) !=
                        std::end(kReserved);
  if (IsSimpleSymbol(name) && !reserved) return std::string(name);
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 33 && byte <= 126 && c != '|' && c != '\\' && c != ';') continue;
    char shown[48];
    if (c == '\t') {
      std::snprintf(shown, sizeof shown, "a tab");
    } else if (c == '\r') {
      std::snprintf(shown, sizeof shown, "a carriage return");
    } else if (byte == 0) {
      std::snprintf(shown, sizeof shown, "a NUL byte");
    } else if (c == '|' || c == '\\' || c == ';') {
      std::snprintf(shown, sizeof shown, "\"%c\"", c);
    } else {
      std::snprintf(shown, sizeof shown, "the byte 0x%02x", byte);
    }
    why = std::string("a name holding ") + shown + " cannot be written in ARI";
    return std::nullopt;
  }
  return "|" + std::string(name) + "|";
}

}  // namespace trs2ari
