/*
 * Gathers a text and its line feed into one block and pushes it out through repeated writes, or
 * appends both to a caller's string.
 */
#include "base/line_writer.h"

#include <cerrno>

#include "base/fatal.h"

namespace stream2trs {

void LineWriter::WriteLine(std::string_view text) {
  // In this mode write_ is null, so the branch must return before the loop.
  if (kept_ != nullptr) {
    kept_->append(text);
    kept_->push_back('\n');
    return;
  }
  line_.assign(text);
  line_.push_back('\n');
  std::size_t written = 0;
  while (written < line_.size()) {
    const ssize_t n = write_(STDOUT_FILENO, line_.data() + written, line_.size() - written);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
      continue;
    }
    const int error = n < 0 ? errno : ENOSPC;  // a write that takes nothing is a full device
    if (error == EINTR) continue;
    if (error == ENOSPC || error == EPIPE) {
      // IoStop never returns, so the call after it is reached only with written above 0.
      if (written == 0) IoStop(IoFault::kWriteFailed, "Output");
      IoStop(IoFault::kWriteIncomplete, "Output");
    }
    IoStop(IoFault::kWriteFailed, "Output", error);
  }
}

}  // namespace stream2trs
