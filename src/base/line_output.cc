#include "base/line_output.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "base/fatal.h"
#include "base/io_seams.h"

namespace stream2trs {

void Drukaf(std::string_view s) {
  std::string line(s);
  line += '\n';
  std::size_t written = 0;
  while (written < line.size()) {
    ssize_t n = OutputWrite(STDOUT_FILENO, line.data() + written, line.size() - written);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
      continue;
    }
    int error = n < 0 ? errno : ENOSPC;  // a write that takes nothing is a full device
    if (error == EINTR) continue;
    if (error == ENOSPC || error == EPIPE) {
      if (written == 0) IoStop(IoFault::kWriteFailed, "Output");
      IoStop(IoFault::kWriteIncomplete, "Output");
    }
    IoStop(IoFault::kWriteFailed, "Output", error);
  }
}

}  // namespace stream2trs
