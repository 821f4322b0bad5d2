// The whole of trs2ari as a function of its arguments and its three
// streams, so that tests and the fuzzer run it as the program does, without
// a process of its own.
#pragma once

#include <span>
#include <string_view>

namespace trs2ari {

struct Streams {
  int input;   // standard input
  int output;  // standard output
  int error;   // standard error
};

// Runs trs2ari with `arguments` (those after the program's name) and
// returns its exit status: 0 when the system was written (or --help or
// --version), 1 when the input is not a well-formed system, 2 for a usage
// error, a file that cannot be read or written, an input larger than 1 GiB
// or too little memory, each failure with one line on `streams.error`.
// Nothing reaches `streams.output` unless the whole system converts.
// `version` is what --version shows after the name.
int RunCommandLine(std::span<const char* const> arguments, const Streams& streams, std::string_view version);

}  // namespace trs2ari
