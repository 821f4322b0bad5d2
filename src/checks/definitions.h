// The definition check: every user symbol is defined by one equation, or by
// two that split on the data constants 0 and 1 in their first argument.
#pragma once

namespace stream2trs {

// Examines the user symbols in index order and reports the first faulty one
// (one or two lines), setting Synterr. Reads the symbol table, Ard included,
// and the roots and first arguments of the left-hand sides.
void Chexh();

}  // namespace stream2trs
