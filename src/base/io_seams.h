// The system calls through which standard input and output are used. Tests
// point them at fakes: to fail the Nth write in a chosen way, or to run the
// whole program in-process on bytes held in memory. The program never
// changes them.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace stream2trs {

using WriteCall = ssize_t (*)(int fd, const void* data, std::size_t count);
using ReadCall = ssize_t (*)(int fd, void* data, std::size_t count);
using SeekCall = off_t (*)(int fd, off_t offset, int whence);

extern WriteCall OutputWrite;  // ::write unless a test replaced it
extern ReadCall InputRead;     // ::read unless a test replaced it
extern SeekCall InputSeek;     // ::lseek unless a test replaced it

}  // namespace stream2trs
