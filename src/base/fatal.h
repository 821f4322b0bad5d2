// The fatal stops. Each writes a single line to standard error,
//   <program name>: <message> (error #<code> at <location>)
// and ends the process at once with exit status 42. Standard output is never
// buffered by this program, so every line written before the stop stays.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/system_calls.h"

namespace stream2trs {

inline constexpr int kFatalExitStatus = 42;
inline constexpr int kRangeStopCode = 300;

// Why a run stopped. The line a stop writes is all a user sees; the range
// stop writes the same line for input beyond a capacity and for a fault of
// the program itself, and only the reason tells them apart, for whoever
// takes over the ending of a run (a test, the page).
enum class StopReason {
  kTooManyLines = 1,   // more than kMaxLines lines before the terminator line
  kTooManyNames = 2,   // more names of the user's own than the symbol table holds
  kInternalFault = 3,  // a table index outside its bounds, which no input should reach
  kInputOutput = 4,    // reading or writing failed, or the input ended before its terminator
};

// The capacities that input can exceed.
enum class Capacity { kLines, kNames };

enum class IoFault {
  kReadPastEnd = 454,      // a line was requested after the input was exhausted
  kReadFailed = 464,       // the system reported a read failure
  kWriteFailed = 466,      // the system reported a write failure
  kWriteIncomplete = 467,  // full device or broken pipe after part of a line
};

// Remembers the name the program was invoked under (argv[0] as passed, path
// included), which the stop line starts with. The text must live as long as
// the process, as the argument vector does. Without a call it is empty.
void SetProgramName(std::string_view name);

// Input beyond `capacity`: "value out of range".
[[noreturn]] void CapacityStop(Capacity capacity);

// A table index outside its declared bounds, the guard against a fault of
// the program: the same line, "value out of range", for an internal fault.
[[noreturn]] void RangeStop();

// An I/O failure on "Input" or "Output". `system_error` is the errno whose
// text is added in parentheses; 0 adds no text.
[[noreturn]] void IoStop(IoFault fault, std::string_view stream, int system_error = 0);

// The digits of a code location in a stop line: lower-case hexadecimal,
// without prefix or leading zeros.
std::string HexDigits(std::uintptr_t value);

// Writes the stop line to standard error through `write`: the rest after a
// short write, again after an interruption, and nothing more once the
// system refuses it (standard error closed or full), since there is nowhere
// else to report to.
void WriteStopLine(std::string_view line, WriteCall write);

// Ends the run after a stop for `reason`: writes the line (line feed
// included) to standard error and exits with kFatalExitStatus, running no
// destructors or exit handlers. It is defined in a file of its own, so that
// a test program that runs the conversion in-process can link its own
// definition instead and take the run back, for instance by throwing.
[[noreturn]] void EndRunWithStop(std::string_view line, StopReason reason);

}  // namespace stream2trs
