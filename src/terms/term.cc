#include "terms/term.h"

#include "base/synterr.h"
#include "input/lines.h"
#include "terms/symbols.h"

namespace stream2trs {

Table<Term, 1, kMaxEquations> L;
Table<Term, 1, kMaxEquations> R;
int64_t Trshib = 0;

namespace {

// One parse: the line, the current position, the node counter and the term
// under construction, shared by the recursive reader of a node.
struct Parse {
  const Str255& line;
  int64_t pos;
  Term& term;
  int64_t scanned_line;  // the index in Lines that Fillar scanned, or -1
  int64_t nodes = 0;
  bool cut_short = false;  // the line ended where the term needed more

  bool PastEnd() {
    if (pos <= line.Length()) return false;
    Synterr = true;
    cut_short = true;
    return true;
  }

  // Looks at the character at the current position, sets Synterr when it
  // is not `c`, and moves on either way.
  void Expect(char c) {
    if (cut_short || PastEnd()) return;
    if (line.At(pos) != c) Synterr = true;
    ++pos;
  }

  // The name at the current position, which it passes over: where the scan
  // of the symbol table read one, that one, else through the name reader.
  int64_t Name() {
    if (scanned_line >= 0) {
      int64_t end;
      if (int64_t symbol = ScannedName(scanned_line, pos, end); symbol != 0) {
        pos = end;
        return symbol;
      }
    }
    return Leesnaam(pos, line);
  }

  // Reads the argument that `link` points to, and sets the link only when
  // that node is actually read, so that a term the end of its line cut
  // short has no link to a node that does not exist.
  void ReadArgument(int16_t& link) {
    if (cut_short || PastEnd()) return;
    link = static_cast<int16_t>(nodes + 1);
    Reclees();
  }

  void Reclees() {
    if (cut_short || PastEnd()) return;
    int64_t k = ++nodes;
    Node& node = term[k];
    int64_t symbol = Name();
    node.Sym = static_cast<uint8_t>(symbol);
    if (Synterr) return;
    switch (Ar[symbol]) {
      case 0:
        break;
      case 1:
        Expect('(');
        ReadArgument(node.Left);
        Expect(')');
        break;
      case 2:
        Expect('(');
        ReadArgument(node.Left);
        Expect(',');
        ReadArgument(node.Right);
        Expect(')');
        break;
      default:  // three or more arguments are not supported
        Synterr = true;
        break;
    }
  }
};

}  // namespace

Term Lees(const Str255& line, int64_t start) {
  Term term;
  Parse parse{line, start, term, -1};
  parse.Reclees();
  return term;
}

Term LeesLine(int64_t i, int64_t start) {
  Term term;
  Parse parse{Lines[i], start, term, i};
  parse.Reclees();
  return term;
}

}  // namespace stream2trs
