// An index over the names of the symbol table, so that finding a name does
// not compare it with every entry in use. It is kept in step with the table:
// emptied when the table is reset, and given every entry as it is filled.
#pragma once

#include <cstdint>
#include <string_view>

namespace stream2trs {

// Forgets every name.
void ClearNameIndex();

// Adds entry `index` of Naam, under the name it holds now.
void IndexName(int64_t index);

// The index of the entry of Naam that holds `name`, or 0 when no indexed
// entry does. Registration never stores a name twice, so this is the first
// equal entry, the one a search from index 1 upwards finds.
int64_t FindName(std::string_view name);

}  // namespace stream2trs
