// The shapes of the system calls through which the program reads standard
// input and writes standard output. The objects that do the I/O take them
// as arguments, so that a test can hand in a fake: one that fails the Nth
// write in a chosen way, or that serves bytes held in memory.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace stream2trs {

using WriteCall = ssize_t (*)(int fd, const void* data, std::size_t count);
using ReadCall = ssize_t (*)(int fd, void* data, std::size_t count);
using SeekCall = off_t (*)(int fd, off_t offset, int whence);

}  // namespace stream2trs
