// stream2trs: reads a stream specification on standard input and writes the
// term rewriting system derived from it, or the lines that say why it was
// rejected, on standard output.

#include "base/fatal.h"
#include "input/lines.h"
#include "output/convert.h"

int main(int argc, char** argv) {
  stream2trs::SetProgramName(argc > 0 && argv[0] != nullptr ? argv[0] : "");
  stream2trs::ReadLines();
  stream2trs::Main();
  return 0;
}
