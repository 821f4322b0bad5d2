/*
 * Runs the command line inside the test process, with files in memory as its streams, and compares
 * the exit status and the exact text of both outputs. One table varies the arguments and the input
 * over a folder of prepared files; the other hands over descriptors that fail on reading or
 * writing. Rows are plain data, and a loop after each table builds the streams, makes the call and
 * checks the result.
 */
#include "trs2ari/command_line.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "trs2ari/convert.h"
#include "test_folder.h"

namespace trs2ari {
namespace {

// A file in memory, for a stream of the program.
class MemoryFile {
 public:
  // Writing leaves the offset at the end of the file, and the program reads from the offset, so
  // without the seek back to 0 it would find an empty input.
  explicit MemoryFile(const std::string& text = "") : fd_(::memfd_create("stream", 0)) {
    if (fd_ < 0 || ::write(fd_, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
        ::lseek(fd_, 0, SEEK_SET) != 0) {
      throw std::runtime_error("no file in memory");
    }
  }
  ~MemoryFile() { ::close(fd_); }
  // A copy would close the same descriptor a second time.
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  int fd() const { return fd_; }
  // Takes the size from a seek to the end, which moves the offset shared with the program, so it
  // is called after the run. pread then reads from 0 whatever the offset. A failed read gives a
  // text that no row expects, so the comparison fails.
  std::string Whole() const {
    std::string text(static_cast<std::size_t>(::lseek(fd_, 0, SEEK_END)), '\0');
    if (::pread(fd_, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) return "(unreadable)";
    return text;
  }

 private:
  int fd_;
};

// The search goes on behind the inserted text, so a hole inside `with` is left alone: with
// "x{dir}" for "{dir}", "a{dir}" becomes "ax{dir}", and the next search starts at 1 + 6 = 7, its
// end. `hole` must not be empty, or it would be found again at each step without end.
std::string Replaced(std::string text, const std::string& hole, const std::string& with) {
  for (std::size_t at = text.find(hole); at != std::string::npos; at = text.find(hole, at + with.size())) {
    text.replace(at, hole.size(), with);
  }
  return text;
}

// x is listed under VAR, so the expected ARI text declares only f, with its one argument.
const std::string kSmall = "(VAR x)\n(RULES f(x) -> x)\n";
const std::string kSmallAri = "(format TRS)\n(fun f 1)\n(rule (f x) x)\n";
// Written out again because the program's own text is local to its source file; a change to either
// needs the same change in the other.
const std::string kHelp =
    "Usage: trs2ari [--] [FILE]\n"
    "Reads a term rewriting system in the plain TRS format from FILE, or from\n"
    "standard input when FILE is - or not given, and writes it in the ARI\n"
    "format on standard output, for example\n"
    "  stream2trs < s.spec | trs2ari > s.ari\n"
    "A name that some reader of ARI cannot take, such as the constructor :,\n"
    "gets a new name, and a comment line at the top says so.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "  --         take the next argument as FILE, even if it starts with -\n"
    "\n"
    "Exit status: 0 when the system was written, 1 when the input is not a\n"
    "well-formed system (one line on standard error says where and why),\n"
    "2 for a usage error, a file that cannot be read or written, an input\n"
    "larger than 1 GiB, or too little memory.\n";

struct Row {
  const char* what;
  std::vector<std::string> arguments;  // {dir} stands for the folder of the files
  std::string input;                   // standard input
  int status;
  std::string output;  // exactly
  std::string error;   // exactly, {dir} for the folder
};

// The files of the folder: the small system as small.trs and as -x and
// --help, a system that is no system, a directory, and files of just 1 GiB
// and of a byte more, which hold no data.
TEST(Trs2ari, RunsItsCommandLine) {
  const test_support::TestFolder folder("trs2ari-command-line");
  folder.Write("small.trs", kSmall);
  folder.Write("-x", kSmall);
  folder.Write("--help", kSmall);
  // "(RULES " fills columns 1 to 7 of the second line, so the variable x on the left is reported
  // at 2:8.
  folder.Write("bad.trs", "(VAR x)\n(RULES x -> a)\n");
  ASSERT_EQ(::mkdir((folder.path() + "/d").c_str(), 0755), 0);
  // The size is 1073741824 + 1 bytes, the smallest that is over the limit.
  folder.Sparse("big.trs", (off_t{1} << 30) + 1);
  // Large enough that the text should reach the output in many pieces, with a name, the
  // constructor :, that has to be renamed.
  std::string many = "(RULES\n";
  for (int i = 0; i < 20000; ++i) many += "f" + std::to_string(i) + "(:) -> g(a,b)\n";
  many += ")\n";
  std::string many_ari;
  plain::InputFault fault;
  // The expected text comes from the converter itself, writing to a string. So this row checks
  // that the pieces arrive whole and in order on a descriptor, not that the conversion is right.
  ASSERT_TRUE(ConvertToAri(many, many_ari, fault));
  // The system's wording is asked for at run time, since it differs between C libraries.
  const std::string enoent = std::strerror(ENOENT);
  const std::string eisdir = std::strerror(EISDIR);

  const std::vector<Row> rows = {
      {"standard input without arguments", {}, kSmall, 0, kSmallAri, ""},
      {"- is standard input", {"-"}, kSmall, 0, kSmallAri, ""},
      {"a file", {"{dir}/small.trs"}, "", 0, kSmallAri, ""},
      {"-- before a file that starts with -", {"--", "{dir}/-x"}, "", 0, kSmallAri, ""},
      {"-- then -: standard input", {"--", "-"}, kSmall, 0, kSmallAri, ""},
      {"an option after --", {"--", "{dir}/--help"}, "", 0, kSmallAri, ""},
      {"an output of many pieces", {}, many, 0, many_ari, ""},
      {"--help", {"--help"}, "", 0, kHelp, ""},
      {"--help before anything else", {"--help", "-x", "a", "b"}, "", 0, kHelp, ""},
      {"--version", {"--version"}, "", 0, "trs2ari 9.8.7\n", ""},
      {"an unknown option", {"-x"}, "", 2, "", "trs2ari: unknown option -x (try --help)\n"},
      {"an unknown option, escaped", {"--\xe9\t"}, "", 2, "", "trs2ari: unknown option --\\xe9\\t (try --help)\n"},
      {"two files", {"a", "b"}, "", 2, "", "trs2ari: one file at most (try --help)\n"},
      {"a file and -", {"{dir}/small.trs", "-"}, "", 2, "", "trs2ari: one file at most (try --help)\n"},
      {"an empty file name", {""}, "", 2, "", "trs2ari: the file name is empty\n"},
      {"a file that is not there", {"{dir}/missing\n.trs"}, "", 2, "",
       "trs2ari: cannot read {dir}/missing\\x0a.trs: " + enoent + "\n"},
      {"a directory", {"{dir}/d"}, "", 2, "", "trs2ari: cannot read {dir}/d: " + eisdir + "\n"},
      {"a file larger than 1 GiB, by its size", {"{dir}/big.trs"}, "", 2, "",
       "trs2ari: {dir}/big.trs is larger than 1 GiB, more than trs2ari reads\n"},
      {"input that is no system", {}, "(VAR x)\n(RULES x -> a)\n", 1, "",
       "trs2ari: 2:8: the left-hand side is a variable\n"},
      {"a file that is no system", {"{dir}/bad.trs"}, "", 1, "", "trs2ari: 2:8: the left-hand side is a variable\n"},
      {"stream2trs's verdict", {}, "no equation for symbol g\n", 1, "",
       "trs2ari: 1:1: this is stream2trs's verdict, not a rewriting system: no equation for symbol g\n"},
      {"no system after good rules", {}, "(RULES\nf -> g\nh(a) -> h(a,b)\n)\n", 1, "",
       "trs2ari: 3:9: symbol h has 2 arguments here but 1 at 3:1\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<std::string> arguments;
    for (const std::string& argument : row.arguments) arguments.push_back(Replaced(argument, "{dir}", folder.path()));
    // Filled only once `arguments` is complete: the pointers lead into its strings, and a later
    // push_back could move those and leave the pointers dangling.
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    // New files for each row, so no text of an earlier row is left in them.
    const MemoryFile input(row.input), output, error;
    // The version is made up, and the --version row expects the same one.
    const int status = RunCommandLine(argv, {input.fd(), output.fd(), error.fd()}, "9.8.7");
    EXPECT_EQ(status, row.status);
    EXPECT_EQ(output.Whole(), row.output);
    EXPECT_EQ(error.Whole(), Replaced(row.error, "{dir}", folder.path()));
  }
}

// Standard input that cannot be read, or is too large by its size, and
// standard output that cannot take the text.
TEST(Trs2ari, SaysWhyItsStreamsFail) {
  const test_support::TestFolder folder("trs2ari-command-line");
  folder.Sparse("big.trs", (off_t{1} << 30) + 1);
  // Opening a directory for reading succeeds; it is the read that fails, with EISDIR.
  const int directory = ::open(folder.path().c_str(), O_RDONLY);
  const int big = ::open((folder.path() + "/big.trs").c_str(), O_RDONLY);
  // Each write to this Linux device fails with ENOSPC, as on a full disk.
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(directory, 0);
  ASSERT_GE(big, 0);
  ASSERT_GE(full, 0);
  const std::string enospc = std::strerror(ENOSPC);
  // Holds open descriptors instead of text, which the rows share. With `full_output` set, the full
  // device takes the place of the memory file as standard output.
  struct StreamRow {
    const char* what;
    std::vector<const char*> arguments;
    int input;
    bool full_output;
    int status;
    std::string error;
  };
  const MemoryFile small(kSmall);
  const std::vector<StreamRow> rows = {
      {"standard input a directory", {}, directory, false, 2,
       "trs2ari: cannot read standard input: " + std::string(std::strerror(EISDIR)) + "\n"},
      {"- a directory", {"-"}, directory, false, 2,
       "trs2ari: cannot read standard input: " + std::string(std::strerror(EISDIR)) + "\n"},
      {"standard input larger than 1 GiB", {}, big, false, 2,
       "trs2ari: standard input is larger than 1 GiB, more than trs2ari reads\n"},
      {"a system to a full device", {}, small.fd(), true, 2, "trs2ari: cannot write standard output: " + enospc + "\n"},
      {"--help to a full device", {"--help"}, small.fd(), true, 2,
       "trs2ari: cannot write standard output: " + enospc + "\n"},
      {"--version to a full device", {"--version"}, small.fd(), true, 2,
       "trs2ari: cannot write standard output: " + enospc + "\n"},
  };
  for (const StreamRow& row : rows) {
    SCOPED_TRACE(row.what);
    // The rows share this file, and one that reads it leaves the offset at its end.
    ASSERT_EQ(::lseek(small.fd(), 0, SEEK_SET), 0);
    const MemoryFile output, error;
    const int status = RunCommandLine(row.arguments, {row.input, row.full_output ? full : output.fd(), error.fd()}, "1");
    EXPECT_EQ(status, row.status);
    // For the rows that fail on reading, this shows that nothing was written; with the full
    // device, the memory file is not handed over and stays empty anyway.
    EXPECT_EQ(output.Whole(), "");
    EXPECT_EQ(error.Whole(), row.error);
  }
  // Refused by its size: nothing of it was read.
  EXPECT_EQ(::lseek(big, 0, SEEK_CUR), 0);
  ::close(directory);
  ::close(big);
  ::close(full);
}

}  // namespace
}  // namespace trs2ari
