#include "terms/writer.h"

namespace stream2trs {
namespace {

// Writes a term's text into a local buffer and hands it to the string in
// large pieces, so that each node costs a few stores and no string call.
class TextWriter {
 public:
  TextWriter(const SymbolTable& symbols, const VariableNames& variables, std::string& text)
      : symbols_(symbols), variables_(variables), text_(text) {}
  ~TextWriter() { Flush(); }

  void WriteNode(const Term& t, int64_t k) {
    const Node& node = t[k];
    const std::string_view name =
        node.symbol <= kLastVariable ? variables_.Of(node.symbol) : symbols_.Name(node.symbol).View();
    // A name and the most punctuation that follows it before the next name.
    if (used_ + name.size() + 2 > sizeof buffer_) Flush();
    for (char c : name) buffer_[used_++] = c;
    switch (symbols_.Arity(node.symbol)) {
      case 1:
        buffer_[used_++] = '(';
        WriteNode(t, node.first);
        Put(')');
        break;
      case 2:
        buffer_[used_++] = '(';
        WriteNode(t, node.first);
        Put(',');
        WriteNode(t, node.second);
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

  const SymbolTable& symbols_;
  const VariableNames& variables_;
  std::string& text_;
  std::size_t used_ = 0;
  char buffer_[1024];
  static_assert(sizeof buffer_ >= Str255::kCapacity + 2, "room for any name and its punctuation");
};

}  // namespace

VariableNames::VariableNames() {
  for (int64_t v = 1; v <= kLastVariable; ++v) names_[v] = PredefinedName(v);
}

void AppendTermText(const Term& t, int64_t k, const SymbolTable& symbols,
                    const VariableNames& variables, std::string& text) {
  TextWriter writer(symbols, variables, text);
  writer.WriteNode(t, k);
}

}  // namespace stream2trs
