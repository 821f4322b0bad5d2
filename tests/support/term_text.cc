/*
 * Has the writer append the subterm to an empty string and returns it.
 */
#include "term_text.h"

#include "terms/writer.h"

namespace stream2trs {

std::string TermText(const Term& t, int64_t k, const SymbolTable& symbols) {
  std::string text;
  AppendTermText(t, k, symbols, VariableNames(), text);
  return text;
}

}  // namespace stream2trs
