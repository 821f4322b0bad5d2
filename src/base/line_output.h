// The output of one line: every line the program prints goes through here.
#pragma once

#include <string_view>

namespace stream2trs {

// Writes `s`, whatever its length, and a line feed to standard output, and
// has handed all of it to the system when it returns. A failed write is the
// write stop: a full device or broken pipe is "error when writing to
// Output" when none of the line had gone out, "cannot write all the data to
// Output" when part of it had; any other failure names the system's error.
void Drukaf(std::string_view s);

}  // namespace stream2trs
