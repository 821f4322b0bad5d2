/*
 * Holds one descriptor between Open and WriteAndClose, with -1 for no file open, and keeps the
 * path so that a failure after opening can still name it.
 */
#include "plain/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "plain/escapes.h"
#include "plain/files.h"

namespace plain {
namespace {

std::string CannotWrite(const std::string& path, int error) {
  return "cannot write " + EscapedWhole(path) + ": " + std::strerror(error);
}

}  // namespace

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool OutputFile::Open(const std::string& path, std::string& complaint) {
  if (fd_ >= 0) ::close(fd_);
  path_ = path;
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    complaint = CannotWrite(path_, errno);
    return false;
  }
  return true;
}

bool OutputFile::WriteAndClose(std::string_view text, std::string& complaint) {
  if (fd_ < 0) {
    // If Open was never called, path_ is still empty and the complaint names no file.
    complaint = CannotWrite(path_, EBADF);
    return false;
  }
  const bool written = WriteAll(fd_, text);
  // Saved before the close, which may overwrite errno; when both calls fail, the complaint gives
  // the write's error.
  const int write_errno = errno;
  // A file system may report a failed write only at the close.
  const bool closed = ::close(fd_) == 0;
  const int close_errno = errno;
  fd_ = -1;
  if (!written || !closed) {
    complaint = CannotWrite(path_, written ? close_errno : write_errno);
    return false;
  }
  return true;
}

}  // namespace plain
