#include "terms/writer.h"

#include "terms/symbols.h"

namespace stream2trs {

std::string Schrijf(const Term& t, int64_t k) {
  struct Write {
    const Term& t;
    std::string text;

    void Recschr(int64_t k) {
      const Node& node = t[k];
      text += Naam[node.Sym].View();
      switch (Ar[node.Sym]) {
        case 1:
          text += '(';
          Recschr(node.Left);
          text += ')';
          break;
        case 2:
          text += '(';
          Recschr(node.Left);
          text += ',';
          Recschr(node.Right);
          text += ')';
          break;
        default:
          break;
      }
    }
  };

  Write write{t, {}};
  write.Recschr(k);
  return write.text;
}

int64_t Size(const Term& t, int64_t k) {
  const Node& node = t[k];
  switch (Ar[node.Sym]) {
    case 1:
      return 1 + Size(t, node.Left);
    case 2:
      return 1 + Size(t, node.Left) + Size(t, node.Right);
    default:  // arity 0, or three or more: the parser stored a leaf
      return 1;
  }
}

}  // namespace stream2trs
