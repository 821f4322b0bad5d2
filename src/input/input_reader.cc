#include "input/input_reader.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "base/fatal.h"
#include "base/io_seams.h"

namespace stream2trs {
namespace {

constexpr char kLineFeed = '\n';

struct InputBuffer {
  std::array<char, 65536> bytes;
  ssize_t next = 0;
  ssize_t end = 0;
  bool exhausted = false;
};

InputBuffer input;

// Reads more of standard input into the empty buffer; false once the input
// is exhausted, after which nothing more is read.
bool Refill() {
  if (input.exhausted) return false;
  ssize_t got;
  do {
    got = InputRead(STDIN_FILENO, input.bytes.data(), input.bytes.size());
  } while (got < 0 && errno == EINTR);
  if (got < 0) IoStop(IoFault::kReadFailed, "Input", errno);
  input.next = 0;
  input.end = got;
  if (got == 0) input.exhausted = true;
  return got > 0;
}

}  // namespace

void ForgetBufferedInput() {
  input.next = 0;
  input.end = 0;
  input.exhausted = false;
}

void ReadInputLine(Str255& entry) {
  if (input.next == input.end && !Refill()) IoStop(IoFault::kReadPastEnd, "Input");
  entry.Clear();
  // Take the line a buffer at a time: what goes beyond 255 bytes is dropped
  // by the append, and a long line's rest is passed over by memchr alone.
  for (;;) {
    const char* start = input.bytes.data() + input.next;
    const auto available = static_cast<std::size_t>(input.end - input.next);
    const void* feed = std::memchr(start, kLineFeed, available);
    if (feed != nullptr) {
      const auto length = static_cast<std::size_t>(static_cast<const char*>(feed) - start);
      if (entry.Length() < Str255::kCapacity) entry.Append(std::string_view(start, length));
      input.next += static_cast<ssize_t>(length) + 1;
      break;
    }
    if (entry.Length() < Str255::kCapacity) entry.Append(std::string_view(start, available));
    input.next = input.end;
    if (!Refill()) break;  // a last line without a line feed
  }
  entry.Append(' ');
}

void ReturnUnreadInput() {
  ssize_t unread = input.end - input.next;
  if (unread > 0 && InputSeek(STDIN_FILENO, -static_cast<off_t>(unread), SEEK_CUR) >= 0) {
    input.next = input.end;
  }
}

}  // namespace stream2trs
