// A file that a program writes besides its standard output, such as a
// second form of its answer.
#pragma once

#include <string>
#include <string_view>

namespace plain {

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Opens `path` for writing, created or truncated. False, with
  // `complaint` set to "cannot write PATH: ERROR", when it cannot be.
  bool Open(const std::string& path, std::string& complaint);

  // Writes all of `text` to the file opened and closes it. False, with
  // `complaint` set as for Open, when the write or the close fails, as on
  // a full device: the file then holds a part of `text` at most.
  bool WriteAndClose(std::string_view text, std::string& complaint);

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace plain
