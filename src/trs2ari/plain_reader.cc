#include "trs2ari/plain_reader.h"

#include <string>
#include <utility>

#include "trs2ari/escapes.h"

namespace trs2ari {
namespace {

enum class Kind { kOpen, kClose, kComma, kName, kEnd };

struct Token {
  Kind kind;
  std::string_view text;
  Place place;
};

// Splits the text into tokens: "(", ")", "," and names. Blanks and line
// feeds only separate. The arrow is told from a name by where it stands.
class Tokens {
 public:
  explicit Tokens(std::string_view text) : text_(text) { Advance(); }

  const Token& Peek() const { return current_; }
  Token Take() {
    Token token = current_;
    Advance();
    return token;
  }

 private:
  static bool Separates(char c) { return c == ' ' || c == '\n'; }
  static bool Stops(char c) { return Separates(c) || c == '(' || c == ')' || c == ','; }

  void Advance() {
    while (at_ < text_.size() && Separates(text_[at_])) Step();
    current_.place = place_;
    if (at_ == text_.size()) {
      current_ = {Kind::kEnd, {}, place_};
      return;
    }
    const std::size_t start = at_;
    const char c = text_[at_];
    if (c == '(' || c == ')' || c == ',') {
      Step();
      current_.kind = c == '(' ? Kind::kOpen : c == ')' ? Kind::kClose : Kind::kComma;
    } else {
      while (at_ < text_.size() && !Stops(text_[at_])) Step();
      current_.kind = Kind::kName;
    }
    current_.text = text_.substr(start, at_ - start);
  }

 public:
  // Where the arrow is due, a name token that begins with "->" is the arrow
  // followed by the rest of the run, if any: f(x)->g(x) reads as a rule.
  // Anywhere else the whole run is a name, "->" itself included.
  bool TakeArrow() {
    if (current_.kind != Kind::kName || current_.text.substr(0, 2) != "->") return false;
    if (current_.text.size() == 2) {
      Advance();
    } else {
      current_.text.remove_prefix(2);
      current_.place.column += 2;
    }
    return true;
  }

 private:

  void Step() {
    if (text_[at_] == '\n') {
      ++place_.line;
      place_.column = 1;
    } else {
      ++place_.column;
    }
    ++at_;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  Place place_;
  Token current_{};
};

// Deeper terms than any real system has; the limit keeps the reader and
// the writer, which follow the nesting, well inside the stack.
constexpr int kMaxDepth = 1000;

class Parser {
 public:
  Parser(std::string_view text, PlainSystem& system) : tokens_(text), system_(system) {}

  // An input without rules is no system: an empty one is most likely the
  // output of a conversion that failed, and must not pass for an empty
  // system that every prover finds terminating.
  bool Run() {
    while (tokens_.Peek().kind != Kind::kEnd) {
      if (!Section()) return false;
    }
    if (!has_rules_) return Fail(tokens_.Peek().place, "the input holds no (RULES ...) section");
    return true;
  }

  InputFault fault;

 private:
  bool Fail(const Place& place, std::string what) {
    fault = {place, std::move(what)};
    return false;
  }

  bool Expect(Kind kind, const char* what) {
    const Token& token = tokens_.Peek();
    if (token.kind != kind) return Fail(token.place, Unexpected(what, token));
    tokens_.Take();
    return true;
  }

  static std::string Unexpected(const char* wanted, const Token& token) {
    if (token.kind == Kind::kEnd) return std::string("expected ") + wanted + ", found the end";
    return std::string("expected ") + wanted + ", found \"" + ShownInMessage(token.text) + "\"";
  }

  bool Section() {
    if (!Expect(Kind::kOpen, "\"(\"")) return false;
    const Token head = tokens_.Take();
    if (head.kind == Kind::kName && head.text == "VAR") {
      while (tokens_.Peek().kind == Kind::kName) {
        system_.variables.emplace_back(tokens_.Take().text);
      }
      return Expect(Kind::kClose, "a variable or \")\"");
    }
    if (head.kind == Kind::kName && head.text == "RULES") {
      has_rules_ = true;
      while (tokens_.Peek().kind != Kind::kClose) {
        PlainRule rule;
        if (!Term(rule.left, 0, false)) return false;
        if (!tokens_.TakeArrow()) return Fail(tokens_.Peek().place, Unexpected("\"->\"", tokens_.Peek()));
        if (!Term(rule.right, 0, false)) return false;
        system_.rules.push_back(std::move(rule));
      }
      tokens_.Take();
      return true;
    }
    if (head.kind == Kind::kName && head.text == "COMMENT") {
      // Anything up to the matching ")", nested parentheses included.
      int depth = 1;
      while (depth > 0) {
        const Token token = tokens_.Take();
        if (token.kind == Kind::kEnd) return Fail(token.place, "the comment is not closed");
        if (token.kind == Kind::kOpen) ++depth;
        if (token.kind == Kind::kClose) --depth;
      }
      return true;
    }
    return Fail(head.place, Unexpected("VAR, RULES or COMMENT", head));
  }

  // A term where one is due. The empty name is a name too: an argument
  // list may hold it, as in f(a,), and "(" where a term is due applies it.
  // The constant f is written f() as well as f, so f() is never f applied to
  // the empty name.
  bool Term(PlainTerm& term, int depth, bool in_arguments) {
    const Token& token = tokens_.Peek();
    if (depth == kMaxDepth) {
      return Fail(token.place, "terms nest deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    term.place = token.place;
    const bool empty_name =
        token.kind == Kind::kOpen ||
        (in_arguments && (token.kind == Kind::kComma || token.kind == Kind::kClose));
    if (token.kind == Kind::kName) {
      term.name = std::string(token.text);
      tokens_.Take();
    } else if (!empty_name) {
      return Fail(token.place, Unexpected("a term", token));
    }  // else the name stays empty, as `term` comes new
    if (tokens_.Peek().kind != Kind::kOpen) return true;
    tokens_.Take();
    term.applied = true;
    if (tokens_.Peek().kind == Kind::kClose) {  // f(): the constant f
      tokens_.Take();
      return true;
    }
    for (;;) {
      term.arguments.emplace_back();
      if (!Term(term.arguments.back(), depth + 1, true)) return false;
      const Token& next = tokens_.Peek();
      if (next.kind == Kind::kClose) {
        tokens_.Take();
        return true;
      }
      if (next.kind != Kind::kComma) return Fail(next.place, Unexpected("\",\" or \")\"", next));
      tokens_.Take();
    }
  }

  Tokens tokens_;
  PlainSystem& system_;
  bool has_rules_ = false;
};

}  // namespace

bool ReadPlain(std::string_view text, PlainSystem& system, InputFault& fault) {
  Parser parser(text, system);
  if (parser.Run()) return true;
  fault = parser.fault;
  return false;
}

}  // namespace trs2ari
