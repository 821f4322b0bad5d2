// Test support: a folder of its own for the files a test writes, removed
// with everything in it when the test is done.
#pragma once

#include <sys/types.h>

#include <string>

namespace test_support {

class TestFolder {
 public:
  // A new folder under /tmp whose name begins with `prefix`.
  explicit TestFolder(const std::string& prefix);
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::string& path() const { return path_; }
  // The file `name` in the folder, holding `text`.
  void Write(const std::string& name, const std::string& text) const;
  // The file `name` of `size` bytes that holds no data: it costs no disk.
  void Sparse(const std::string& name, off_t size) const;

 private:
  std::string path_;
};

}  // namespace test_support
