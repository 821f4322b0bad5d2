/*
 * Makes the system's own write the starting target for output.
 */
#include "base/write_seam.h"

#include <unistd.h>

namespace stream2trs {

WriteCall OutputWrite = ::write;

}  // namespace stream2trs
