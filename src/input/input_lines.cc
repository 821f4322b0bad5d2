#include "input/input_lines.h"

#include "base/fatal.h"

namespace stream2trs {

InputLines ReadInputLines(InputReader& input) {
  InputLines lines;
  int64_t next = 0;  // the entry the next line is read into
  for (;;) {
    Str255& entry = lines.entries[next];
    input.ReadLine(entry);
    if (entry.At(1) == '*') break;
    ++next;
    if (next > kMaxLines) RangeStop();  // a 102nd line would be needed
  }
  lines.count = next;
  input.ReturnUnreadInput();
  return lines;
}

}  // namespace stream2trs
