#include "terms/parser.h"

#include "terms/name_reader.h"

namespace stream2trs {
namespace {

// One parse: the line, the current position, the node counter and the term
// under construction, shared by the recursive reader of a node.
class Parse {
 public:
  // Builds the term in `result`, whose flag says whether a fault was found before.
  Parse(const Str255& line, int64_t start, SymbolTable& symbols, const ScannedLine* scanned,
        ParsedTerm& result)
      : line_(line),
        pos_(start),
        symbols_(symbols),
        scanned_(scanned),
        term_(result.term),
        fault_(result.syntax_fault),
        first_fault_(result.first_fault) {}

  void Run() { ReadNode(); }

 private:
  // True, and a fault, when the parse needs a character past the end of
  // the line. The position never moves back, so from then on nothing more
  // is read: the term ends there.
  bool PastEnd(int64_t owner = 0, char expected = 0) {
    if (pos_ <= line_.Length()) return false;
    Fault(SyntaxFault::Kind::kPastEnd, pos_, owner, expected);
    return true;
  }

  // Notes a fault; the first one of a parse that began without one is kept
  // with its place, and the symbol whose arguments were being read.
  void Fault(SyntaxFault::Kind kind, int64_t pos, int64_t owner, char expected = 0) {
    if (!fault_) first_fault_ = SyntaxFault{kind, pos, expected, owner};
    fault_ = true;
  }

  // Looks at the character at the current position, notes a fault when it
  // is not `c`, and moves on either way.
  void Expect(char c, int64_t owner) {
    if (PastEnd(owner, c)) return;
    if (line_.At(pos_) != c) Fault(SyntaxFault::Kind::kMismatch, pos_, owner, c);
    ++pos_;
  }

  // Reads the argument that `link` points to, and sets the link only when
  // that node is actually read, so that a term the end of its line cut
  // short has no link to a node that does not exist.
  void ReadArgument(int16_t& link) {
    if (PastEnd()) return;
    link = static_cast<int16_t>(nodes_ + 1);
    ReadNode();
  }

  // The rule after a fault: once a syntax fault has been found, in this term
  // or in one before it, a node is read without its arguments, so that every
  // term from there on is its root alone. The verdict is "syntax error"
  // whatever those terms hold, but the rule is kept because it decides
  // whether the run gets there: reading on would register names that the
  // scan of the lines never read (the empty name between the two "(" of
  // "k((x))", say), and with all 91 of the user's names taken, a
  // specification with a syntax error would end in the range stop instead.
  bool RootsAloneAfterFault() const { return fault_; }

  // The name at the current position: where the scan read one, that one.
  NameRead ReadNameHere() {
    if (scanned_ != nullptr) {
      if (const std::optional<NameRead> name = scanned_->At(pos_)) return *name;
    }
    return ReadName(line_, pos_, symbols_);
  }

  void ReadNode() {
    if (PastEnd()) return;
    const int64_t k = ++nodes_;
    Node& node = term_[k];
    const int64_t start = pos_;
    const NameRead name = ReadNameHere();
    pos_ = name.end;
    if (name.list_cut_short) Fault(SyntaxFault::Kind::kListCutShort, start, name.symbol);
    node.symbol = static_cast<uint8_t>(name.symbol);
    if (RootsAloneAfterFault()) return;
    const int64_t s = name.symbol;
    switch (symbols_.Arity(s)) {
      case 0:
        break;
      case 1:
        Expect('(', s);
        ReadArgument(node.first);
        Expect(')', s);
        break;
      case 2:
        Expect('(', s);
        ReadArgument(node.first);
        Expect(',', s);
        ReadArgument(node.second);
        Expect(')', s);
        break;
      default:  // three or more arguments are not supported
        Fault(SyntaxFault::Kind::kManyArguments, start, s);
        break;
    }
  }

  const Str255& line_;
  int64_t pos_;
  SymbolTable& symbols_;
  const ScannedLine* scanned_;
  Term& term_;
  bool& fault_;
  std::optional<SyntaxFault>& first_fault_;
  int64_t nodes_ = 0;
};

}  // namespace

ParsedTerm ParseTerm(const Str255& line, int64_t start, SymbolTable& symbols, bool after_fault,
                     const ScannedLine* scanned) {
  ParsedTerm result;  // not ParsedTerm{}, which would clear every node first
  result.syntax_fault = after_fault;
  Parse(line, start, symbols, scanned, result).Run();
  return result;
}

}  // namespace stream2trs
