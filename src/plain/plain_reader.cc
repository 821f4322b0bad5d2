#include "plain/plain_reader.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "plain/escapes.h"

namespace plain {
namespace {

enum class Kind { kOpen, kClose, kComma, kName, kEnd };

struct Token {
  Kind kind;
  std::string_view text;
  std::size_t offset;
};

// Splits the text into tokens: "(", ")", "," and names. Blanks and line
// feeds only separate. The arrow is told from a name by where it stands.
class Tokens {
 public:
  explicit Tokens(std::string_view text) : text_(text) { Advance(); }

  const Token& Peek() const { return current_; }
  // Where the first arrow stands that ends its line, or npos.
  std::size_t bare_arrow() const { return bare_arrow_; }
  Token Take() {
    Token token = current_;
    Advance();
    return token;
  }

  // Where the arrow is due, a name token that begins with "->" is the arrow
  // followed by the rest of the run, if any: f(x)->g(x) reads as a rule.
  // Anywhere else the whole run is a name, "->" itself included.
  bool TakeArrow() {
    if (current_.kind != Kind::kName || current_.text.substr(0, 2) != "->") return false;
    if (current_.text.size() == 2) {
      const std::size_t after = current_.offset + 2;
      Advance();
      // Nothing but blanks up to the end of the line after the arrow.
      const std::size_t end = text_.find_first_not_of(' ', after);
      if (bare_arrow_ == std::string_view::npos && end != std::string_view::npos &&
          text_[end] == '\n') {
        bare_arrow_ = after - 2;
      }
    } else {
      current_.text.remove_prefix(2);
      current_.offset += 2;
    }
    return true;
  }

 private:
  static bool Separates(char c) { return c == ' ' || c == '\n'; }
  static bool Stops(char c) { return Separates(c) || c == '(' || c == ')' || c == ','; }

  void Advance() {
    while (at_ < text_.size() && Separates(text_[at_])) ++at_;
    const std::size_t start = at_;
    if (at_ == text_.size()) {
      current_ = {Kind::kEnd, {}, start};
      return;
    }
    const char c = text_[at_];
    Kind kind = Kind::kName;
    if (c == '(' || c == ')' || c == ',') {
      ++at_;
      kind = c == '(' ? Kind::kOpen : c == ')' ? Kind::kClose : Kind::kComma;
    } else {
      while (at_ < text_.size() && !Stops(text_[at_])) ++at_;
    }
    current_ = {kind, text_.substr(start, at_ - start), start};
  }

  std::string_view text_;
  std::size_t at_ = 0;
  Token current_{};
  std::size_t bare_arrow_ = std::string_view::npos;
};

class Parser {
 public:
  Parser(std::string_view text, PlainSystem& system)
      : text_(text), tokens_(text), system_(system) {}

  // An input without rules is no system: an empty one is most likely the
  // output of a conversion that failed, and must not pass for an empty
  // system that every prover finds terminating.
  bool Run() {
    while (tokens_.Peek().kind != Kind::kEnd) {
      if (!Section()) return false;
    }
    if (!has_rules_) return Fail(tokens_.Peek().offset, "the input holds no (RULES ...) section");
    return true;
  }

  InputFault fault;

 private:
  // A fault of the syntax. A carriage return before it, which the format
  // reads as part of a name, is the likeliest cause (a file with CR LF line
  // ends), and often far from where the syntax breaks: it is named too.
  // An arrow that ends its line before the fault is the other likely cause:
  // stream2trs writes a right-hand side that is the empty name as nothing.
  bool Fail(std::size_t offset, std::string what) {
    const auto at = [&](std::size_t where) {
      const Place place = PlaceOf(text_, where);
      return std::to_string(place.line) + ":" + std::to_string(place.column);
    };
    const std::size_t cr = text_.substr(0, offset).find('\r');
    if (cr != std::string_view::npos) {
      what += " (" + at(cr) + " holds a carriage return, which is read as part of a name)";
    }
    const std::size_t arrow = tokens_.bare_arrow();
    if (arrow != std::string_view::npos && arrow < offset) {
      what += " (the arrow at " + at(arrow) + " ends its line: if that right-hand side is the "
              "empty name, the plain format cannot write it)";
    }
    fault = {PlaceOf(text_, offset), std::move(what), unknown_section_, bar_offset_};
    return false;
  }

