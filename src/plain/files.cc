#include "plain/files.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "plain/plain_reader.h"

namespace plain {

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

ReadResult ReadAll(int fd, std::string& text) {
  constexpr std::size_t kPiece = 1 << 20;
  std::vector<std::unique_ptr<char[]>> pieces;
  std::size_t total = 0;
  for (;;) {
    if (total % kPiece == 0) pieces.push_back(std::make_unique<char[]>(kPiece));
    const ssize_t n = ::read(fd, pieces.back().get() + total % kPiece, kPiece - total % kPiece);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ReadResult::kFailed;
    if (n == 0) break;
    total += static_cast<std::size_t>(n);
    if (total > kMaxInputBytes) return ReadResult::kTooLarge;
  }
  text.resize(total);
  for (std::size_t at = 0; at < total; at += kPiece) {
    std::memcpy(text.data() + at, pieces[at / kPiece].get(), std::min(kPiece, total - at));
    pieces[at / kPiece].reset();
  }
  return ReadResult::kRead;
}

}  // namespace plain
