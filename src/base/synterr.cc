#include "base/synterr.h"

namespace stream2trs {

bool Synterr = false;

}  // namespace stream2trs
