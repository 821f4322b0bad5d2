#include "base/fatal.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

namespace stream2trs {
namespace {

// The one piece of state a run keeps outside its values: set once at the
// start, read only by a stop, which may come from anywhere.
std::string_view program_name;

// The program name as the stop line shows it: a control byte (a line feed,
// say, in a name a caller chose) as \xhh, so that the line stays one line;
// every other byte as it is.
std::string ShownName(std::string_view name) {
  std::string shown;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) {
      shown += "\\x";
      shown += "0123456789abcdef"[byte >> 4];
      shown += "0123456789abcdef"[byte & 15];
    } else {
      shown += c;
    }
  }
  return shown;
}

[[noreturn]] void Stop(int code, std::string_view message, const void* location, StopReason reason) {
  std::string line = ShownName(program_name);
  line += ": ";
  line += message;
  line += " (error #";
  line += std::to_string(code);
  line += " at ";
  line += HexDigits(reinterpret_cast<std::uintptr_t>(location));
  line += ")\n";
  EndRunWithStop(line, reason);
}

// The message of an I/O stop, without the program name and code.
std::string IoStopMessage(IoFault fault, std::string_view stream, int system_error) {
  std::string message;
  switch (fault) {
    case IoFault::kReadPastEnd: message = "attempt to read past end of "; break;
    case IoFault::kReadFailed: message = "error when reading from "; break;
    case IoFault::kWriteFailed: message = "error when writing to "; break;
    case IoFault::kWriteIncomplete: message = "cannot write all the data to "; break;
  }
  message += stream;
  if (system_error != 0) {
    message += " (";
    message += std::strerror(system_error);
    message += ")";
  }
  return message;
}

}  // namespace

void SetProgramName(std::string_view name) { program_name = name; }

std::string HexDigits(std::uintptr_t value) {
  char digits[2 * sizeof value];
  auto end = std::to_chars(std::begin(digits), std::end(digits), value, 16).ptr;
  return std::string(digits, end);
}

void WriteStopLine(std::string_view line, WriteCall write) {
  while (!line.empty()) {
    const ssize_t written = write(STDERR_FILENO, line.data(), line.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    line.remove_prefix(static_cast<std::size_t>(written));
  }
}

// The location shown is the address the stop was called from.
__attribute__((noinline)) void CapacityStop(Capacity capacity) {
  Stop(kRangeStopCode, "value out of range", __builtin_return_address(0),
       capacity == Capacity::kLines ? StopReason::kTooManyLines : StopReason::kTooManyNames);
}

__attribute__((noinline)) void RangeStop() {
  Stop(kRangeStopCode, "value out of range", __builtin_return_address(0), StopReason::kInternalFault);
}

__attribute__((noinline)) void IoStop(IoFault fault, std::string_view stream, int system_error) {
  Stop(static_cast<int>(fault), IoStopMessage(fault, stream, system_error),
       __builtin_return_address(0), StopReason::kInputOutput);
}

}  // namespace stream2trs
