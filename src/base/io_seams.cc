/*
 * Starts the replaceable I/O pointers at the system's own calls.
 */
#include "base/io_seams.h"

#include <unistd.h>

namespace stream2trs {

WriteCall OutputWrite = ::write;
ReadCall InputRead = ::read;
SeekCall InputSeek = ::lseek;

}  // namespace stream2trs
