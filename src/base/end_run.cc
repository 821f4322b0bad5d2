// How a stop ends the program. Kept apart from the rest of the stops so that
// an in-process test program can put its own ending in its place.
#include <unistd.h>

#include "base/fatal.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page that runs the program is told why it stopped, as a number, by
// the function it may give the module as onStop.
EM_JS(void, TellPageStopReason, (int reason), {
  if (Module['onStop']) Module['onStop'](reason);
});
#endif

namespace stream2trs {

void EndRunWithStop(std::string_view line, StopReason reason) {
  WriteStopLine(line, ::write);
#ifdef __EMSCRIPTEN__
  TellPageStopReason(static_cast<int>(reason));
#else
  static_cast<void>(reason);
#endif
  _exit(kFatalExitStatus);
}

}  // namespace stream2trs
