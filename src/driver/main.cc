// stream2trs: reads a stream specification on standard input and writes the
// term rewriting system derived from it, or the lines that say why it was
// rejected, on standard output.

#include <string_view>

#include "base/fatal.h"
#include "base/line_writer.h"
#include "input/input_lines.h"
#include "input/input_reader.h"
#include "output/convert.h"

namespace {

constexpr std::string_view kHelp[] = {
    "Usage: stream2trs < SPECIFICATION",
    "Reads a stream specification on standard input, one equation a line,",
    "ended by a line that starts with \"*\", and writes on standard output the",
    "term rewriting system derived from it, or the lines that say why it was",
    "rejected.",
    "",
    "  --help     show this text and exit",
    "  --version  show the version and exit",
};

}  // namespace

int main(int argc, char** argv) {
  stream2trs::SetProgramName(argc > 0 && argv[0] != nullptr ? argv[0] : "");
  stream2trs::LineWriter out;
  // Only the first argument is looked at, and only for these two; any other
  // argument is ignored.
  const std::string_view option = argc > 1 && argv[1] != nullptr ? argv[1] : "";
  if (option == "--help") {
    for (std::string_view line : kHelp) out.WriteLine(line);
    return 0;
  }
  if (option == "--version") {
    out.WriteLine("stream2trs " STREAM2TRS_VERSION);
    return 0;
  }

  stream2trs::InputReader input;
  const stream2trs::InputLines lines = stream2trs::ReadInputLines(input);
  stream2trs::Convert(lines, out);
  return 0;
}
