/*
 * Judges what a converter made of a plain rewriting system, using readers of its own for the plain
 * text and the ARI text. CheckOutcome first decides whether the input is a well-formed system: if
 * so, the ARI must parse, be consistent and match the input rule by rule; if not, the words and
 * the place of the reported fault must hold of the input. CheckInput runs the converter itself,
 * repeats the conversion and sends the ARI back through PlainFromAri. The inner checks throw a
 * Violation, and CheckAri and CheckOutcome return its text, or an empty string when nothing is
 * wrong.
 */
#include "ari_checker.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace ari_checker {
namespace {

// Terms nest at most this many levels, a constant being one level.
constexpr std::int64_t kMaxDepth = 1000;

// Words that ARI, one of its readers or SMT-LIB takes as its own: none of
// them may stand bare.
constexpr std::string_view kReserved[] = {
    "fun", "rule", "format", "sort", "theory", "define-fun", "prule", "->",
    "TRS", "CTRS", "ETRS", "CSTRS", "oriented", "entrypoint",
    "!", "_", "as", "BINARY", "DECIMAL", "exists", "HEXADECIMAL", "forall", "let", "match",
    "NUMERAL", "par", "STRING",
    "assert", "check-sat", "check-sat-assuming", "declare-const", "declare-datatype",
    "declare-datatypes", "declare-fun", "declare-sort", "define-fun-rec", "define-funs-rec",
    "define-sort", "echo", "exit", "get-assertions", "get-assignment", "get-info", "get-model",
    "get-option", "get-proof", "get-unsat-assumptions", "get-unsat-core", "get-value", "pop",
    "push", "reset", "reset-assertions", "set-info", "set-logic", "set-option",
};

// Thrown at the first thing wrong; the entry points turn it into their
// answer.
struct Violation {
  std::string what;
};

// Since this does not return, a caller may end on it without a return statement, as
// CheckFaultWords does.
[[noreturn]] void Fail(std::string what) { throw Violation{std::move(what)}; }

// substr stops at the end of s, so an s shorter than the prefix compares unequal and needs no
// length check.
bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// Plain ranges and not the functions of the C library, so that no locale turns a byte beyond ASCII
// into a letter.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBareChar(char c) {
  return IsLetter(c) || IsDigit(c) ||
         std::string_view("~!@$%^&*_-+=<>.?/").find(c) != std::string_view::npos;
}

// Words are compared whole and with their case: exists is reserved, while Exists may stand bare.
bool IsReserved(std::string_view name) {
  for (std::string_view word : kReserved) {
    if (word == name) return true;
  }
  return false;
}

bool IsBare(std::string_view name) {
  // The test for the empty name must come first, as name[0] needs a character. Digits and signs
  // may follow a letter but not lead: a->b is bare, while 10 and _1 are not.
  if (name.empty() || !IsLetter(name[0]) || IsReserved(name)) return false;
  for (char c : name) {
    if (!IsBareChar(c)) return false;
  }
  return true;
}

// What every reader takes between bars.
bool IsQuotable(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    // The range from "!" to "~" shuts out blanks and control bytes, and bytes from 128 up as well,
    // whether char is signed or not.
    if (c < '!' || c > '~' || std::string_view(";:()|\\").find(c) != std::string_view::npos) {
      return false;
    }
  }
  return true;
}

enum class Spelling { kBare, kQuoted, kRenamed };

// The order of the tests decides: hd would pass as quotable too, but has to stand bare. So hd is
// bare, 10 is quoted, and x:xs is renamed because of its colon.
Spelling SpellingOf(std::string_view name) {
  if (IsBare(name)) return Spelling::kBare;
  if (IsQuotable(name)) return Spelling::kQuoted;
  return Spelling::kRenamed;
}

// The plain format ends a name at these, so no name of an input holds one.
bool EndsPlainName(char c) { return c == ' ' || c == '\n' || c == '(' || c == ')' || c == ','; }

// The empty name passes, as it must: the plain format has it as a name.
bool PlainCanHold(std::string_view name) {
  return std::none_of(name.begin(), name.end(), EndsPlainName);
}

// The parameter is unsigned so that the shift gives an index from 0 to 15 for high bytes too: 0xc3
// becomes \xc3. A negative char would index outside the digits.
std::string Hex(unsigned char byte) {
  constexpr char kDigits[] = "0123456789abcdef";
  return std::string{'\\', 'x', kDigits[byte >> 4], kDigits[byte & 15]};
}

// A name or text in this checker's own messages, readable whatever it
// holds, and cut where it would drown the message.
std::string Show(std::string_view s) {
  std::string shown = "\"";
  // The cut counts bytes of the original, so escapes can make the shown text longer than 200
  // characters.
  for (char c : s.substr(0, 200)) {
    if (c == '"' || c == '\\') {
      shown += {'\\', c};
    } else if (c < ' ' || c > '~') {
      shown += Hex(static_cast<unsigned char>(c));
    } else {
      shown += c;
    }
  }
  return shown + (s.size() > 200 ? "\"..." : "\"");
}

std::string Number(std::int64_t n) { return std::to_string(n); }

// The new name the manual derives from a name without a spelling, before a
// number is appended to keep it apart.
std::string BaseOfNewName(std::string_view original) {
  if (original == ":") return "cons";
  if (original.empty()) return "empty";
  // A run of bytes that cannot stand bare becomes a single underscore: the two bytes of an
  // accented letter after x give x_, and a;b gives a_b.
  std::string base;
  bool in_other_bytes = false;
  for (char c : original) {
    if (IsBareChar(c)) {
      base += c;
      in_other_bytes = false;
    } else if (!in_other_bytes) {
      base += '_';
      in_other_bytes = true;
    }
  }
  // base holds at least one character here, since the empty name has returned above. A base that
  // starts with no letter gets one: a quote and a DEL byte give "_", and then "s_".
  if (!IsLetter(base[0])) base.insert(0, "s");
  return base;
}

// ---------------------------------------------------------------------------
// The ARI text.

struct AriTerm {
  std::string written;  // as the text has it, bars included
  std::vector<AriTerm> arguments;
};

struct Renaming {
  std::string original;
  std::string new_name;
};

// Declarations, renamings and rules stay in the order of the text, because CheckAgainstInput
// compares them with the input position by position.
struct AriSystem {
  std::vector<Renaming> renamings;
  std::vector<std::pair<std::string, std::int64_t>> functions;  // written name, arity
  std::vector<std::pair<AriTerm, AriTerm>> rules;
};

// Reads one line of the ARI text, strictly: items apart by one blank, none
// after "(" or before ")".
class AriLine {
 public:
  AriLine(std::string_view text, std::size_t number) : text_(text), number_(number) {}

  [[noreturn]] void Wrong(const std::string& what) const {
    Fail("ARI line " + std::to_string(number_) + " " + Show(text_) + ": " + what);
  }

  // A literal that does not match leaves the position alone, so a caller can try one form after
  // the other, as ReadAri does with declarations and rules.
  bool Take(std::string_view literal) {
    if (!StartsWith(text_.substr(at_), literal)) return false;
    at_ += literal.size();
    return true;
  }

