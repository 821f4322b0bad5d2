// Reads standard input a line at a time, with its own buffer so that bytes
// are bytes (NUL and bytes above 127 included) and every read failure is seen.
#pragma once

#include "base/str255.h"

namespace stream2trs {

// Reads the next line into `entry`, as it is stored: up to the line feed, at
// most 255 bytes kept, the rest of the line skipped, then one blank appended
// (lost when 255 bytes are already kept). A last line without line feed
// counts as a line. Requesting a line when the input is exhausted is the
// "read past end" stop; a failing read is the read stop.
void ReadInputLine(Str255& entry);

// Hands the bytes buffered past the last line read back to standard input
// where the system allows it (a file), so that nothing after that line has
// been consumed. Elsewhere (a pipe, a terminal) it does nothing.
void ReturnUnreadInput();

// Drops what is buffered and forgets that the input was exhausted, so that a
// test can read a fresh input in the same process.
void ForgetBufferedInput();

}  // namespace stream2trs
