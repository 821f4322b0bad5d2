// How a name or a token of the input is shown in text meant for people:
// a message on one line, or the comment that records a renaming.
#pragma once

#include <string>
#include <string_view>

namespace plain {

// `text` as a message shows it: a tab as \t, a carriage return as \r, " and
// \ behind a backslash, any other byte below 32 or above 126 as \xhh, and
// only the first 40 bytes, followed by "..." when there are more.
std::string ShownInMessage(std::string_view text);

// The same escapes, of the whole text: for a file name or an argument that
// a message repeats.
std::string EscapedWhole(std::string_view text);

// `text` as a renaming comment shows it, whole: every byte outside 0x20 to
// 0x7e, and " and \ too, as \xhh, so that the comment stays one line of
// printable ASCII and the original bytes can be read back from it.
std::string ShownInComment(std::string_view text);

// One byte as ShownInComment shows it: the byte itself, or \xhh.
struct ShownByte {
  char text[4];
  std::size_t size;

  std::string_view view() const { return {text, size}; }
};
ShownByte ShownByteInComment(unsigned char byte);

}  // namespace plain
