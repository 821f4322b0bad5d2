#include "input/input_reader.h"

#include <unistd.h>

#include <array>
#include <cerrno>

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

// The next byte of standard input, or -1 once it is exhausted.
int NextByte() {
  if (input.next == input.end) {
    if (input.exhausted) return -1;
    ssize_t got;
    do {
      got = InputRead(STDIN_FILENO, input.bytes.data(), input.bytes.size());
    } while (got < 0 && errno == EINTR);
    if (got < 0) IoStop(IoFault::kReadFailed, "Input", errno);
    input.next = 0;
    input.end = got;
    if (got == 0) {
      input.exhausted = true;
      return -1;
    }
  }
  return static_cast<unsigned char>(input.bytes[static_cast<std::size_t>(input.next++)]);
}

}  // namespace

void ForgetBufferedInput() {
  input.next = 0;
  input.end = 0;
  input.exhausted = false;
}

void ReadInputLine(Str255& entry) {
  int byte = NextByte();
  if (byte < 0) IoStop(IoFault::kReadPastEnd, "Input");
  entry = Str255();
  while (byte >= 0 && byte != kLineFeed) {
    entry.Append(static_cast<char>(byte));  // beyond 255 bytes this drops them
    byte = NextByte();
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
