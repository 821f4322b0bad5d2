#include "base/line_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "base/fatal.h"
#include "base/io_seams.h"

namespace stream2trs {

namespace {

// Every line the program prints fits here; a longer one is still written
// whole, from a buffer of its own.
constexpr std::size_t kLineRoom = 4096;
char line_buffer[kLineRoom];

}  // namespace

void Drukaf(std::string_view s) {
  std::string long_line;
  std::string_view line;
  if (s.size() < kLineRoom) {
    if (!s.empty()) std::memcpy(line_buffer, s.data(), s.size());
    line_buffer[s.size()] = '\n';
    line = std::string_view(line_buffer, s.size() + 1);
  } else {
    long_line.reserve(s.size() + 1);
    long_line.append(s).push_back('\n');
    line = long_line;
  }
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