  void Expect(std::string_view literal) {
    if (!Take(literal)) {
      Wrong(Show(literal) + " expected at byte " + std::to_string(at_ + 1));
    }
  }

  void ExpectEnd() const {
    if (at_ != text_.size()) Wrong("text after the end at byte " + std::to_string(at_ + 1));
  }

  // Hands out the remainder and counts it as read. ReadRenaming needs this because it goes through
  // the escapes byte by byte.
  std::string_view Rest() {
    std::string_view rest = text_.substr(at_);
    at_ = text_.size();
    return rest;
  }

  // A name as written: |quoted| or bare, each only where it must be.
  std::string Identifier() {
    // The bars stay in the result, so a quoted name remains distinct from a bare one until
    // PlainName takes them off.
    if (Take("|")) {
      std::size_t close = text_.find('|', at_);
      if (close == std::string_view::npos) Wrong("a quoted name is not closed");
      std::string_view inside = text_.substr(at_, close - at_);
      if (!IsQuotable(inside))
        Wrong("the quoted name " + Show(inside) + " holds what no reader takes");
      // Allowing bars around a name that needs none would give one name two spellings; with a
      // single spelling, comparing written strings is enough to compare names.
      if (IsBare(inside)) Wrong("the name " + Show(inside) + " is quoted though it can stand bare");
      at_ = close + 1;
      return "|" + std::string(inside) + "|";
    }
    // The run stops just at a blank or a parenthesis. Other foreign bytes stay in it, so that
    // IsBare refuses the whole run and the message can show it.
    std::size_t end = at_;
    while (end < text_.size() && text_[end] != ' ' && text_[end] != '(' && text_[end] != ')') ++end;
    std::string_view run = text_.substr(at_, end - at_);
    if (run.empty()) Wrong("a name expected at byte " + std::to_string(at_ + 1));
    if (!IsBare(run)) Wrong(Show(run) + " is no legal bare name");
    at_ = end;
    return std::string(run);
  }

  std::int64_t Numeral() {
    std::size_t end = at_;
    while (end < text_.size() && IsDigit(text_[end])) ++end;
    std::string_view digits = text_.substr(at_, end - at_);
    // Nine digits at most keep the conversion below from overflowing. 0 is an arity, but 007 is
    // not, so a number has one spelling.
    if (digits.empty() || digits.size() > 9 || (digits.size() > 1 && digits[0] == '0')) {
      Wrong("an arity expected at byte " + std::to_string(at_ + 1));
    }
    at_ = end;
    return std::stoll(std::string(digits));
  }

  // A name, or "(" a name and one or more terms ")".
  AriTerm Term(std::int64_t depth) {
    // A side of a rule starts at level 1, so 1000 levels pass and the next one fails. The test
    // comes before the descent and thereby bounds the recursion.
    if (depth > kMaxDepth) Wrong("a term nests deeper than " + Number(kMaxDepth) + " levels");
    AriTerm term;
    if (!Take("(")) {
      term.written = Identifier();
      return term;
    }
    // After the name, a blank promises another term: (f a b) has two arguments, while "(f a )"
    // fails because no name follows its second blank.
    term.written = Identifier();
    while (Take(" ")) term.arguments.push_back(Term(depth + 1));
    // A constant is written without parentheses, so (f) is refused.
    if (term.arguments.empty()) Wrong("an application of " + term.written + " to no argument");
    Expect(")");
    return term;
  }

 private:
  std::string_view text_;
  std::size_t number_;
  std::size_t at_ = 0;
};

// `; renamed "ORIGINAL" to NEW`, the original escaped where the manual says.
Renaming ReadRenaming(AriLine& line) {
  Renaming renaming;
  line.Expect("; renamed \"");
  std::string_view rest = line.Rest();
  std::size_t at = 0;
  // Walks to the closing quote, which cannot be mistaken: a quote inside the original has to be
  // written as \x22. After the loop, at is the index of the closing quote.
  for (;; ++at) {
    if (at == rest.size()) line.Wrong("the original name is not closed");
    char c = rest[at];
    if (c == '"') break;
    if (c == '\\') {
      // Gives -1 past the end as well as for a character that is no lower-case hexadecimal digit,
      // so an escape cut short by the end of the line needs no test of its own.
      auto hex = [&](std::size_t i) -> int {
        if (i >= rest.size()) return -1;
        char h = rest[i];
        if (IsDigit(h)) return h - '0';
        if (h >= 'a' && h <= 'f') return h - 'a' + 10;
        return -1;
      };
      // For \xc3 high is 12 and low is 3, which makes 12 * 16 + 3 = 195. low is read only after
      // high has proved good, so one test of low covers both.
      int high = at + 1 < rest.size() && rest[at + 1] == 'x' ? hex(at + 2) : -1;
      int low = high < 0 ? -1 : hex(at + 3);
      if (low < 0) line.Wrong("a \\ that is no \\xhh with lower-case hexadecimal digits");
      char byte = static_cast<char>(high * 16 + low);
      // A byte must be escaped exactly when it cannot stand for itself, which leaves one way to
      // write an original. Of the printable bytes, the quote and the backslash alone are escaped.
      if (byte >= ' ' && byte <= '~' && byte != '"' && byte != '\\') {
        line.Wrong(Hex(static_cast<unsigned char>(byte)) +
                   " escapes a byte that stands for itself");
      }
      renaming.original += byte;
      // Together with the step of the loop this passes the four characters of \xhh.
      at += 3;
    } else if (c < ' ' || c > '~') {
      line.Wrong("the original holds a byte " + Hex(static_cast<unsigned char>(c)) + " unescaped");
    } else {
      renaming.original += c;
    }
  }
  rest.remove_prefix(at + 1);
  if (!StartsWith(rest, " to ")) line.Wrong("\" to \" expected after the original");
  renaming.new_name = std::string(rest.substr(4));
  if (!IsBare(renaming.new_name)) line.Wrong("the new name cannot stand bare");
  // Renaming is the last resort: a name that can stand bare or between bars has to keep its own
  // spelling.
  if (SpellingOf(renaming.original) != Spelling::kRenamed) {
    line.Wrong(Show(renaming.original) + " is renamed though it has a spelling");
  }
  if (!PlainCanHold(renaming.original)) {
    line.Wrong(Show(renaming.original) + " is no name the plain format can hold");
  }
  return renaming;
}

