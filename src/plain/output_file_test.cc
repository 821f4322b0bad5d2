/*
 * Checks OutputFile against a real file system: a temporary folder for what succeeds and for paths
 * that cannot be opened, and /dev/full for a write that fails after a good open. Complaints are
 * compared whole, with strerror giving the system's own wording.
 */
#include "plain/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "test_folder.h"

namespace plain {
namespace {

// Binary mode keeps the bytes as written. A file that cannot be opened gives the empty string too.
std::string Contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(OutputFile, WritesTheWholeTextInPlaceOfWhatWasThere) {
  const test_support::TestFolder folder("output-file");
  const std::string path = folder.path() + "/answer.json";
  {
    std::ofstream old(path, std::ios::binary);
    old << std::string(5000, 'x');
  }
  const std::string text = "{\"verdict\": \"YES\"}\n" + std::string(100000, ' ');
  OutputFile file;
  std::string complaint;
  ASSERT_TRUE(file.Open(path, complaint)) << complaint;
  ASSERT_TRUE(file.WriteAndClose(text, complaint)) << complaint;
  EXPECT_EQ(Contents(path), text);

  // The file now holds 100019 bytes, so finding it empty shows that Open truncates; writing no
  // bytes would not shorten it.
  OutputFile empty;
  ASSERT_TRUE(empty.Open(path, complaint)) << complaint;
  ASSERT_TRUE(empty.WriteAndClose("", complaint)) << complaint;
  EXPECT_EQ(Contents(path), "");
}

TEST(OutputFile, SaysWhyAFileCannotBeWritten) {
  const test_support::TestFolder folder("output-file");
  // The folder has to exist, or opening its path would fail with ENOENT, not EISDIR.
  ASSERT_EQ(::mkdir((folder.path() + "/d").c_str(), 0755), 0);
  struct Row {
    const char* what;
    std::string path;
    std::string complaint;
  };
  // In the row with escapes, the tab is expected as \t, the line feed as \x0a and the byte e9 as
  // \xe9, so the complaint stays on one line.
  const std::vector<Row> rows = {
      {"a folder that is not there", folder.path() + "/missing/a.json",
       "cannot write " + folder.path() + "/missing/a.json: " + std::strerror(ENOENT)},
      {"a folder", folder.path() + "/d", "cannot write " + folder.path() + "/d: " + std::strerror(EISDIR)},
      {"a name that needs escapes", folder.path() + "/missing/\t\n\xe9",
       "cannot write " + folder.path() + "/missing/\\t\\x0a\\xe9: " + std::strerror(ENOENT)},
      {"the empty name", "", "cannot write : " + std::string(std::strerror(ENOENT))},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    OutputFile file;
    std::string complaint;
    EXPECT_FALSE(file.Open(row.path, complaint));
    EXPECT_EQ(complaint, row.complaint);
  }
}

TEST(OutputFile, SaysWhenTheDeviceIsFull) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  OutputFile file;
  std::string complaint;
  // The device opens like an ordinary file and refuses writes with ENOSPC, so the fault can only
  // show in WriteAndClose.
  ASSERT_TRUE(file.Open("/dev/full", complaint)) << complaint;
  EXPECT_FALSE(file.WriteAndClose("{}\n", complaint));
  EXPECT_EQ(complaint, "cannot write /dev/full: " + std::string(std::strerror(ENOSPC)));
}

TEST(OutputFile, RefusesToWriteWhatWasNotOpened) {
  OutputFile file;
  std::string complaint;
  EXPECT_FALSE(file.WriteAndClose("{}\n", complaint));
  // No path was ever given, hence nothing between "write " and the colon.
  EXPECT_EQ(complaint, "cannot write : " + std::string(std::strerror(EBADF)));
}

}  // namespace
}  // namespace plain
