// Names as a finding shows them: readable whatever bytes they hold.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace stream2trs {

// The name between double quotes, each byte that is invisible or not ASCII
// written by its code: "\t", "\r", "\x01" for other control bytes and bytes
// that are no UTF-8, "<U+00A0>" for a character outside ASCII; a quote or
// backslash gets a backslash.
std::string QuotedName(std::string_view name);

// What each invisible or look-alike byte or character of the name is, in
// order of first occurrence, once each: "U+00A0, a no-break space".
std::vector<std::string> UnusualCharacters(std::string_view name);

}  // namespace stream2trs
