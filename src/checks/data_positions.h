// Which argument positions of each user symbol take data, as its
// left-hand sides show.
#pragma once

#include "terms/specification.h"

namespace stream2trs {

// Sets the data positions of every user symbol from the arguments of the
// left-hand-side roots, equation by equation: 1 when a first argument is
// data, then 2 when a second is. So a later equation can lower 2 to 1, but
// one without a data argument leaves the value as it is. A predefined root
// (":") is included, so an equation for ":" can change what ":" takes.
void InferDataPositions(Specification& specification);

}  // namespace stream2trs
