// trs2ari: reads a term rewriting system in the plain format, from the file
// named by its one argument or from standard input (without an argument, or
// with the argument "-"), and writes the same system in the ARI format on
// standard output. Nothing is written unless the whole input converts.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "trs2ari/convert.h"

namespace {

constexpr std::string_view kHelp =
    "Usage: trs2ari [FILE]\n"
    "Reads a term rewriting system in the plain TRS format from FILE, or from\n"
    "standard input when FILE is - or not given, and writes it in the ARI\n"
    "format on standard output, for example\n"
    "  stream2trs < s.spec | trs2ari > s.ari\n"
    "A name that some reader of ARI cannot take, such as the constructor :,\n"
    "gets a new name, and a comment line at the top says so.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status: 0 when the system was written, 1 when the input is not a\n"
    "well-formed system (one line on standard error says where and why),\n"
    "2 for a usage error or a file that cannot be read or written.\n";

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

int Complain(std::string_view what, int status) {
  std::string line = "trs2ari: ";
  line += what;
  line += '\n';
  WriteAll(STDERR_FILENO, line);
  return status;
}

bool ReadAll(int fd, std::string& text) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string path;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") return WriteAll(STDOUT_FILENO, kHelp) ? 0 : 2;
    if (argument == "--version") {
      return WriteAll(STDOUT_FILENO, "trs2ari " TRS2ARI_VERSION "\n") ? 0 : 2;
    }
    if (argument.size() > 1 && argument[0] == '-') {
      return Complain("unknown option " + std::string(argument) + " (try --help)", 2);
    }
    if (!path.empty() || i > 1) return Complain("one file at most (try --help)", 2);
    path = argument;
    if (path.empty()) return Complain("the file name is empty", 2);
  }
  // "-" stands for standard input, as for other filters; a file of that
  // name is still read as ./-.
  if (path == "-") path.clear();

  int fd = STDIN_FILENO;
  if (!path.empty()) {
    fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return Complain("cannot read " + path + ": " + std::strerror(errno), 2);
  }
  std::string input;
  if (!ReadAll(fd, input)) {
    const std::string from = path.empty() ? "standard input" : path;
    return Complain("cannot read " + from + ": " + std::strerror(errno), 2);
  }

  std::string ari;
  trs2ari::InputFault fault;
  if (!trs2ari::ConvertToAri(input, ari, fault)) {
    return Complain(std::to_string(fault.place.line) + ":" + std::to_string(fault.place.column) +
                        ": " + fault.what,
                    1);
  }
  if (!WriteAll(STDOUT_FILENO, ari)) {
    return Complain(std::string("cannot write standard output: ") + std::strerror(errno), 2);
  }
  return 0;
}
