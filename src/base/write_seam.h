// The one system call through which standard output is written. Tests point
// it at a fake to fail the Nth write in a chosen way; the program never
// changes it.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace stream2trs {

using WriteCall = ssize_t (*)(int fd, const void* data, std::size_t count);

extern WriteCall OutputWrite;  // ::write unless a test replaced it

}  // namespace stream2trs
