/*
 * Moves whole texts between file descriptors and memory. ReadInput picks the descriptor and turns
 * a result other than kRead into a complaint; ReadAll does the reading, after KnownTooLarge has
 * had its chance to refuse a regular file.
 */
#include "plain/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "plain/escapes.h"
#include "plain/plain_reader.h"

namespace plain {

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // A short write leaves the rest for the next turn: of 10 bytes with 4 taken, 6 remain.
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

namespace {

// Whether `fd` is a regular file with more than the most that is read left
// to read from where it stands: refused by its size, before a byte is read.
bool KnownTooLarge(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return false;
  const off_t position = ::lseek(fd, 0, SEEK_CUR);
  // At or past the end nothing is left to read; a negative difference, made unsigned below, would
  // seem huge.
  if (position < 0 || status.st_size <= position) return false;
  return static_cast<uint64_t>(status.st_size - position) > kMaxInputBytes;
}

}  // namespace

ReadResult ReadAll(int fd, std::string& text) {
  if (KnownTooLarge(fd)) return ReadResult::kTooLarge;
  constexpr std::size_t kPiece = 1 << 20;
  std::vector<std::unique_ptr<char[]>> pieces;
  std::size_t total = 0;
  for (;;) {
    if (total % kPiece == 0) pieces.push_back(std::make_unique<char[]>(kPiece));
    // Asks for no more than the piece has room for: with 1 MiB and 100 bytes read, at most 1 MiB
    // less 100, stored from byte 100 on.
    const ssize_t n = ::read(fd, pieces.back().get() + total % kPiece, kPiece - total % kPiece);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ReadResult::kFailed;
    if (n == 0) break;
    total += static_cast<std::size_t>(n);
    // Needed for pipes, and for files that grow after their size was taken. The total can pass the
    // limit by one piece at most.
    if (total > kMaxInputBytes) return ReadResult::kTooLarge;
  }
  // Until here `text` is untouched, so a failed or refused read leaves the caller's contents as
  // they were.
  text.resize(total);
  for (std::size_t at = 0; at < total; at += kPiece) {
    std::memcpy(text.data() + at, pieces[at / kPiece].get(), std::min(kPiece, total - at));
    pieces[at / kPiece].reset();
  }
  return ReadResult::kRead;
}

bool ReadInput(const std::string& path, std::string_view program, std::string& text, std::string& complaint) {
  return ReadInput(path, STDIN_FILENO, program, text, complaint);
}

bool ReadInput(const std::string& path, int standard_input, std::string_view program, std::string& text,
               std::string& complaint) {
  int fd = standard_input;
  if (!path.empty()) {
    fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) {
      complaint = "cannot read " + EscapedWhole(path) + ": " + std::strerror(errno);
      return false;
    }
  }
  const std::string from = path.empty() ? "standard input" : EscapedWhole(path);
  const ReadResult result = ReadAll(fd, text);
  // Kept before close, which may change errno.
  const int read_errno = errno;
  if (!path.empty()) ::close(fd);
  switch (result) {
    case ReadResult::kRead:
      return true;
    case ReadResult::kFailed:
      complaint = "cannot read " + from + ": " + std::strerror(read_errno);
      return false;
    case ReadResult::kTooLarge:
      complaint = from + " is larger than 1 GiB, more than " + std::string(program) + " reads";
      return false;
  }
  return false;
}

}  // namespace plain
