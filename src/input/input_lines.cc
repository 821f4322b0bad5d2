/*
 * Fills the line table entry by entry until a line starts with "*", then gives back what was read
 * beyond it. Both public forms share one loop and differ only in whether a caller is told before a
 * stop ends the run.
 */
#include "input/input_lines.h"

#include "base/fatal.h"

namespace stream2trs {

namespace {

InputLines Read(InputReader& input, const BeforeReadingStops* before) {
  InputLines lines;
  int64_t next = 0;  // the entry the next line is read into
  for (;;) {
    if (before != nullptr && before->no_terminator && input.Exhausted()) {
      lines.count = next;
      before->no_terminator(lines);
    }
    Str255& entry = lines.entries[next];
    input.ReadLine(entry);
    // Leaving before next advances keeps the terminator out of count and puts it at
    // entries[count].
    if (entry.At(1) == '*') break;
    ++next;
    if (next > kMaxLines) {  // a 102nd line would be needed
      if (before != nullptr && before->too_many_lines) {
        lines.count = next;
        before->too_many_lines(lines);
      }
      CapacityStop(Capacity::kLines);
    }
  }
  lines.count = next;
  input.ReturnUnreadInput();
  return lines;
}

}  // namespace

InputLines ReadInputLines(InputReader& input) { return Read(input, nullptr); }

InputLines ReadInputLines(InputReader& input, const BeforeReadingStops& before) {
  return Read(input, &before);
}

}  // namespace stream2trs
