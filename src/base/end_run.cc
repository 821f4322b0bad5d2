// How a stop ends the program. Kept apart from the rest of the stops so that
// an in-process test program can put its own ending in its place.
#include <unistd.h>

#include "base/fatal.h"

namespace stream2trs {

void EndRunWithStop(std::string_view line) {
  WriteStopLine(line, ::write);
  _exit(kFatalExitStatus);
}

}  // namespace stream2trs
