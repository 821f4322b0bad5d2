// Reads standard input a line at a time, with a buffer of its own, so that
// bytes are bytes (NUL and bytes above 127 included) and every read failure
// is seen.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <memory>

#include "base/str255.h"
#include "base/system_calls.h"

namespace stream2trs {

class InputReader {
 public:
  // Reads and seeks through `read` and `seek`, the system's calls unless a
  // test hands in others.
  explicit InputReader(ReadCall read = ::read, SeekCall seek = ::lseek);

  // Reads the next line into `entry`, as it is stored: up to the line feed,
  // at most 255 bytes kept, the rest of the line skipped, then one blank
  // appended (lost when 255 bytes are already kept). A last line without
  // line feed counts as a line. Requesting a line when the input is
  // exhausted is the "read past end" stop; a failing read is the read stop.
  void ReadLine(Str255& entry);

  // Whether the input is exhausted, so that the next ReadLine is the "read
  // past end" stop. It may read more of the input to know, as ReadLine
  // would; a failing read is the read stop.
  bool Exhausted();

  // Hands the bytes buffered past the last line read back to standard input
  // where the system allows it (a file), so that nothing after that line has
  // been consumed. Elsewhere (a pipe, a terminal) it does nothing.
  void ReturnUnreadInput();

 private:
  static constexpr std::size_t kBufferSize = 65536;

  // Reads more of standard input into the empty buffer; false once the
  // input is exhausted, after which nothing more is read.
  bool Refill();

  ReadCall read_;
  SeekCall seek_;
  // kBufferSize bytes, left unwritten until read into; next_..end_ not yet taken.
  std::unique_ptr<char[]> bytes_;
  std::size_t next_ = 0;
  std::size_t end_ = 0;
  bool exhausted_ = false;
};

}  // namespace stream2trs
