/*
 * The constructor makes a uniquely named folder, Write and Sparse create or empty files in it and
 * throw on failure, and the destructor deletes it through the shell.
 */
#include "test_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace test_support {

TestFolder::TestFolder(const std::string& prefix) {
  std::string pattern = "/tmp/" + prefix + "-XXXXXX";
  // mkdtemp replaces the six X characters in place, so it needs a writable, null-terminated copy.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("no folder");
  path_ = name.data();
}

TestFolder::~TestFolder() { std::system(("rm -rf '" + path_ + "'").c_str()); }

void TestFolder::Write(const std::string& name, const std::string& text) const {
  const int fd = ::open((path_ + "/" + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // A short write counts as failure too.
  if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    if (fd >= 0) ::close(fd);
    throw std::runtime_error("cannot write " + name);
  }
  ::close(fd);
}

void TestFolder::Sparse(const std::string& name, off_t size) const {
  const int fd = ::open((path_ + "/" + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Extending the emptied file leaves a hole that reads as zeros.
  if (fd < 0 || ::ftruncate(fd, size) != 0) {
    if (fd >= 0) ::close(fd);
    throw std::runtime_error("cannot make " + name);
  }
  ::close(fd);
}

}  // namespace test_support
