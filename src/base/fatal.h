// The two fatal stops. Either one writes a single line to standard error,
//   <program name>: <message> (error #<code> at <location>)
// and ends the process at once with exit status 42. Standard output is never
// buffered by this program, so every line written before the stop stays.
#pragma once

#include <string_view>

namespace stream2trs {

inline constexpr int kFatalExitStatus = 42;
inline constexpr int kRangeStopCode = 300;

enum class IoFault {
  kReadPastEnd = 454,      // a line was requested after the input was exhausted
  kReadFailed = 464,       // the system reported a read failure
  kWriteFailed = 466,      // the system reported a write failure
  kWriteIncomplete = 467,  // full device or broken pipe after part of a line
};

// Called, when set, with the whole stop line (line feed included) before it is
// written. A test that runs the program in-process throws from it to take the
// run back; if it returns, the line is written and the process ends as usual.
// The program itself never sets it.
using StopObserver = void (*)(std::string_view line);
extern StopObserver OnStop;

// Remembers the name the program was invoked under (argv[0] as passed, path
// included). Without a call, or with an empty argument vector, it is empty.
void SetProgramName(std::string_view name);

// A table index outside its declared bounds, or a table filled beyond its
// capacity: "value out of range".
[[noreturn]] void RangeStop();

// An I/O failure on "Input" or "Output". `system_error` is the errno whose
// text is added in parentheses; 0 adds no text.
[[noreturn]] void IoStop(IoFault fault, std::string_view stream, int system_error = 0);

}  // namespace stream2trs
