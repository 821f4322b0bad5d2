// A libFuzzer target for trs2ari: the fuzzer's bytes are the plain text,
// converted in-process, and every conversion is judged by the independent
// ARI checker; one it rejects aborts, which the fuzzer reports.
//
// The same bytes then go through the whole command line, in-process, on
// streams in memory. Bytes that hold four NUL bytes in a row give it
// arguments: what comes before them, split at NUL bytes, and standard input
// is what comes after. An argument that does not start with "-" names a
// file in a folder of the target's own, which holds a small system ("in")
// and a folder ("d"), so that no file elsewhere is ever read. Every run
// must end as the conversion of what it read says, or with one line on
// standard error and nothing on standard output.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ari_checker.h"
#include "plain/stream_verdict.h"
#include "trs2ari/command_line.h"
#include "trs2ari/convert.h"

namespace {

constexpr std::string_view kInFile = "(VAR x)\n(RULES f(x) -> g(x,:(x,x)))\n";
constexpr std::string_view kVersion = "0.0-fuzz";

ari_checker::Outcome Convert(std::string_view input) {
  ari_checker::Outcome outcome;
  plain::InputFault fault;
  outcome.accepted = trs2ari::ConvertToAri(input, outcome.ari, fault);
  outcome.line = fault.place.line;
  outcome.column = fault.place.column;
  outcome.what = fault.what;
  return outcome;
}

[[noreturn]] void Reject(const std::string& why) {
  std::fprintf(stderr, "rejected run: %s\n", why.c_str());
  std::abort();
}

// The folder that file arguments name, made once.
const std::string& Sandbox() {
  static const std::string folder = [] {
    char name[] = "/tmp/fuzz-trs2ari-XXXXXX";
    if (::mkdtemp(name) == nullptr) Reject("no folder");
    const std::string path = name;
    const int fd = ::open((path + "/in").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, kInFile.data(), kInFile.size()) != static_cast<ssize_t>(kInFile.size())) {
      Reject("cannot write the sandbox");
    }
    ::close(fd);
    ::mkdir((path + "/d").c_str(), 0755);
    return path;
  }();
  return folder;
}

int MemoryFile(std::string_view text) {
  const int fd = ::memfd_create("stream", 0);
  if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
      ::lseek(fd, 0, SEEK_SET) != 0) {
    Reject("no file in memory");
  }
  return fd;
}

std::string Whole(int fd) {
  std::string text(static_cast<std::size_t>(::lseek(fd, 0, SEEK_END)), '\0');
  if (::pread(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) Reject("unreadable stream");
  return text;
}

// What the program must print for `input`, converted or not: the exit
// status, standard output and standard error.
struct Expected {
  int status;
  std::string output;
  std::string error;
};

Expected ExpectedFor(std::string_view input) {
  Expected expected{0, "", ""};
  plain::InputFault fault;
  if (trs2ari::ConvertToAri(input, expected.output, fault)) return expected;
  expected.output.clear();
  expected.status = 1;
  expected.error = "trs2ari: " + std::to_string(fault.place.line) + ":" + std::to_string(fault.place.column) + ": " +
                   fault.what + "\n";
  if (!plain::StreamVerdict(input).empty()) expected.error = "(a verdict)";
  return expected;
}

void CheckCommandLine(std::string_view data) {
  std::vector<std::string> arguments;
  std::string_view input = data;
  if (const std::size_t end = data.find(std::string_view("\0\0\0\0", 4)); end != std::string_view::npos) {
    input = data.substr(end + 4);
    std::string_view rest = data.substr(0, end);
    for (;;) {
      const std::size_t cut = rest.find('\0');
      std::string argument(rest.substr(0, cut));
      if (!argument.empty() && argument[0] != '-') {
        for (char& c : argument) c = c == '/' ? '_' : c;
        argument = Sandbox() + "/" + argument;
      }
      arguments.push_back(argument);
      if (cut == std::string_view::npos) break;
      rest.remove_prefix(cut + 1);
    }
  }
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  const int in = MemoryFile(input), out = MemoryFile(""), err = MemoryFile("");
  const int status = trs2ari::RunCommandLine(argv, {in, out, err}, kVersion);
  const std::string output = Whole(out), error = Whole(err);
  ::close(in);
  ::close(out);
  ::close(err);

  if (status == 0 && error.empty()) {
    if (output.starts_with("Usage: trs2ari [--] [FILE]\n") || output == "trs2ari " + std::string(kVersion) + "\n") {
      return;
    }
    for (const std::string_view read : {input, kInFile}) {
      const Expected expected = ExpectedFor(read);
      if (expected.status == 0 && expected.output == output) return;
    }
    Reject("written what no conversion gives");
  }
  if ((status != 1 && status != 2) || !output.empty()) Reject("a failure that wrote to standard output");
  if (!error.starts_with("trs2ari: ") || error.find('\n') != error.size() - 1) Reject("not one line: " + error);
  if (status == 1) {
    for (const std::string_view read : {input, kInFile}) {
      const Expected expected = ExpectedFor(read);
      if (expected.status == 1 && (expected.error == error || expected.error == "(a verdict)")) return;
    }
    Reject("a fault that no conversion gives: " + error);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string fault = ari_checker::CheckInput(input, Convert);
  if (!fault.empty()) {
    std::fprintf(stderr, "rejected conversion: %s\n", fault.c_str());
    std::abort();
  }
  CheckCommandLine(input);
  return 0;
}