AriSystem ReadAri(std::string_view ari) {
  // This check also guarantees that the search for a line feed below succeeds for every line, the
  // last one included.
  if (ari.empty() || ari.back() != '\n') Fail("the ARI text does not end in a line feed");
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < ari.size();) {
    std::size_t end = ari.find('\n', start);
    lines.push_back(ari.substr(start, end - start));
    start = end + 1;
  }
  AriSystem system;
  std::size_t i = 0;
  // Renamings stand before the format line. A line with a semicolon further down is taken as
  // neither a declaration nor a rule and fails.
  for (; i < lines.size() && StartsWith(lines[i], ";"); ++i) {
    AriLine line(lines[i], i + 1);
    system.renamings.push_back(ReadRenaming(line));
  }
  if (i == lines.size() || lines[i] != "(format TRS)") {
    Fail("ARI line " + std::to_string(i + 1) + " is not \"(format TRS)\"");
  }
  for (++i; i < lines.size(); ++i) {
    AriLine line(lines[i], i + 1);
    if (line.Take("(fun ")) {
      // The first rule closes the declarations, so they form one block in front of the rules.
      if (!system.rules.empty()) line.Wrong("a declaration after the rules");
      std::string name = line.Identifier();
      line.Expect(" ");
      std::int64_t arity = line.Numeral();
      line.Expect(")");
      line.ExpectEnd();
      system.functions.emplace_back(std::move(name), arity);
    } else if (line.Take("(rule ")) {
      AriTerm left = line.Term(1);
      line.Expect(" ");
      AriTerm right = line.Term(1);
      line.Expect(")");
      line.ExpectEnd();
      system.rules.emplace_back(std::move(left), std::move(right));
    } else {
      line.Wrong("neither a declaration nor a rule");
    }
  }
  return system;
}

void CollectNames(const AriTerm& term, std::set<std::string>& names) {
  names.insert(term.written);
  for (const AriTerm& a : term.arguments) CollectNames(a, names);
}

// Checks every use of a name against the declarations, and gathers the
// variables.
void CheckUses(const AriTerm& term, const std::map<std::string, std::int64_t>& arity,
               std::set<std::string>& variables, std::size_t rule) {
  auto declared = arity.find(term.written);
  std::int64_t n = static_cast<std::int64_t>(term.arguments.size());
  // ARI declares symbols but not variables, so an undeclared name without arguments is taken for a
  // variable. Whether the declarations are the right ones is settled later, when CheckAgainstInput
  // compares them with the symbols of the input.
  if (declared == arity.end()) {
    if (n > 0) {
      Fail("rule " + std::to_string(rule) + ": the undeclared name " + term.written +
           " is applied to arguments");
    }
    variables.insert(term.written);
    return;
  }
  if (declared->second != n) {
    Fail("rule " + std::to_string(rule) + ": " + term.written + " is declared with arity " +
         Number(declared->second) + " but used with " + Number(n) + " arguments");
  }
  for (const AriTerm& a : term.arguments) CheckUses(a, arity, variables, rule);
}

void CheckSystem(const AriSystem& system) {
  // Neither an original nor a new name may occur twice: with both unique, the renamings can be
  // read in both directions.
  std::set<std::string> originals;
  std::set<std::string> new_names;
  for (const Renaming& r : system.renamings) {
    if (!originals.insert(r.original).second) Fail(Show(r.original) + " is renamed twice");
    if (!new_names.insert(r.new_name).second) Fail(r.new_name + " is the new name of two names");
  }
  std::map<std::string, std::int64_t> arity;
  std::set<std::string> used;
  for (const auto& [name, n] : system.functions) {
    if (!arity.emplace(name, n).second) Fail(name + " is declared twice");
  }
  for (std::size_t i = 0; i < system.rules.size(); ++i) {
    const auto& [left, right] = system.rules[i];
    std::set<std::string> left_variables;
    std::set<std::string> right_variables;
    CheckUses(left, arity, left_variables, i + 1);
    CheckUses(right, arity, right_variables, i + 1);
    // CheckUses has already refused an undeclared name with arguments, so an undeclared name at
    // the top of the left-hand side is a variable standing alone.
    if (arity.count(left.written) == 0) {
      Fail("rule " + std::to_string(i + 1) + ": the left-hand side is a variable");
    }
    for (const std::string& v : right_variables) {
      if (left_variables.count(v) == 0) {
        Fail("rule " + std::to_string(i + 1) + ": the variable " + v +
             " of the right-hand side is not in the left-hand side");
      }
    }
    CollectNames(left, used);
    CollectNames(right, used);
  }
  // Variables can be renamed too, so the used names are gathered from the terms and not from the
  // declarations.
  for (const Renaming& r : system.renamings) {
    if (used.count(r.new_name) == 0) Fail("no rule uses the new name " + r.new_name);
  }
}

// ---------------------------------------------------------------------------
// The plain text, read as the manual page describes it.

struct PlainTerm {
  std::string name;
  bool applied = false;  // written with an argument list, even an empty one
  std::vector<PlainTerm> arguments;
  // Where its first token is; the empty name of f(a,) is at the ")".
  std::int64_t line = 0;
  std::int64_t column = 0;
};

struct PlainSystem {
  // A set, since listing a variable twice changes nothing. The section may follow the rules, so a
  // name can be classed as variable or symbol only after the whole text has been read.
  std::set<std::string> variables;
  std::vector<std::pair<PlainTerm, PlainTerm>> rules;
};

class PlainReader {
 public:
  // From here on token_ is the next token not yet used. Parsing steps look at it and call Advance
  // once they have taken it.
  explicit PlainReader(std::string_view text) : text_(text) { Advance(); }

  // Throws a Violation that says where and why the text is no system.
  PlainSystem Read() {
    PlainSystem system;
    bool has_rules = false;
    while (token_.kind != Kind::kEnd) {
      if (token_.kind != Kind::kOpen) Wrong("\"(\" expected");
      Advance();
      if (IsRun("VAR")) {
        Advance();
        for (; token_.kind == Kind::kRun; Advance()) system.variables.emplace(token_.text);
        if (token_.kind != Kind::kClose) Wrong("a variable or \")\" expected");
        Advance();
      } else if (IsRun("RULES")) {
        has_rules = true;
        // The loop ends even without a closing parenthesis: at the end of the input Rule finds no
        // term and throws.
        for (Advance(); token_.kind != Kind::kClose;) system.rules.push_back(Rule());
        Advance();
      } else if (IsRun("COMMENT")) {
        Advance();
        // Advance also runs after the parenthesis that brings open to 0, so the section loop goes
        // on behind the comment. With (COMMENT f(x)) open goes 1, 2, 1, 0.
        for (std::int64_t open = 1; open > 0; Advance()) {
          if (token_.kind == Kind::kEnd) Wrong("the comment is not closed");
          if (token_.kind == Kind::kOpen) ++open;
          if (token_.kind == Kind::kClose) --open;
        }
      } else {
        Wrong("VAR, RULES or COMMENT expected");
      }
    }
    // The current token is the end of the input here, so the message names that place.
    if (!has_rules) Wrong("no (RULES ...) section");
    return system;
  }

 private:
  enum class Kind { kOpen, kClose, kComma, kRun, kEnd };
  struct Token {
    Kind kind = Kind::kEnd;
    std::string_view text;
    std::int64_t line = 1;
    std::int64_t column = 1;
  };

  [[noreturn]] void Wrong(const std::string& what) const {
    Fail(Number(token_.line) + ":" + Number(token_.column) + ": " + what);
  }

  bool IsRun(std::string_view text) const {
    return token_.kind == Kind::kRun && token_.text == text;
  }

