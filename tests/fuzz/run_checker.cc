#include "run_checker.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <set>
#include <vector>

namespace run_checker {
namespace {

using Lines = std::vector<std::string_view>;

constexpr std::array<std::string_view, 6> kVariables = {"xs", "ys", "zs", "x", "y", "z"};
constexpr std::array<std::string_view, 9> kPredefined = {"xs", "ys", "zs", "x", "y",
                                                         "z",  "0",  "1",  ":"};

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

bool IsVariable(std::string_view token) {
  for (std::string_view v : kVariables) {
    if (token == v) return true;
  }
  return false;
}

bool IsPredefined(std::string_view name) {
  for (std::string_view p : kPredefined) {
    if (name == p) return true;
  }
  return false;
}

// A name as the program writes it: any bytes but the blank and the
// characters that end a name.
bool IsName(std::string_view s) {
  for (char c : s) {
    if (c == ' ' || c == '(' || c == ')' || c == ',' || c == '=' || c == '\n') return false;
  }
  return true;
}

// Splits the whole output into lines; every line, the last included, must end
// in a line feed.
std::optional<Lines> SplitLines(std::string_view out) {
  Lines lines;
  while (!out.empty()) {
    std::size_t end = out.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    lines.push_back(out.substr(0, end));
    out.remove_prefix(end + 1);
  }
  return lines;
}

std::string Quote(std::string_view s) {
  std::string q = "\"";
  for (char byte : s) {
    const auto c = static_cast<unsigned char>(byte);
    if (c >= 32 && c < 127 && c != '"' && c != '\\') {
      q += static_cast<char>(c);
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      q += "\\x";
      q += kHex[c / 16];
      q += kHex[c % 16];
    }
  }
  return q + "\"";
}

// ---- The stop line -------------------------------------------------------

bool IsHexLocation(std::string_view s) {
  if (s.empty() || (s[0] == '0' && s.size() > 1)) return false;
  for (char c : s) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// True when `message` is `fixed`, optionally followed by " (" and a
// non-empty system text and ")".
bool IsMessageWithOptionalText(std::string_view message, std::string_view fixed,
                               bool text_allowed) {
  if (message == fixed) return true;
  if (!text_allowed || !StartsWith(message, fixed)) return false;
  std::string_view rest = message.substr(fixed.size());
  return rest.size() > 3 && StartsWith(rest, " (") && EndsWith(rest, ")");
}

bool IsStopRow(std::string_view message, std::string_view code) {
  if (code == "300") return message == "value out of range";
  if (code == "454") return message == "attempt to read past end of Input";
  if (code == "464") {
    return IsMessageWithOptionalText(message, "error when reading from Input", true) &&
           message != "error when reading from Input";
  }
  if (code == "466") return IsMessageWithOptionalText(message, "error when writing to Output", true);
  if (code == "467") return message == "cannot write all the data to Output";
  return false;
}

std::string CheckStop(std::string_view line, std::string_view program_name,
                      const Lines& output) {
  std::string prefix = std::string(program_name) + ": ";
  if (!StartsWith(line, prefix)) return "stop line does not start with the program name";
  if (!EndsWith(line, ")\n")) return "stop line does not end in \")\" and a line feed";
  std::string_view body = line.substr(prefix.size(), line.size() - prefix.size() - 2);
  std::size_t code_at = body.rfind(" (error #");
  if (code_at == std::string_view::npos) return "stop line has no error code";
  std::string_view message = body.substr(0, code_at);
  std::string_view tail = body.substr(code_at + 9);  // "<code> at <hex>"
  std::size_t at = tail.find(" at ");
  if (at == std::string_view::npos) return "stop line has no code location";
  std::string_view code = tail.substr(0, at);
  if (!IsHexLocation(tail.substr(at + 4))) return "stop line location is not plain hexadecimal";
  if (!IsStopRow(message, code)) {
    return "stop message " + Quote(message) + " with code " + Quote(code) +
           " is no row of the stop table";
  }
  // Input can only cause the range stop and the end-of-input stop, and both
  // come before the first output line: while lines are read, or while the
  // symbol table is filled.
  if ((code == "300" || code == "454") && !output.empty()) {
    return "output was written before a stop that input caused";
  }
  return "";
}

// ---- Diagnostics ---------------------------------------------------------

enum class Diagnostic {
  kNone,
  kSyntax,
  kType,
  kWrongRule,
  kNoEquation,
  kTooMany,
  kWrongEquations,
  kNotExhaustive,
  kRhsVariable,
  kRepeatedVariable,
};

struct Classified {
  Diagnostic kind = Diagnostic::kNone;
  std::string_view name;  // the symbol a message names, if any
};

Classified Classify(std::string_view line) {
  if (line == "syntax error") return {Diagnostic::kSyntax, {}};
  if (line == "type error") return {Diagnostic::kType, {}};
  if (line == "variable in rhs not occurring in lhs") return {Diagnostic::kRhsVariable, {}};
  if (line == "variable occurring more than once in lhs") {
    return {Diagnostic::kRepeatedVariable, {}};
  }
  struct Named {
    std::string_view before;
    std::string_view after;
    Diagnostic kind;
  };
  static constexpr Named kNamed[] = {
      {"wrong rule for ", "", Diagnostic::kWrongRule},
      {"no equation for symbol ", "", Diagnostic::kNoEquation},
      {"too many equations for symbol ", "", Diagnostic::kTooMany},
      {"wrong equations for symbol ", "", Diagnostic::kWrongEquations},
      {"equations for symbol ", " not exhaustive", Diagnostic::kNotExhaustive},
  };
  for (const Named& n : kNamed) {
    if (!StartsWith(line, n.before) || !EndsWith(line, n.after)) continue;
    if (line.size() < n.before.size() + n.after.size()) continue;
    std::string_view name =
        line.substr(n.before.size(), line.size() - n.before.size() - n.after.size());
    if (!IsName(name)) continue;
    // The definition check names user symbols only, never a predefined one.
    if (n.kind != Diagnostic::kWrongRule && IsPredefined(name)) continue;
    return {n.kind, name};
  }
  return {};
}

std::string CheckDiagnostics(const Lines& lines) {
  if (lines.empty()) return "a normal end wrote nothing";
  if (lines.size() > 2) return "more than two diagnostic lines";
  Classified first = Classify(lines[0]);
  if (first.kind == Diagnostic::kNone) return "unknown diagnostic " + Quote(lines[0]);
  if (lines.size() == 1) return "";
  Classified second = Classify(lines[1]);
  if (second.kind == Diagnostic::kNone) return "unknown diagnostic " + Quote(lines[1]);
  // The only pairs: both variable messages in this order, or a symbol with
  // three or more equations whose first two are also at fault.
  if (first.kind == Diagnostic::kRhsVariable && second.kind == Diagnostic::kRepeatedVariable) {
    return "";
  }
  if (first.kind == Diagnostic::kTooMany && first.name == second.name &&
      (second.kind == Diagnostic::kTooMany || second.kind == Diagnostic::kWrongEquations)) {
    return "";
  }
  return "diagnostics " + Quote(lines[0]) + " and " + Quote(lines[1]) +
         " cannot come together";
}

// ---- The rewriting system ------------------------------------------------

// True when parentheses balance in `s` and never close more than is open.
bool Balanced(std::string_view s) {
  long depth = 0;
  for (char c : s) {
    if (c == '(') ++depth;
    if (c == ')' && --depth < 0) return false;
  }
  return depth == 0;
}

// The runs of characters between "(", ")" and ",", empty runs left out.
std::vector<std::string_view> Tokens(std::string_view s) {
  std::vector<std::string_view> tokens;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == '(' || s[i] == ')' || s[i] == ',') {
      if (i > start) tokens.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return tokens;
}

// Reads "(VAR v1 v2 ...)" into the set of declared variables.
std::string CheckHeader(std::string_view line, std::set<std::string_view>& declared) {
  if (!StartsWith(line, "(VAR") || !EndsWith(line, ")")) return "header is not \"(VAR ...)\"";
  std::string_view list = line.substr(4, line.size() - 5);
  std::size_t next_allowed = 0;  // variables are listed in a fixed order
  while (!list.empty()) {
    if (list[0] != ' ') return "header variables are not separated by one blank";
    list.remove_prefix(1);
    std::size_t end = list.find(' ');
    std::string_view name = list.substr(0, end);
    list.remove_prefix(end == std::string_view::npos ? list.size() : end);
    std::size_t i = next_allowed;
    while (i < kVariables.size() && kVariables[i] != name) ++i;
    if (i == kVariables.size()) return "header lists " + Quote(name) + " out of order or twice";
    declared.insert(kVariables[i]);
    next_allowed = i + 1;
  }
  if (declared.count("xs") == 0 || declared.count("x") == 0) {
    return "header lacks xs or x, which the fixed rules use";
  }
  return "";
}

struct Rule {
  std::string_view lhs;  // the text inside "hd(" ... ")" or "tl(" ... ")"
  std::string_view rhs;
};

std::string CheckRule(std::string_view line, std::string_view observer,
                      const std::set<std::string_view>& declared, Rule& rule) {
  std::string where = " in rule " + Quote(line);
  if (!StartsWith(line, observer)) return "rule does not start with " + Quote(observer) + where;
  std::size_t arrow = line.find(" -> ");
  if (arrow == std::string_view::npos) return "no \" -> \"" + where;
  std::size_t blanks = 0;
  for (char c : line) blanks += c == ' ';
  if (blanks != 2) return "blanks outside the one \" -> \"" + where;
  std::string_view left = line.substr(0, arrow);
  std::string_view right = line.substr(arrow + 4);
  if (!EndsWith(left, ")")) return "left side does not end in \")\"" + where;
  rule.lhs = left.substr(observer.size(), left.size() - observer.size() - 1);
  rule.rhs = right;
  if (!Balanced(rule.lhs)) return "unbalanced left side" + where;
  // The empty name is a name too, so a right side may be empty.
  if (!Balanced(right)) return "unbalanced right side" + where;

  std::set<std::string_view> left_tokens;
  for (std::string_view t : Tokens(rule.lhs)) left_tokens.insert(t);
  for (std::string_view t : Tokens(rule.lhs)) {
    if (IsVariable(t) && declared.count(t) == 0) return "undeclared variable " + Quote(t) + where;
  }
  for (std::string_view t : Tokens(right)) {
    if (!IsVariable(t)) continue;
    if (declared.count(t) == 0) return "undeclared variable " + Quote(t) + where;
    if (left_tokens.count(t) == 0) return "right-side variable " + Quote(t) + " not on the left" + where;
  }
  return "";
}

std::string CheckSystem(const Lines& lines) {
  if (lines.size() < 5 || (lines.size() - 5) % 2 != 0) {
    return "a rewriting system of " + std::to_string(lines.size()) + " lines is not 2n + 5";
  }
  std::size_t n = (lines.size() - 5) / 2;
  if (n > 100) return "more rule pairs than equations can exist";
  std::set<std::string_view> declared;
  if (std::string fault = CheckHeader(lines[0], declared); !fault.empty()) return fault;
  if (lines[1] != "(RULES") return "second line is not \"(RULES\"";
  std::size_t tail = lines.size() - 3;
  if (lines[tail] != "hd(:(x,xs)) -> x" || lines[tail + 1] != "tl(:(x,xs)) -> xs" ||
      lines[tail + 2] != ")") {
    return "the system does not end in the two fixed rules and \")\"";
  }
  for (std::size_t k = 0; k < n; ++k) {
    Rule head, rest;
    if (std::string fault = CheckRule(lines[2 + 2 * k], "hd(", declared, head); !fault.empty()) {
      return fault;
    }
    if (std::string fault = CheckRule(lines[3 + 2 * k], "tl(", declared, rest); !fault.empty()) {
      return fault;
    }
    if (head.lhs != rest.lhs) return "the two rules of one equation observe different left sides";
  }
  return "";
}

// ---- What the input decides ----------------------------------------------

constexpr std::size_t kLineTable = 101;   // lines up to and with the terminator
constexpr std::size_t kKeptBytes = 255;   // of each input line
constexpr std::size_t kUserSymbols = 91;  // room left by the nine predefined

// The input lines, each as the program keeps it: its first 255 bytes and,
// when there is room, a blank after them. A last line without a line feed
// counts.
std::vector<std::string> InputLines(std::string_view input) {
  std::vector<std::string> lines;
  while (!input.empty()) {
    std::size_t end = input.find('\n');
    std::string line(input.substr(0, std::min(end, kKeptBytes)));
    if (line.size() < kKeptBytes) line += ' ';
    lines.push_back(std::move(line));
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
  }
  return lines;
}

bool IsDelimiter(char c) { return c == ' ' || c == '(' || c == ')' || c == ',' || c == '='; }

// The name a kept line begins with, which is the root of its left side.
std::string_view Root(std::string_view line) {
  std::size_t end = 0;
  while (end < line.size() && !IsDelimiter(line[end])) ++end;
  return line.substr(0, end);
}

// Replays, from the kept lines alone, what loading does to the symbol table
// and to the syntax fault. First a scan of every line registers each name
// that begins at one of its bytes but the last, with the arity of that first
// occurrence; then both sides of every line are parsed, and the parser
// registers every name it reads that is not known yet: the empty name, the
// rest of a name that a parse runs into after a byte that did not fit, a
// name in the last byte of a full line.
class Loading {
 public:
  // `lines` must outlive the replay, whose names point into them.
  explicit Loading(const std::vector<std::string>& lines) {
    for (std::string_view name : kPredefined) arity_[name] = 0;
    arity_[":"] = 2;
    for (std::string_view line : lines) Scan(line);
    for (std::string_view line : lines) Load(line);
  }

  // The user names in the order the table got them. The program stops when
  // it registers the 92nd; the replay goes on, which changes nothing before.
  const std::vector<std::string_view>& UserNames() const { return user_names_; }

  // Whether the scan or a parse set the syntax fault.
  bool SyntaxFault() const { return fault_; }

  // The arity of a name of the table; 0 for any other.
  std::size_t Arity(std::string_view name) const {
    auto known = arity_.find(name);
    return known == arity_.end() ? 0 : known->second;
  }

 private:
  // One term, read from `at` by the arities in the table.
  struct Parse {
    Loading& loading;
    std::string_view line;
    std::size_t at;

    // A parse that needs a byte past the end of its line sets the fault and
    // reads nothing more, as it stays there.
    bool PastEnd() {
      if (at < line.size()) return false;
      loading.fault_ = true;
      return true;
    }

    // A byte that is not the expected one sets the fault, and is passed over
    // all the same.
    void Expect(char c) {
      if (PastEnd()) return;
      if (line[at] != c) loading.fault_ = true;
      ++at;
    }

    // Once the fault is set, a node is its name alone, whatever its arity;
    // the bytes that the node above it expects are still passed over. A
    // symbol of three or more arguments is not supported and stays a leaf.
    void Node() {
      if (PastEnd()) return;
      std::size_t arity = loading.Name(line, at);
      if (loading.fault_) return;
      if (arity >= 3) loading.fault_ = true;
      if (arity != 1 && arity != 2) return;
      Expect('(');
      Node();
      if (arity == 2) {
        Expect(',');
        Node();
      }
      Expect(')');
    }
  };

  // Reads the name at `at`, the empty one when a delimiter stands there,
  // leaves `at` on the byte after it and returns its arity, registering it
  // first when it is new.
  std::size_t Name(std::string_view line, std::size_t& at) {
    std::size_t start = at;
    while (at < line.size() && !IsDelimiter(line[at])) ++at;
    auto [entry, added] = arity_.try_emplace(line.substr(start, at - start), 0);
    if (added) {
      user_names_.push_back(entry->first);
      entry->second = Arguments(line, at);
    }
    return entry->second;
  }

  // The arity of a new name from the list that opens right after it: one
  // more than the commas at depth one before its ")". When the line ends
  // inside the list, the count so far stands and the fault is set at once.
  std::size_t Arguments(std::string_view line, std::size_t at) {
    if (at >= line.size() || line[at] != '(') return 0;
    std::size_t depth = 1;
    std::size_t count = 1;
    while (depth > 0) {
      if (++at == line.size()) {
        fault_ = true;
        break;
      }
      if (line[at] == '(') {
        ++depth;
      } else if (line[at] == ')') {
        --depth;
      } else if (line[at] == ',' && depth == 1) {
        ++count;
      }
    }
    return count;
  }

  // The scan begins no name in the last byte, which only loses one on a full
  // line: any other ends in the appended blank.
  void Scan(std::string_view line) {
    for (std::size_t at = 0; at + 1 < line.size(); ++at) {
      if (!IsDelimiter(line[at])) Name(line, at);
    }
  }

  // The left side from the first byte; the right side from the first
  // non-blank after the first "=", which the line must have.
  void Load(std::string_view line) {
    Parse{*this, line, 0}.Node();
    std::size_t equals = line.find('=');
    std::size_t start =
        equals == std::string_view::npos ? equals : line.find_first_not_of(' ', equals + 1);
    if (start == std::string_view::npos) {
      fault_ = true;
      return;
    }
    Parse{*this, line, start}.Node();
  }

  std::map<std::string_view, std::size_t> arity_;
  std::vector<std::string_view> user_names_;
  bool fault_ = false;
};

// Holds each rule pair of a rewriting system against its line: the left
// side it observes is the line's root name, with as many argument names as
// the root's arity.
std::string CheckLeftSides(const std::vector<std::string>& lines, const Loading& loading,
                           const Lines& rows) {
  if (rows.size() != 2 * lines.size() + 5) {
    return std::to_string(rows.size()) + " lines of rewriting system for " +
           std::to_string(lines.size()) + " equations";
  }
  for (std::size_t k = 0; k < lines.size(); ++k) {
    std::string_view rule = rows[2 + 2 * k];
    std::size_t arrow = rule.find(" -> ");
    if (!StartsWith(rule, "hd(") || arrow == std::string_view::npos || arrow < 4) {
      return "rule " + Quote(rule) + " observes no left side";
    }
    std::string_view left = rule.substr(3, arrow - 4);
    std::string_view root = Root(lines[k]);
    std::size_t arity = loading.Arity(root);
    std::string_view arguments = left.substr(std::min(root.size(), left.size()));
    std::size_t commas = 0;
    std::size_t parentheses = 0;
    for (char c : arguments) {
      commas += c == ',';
      parentheses += c == '(' || c == ')';
    }
    bool fits = StartsWith(left, root) &&
                (arity == 0 ? arguments.empty()
                            : StartsWith(arguments, "(") && EndsWith(arguments, ")") &&
                                  parentheses == 2 && commas + 1 == arity);
    if (!fits) {
      return "rule " + Quote(rule) + " does not observe the left side of line " +
             std::to_string(k + 1) + ", root " + Quote(root) + " of arity " +
             std::to_string(arity);
    }
  }
  return "";
}

// Holds the symbols that diagnostics name against the lines. The definition
// check takes the user symbols in the table's order and names the first
// whose equations are at fault; so every symbol before it has one or two
// equations, and a run that gets past the check has that for every symbol.
std::string CheckNamedSymbols(const std::vector<std::string>& lines, const Loading& loading,
                              const Lines& rows) {
  std::map<std::string_view, std::size_t> equations;
  for (std::string_view line : lines) ++equations[Root(line)];
  auto count = [&](std::string_view name) {
    auto found = equations.find(name);
    return found == equations.end() ? std::size_t{0} : found->second;
  };
  // Two equations pass only for a symbol with arguments, the only kind that
  // can split on the constants.
  auto defined_once_or_twice = [&](std::string_view name) {
    return count(name) == 1 || (count(name) == 2 && loading.Arity(name) >= 1);
  };
  const std::vector<std::string_view>& users = loading.UserNames();
  const bool paired = rows.size() == 2;
  for (std::string_view row : rows) {
    Classified said = Classify(row);
    if (said.kind == Diagnostic::kWrongRule && count(said.name) == 0) {
      return Quote(row) + " names no root of a left side";
    }
    std::size_t n = count(said.name);
    bool fits = true;
    switch (said.kind) {
      case Diagnostic::kNoEquation:
        fits = n == 0;
        break;
      case Diagnostic::kTooMany:
        fits = n >= (paired ? 3 : 2);
        break;
      case Diagnostic::kWrongEquations:
        fits = paired ? n >= 3 : n == 2;
        break;
      case Diagnostic::kNotExhaustive:
        fits = n == 1 && loading.Arity(said.name) >= 1;
        break;
      default:
        continue;
    }
    if (!fits) return Quote(row) + " for a symbol with " + std::to_string(n) + " equations";
    auto named = std::find(users.begin(), users.end(), said.name);
    if (named == users.end()) return Quote(row) + " names no user symbol of the input";
    for (auto before = users.begin(); before != named; ++before) {
      if (!defined_once_or_twice(*before)) {
        return Quote(row) + ", but " + Quote(*before) + ", registered before it, has " +
               std::to_string(count(*before)) + " equations";
      }
    }
    return "";
  }
  for (std::string_view name : users) {
    if (!defined_once_or_twice(name)) {
      return "the definition check passed, but " + Quote(name) + " has " +
             std::to_string(count(name)) + " equations";
    }
  }
  return "";
}

std::string_view StopCode(std::string_view stop_line) {
  std::size_t at = stop_line.rfind(" (error #");
  if (at == std::string_view::npos) return {};
  std::string_view rest = stop_line.substr(at + 9);
  return rest.substr(0, rest.find(' '));
}

}  // namespace

std::string CheckAgainstInput(std::string_view input, std::string_view standard_output,
                              std::optional<std::string_view> stop_line) {
  const std::string_view code = stop_line ? StopCode(*stop_line) : std::string_view();
  const std::string ended =
      stop_line ? "stop " + std::string(code) : std::string("a normal end");
  std::vector<std::string> lines = InputLines(input);
  std::size_t terminator = 0;
  while (terminator < lines.size() && terminator < kLineTable && lines[terminator][0] != '*') {
    ++terminator;
  }
  if (terminator == kLineTable || terminator == lines.size()) {
    std::string_view expected = terminator == kLineTable ? "300" : "454";
    if (code != expected) {
      return "reading the lines must end in stop " + std::string(expected) + ", not " + ended;
    }
    if (!standard_output.empty()) return "output written while the lines were read";
    return "";
  }

  lines.resize(terminator);  // the equation lines
  const Loading loading(lines);
  const std::size_t names = loading.UserNames().size();
  if (names > kUserSymbols) {
    if (code != "300") {
      return "loading registers a 92nd user name, " + Quote(loading.UserNames()[kUserSymbols]) +
             ", which must end in the range stop, not " + ended;
    }
    if (!standard_output.empty()) return "output written before the symbol table was full";
    return "";
  }
  if (stop_line) {
    return ended + " after the lines were read, though loading registers only " +
           std::to_string(names) + " user names";
  }

  if (loading.SyntaxFault() != (standard_output == "syntax error\n")) {
    return loading.SyntaxFault() ? "the input has a syntax fault, and the output is not "
                                   "\"syntax error\" alone"
                                 : "\"syntax error\" for an input without a syntax fault";
  }
  std::optional<Lines> rows = SplitLines(standard_output);
  if (!rows || loading.SyntaxFault()) return "";
  if (StartsWith(standard_output, "(VAR")) {
    if (std::string fault = CheckLeftSides(lines, loading, *rows); !fault.empty()) return fault;
  }
  return CheckNamedSymbols(lines, loading, *rows);
}

std::string CheckRun(std::string_view standard_output, std::optional<std::string_view> stop_line,
                     std::string_view program_name) {
  std::optional<Lines> lines = SplitLines(standard_output);
  if (!lines) return "standard output ends inside a line";
  if (stop_line) return CheckStop(*stop_line, program_name, *lines);
  if (!lines->empty() && StartsWith((*lines)[0], "(VAR")) return CheckSystem(*lines);
  return CheckDiagnostics(*lines);
}

}  // namespace run_checker
