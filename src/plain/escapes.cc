/*
 * Turns bytes into printable ASCII in two styles that share one hex table. For messages,
 * ShownInMessage cuts the text and leaves the escaping to EscapedWhole; for comments,
 * ShownInComment joins what ShownByteInComment gives for each byte.
 */
#include "plain/escapes.h"

namespace plain {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendHex(unsigned char byte, std::string& out) {
  out += "\\x";
  out += kHex[byte / 16];
  out += kHex[byte % 16];
}

}  // namespace

std::string ShownInMessage(std::string_view text) {
  // The cut counts bytes of the input, before they are escaped, so what is shown can be longer: 41
  // bytes of 0x01 give 160 characters and then the dots.
  constexpr std::size_t kShown = 40;
  if (text.size() <= kShown) return EscapedWhole(text);
  return EscapedWhole(text.substr(0, kShown)) + "...";
}

std::string EscapedWhole(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\t') {
      shown += "\\t";
    } else if (byte == '\r') {
      shown += "\\r";
    } else if (byte == '"' || byte == '\\') {
      shown += '\\';
      shown += static_cast<char>(byte);
    } else if (byte < 32 || byte > 126) {
      AppendHex(byte, shown);
    } else {
      shown += static_cast<char>(byte);
    }
  }
  return shown;
}

std::string ShownInComment(std::string_view text) {
  std::string shown;
  for (const char c : text) shown += ShownByteInComment(static_cast<unsigned char>(c)).view();
  return shown;
}

ShownByte ShownByteInComment(unsigned char byte) {
  if (byte < 0x20 || byte > 0x7e || byte == '"' || byte == '\\') {
    return {{'\\', 'x', kHex[byte / 16], kHex[byte % 16]}, 4};
  }
  return {{static_cast<char>(byte), 0, 0, 0}, 1};
}

}  // namespace plain