  // Only blanks and line feeds separate tokens; "(", ")" and "," are tokens
  // of their own and end a run of any other bytes.
  void Advance() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n')) {
      if (text_[at_] == '\n') {
        ++line_;
        line_start_ = at_ + 1;
      }
      ++at_;
    }
    // The place is taken after the blanks and before the token, so it is where the token starts.
    // Columns count bytes: a token 7 bytes behind the start of its line has column 8.
    token_.line = line_;
    token_.column = static_cast<std::int64_t>(at_ - line_start_) + 1;
    std::size_t start = at_;
    if (at_ == text_.size()) {
      token_.kind = Kind::kEnd;
    } else if (text_[at_] == '(' || text_[at_] == ')' || text_[at_] == ',') {
      token_.kind = text_[at_] == '('   ? Kind::kOpen
                    : text_[at_] == ')' ? Kind::kClose
                                        : Kind::kComma;
      ++at_;
    } else {
      token_.kind = Kind::kRun;
      while (at_ < text_.size() && !EndsPlainName(text_[at_])) ++at_;
    }
    token_.text = text_.substr(start, at_ - start);
  }

  std::pair<PlainTerm, PlainTerm> Rule() {
    PlainTerm left = Term(false, 1);
    // Where the arrow is due, a run that starts with it is the arrow and
    // whatever follows in the run.
    if (token_.kind != Kind::kRun || !StartsWith(token_.text, "->")) Wrong("\"->\" expected");
    if (token_.text.size() == 2) {
      Advance();
    } else {
      // In f(x)->g(x) the run behind the first term is "->g". Cutting two bytes leaves g as the
      // current token, and moving the column by two keeps its place true. In a->b the whole run is
      // already taken as the left-hand term, so no arrow is found.
      token_.text.remove_prefix(2);
      token_.column += 2;
    }
    PlainTerm right = Term(false, 1);
    return {std::move(left), std::move(right)};
  }

  PlainTerm Term(bool in_arguments, std::int64_t depth) {
    if (depth > kMaxDepth) Wrong("terms nest deeper than " + Number(kMaxDepth) + " levels");
    PlainTerm term;
    term.line = token_.line;
    term.column = token_.column;
    // A "(" falls through with the name left empty and is then read as an argument list: (xs) is
    // the empty name applied to xs.
    if (token_.kind == Kind::kRun) {
      term.name = std::string(token_.text);
      Advance();
    } else if (token_.kind != Kind::kOpen) {
      // An argument list may hold the empty name, as in f(a,).
      if (in_arguments && (token_.kind == Kind::kComma || token_.kind == Kind::kClose)) return term;
      Wrong("a term expected");
    }
    if (token_.kind != Kind::kOpen) return term;
    // f() keeps this mark though it has no arguments. For a symbol it makes no difference, but
    // PlainUses needs it to refuse a variable written as x().
    term.applied = true;
    Advance();
    if (token_.kind == Kind::kClose) {
      Advance();
      return term;
    }
    for (;;) {
      // For f(a,) the second call stands at ")" and returns the empty name without taking that
      // token, so the loop then sees the end of the list and f has two arguments.
      term.arguments.push_back(Term(true, depth + 1));
      if (token_.kind == Kind::kClose) break;
      if (token_.kind != Kind::kComma) Wrong("\",\" or \")\" expected");
      Advance();
    }
    Advance();
    return term;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::int64_t line_ = 1;
  std::size_t line_start_ = 0;
  Token token_;
};

void PlainUses(const PlainTerm& term, const std::set<std::string>& variables,
               std::map<std::string, std::int64_t>& arity, std::set<std::string>& found) {
  std::int64_t n = static_cast<std::int64_t>(term.arguments.size());
  if (variables.count(term.name) > 0) {
    // The mark is tested and not the number of arguments, because x() is refused as well.
    if (term.applied) Fail("the variable " + Show(term.name) + " is applied to arguments");
    found.insert(term.name);
    return;
  }
  // emplace leaves an arity that is already known, so later uses are measured against the first
  // one in the text.
  auto [known, added] = arity.emplace(term.name, n);
  if (!added && known->second != n) {
    Fail("the symbol " + Show(term.name) + " has " + Number(n) + " arguments and " +
         Number(known->second) + " elsewhere");
  }
  for (const PlainTerm& a : term.arguments) PlainUses(a, variables, arity, found);
}

// Checks what makes a system that reads well formed; throws a Violation
// that says why it is not.
void CheckWellFormed(const PlainSystem& system) {
  // The arities live across all rules, since a symbol has one arity in the whole system, while the
  // variables are gathered anew for each rule.
  std::map<std::string, std::int64_t> arity;
  for (const auto& [left, right] : system.rules) {
    std::set<std::string> left_variables;
    std::set<std::string> right_variables;
    PlainUses(left, system.variables, arity, left_variables);
    PlainUses(right, system.variables, arity, right_variables);
    if (system.variables.count(left.name) > 0) Fail("a left-hand side is a variable");
    for (const std::string& v : right_variables) {
      if (left_variables.count(v) == 0) {
        Fail("the variable " + Show(v) + " of a right-hand side is not in its left-hand side");
      }
    }
  }
}

// One occurrence of a name in the rules.
struct Use {
  // Points into the PlainSystem that the uses were collected from, which must stay in place and
  // unchanged while they are in use. The address also serves to tell two equal terms apart.
  const PlainTerm* term;
  bool variable;
  std::size_t rule;
  bool on_left;
};

// Every occurrence, in the order of the rules, left before right, a symbol
// before its arguments.
void CollectUses(const PlainTerm& term, const PlainSystem& system, std::size_t rule, bool on_left,
                 std::vector<Use>& uses) {
  // The use goes in before those of the arguments. CheckClaim relies on this order when it takes
  // the first use with a given name as the first occurrence.
  uses.push_back({&term, system.variables.count(term.name) > 0, rule, on_left});
  for (const PlainTerm& a : term.arguments) CollectUses(a, system, rule, on_left, uses);
}

// Every name in the order of first occurrence, and the symbols with their
// arities in that order: rule by rule, left before right, a symbol before
// its arguments.
void Occurrences(const PlainTerm& term, const std::set<std::string>& variables,
                 std::vector<std::string>& names, std::set<std::string>& seen,
                 std::vector<std::pair<std::string, std::int64_t>>& symbols) {
  // Variables go into names as well, because they may need a new name and can occupy one, but
  // symbols, which become declarations, leave them out.
  if (seen.insert(term.name).second) {
    names.push_back(term.name);
    if (variables.count(term.name) == 0) {
      symbols.emplace_back(term.name, static_cast<std::int64_t>(term.arguments.size()));
    }
  }
  for (const PlainTerm& a : term.arguments) Occurrences(a, variables, names, seen, symbols);
}

// ---------------------------------------------------------------------------
// The two held together.

// The name of the plain text that a written ARI name stands for.
std::string PlainName(const std::string& written,
                      const std::map<std::string, std::string>& original) {
  // |10| stands for 10. A new name is bare, so a name in bars needs no lookup, and a bare name
  // that is not among the new ones stands for itself.
  if (!written.empty() && written[0] == '|') return written.substr(1, written.size() - 2);
  auto renamed = original.find(written);
  return renamed == original.end() ? written : renamed->second;
}

