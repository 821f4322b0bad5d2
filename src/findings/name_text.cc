/*
 * Turns names that may hold arbitrary bytes into ASCII text for findings. Both public functions
 * walk a name the same way: CharacterAt decodes what starts at an index, the caller picks the
 * wording by whether a code point came back, then moves on by the length returned. One writes the
 * whole name out with escapes, the other collects the descriptions of its odd characters. No state
 * is kept between calls.
 */
#include "findings/name_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace stream2trs {
namespace {

// One character of a name: a single byte, or a whole UTF-8 sequence.
struct Character {
  std::size_t length;               // bytes taken
  // Empty for an ASCII byte as well as for a broken sequence, so callers tell the two apart by the
  // byte's value.
  std::optional<uint32_t> code;     // the code point of a valid sequence of two or more bytes
};

// Decodes the character at i, which must be below the size of the name. Whatever is not a valid
// longer sequence comes back as one byte, so callers always advance and a broken sequence is shown
// byte by byte. The bytes E2 88 B6 give 2, then 0x88, then 0x2236.
Character CharacterAt(std::string_view name, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(name[k]); };
  const unsigned char first = byte(i);
  std::size_t length = 0;
  uint32_t code = 0;
  // C0 and C1 could only begin overlong forms, so two-byte sequences start at C2.
  if (first >= 0xc2 && first <= 0xdf) {
    length = 2, code = first & 0x1f;
  } else if (first >= 0xe0 && first <= 0xef) {
    length = 3, code = first & 0x0f;
  } else if (first >= 0xf0 && first <= 0xf4) {
    length = 4, code = first & 0x07;
  } else {
    return {1, std::nullopt};
  }
  if (i + length > name.size()) return {1, std::nullopt};
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xc0) != 0x80) return {1, std::nullopt};
    code = (code << 6) | (byte(i + k) & 0x3f);
  }
  // Overlong forms, surrogates and codes past U+10FFFF are no characters.
  static constexpr std::array<uint32_t, 5> kLeast{0, 0, 0x80, 0x800, 0x10000};
  // The first byte alone does not rule these out: E0 80 80 decodes to 0, below 0x800, ED A0 80 to
  // 0xD800, and F4 90 80 80 to 0x110000.
  if (code < kLeast.at(length) || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff) {
    return {1, std::nullopt};
  }
  return {length, code};
}

// Pads with zeros to at least `digits` but never cuts: 0xA0 with four digits is 00A0, 0x1F600
// stays 1F600.
std::string Hex(uint32_t value, int digits) {
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "%0*X", digits, static_cast<unsigned>(value));
  return text.data();
}

std::string CodeText(uint32_t code) { return "U+" + Hex(code, 4); }

// What a character outside ASCII is, where it is one that is easily taken
// for another or not seen at all.
std::string Described(uint32_t code) {
  struct Known {
    uint32_t code;
    const char* what;
  };
  static constexpr Known kKnown[] = {
      {0x00a0, "a no-break space"},
      {0x00ad, "a soft hyphen, which is invisible"},
      {0x200b, "a zero-width space, which is invisible"},
      {0x200c, "a zero-width non-joiner, which is invisible"},
      {0x200d, "a zero-width joiner, which is invisible"},
      {0x2060, "a word joiner, which is invisible"},
      {0xfeff, "a byte order mark, which is invisible"},
      {0x2236, "the ratio sign, which looks like \":\""},
      {0xff1a, "a fullwidth colon, which looks like \":\""},
      {0xfe55, "a small colon, which looks like \":\""},
      {0x02d0, "a length mark, which looks like \":\""},
      {0x2212, "the minus sign, which looks like \"-\""},
      {0x2010, "a hyphen, which looks like \"-\""},
      {0x2013, "an en dash, which looks like \"-\""},
      {0xff08, "a fullwidth \"(\""},
      {0xff09, "a fullwidth \")\""},
      {0xff0c, "a fullwidth \",\""},
      {0x0430, "the Cyrillic letter a, which looks like \"a\""},
      {0x0435, "the Cyrillic letter e, which looks like \"e\""},
      {0x043e, "the Cyrillic letter o, which looks like \"o\""},
      {0x0455, "the Cyrillic letter s, which looks like \"s\""},
      {0x0445, "the Cyrillic letter x, which looks like \"x\""},
      {0x0456, "the Cyrillic letter i, which looks like \"i\""},
  };
  for (const Known& known : kKnown) {
    if (known.code == code) return CodeText(code) + ", " + known.what;
  }
  if (code >= 0x2000 && code <= 0x200a) return CodeText(code) + ", a space other than the blank";
  return CodeText(code) + ", a character outside ASCII";
}

// Expects a byte below 32 or above 126 that belongs to no valid sequence; a printable one would
// reach the last line and be called no UTF-8.
std::string ByteDescribed(unsigned char byte) {
  switch (byte) {
    case '\t':
      return "\\t, a tab";
    case '\r':
      return "\\r, a carriage return";
    case '\v':
      return "\\v, a vertical tab";
    case '\f':
      return "\\f, a form feed";
    default:
      break;
  }
  if (byte < 32 || byte == 127) return "\\x" + Hex(byte, 2) + ", a control byte";
  return "\\x" + Hex(byte, 2) + ", a byte that is no UTF-8";
}

}  // namespace

std::string QuotedName(std::string_view name) {
  std::string text = "\"";
  for (std::size_t i = 0; i < name.size();) {
    const Character c = CharacterAt(name, i);
    const auto byte = static_cast<unsigned char>(name[i]);
    if (c.code) {
      text += "<" + CodeText(*c.code) + ">";
    } else if (byte == '\t') {
      text += "\\t";
    } else if (byte == '\r') {
      text += "\\r";
    } else if (byte == '"' || byte == '\\') {
      // Without the added backslash, a name holding a backslash and a t would read like one
      // holding a tab.
      text += '\\';
      text += static_cast<char>(byte);
    } else if (byte < 32 || byte >= 127) {
      text += "\\x" + Hex(byte, 2);
    } else {
      text += static_cast<char>(byte);
    }
    i += c.length;
  }
  return text + "\"";
}

std::vector<std::string> UnusualCharacters(std::string_view name) {
  std::vector<std::string> found;
  // Compares finished descriptions, so two different bytes that are no UTF-8 both stay, as their
  // codes differ.
  const auto add = [&](std::string what) {
    if (std::find(found.begin(), found.end(), what) == found.end()) found.push_back(std::move(what));
  };
  for (std::size_t i = 0; i < name.size();) {
    const Character c = CharacterAt(name, i);
    const auto byte = static_cast<unsigned char>(name[i]);
    if (c.code) {
      add(Described(*c.code));
    } else if (byte < 32 || byte >= 127) {
      add(ByteDescribed(byte));
    }
    i += c.length;
  }
  return found;
}

}  // namespace stream2trs
