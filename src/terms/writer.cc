#include "terms/writer.h"

#include "terms/symbols.h"

namespace stream2trs {

namespace {

// Writes a term's text into a local buffer and hands it to the string in
// large pieces, so that each node costs a few stores and no string call.
class TextWriter {
 public:
  explicit TextWriter(std::string& text) : text_(text) {}
  ~TextWriter() { Flush(); }

  void Node(const Term& t, int64_t k) {
    const stream2trs::Node& node = t[k];
    const std::string_view name = Naam[node.Sym].View();
    // A name and the most punctuation that follows it before the next name.
    if (used_ + name.size() + 2 > sizeof buffer_) Flush();
    for (char c : name) buffer_[used_++] = c;
    switch (Ar[node.Sym]) {
      case 1:
        buffer_[used_++] = '(';
        Node(t, node.Left);
        Put(')');
        break;
      case 2:
        buffer_[used_++] = '(';
        Node(t, node.Left);
        Put(',');
        Node(t, node.Right);
        Put(')');
        break;
      default:
        break;
    }
  }

 private:
  void Put(char c) {
    if (used_ == sizeof buffer_) Flush();
    buffer_[used_++] = c;
  }
  void Flush() {
    text_.append(buffer_, used_);
    used_ = 0;
  }

  std::string& text_;
  std::size_t used_ = 0;
  char buffer_[1024];
};

}  // namespace

void AppendTerm(const Term& t, int64_t k, std::string& text) {
  TextWriter writer(text);
  writer.Node(t, k);
}

std::string Schrijf(const Term& t, int64_t k) {
  std::string text;
  AppendTerm(t, k, text);
  return text;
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