bool SameTerm(const AriTerm& ari, const PlainTerm& plain,
              const std::map<std::string, std::string>& original) {
  if (PlainName(ari.written, original) != plain.name) return false;
  // Equal counts of arguments make the shared index in the loop below valid for both terms.
  if (ari.arguments.size() != plain.arguments.size()) return false;
  for (std::size_t i = 0; i < ari.arguments.size(); ++i) {
    if (!SameTerm(ari.arguments[i], plain.arguments[i], original)) return false;
  }
  return true;
}

void CheckAgainstInput(const AriSystem& ari, const PlainSystem& plain) {
  std::vector<std::string> names;
  std::set<std::string> seen;
  std::vector<std::pair<std::string, std::int64_t>> symbols;
  for (const auto& [left, right] : plain.rules) {
    Occurrences(left, plain.variables, names, seen, symbols);
    Occurrences(right, plain.variables, names, seen, symbols);
  }

  // New names are wanted in this order, and they must keep clear of the names written bare. Quoted
  // names need no such check: a new name can stand bare, which a quoted one cannot, so the two
  // differ.
  std::vector<std::string> to_rename;
  std::set<std::string> written_bare;
  for (const std::string& name : names) {
    Spelling spelling = SpellingOf(name);
    if (spelling == Spelling::kRenamed) to_rename.push_back(name);
    if (spelling == Spelling::kBare) written_bare.insert(name);
  }
  std::map<std::string, std::string> original;
  for (std::size_t i = 0; i < ari.renamings.size(); ++i) {
    const Renaming& r = ari.renamings[i];
    // Testing the index first catches one renaming too many before the list is read past its end.
    if (i >= to_rename.size() || r.original != to_rename[i]) {
      Fail("renaming " + std::to_string(i + 1) + " is of " + Show(r.original) +
           ", but the names without a spelling are, in order of first occurrence, " +
           std::to_string(to_rename.size()) + " others");
    }
    if (written_bare.count(r.new_name) > 0) {
      Fail("the new name " + r.new_name + " of " + Show(r.original) +
           " is how another name of the system is written");
    }
    // For a;b the base is a_b: the new name a_b1 leaves the tail 1 and passes, while a_b01 fails
    // for its leading zero. The minimum keeps substr from throwing when the new name is shorter
    // than its base.
    std::string base = BaseOfNewName(r.original);
    std::string_view tail =
        std::string_view(r.new_name).substr(std::min(base.size(), r.new_name.size()));
    bool numbered = !tail.empty() && tail[0] != '0' &&
                    tail.find_first_not_of("0123456789") == std::string_view::npos;
    if (!StartsWith(r.new_name, base) || !(tail.empty() || numbered)) {
      Fail("the new name " + r.new_name + " of " + Show(r.original) + " is not " + base + " or " +
           base + " and a number");
    }
    original.emplace(r.new_name, r.original);
  }
  // Surplus renamings have failed in the loop, so a difference here means that one is missing, and
  // the index in the message is within the list.
  if (ari.renamings.size() != to_rename.size()) {
    Fail("the name " + Show(to_rename[ari.renamings.size()]) +
         " has no spelling but is not renamed");
  }

  if (ari.functions.size() != symbols.size()) {
    Fail(std::to_string(ari.functions.size()) + " declarations for " +
         std::to_string(symbols.size()) + " symbols");
  }
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    const auto& [written, n] = ari.functions[i];
    // The name is turned back into its plain form first, so a wrong renaming of a symbol shows
    // here as a wrong declaration.
    if (PlainName(written, original) != symbols[i].first || n != symbols[i].second) {
      Fail("declaration " + std::to_string(i + 1) + " is (fun " + written + " " + Number(n) +
           "), but the symbol of that first occurrence is " + Show(symbols[i].first) +
           " of arity " + Number(symbols[i].second));
    }
  }

  if (ari.rules.size() != plain.rules.size()) {
    Fail(std::to_string(ari.rules.size()) + " ARI rules for " + std::to_string(plain.rules.size()) +
         " rules of the input");
  }
  for (std::size_t i = 0; i < plain.rules.size(); ++i) {
    // Rules are compared in order and through the renamings. Variables are compared by name too,
    // so renaming them consistently is not enough without a comment line that says so.
    if (!SameTerm(ari.rules[i].first, plain.rules[i].first, original) ||
        !SameTerm(ari.rules[i].second, plain.rules[i].second, original)) {
      Fail("rule " + std::to_string(i + 1) + " is not the input's rule");
    }
  }
}

// Where line `line`, column `column` is in `input`, if it is in it at all:
// a column may be one past the last byte of its line.
bool Offset(std::string_view input, std::int64_t line, std::int64_t column, std::size_t& offset) {
  if (line < 1 || column < 1) return false;
  std::size_t start = 0;
  // In "(RULES\nf(x) g(x))" the place 2:6 skips one line feed, so start is 7 and the offset
  // becomes 7 + 5 = 12, the byte of g.
  for (std::int64_t l = 1; l < line; ++l) {
    std::size_t feed = input.find('\n', start);
    if (feed == std::string_view::npos) return false;
    start = feed + 1;
  }
  std::size_t end = input.find('\n', start);
  if (end == std::string_view::npos) end = input.size();
  // Equality is allowed: it is the line feed itself, or the end of the input, where faults about
  // missing text are placed. The column is at least 1 here, so the cast cannot wrap.
  if (static_cast<std::size_t>(column - 1) > end - start) return false;
  offset = start + static_cast<std::size_t>(column - 1);
  return true;
}

// A token as messages show it.
std::string ShownToken(std::string_view token) {
  std::string shown;
  // The cut counts 40 bytes before escaping, so the shown token can be longer. Unlike Show, this
  // has short forms for the tab and the carriage return; the result is compared with the
  // converter's message character by character.
  for (char c : token.substr(0, 40)) {
    if (c == '\t') {
      shown += "\\t";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c == '"' || c == '\\') {
      shown += {'\\', c};
    } else if (c < ' ' || c > '~') {
      shown += Hex(static_cast<unsigned char>(c));
    } else {
      shown += c;
    }
  }
  return token.size() > 40 ? shown + "..." : shown;
}

std::string Rejected(const Outcome& outcome) {
  return Number(outcome.line) + ":" + Number(outcome.column) + ": " + outcome.what;
}

// The token that starts at `offset`: "(", ")" or "," alone, or a run of
// other bytes; nothing at the end of the input.
std::string_view TokenAt(std::string_view input, std::size_t offset) {
  // The offset may equal the size of the input, which gives an empty view, but must not exceed it,
  // or substr throws. Offset keeps to this.
  std::string_view from = input.substr(offset);
  if (from.empty() || EndsPlainName(from[0])) return from.substr(0, 1);
  std::size_t length = 1;
  while (length < from.size() && !EndsPlainName(from[length])) ++length;
  return from.substr(0, length);
}

// The name of a term placed at `offset`: the run there, or the empty name,
// which stands before "(", "," or ")".
std::string_view TermNameAt(std::string_view input, std::size_t offset) {
  std::string_view token = TokenAt(input, offset);
  // The test of the character matters, not the length alone: f is a name of one byte, while "(" at
  // the place of a term means that its name is empty.
  return token.size() == 1 && EndsPlainName(token[0]) ? std::string_view() : token;
}

