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

// Returns an empty string when the outcome of the run fits what its input
// alone decides, and otherwise says what does not fit:
// - whether reading the lines ends in a stop (no terminator line among the
//   first 101 lines: the range stop when there are 101 lines before it ends,
//   else the end-of-input stop) or does not;
// - whether loading the lines registers a 92nd user name, which is the range
//   stop with nothing written, and that no other stop comes after reading;
// - whether loading sets the syntax fault, which is "syntax error" alone;
// - that a rewriting system has a rule pair for every line before the
//   terminator line, each observing that line's root with its arity;
// - that a symbol a diagnostic names occurs in the input with a count of
//   equations that fits the diagnostic, and that the definition check met
//   no faulty count before it.
// Writing standard output is taken to succeed.
std::string CheckAgainstInput(std::string_view input, std::string_view standard_output,
                              std::optional<std::string_view> stop_line);

}  // namespace run_checker
