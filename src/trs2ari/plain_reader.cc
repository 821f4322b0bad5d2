#include "trs2ari/plain_reader.h"

#include <utility>

namespace trs2ari {
namespace {

enum class Kind { kOpen, kClose, kComma, kArrow, kName, kEnd };

struct Token {
  Kind kind;
  std::string_view text;
  Place place;
};

// Splits the text into tokens: "(", ")", ",", the arrow "->" wherever a
// token starts with it, and names. Blanks and line feeds only separate, so
// a name may hold "->" after its first byte.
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
    } else if (text_.substr(at_, 2) == "->") {
      // The arrow, also where a term follows it with no blank between.
      Step();
      Step();
      current_.kind = Kind::kArrow;
    } else {
      while (at_ < text_.size() && !Stops(text_[at_])) Step();
      current_.kind = Kind::kName;
    }
    current_.text = text_.substr(start, at_ - start);
  }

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
    return std::string("expected ") + wanted + ", found \"" + std::string(token.text) + "\"";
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
        if (!Term(rule.left) || !Expect(Kind::kArrow, "\"->\"") || !Term(rule.right)) {
          return false;
        }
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

  bool Term(PlainTerm& term) {
    const Token& token = tokens_.Peek();
    if (token.kind != Kind::kName) {
      if (token.kind == Kind::kComma || token.kind == Kind::kClose) {
        return Fail(token.place, "a term is missing here: the empty name cannot be written in ARI");
      }
      return Fail(token.place, Unexpected("a term", token));
    }
    term.name = std::string(token.text);
    term.place = token.place;
    tokens_.Take();
    if (tokens_.Peek().kind != Kind::kOpen) return true;
    tokens_.Take();
    term.applied = true;
    if (tokens_.Peek().kind == Kind::kClose) {  // f(): the constant f
      tokens_.Take();
      return true;
    }
    for (;;) {
      term.arguments.emplace_back();
      if (!Term(term.arguments.back())) return false;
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
