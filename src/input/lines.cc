#include "input/lines.h"

#include "input/input_reader.h"

namespace stream2trs {

Table<Str255, 0, kMaxLineIndex> Lines;
int64_t Lineshib = 0;

void ReadLines() {
  Lineshib = 0;
  ReadInputLine(Lines[0]);
  while (Lines[Lineshib].At(1) != '*') {
    ++Lineshib;
    Str255& entry = Lines[Lineshib];  // index 101 is the range stop, before anything is read
    ReadInputLine(entry);
  }
  --Lineshib;
  ReturnUnreadInput();
}

}  // namespace stream2trs
