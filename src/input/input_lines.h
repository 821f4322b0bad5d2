// The input line table: the stream specification as read from standard
// input, one line per entry, up to and including the terminator line (the
// first line whose first byte is "*").
#pragma once

#include <cstdint>
#include <functional>

#include "base/limits.h"
#include "base/str255.h"
#include "base/table.h"
#include "input/input_reader.h"

namespace stream2trs {

struct InputLines {
  // Entry k holds input line k (from 0) with its appended blank; the
  // terminator line is the entry after the last specification line.
  GrowingTable<Str255, 0, kMaxLines> entries;
  // The number of specification lines, before the terminator line.
  int64_t count = 0;
};

// Reads the lines from `input` and stops reading at the terminator line,
// handing back to a file what was read beyond it. When kMaxLines + 1 lines
// have been read and none of them is a terminator line, the run ends in the
// range stop before anything more is read; input that ends before a
// terminator is the "read past end" stop.
InputLines ReadInputLines(InputReader& input);

// What a caller is told just before the reading ends the run, so that it
// can say why first: the lines read so far, when kMaxLines + 1 lines hold no
// terminator line, or when the input ends before one.
struct BeforeReadingStops {
  std::function<void(const InputLines& read)> too_many_lines;
  std::function<void(const InputLines& read)> no_terminator;
};

// ReadInputLines, telling `before` before either stop.
InputLines ReadInputLines(InputReader& input, const BeforeReadingStops& before);

}  // namespace stream2trs
