// Once the first piece of an ARI text has gone out, the conversion takes
// no more memory, so that running out of it cannot cut a text short: the
// global allocation functions are replaced, in this program of its own, by
// ones that count what is allocated while a conversion is writing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "trs2ari/convert.h"

namespace {

// The count is kept where the replaced functions can reach it.
bool writing = false;
std::size_t allocations_while_writing = 0;

}  // namespace

void* operator new(std::size_t size) {
  if (writing) ++allocations_while_writing;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

// Keeps the pieces in room taken before, and notes that writing began.
class Pieces : public trs2ari::TextSink {
 public:
  explicit Pieces(std::size_t room) { text_.reserve(room); }
  void Append(std::string_view piece) override {
    writing = true;
    if (text_.size() + piece.size() > text_.capacity()) throw std::logic_error("more text than expected");
    text_ += piece;
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

std::string Nested(int depth) {
  std::string term;
  for (int i = 0; i < depth; ++i) term += "f(";
  return term + "a" + std::string(static_cast<std::size_t>(depth), ')');
}

// Each row writes more than a piece before what it tries: a long comment
// line, a term deeper than any before it, a wide term, a new name.
TEST(Trs2ari, TakesNoMemoryOnceItWrites) {
  std::string shallow;
  for (int i = 0; i < 6000; ++i) shallow += "g" + std::to_string(i) + " -> a\n";
  const std::string long_name(200000, '\xe9');
  const std::vector<std::string> rows = {
      "(RULES f(" + long_name + "," + long_name + "b" + std::string(100000, ';') + ") -> a)",
      "(RULES\n" + shallow + Nested(999) + " -> " + Nested(998) + "\n)",
      "(RULES\n" + shallow + "f(" + std::string(300000, ',') + ") -> a\n)",
      "(VAR x)\n(RULES\n" + shallow + "h(:(x,\xc3\xa9)) -> x\n)",
  };
  for (const std::string& plain : rows) {
    SCOPED_TRACE(plain.substr(0, 40));
    std::string ari;
    plain::InputFault fault;
    ASSERT_TRUE(trs2ari::ConvertToAri(plain, ari, fault)) << fault.what;
    ASSERT_GT(ari.size(), std::size_t{1} << 16);
    Pieces pieces(ari.size());
    allocations_while_writing = 0;
    const bool converted = trs2ari::ConvertToAri(plain, pieces, fault);
    writing = false;
    ASSERT_TRUE(converted);
    EXPECT_EQ(pieces.text(), ari);
    EXPECT_EQ(allocations_while_writing, 0u);
  }
}

}  // namespace