// A name in a message: as ARI writes it, or, for a name without a spelling,
// between quotes as a token is shown.
// Cut and escaped as a token is shown, whatever its spelling.
std::string MessageName(std::string_view name) {
  // f stays f, 10 becomes |10|, and x:y goes between double quotes. Cutting happens inside the
  // bars or quotes, so the closing one remains.
  switch (SpellingOf(name)) {
    case Spelling::kBare:
      return ShownToken(name);
    case Spelling::kQuoted:
      return "|" + ShownToken(name) + "|";
    case Spelling::kRenamed:
      break;
  }
  return "\"" + ShownToken(name) + "\"";
}

bool IsCount(std::string_view digits) {
  // Fewer than ten digits keep the later calls of stoll from overflowing, and leading zeros are
  // refused.
  return !digits.empty() && digits.size() < 10 && (digits == "0" || digits[0] != '0') &&
         digits.find_first_not_of("0123456789") == std::string_view::npos;
}

bool EndsWith(std::string_view s, std::string_view suffix) {
  // The size is compared first because the unsigned difference would wrap around for an s shorter
  // than the suffix.
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// The place "L:C" that `text` starts with, as an offset into the input, and
// what follows it.
bool PlaceAt(std::string_view input, std::string_view text, std::size_t& offset,
             std::string_view& after) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return false;
  // For "2:3 ends its line" the line is 2, the column is 3, and after begins with the blank before
  // "ends".
  std::size_t end = colon + 1;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  const std::string_view line = text.substr(0, colon);
  const std::string_view column = text.substr(colon + 1, end - colon - 1);
  if (!IsCount(line) || !IsCount(column)) return false;
  after = text.substr(end);
  return Offset(input, std::stoll(std::string(line)), std::stoll(std::string(column)), offset);
}

// The notes that a syntax fault may end with: the first carriage return
// before the fault, and an arrow before it that ends its line. Takes them
// off `what` and checks each against the input; says whether there was one.
bool TakeSyntaxNotes(std::string_view input, std::string_view& what, std::size_t fault) {
  static constexpr std::string_view kArrow = " (the arrow at ";
  static constexpr std::string_view kArrowEnd =
      " ends its line: if that right-hand side is the empty name, the plain format cannot write it)";
  static constexpr std::string_view kReturnEnd =
      " holds a carriage return, which is read as part of a name)";
  // what gets shorter as the notes are taken off, so a copy keeps the whole fault for the
  // messages.
  const std::string all(what);
  auto wrong = [&](const std::string& why) { Fail("the fault " + Show(all) + " " + why); };
  bool noted = false;
  std::size_t at = 0;
  std::string_view after;
  // With both notes present the one on the arrow comes last, so it has to be taken off first; the
  // other is looked for at the new end.
  if (EndsWith(what, kArrowEnd)) {
    const std::size_t start = what.rfind(kArrow);
    if (start == std::string_view::npos ||
        !PlaceAt(input, what.substr(start + kArrow.size()), at, after) || after != kArrowEnd) {
      wrong("names an arrow at no place of the input");
    }
    // Between the arrow and the line feed only blanks may stand. If nothing but blanks follows,
    // end is npos, and the test below catches that before it is used as an index.
    const std::size_t end = input.find_first_not_of(' ', at + 2);
    if (input.substr(at, 2) != "->" || at >= fault || end == std::string_view::npos ||
        input[end] != '\n') {
      wrong("names an arrow that does not end its line before the fault");
    }
    what = what.substr(0, start);
    noted = true;
  }
  // The search stops before the fault, so a carriage return inside the token at fault does not
  // count. If there is none the result is npos, which no place equals, and a note about one is
  // then refused.
  const std::size_t first_return = input.substr(0, fault).find('\r');
  if (EndsWith(what, kReturnEnd)) {
    const std::size_t start = what.rfind(" (");
    if (start == std::string_view::npos || !PlaceAt(input, what.substr(start + 2), at, after) ||
        after != kReturnEnd || at != first_return) {
      wrong("names no first carriage return before the fault");
    }
    what = what.substr(0, start);
    // This note is required: a fault behind a carriage return has to mention it.
    noted = true;
  } else if (first_return != std::string_view::npos) {
    wrong("does not name the carriage return before it");
  }
  return noted;
}

// What the words of a fault say of the input.
struct Claim {
  enum class Kind {
    kSyntax,
    kSymbol,
    kApplied,
    kRightVariable,
    kLeftVariable
  } kind = Kind::kSyntax;
  // The counts and the place of the first use are filled for kSymbol and stay 0 for the other
  // kinds.
  std::int64_t here = 0;   // the symbol's count of arguments at the fault
  std::int64_t first = 0;  // and at its first use,
  std::int64_t first_line = 0;
  std::int64_t first_column = 0;
};


