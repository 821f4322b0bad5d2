// Reading the input and writing the answer, for the programs that read the
// plain format: whole reads and writes that retry what the system cut short.
#pragma once

#include <string>
#include <string_view>

namespace plain {

// Writes all of `text` to `fd`; false, with errno set, when that fails.
bool WriteAll(int fd, std::string_view text);

enum class ReadResult { kRead, kFailed, kTooLarge };

// Reads all of `fd` into `text`, refusing more than kMaxInputBytes: a
// regular file by its size before anything is read, anything else once it
// has given more. The pieces are gathered first and then copied once into a
// text of its final size, so that reading never holds the copies that a
// growing text leaves behind.
ReadResult ReadAll(int fd, std::string& text);

// Reads the whole input of a program: the file at `path`, or standard input
// when `path` is empty. False, with `complaint` set to the one line that
// says why (naming `program` where it refuses a file too large), when the
// file cannot be opened or read.
bool ReadInput(const std::string& path, std::string_view program, std::string& text, std::string& complaint);

// The same with `standard_input` in place of the process's standard input.
bool ReadInput(const std::string& path, int standard_input, std::string_view program, std::string& text,
               std::string& complaint);

}  // namespace plain
