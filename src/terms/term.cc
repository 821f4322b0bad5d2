#include "terms/term.h"

#include "base/synterr.h"
#include "terms/symbols.h"

namespace stream2trs {

Table<Term, 1, kMaxEquations> L;
Table<Term, 1, kMaxEquations> R;
int64_t Trshib = 0;

Term Lees(const Str255& line, int64_t start) {
  struct Parse {
    const Str255& line;
    int64_t pos;
    int64_t nodes = 0;
    Term& term;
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
      int64_t symbol = Leesnaam(pos, line);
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

  Term term;
  Parse parse{line, start, 0, term};
  parse.Reclees();
  return term;
}

}  // namespace stream2trs
