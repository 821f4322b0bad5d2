// The input line table: the stream specification as read from standard
// input, one line per entry, up to and including the terminator line (the
// first line whose first byte is "*").
#pragma once

#include <cstdint>

#include "base/str255.h"
#include "base/table.h"

namespace stream2trs {

inline constexpr int64_t kMaxLineIndex = 100;  // at most 100 lines before the terminator

// Entry k holds input line k (from 0) with its appended blank.
extern Table<Str255, 0, kMaxLineIndex> Lines;

// After reading: the index of the last line before the terminator line,
// -1 when the terminator comes first.
extern int64_t Lineshib;

// Fills Lines and Lineshib from standard input and stops reading at the
// terminator line. When 101 lines have been read and none of them is a
// terminator line, the run ends in the range stop before anything more is
// read; input that ends before a terminator is the "read past end" stop.
void ReadLines();

}  // namespace stream2trs
