// trs2ari: reads a term rewriting system in the plain format, from the file
// named by its one argument or from standard input (without an argument, or
// with the argument "-"), and writes the same system in the ARI format on
// standard output. Nothing is written unless the whole input converts.

#include <unistd.h>

#include <cstddef>
#include <span>

#include "trs2ari/command_line.h"

int main(int argc, char** argv) {
  const std::span<const char* const> arguments(argv + (argc > 0 ? 1 : 0),
                                               static_cast<std::size_t>(argc > 0 ? argc - 1 : 0));
  return trs2ari::RunCommandLine(arguments, {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}, TRS2ARI_VERSION);
}
