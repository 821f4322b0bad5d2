// The shared error flag of one run. The loader clears it once at its start;
// the parser, the loader and the checks only ever set it, and the conversion
// prints a rewriting system only while it is clear.
#pragma once

namespace stream2trs {

extern bool Synterr;

}  // namespace stream2trs
