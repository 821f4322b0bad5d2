// Writing a term back as text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/table.h"
#include "terms/symbols.h"
#include "terms/term.h"

namespace stream2trs {

// The names the writer prints the six variables by. They are the variables'
// own names unless set otherwise: while the rules of one equation are
// written, the output prints the variables of a pattern :(x,xs) as
// observations of the stream, hd(xs) and tl(xs).
class VariableNames {
 public:
  VariableNames();
  // `name` must outlive its use.
  void Set(int64_t variable, std::string_view name) { names_[variable] = name; }
  std::string_view Of(int64_t variable) const { return names_[variable]; }

 private:
  Table<std::string_view, 1, kLastVariable> names_;
};

// Appends to `text` the text of the subterm of `t` rooted at node `k`, in the
// syntax the parser reads: each user symbol, constant and ":" by its name in
// `symbols`, each variable by its name in `variables`. The text is whole,
// however long: it goes into rule lines, where a cut would unbalance them.
void AppendTermText(const Term& t, int64_t k, const SymbolTable& symbols,
                    const VariableNames& variables, std::string& text);

}  // namespace stream2trs
