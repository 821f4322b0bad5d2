// Judges one run of stream2trs from what it wrote, and from nothing else: the
// bytes on standard output and, after a fatal stop, the line on standard
// error. It knows the program's output language, not its code, and shares no
// code with it, so that a fault in the program cannot hide the same fault
// here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace run_checker {

// Returns an empty string when the run is one the program may produce, and
// otherwise says what is wrong with it. `stop_line` is the standard-error
// line of a fatal stop (line feed included), or nothing after a normal end;
// `program_name` is the name the program was invoked under.
std::string CheckRun(std::string_view standard_output, std::optional<std::string_view> stop_line,
                     std::string_view program_name);

}  // namespace run_checker
