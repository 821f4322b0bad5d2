// Linked into the unit tests in place of the program's ending of a stop.
#include "stop_ending.h"

#include <unistd.h>

namespace stream2trs {

void EndRunWithStop(std::string_view line, StopReason reason) {
  WriteStopLine(line, ::write);
  _exit(test::kFirstStopStatus + static_cast<int>(reason));
}

}  // namespace stream2trs