// Checks the words of a fault against the kinds the manual lists, and what
// they name against the input at the fault's place: the token found, the
// end, or the name of the term there.
Claim CheckFaultWords(std::string_view input, std::string_view whole, std::size_t offset) {
  Claim claim;
  const bool at_end = offset == input.size();
  std::string_view what = whole;
  // The reader's faults may end with notes; the check's faults never do.
  if (!StartsWith(whole, "symbol ") && !StartsWith(whole, "variable ") &&
      whole != "the left-hand side is a variable") {
    // Symbol and variable faults are left as they are, so a note attached to one of them stays in
    // the text and fails the comparisons below.
    TakeSyntaxNotes(input, what, offset);
  }
  std::string_view rest = what;
  // On a match the prefix is gone from rest, so the conditions below read the fault from left to
  // right, and their order is the order of the words.
  auto cut = [&](std::string_view prefix) {
    if (!StartsWith(rest, prefix)) return false;
    rest.remove_prefix(prefix.size());
    return true;
  };
  // Takes the next word, up to a blank.
  auto word = [&](std::string_view& taken) {
    // The blank stays in rest, which is why the next prefix begins with one, as in " has ". A name
    // cannot break this, since the plain format ends names at blanks.
    std::size_t blank = rest.find(' ');
    if (blank == std::string_view::npos) return false;
    taken = rest.substr(0, blank);
    rest.remove_prefix(blank);
    return true;
  };
  auto wrong = [&](const std::string& why) { Fail("the fault " + Show(what) + " " + why); };
  const std::string name_here = MessageName(TermNameAt(input, offset));

  if (what == "the comment is not closed" || what == "the input holds no (RULES ...) section") {
    if (!at_end) wrong("is not placed at the end of the input");
    return claim;
  }
  if (cut("this is stream2trs's verdict, not a rewriting system: ")) {
    // The input's first line, shown whole; one of printable bytes only is
    // shown as it is.
    const std::string_view line = input.substr(0, input.find('\n'));
    const bool plain = std::all_of(line.begin(), line.end(), [](char c) {
      return c >= 32 && c <= 126 && c != '"' && c != '\\';
    });
    if (offset != 0) wrong("is not placed at the start of the input");
    if (plain && rest != line) wrong("does not show the input's first line");
    return claim;
  }
  if (what == "terms nest deeper than 1000 levels") {
    if (at_end) wrong("is placed at the end of the input, where no term starts");
    return claim;
  }
  if (what == "the left-hand side is a variable") {
    // The empty name cannot be a variable, as (VAR ...) lists names of at least one byte, so a
    // place without a name is wrong here.
    if (TermNameAt(input, offset).empty()) wrong("is not placed at a name");
    claim.kind = Claim::Kind::kLeftVariable;
    return claim;
  }
  if (cut("expected ")) {
    static constexpr std::array<std::string_view, 6> kWanted = {
        "\"(\"",  "VAR, RULES or COMMENT", "a variable or \")\"", "a term",
        "\"->\"", "\",\" or \")\""};
    bool known = false;
    for (std::string_view wanted : kWanted) {
      // The words about what was found belong to the match, so an expectation with something else
      // behind it is not recognised.
      if (cut(std::string(wanted) + ", found ")) {
        known = true;
        break;
      }
    }
    if (!known) wrong("expects nothing the manual lists");
    // The end is written without quotes and a token with them, so the two cannot be confused.
    if (rest == "the end") {
      if (!at_end) wrong("is not placed at the end of the input");
      return claim;
    }
    if (at_end) wrong("names a token at the end of the input");
    std::string token = "\"" + ShownToken(TokenAt(input, offset)) + "\"";
    if (rest != token) wrong("does not name the token " + token + " at its place");
    return claim;
  }
  if (cut("symbol ")) {
    std::string_view name;
    std::string_view here;
    std::string_view first;
    if (!word(name)) wrong("names no symbol");
    if (name != name_here) wrong("does not name " + name_here + ", the symbol at its place");
    if (!cut(" has ") || !word(here) || !IsCount(here)) wrong("gives no count of arguments");
    // The first count decides between singular and plural: "1 argument here but 0", but "0
    // arguments here but 1".
    if (!cut(here == "1" ? " argument here but " : " arguments here but ") || !word(first) ||
        !IsCount(first)) {
      wrong("is not of the form of two counts");
    }
    if (here == first) wrong("gives one count twice");
    // The note on f(), which may be f of the empty name.
    const std::size_t note = rest.find("; ");
    if (note != std::string_view::npos) {
      const std::string expected = "; " + std::string(name) + "() may be " + std::string(name) +
                                   " of the empty name, which the plain format cannot tell from "
                                   "the constant " + std::string(name) + ", so ARI cannot be written";
      // The note concerns f() beside f(x), so it fits the counts 0 and 1, in either order, and no
      // others.
      if (rest.substr(note) != expected || !((here == "0" && first == "1") || (here == "1" && first == "0"))) {
        wrong("ends with a note that does not fit");
      }
      rest = rest.substr(0, note);
    }
    std::size_t colon = 0;
    std::size_t at = 0;
    // The order of these conditions matters: colon is set before it cuts the text, and both parts
    // are known to be short numbers before stoll reads them.
    if (!cut(" at ") || (colon = rest.find(':')) == std::string_view::npos ||
        !IsCount(rest.substr(0, colon)) || !IsCount(rest.substr(colon + 1)) ||
        !Offset(input, std::stoll(std::string(rest.substr(0, colon))),
                std::stoll(std::string(rest.substr(colon + 1))), at)) {
      wrong("gives no place of the first use inside the input");
    }
    // Names are compared as messages show them, so two long names that agree in their first 40
    // bytes look alike here. CheckClaim later compares the full names of the terms.
    if (MessageName(TermNameAt(input, at)) != name) {
      wrong("gives a place of the first use that is not of the symbol");
    }
    claim.kind = Claim::Kind::kSymbol;
    claim.here = std::stoll(std::string(here));
    claim.first = std::stoll(std::string(first));
    claim.first_line = std::stoll(std::string(rest.substr(0, colon)));
    claim.first_column = std::stoll(std::string(rest.substr(colon + 1)));
    return claim;
  }
  if (cut("variable ")) {
    std::string_view name;
    if (!word(name)) wrong("names no variable");
    if (name != name_here) wrong("does not name " + name_here + ", the variable at its place");
    if (rest == " is applied to arguments") {
      claim.kind = Claim::Kind::kApplied;
      return claim;
    }
    if (rest == " of the right-hand side is not in the left-hand side") {
      claim.kind = Claim::Kind::kRightVariable;
      return claim;
    }
  }
  Fail("the fault " + Show(what) + " is none that the manual lists");
}

void CollectVariables(const PlainTerm& term, const std::set<std::string>& variables,
                      std::set<std::string>& found) {
  if (variables.count(term.name) > 0) found.insert(term.name);
  for (const PlainTerm& a : term.arguments) CollectVariables(a, variables, found);
}

// Checks that what a fault says holds of the term at its place, in an input
// that reads without a syntax error.
void CheckClaim(const PlainSystem& system, const Claim& claim, const Outcome& outcome) {
  auto wrong = [&](const std::string& why) {
    Fail("the fault " + Show(Rejected(outcome)) + " " + why);
  };
  // The input has been read to its end at this point, so a fault in its syntax contradicts that
  // reading.
  if (claim.kind == Claim::Kind::kSyntax) wrong("is of a syntax error, but the input has none");
  std::vector<Use> uses;
  for (std::size_t i = 0; i < system.rules.size(); ++i) {
    CollectUses(system.rules[i].first, system, i, true, uses);
    CollectUses(system.rules[i].second, system, i, false, uses);
  }
  // This points into uses, so nothing may be added to that list from here on.
  const Use* use = nullptr;
  for (const Use& u : uses) {
    if (u.term->line == outcome.line && u.term->column == outcome.column) use = &u;
  }
  if (use == nullptr) wrong("is placed where no term starts");
  const PlainTerm& term = *use->term;
  const auto count = static_cast<std::int64_t>(term.arguments.size());
  switch (claim.kind) {
    case Claim::Kind::kSyntax:
      break;
    case Claim::Kind::kSymbol: {
      if (use->variable) wrong("is placed at a variable");
      if (count != claim.here) wrong("is placed at a use with " + Number(count) + " arguments");
      const Use* first = nullptr;
      // The search finds at least the use at the fault itself, so first is not null afterwards. If
      // it finds just that one, its count differs from claim.first, which CheckFaultWords has made
      // unlike claim.here.
      for (const Use& u : uses) {
        if (u.term->name == term.name) {
          first = &u;
          break;
        }
      }
      if (first->term->line != claim.first_line || first->term->column != claim.first_column ||
          static_cast<std::int64_t>(first->term->arguments.size()) != claim.first) {
        wrong("does not give the first use of the symbol, at " + Number(first->term->line) + ":" +
              Number(first->term->column) + " with " +
              Number(static_cast<std::int64_t>(first->term->arguments.size())) + " arguments");
      }
      break;
    }
    case Claim::Kind::kApplied:
      if (!use->variable || !term.applied) wrong("is placed at no variable applied to arguments");
      break;
    case Claim::Kind::kRightVariable: {
      std::set<std::string> left;
      CollectVariables(system.rules[use->rule].first, system.variables, left);
      // The variable must stand on the right and be missing from the left of its own rule; its
      // presence in another rule does not count.
      if (!use->variable || use->on_left || left.count(term.name) > 0) {
        wrong("is placed at no right-hand-side variable missing on the left");
      }
      break;
    }
    case Claim::Kind::kLeftVariable:
      // The addresses are compared, since the term must be the whole left-hand side and not an
      // argument of it.
      if (&term != &system.rules[use->rule].first || !use->variable) {
        wrong("is placed at no left-hand side that is a variable");
      }
      break;
  }
}

