#include "input/input_reader.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "base/fatal.h"

namespace stream2trs {
namespace {

constexpr char kLineFeed = '\n';

}  // namespace

InputReader::InputReader(ReadCall read, SeekCall seek)
    : read_(read), seek_(seek), bytes_(new char[kBufferSize]) {}

bool InputReader::Refill() {
  if (exhausted_) return false;
  ssize_t got;
  do {
    got = read_(STDIN_FILENO, bytes_.get(), kBufferSize);
  } while (got < 0 && errno == EINTR);
  if (got < 0) IoStop(IoFault::kReadFailed, "Input", errno);
  next_ = 0;
  end_ = static_cast<std::size_t>(got);
  if (got == 0) exhausted_ = true;
  return got > 0;
}

bool InputReader::Exhausted() { return next_ == end_ && !Refill(); }

void InputReader::ReadLine(Str255& entry) {
  if (next_ == end_ && !Refill()) IoStop(IoFault::kReadPastEnd, "Input");
  entry.Clear();
  // Take the line a buffer at a time: what goes beyond 255 bytes is dropped
  // by the append, and a long line's rest is passed over by memchr alone.
  for (;;) {
    const char* start = bytes_.get() + next_;
    const std::size_t available = end_ - next_;
    const void* feed = std::memchr(start, kLineFeed, available);
    if (feed != nullptr) {
      const auto length = static_cast<std::size_t>(static_cast<const char*>(feed) - start);
      if (entry.Length() < Str255::kCapacity) entry.Append(std::string_view(start, length));
      next_ += length + 1;
      break;
    }
    if (entry.Length() < Str255::kCapacity) entry.Append(std::string_view(start, available));
    next_ = end_;
    if (!Refill()) break;  // a last line without a line feed
  }
  entry.Append(' ');
}

void InputReader::ReturnUnreadInput() {
  const std::size_t unread = end_ - next_;
  if (unread > 0 && seek_(STDIN_FILENO, -static_cast<off_t>(unread), SEEK_CUR) >= 0) {
    next_ = end_;
  }
}

}  // namespace stream2trs