  bool Expect(Kind kind, const char* what) {
    const Token& token = tokens_.Peek();
    if (token.kind != kind) return Fail(token.offset, Unexpected(what, token));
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
        const uint32_t name = system_.names.Intern(tokens_.Take().text);
        if (name >= system_.variable.size()) system_.variable.resize(name + 1);
        system_.variable.at(name) = true;
      }
      return Expect(Kind::kClose, "a variable or \")\"");
    }
    if (head.kind == Kind::kName && head.text == "RULES") {
      has_rules_ = true;
      while (tokens_.Peek().kind != Kind::kClose) {
        bar_offset_ = tokens_.Peek().kind == Kind::kName && tokens_.Peek().text == "|"
                          ? tokens_.Peek().offset
                          : std::string_view::npos;
        if (!Term(0, false)) return false;
        if (!tokens_.TakeArrow()) {
          return Fail(tokens_.Peek().offset, Unexpected("\"->\"", tokens_.Peek()));
        }
        if (!Term(0, false)) return false;
        ++system_.rules;
      }
      tokens_.Take();
      return true;
    }
    if (head.kind == Kind::kName && head.text == "COMMENT") {
      // Anything up to the matching ")", nested parentheses included.
      int depth = 1;
      while (depth > 0) {
        const Token token = tokens_.Take();
        if (token.kind == Kind::kEnd) return Fail(token.offset, "the comment is not closed");
        if (token.kind == Kind::kOpen) ++depth;
        if (token.kind == Kind::kClose) --depth;
      }
      return true;
    }
    if (head.kind == Kind::kName) unknown_section_ = head.text;
    return Fail(head.offset, Unexpected("VAR, RULES or COMMENT", head));
  }

  // A term where one is due, its nodes appended in order. The empty name is
  // a name too: an argument list may hold it, as in f(a,), and "(" where a
  // term is due applies it. The constant f is written f() as well as f, so
  // f() is never f applied to the empty name.
  bool Term(int depth, bool in_arguments) {
    const Token& token = tokens_.Peek();
    const bool empty_name =
        token.kind == Kind::kOpen ||
        (in_arguments && (token.kind == Kind::kComma || token.kind == Kind::kClose));
    if (token.kind != Kind::kName && !empty_name) {
      return Fail(token.offset, Unexpected("a term", token));
    }
    // Told where a term too deep starts, not where the input ends instead.
    if (depth == kMaxDepth) {
      return Fail(token.offset, "terms nest deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    const NodeList::Added node = system_.nodes.Add(
        system_.names.Intern(empty_name ? std::string_view() : token.text), static_cast<uint32_t>(token.offset));
    if (!empty_name) tokens_.Take();
    if (tokens_.Peek().kind != Kind::kOpen) return true;
    tokens_.Take();
    uint32_t arguments = 0;
    if (tokens_.Peek().kind != Kind::kClose) {  // f(): the constant f
      for (;;) {
        if (!Term(depth + 1, true)) return false;
        ++arguments;
        const Token& next = tokens_.Peek();
        if (next.kind == Kind::kClose) break;
        if (next.kind != Kind::kComma) return Fail(next.offset, Unexpected("\",\" or \")\"", next));
        tokens_.Take();
      }
    }
    tokens_.Take();
    system_.nodes.SetShape(node, arguments | PlainNode::kListBit);
    return true;
  }

  std::string_view text_;
  Tokens tokens_;
  PlainSystem& system_;
  bool has_rules_ = false;
  std::string_view unknown_section_;
  std::size_t bar_offset_ = std::string_view::npos;
};

}  // namespace

Place PlaceOf(std::string_view text, std::size_t offset) {
  const std::string_view before = text.substr(0, offset);
  const std::size_t line_start = before.rfind('\n');
  Place place;
  place.line = 1 + std::count(before.begin(), before.end(), '\n');
  place.column = static_cast<int64_t>(
      line_start == std::string_view::npos ? offset + 1 : offset - line_start);
  return place;
}

bool ReadPlain(std::string_view text, PlainSystem& system, InputFault& fault) {
  if (text.size() > kMaxInputBytes) {
    fault = {Place{}, "the input is larger than 1 GiB", {}, std::string_view::npos};
    return false;
  }
  if (system.names.size() != 0) throw std::logic_error("ReadPlain: a system read twice");
  system.names = NameTable(text, system.names.key());
  Parser parser(text, system);
  if (parser.Run()) {
    system.nodes.Finish();
    return true;
  }
  fault = parser.fault;
  return false;
}

}  // namespace plain