Claim CheckRejection(std::string_view input, const Outcome& outcome) {
  if (outcome.what.empty()) Fail("a rejection without words");
  // Input bytes outside printable ASCII have to arrive escaped, so a message stays one readable
  // line whatever the input holds.
  for (char c : outcome.what) {
    if (c == '\n') Fail("the fault " + Show(outcome.what) + " is more than one line");
    if (c < ' ' || c > '~')
      Fail("the fault " + Show(outcome.what) + " holds a byte that is not shown");
  }
  std::size_t offset = 0;
  // The place is checked before the words, because the offset found here tells CheckFaultWords
  // which token or name they must mention.
  if (!Offset(input, outcome.line, outcome.column, offset)) {
    Fail("the fault is placed at " + Number(outcome.line) + ":" + Number(outcome.column) +
         ", outside the input");
  }
  return CheckFaultWords(input, outcome.what, offset);
}

bool SameOutcome(const Outcome& a, const Outcome& b) {
  if (a.accepted != b.accepted) return false;
  // Of an accepted outcome the text counts, of a rejected one the place and the words; the
  // remaining fields are not compared.
  if (a.accepted) return a.ari == b.ari;
  return a.line == b.line && a.column == b.column && a.what == b.what;
}

void PlainTermText(const AriTerm& term, std::string& out) {
  // Bars belong to ARI and are dropped, while a new name is written as it is and not turned back
  // into its original. A constant gets no parentheses.
  out += term.written[0] == '|' ? term.written.substr(1, term.written.size() - 2) : term.written;
  if (term.arguments.empty()) return;
  out += '(';
  for (std::size_t i = 0; i < term.arguments.size(); ++i) {
    if (i > 0) out += ',';
    PlainTermText(term.arguments[i], out);
  }
  out += ')';
}

void Variables(const AriTerm& term, const std::map<std::string, std::int64_t>& arity,
               std::vector<std::string>& order, std::set<std::string>& seen) {
  if (arity.count(term.written) == 0 && seen.insert(term.written).second) {
    order.push_back(term.written);
  }
  for (const AriTerm& a : term.arguments) Variables(a, arity, order, seen);
}

}  // namespace

std::string CheckAri(std::string_view ari) {
  try {
    CheckSystem(ReadAri(ari));
  } catch (Violation& v) {
    return std::move(v.what);
  }
  return "";
}

std::string CheckOutcome(std::string_view input, const Outcome& outcome) {
  try {
    // Two results are kept apart: plain is empty after a syntax error, but holds the system when
    // it reads well and only CheckWellFormed objects. The inner try turns either objection into
    // why_not, so a rejected input does not end the check.
    std::optional<PlainSystem> plain;
    std::string why_not;
    bool well_formed = false;
    try {
      plain = PlainReader(input).Read();
      CheckWellFormed(*plain);
      well_formed = true;
    } catch (Violation& v) {
      why_not = std::move(v.what);
    }
    if (!outcome.accepted) {
      if (well_formed) Fail("a well-formed system is rejected with " + Rejected(outcome));
      const Claim claim = CheckRejection(input, outcome);
      // A claim about a symbol or a variable can be held against the terms only if the input could
      // be read into terms.
      if (plain) CheckClaim(*plain, claim, outcome);
      return "";
    }
    if (!well_formed) Fail("an input that is no system is accepted: " + why_not);
    // The order matters: CheckAgainstInput builds its table of new names on the uniqueness that
    // CheckSystem has established, and plain is set because the input was well formed.
    AriSystem ari = ReadAri(outcome.ari);
    CheckSystem(ari);
    CheckAgainstInput(ari, *plain);
  } catch (Violation& v) {
    return std::move(v.what);
  }
  return "";
}

std::string CheckInput(std::string_view input, const Converter& convert) {
  const Outcome first = convert(input);
  std::string fault = CheckOutcome(input, first);
  if (!fault.empty()) return fault;
  // The same input must give the same text or the same fault again, so a result that depends on a
  // random key or on leftover state shows here.
  if (!SameOutcome(convert(input), first)) return "a second conversion of the input differs";
  if (!first.accepted) return "";
  // Written back with its new names, which are bare already, the system
  // converts to the same ARI without renamings.
  const std::string plain = PlainFromAri(first.ari);
  const Outcome again = convert(plain);
  if (!again.accepted) {
    return "the ARI written back in the plain format is rejected with " + Rejected(again) +
           "; that text is " + Show(plain);
  }
  // Comparing without the comment lines also shows that the second conversion renamed nothing, as
  // its own text is not stripped.
  if (again.ari != WithoutRenamings(first.ari)) {
    return "the ARI written back in the plain format converts to other ARI: " + Show(again.ari);
  }
  fault = CheckOutcome(plain, again);
  if (!fault.empty()) return "written back in the plain format: " + fault;
  return "";
}

std::string PlainFromAri(std::string_view ari) {
  AriSystem system;
  try {
    system = ReadAri(ari);
    CheckSystem(system);
  } catch (Violation&) {
    return "";
  }
  // CheckSystem has refused double declarations, so the map loses none of them. A name missing
  // from it is a variable.
  std::map<std::string, std::int64_t> arity(system.functions.begin(), system.functions.end());
  std::vector<std::string> variables;
  std::set<std::string> seen;
  for (const auto& [left, right] : system.rules) {
    Variables(left, arity, variables, seen);
    Variables(right, arity, variables, seen);
  }
  std::string plain;
  // The plain format does not say which names are variables except in this section, so they are
  // gathered from the rules first; a system without variables gets no such section.
  if (!variables.empty()) {
    plain += "(VAR";
    for (const std::string& v : variables) {
      plain += ' ';
      plain += v[0] == '|' ? v.substr(1, v.size() - 2) : v;
    }
    plain += ")\n";
  }
  plain += "(RULES\n";
  for (const auto& [left, right] : system.rules) {
    PlainTermText(left, plain);
    // The blanks are needed: without the first one, a constant and the arrow would run together
    // into one name, as in a->b.
    plain += " -> ";
    PlainTermText(right, plain);
    plain += '\n';
  }
  return plain + ")\n";
}

std::string_view WithoutRenamings(std::string_view ari) {
  // Drops whole lines from the front of the view and copies nothing, so the result lives as long
  // as the text passed in.
  while (StartsWith(ari, "; ")) {
    std::size_t feed = ari.find('\n');
    if (feed == std::string_view::npos) return {};
    ari.remove_prefix(feed + 1);
  }
  return ari;
}

}  // namespace ari_checker
