// The output of lines: every line the program prints goes through here.
#pragma once

#include <unistd.h>

#include <string>
#include <string_view>

#include "base/system_calls.h"

namespace stream2trs {

class LineWriter {
 public:
  // Writes through `write`, the system's write unless a test hands in another.
  explicit LineWriter(WriteCall write = ::write) : write_(write) {}
  // Keeps every line, with its line feed, at the end of `kept` instead of
  // writing it: for a program that reads what the conversion prints.
  explicit LineWriter(std::string& kept) : write_(nullptr), kept_(&kept) {}

  // Writes `text`, whatever its length, and a line feed to standard output,
  // and has handed all of it to the system when it returns. A failed write
  // is the write stop: a full device or broken pipe (or a write that takes
  // nothing) is "error when writing to Output" when none of the line had
  // gone out, "cannot write all the data to Output" when part of it had; any
  // other failure names the system's error. An interrupted write is retried.
  void WriteLine(std::string_view text);

 private:
  WriteCall write_;
  std::string* kept_ = nullptr;
  std::string line_;  // the line and its line feed; its storage is kept from line to line
};

}  // namespace stream2trs
