// The specification loader: turns the input lines into the equation table
// and runs the loading checks in their fixed order.
#pragma once

namespace stream2trs {

// Clears Synterr, builds the symbol table, parses every equation line into
// L and R, and then runs, each only while Synterr is clear: the syntax
// verdict ("syntax error"), the inference of Ard, the definition check, the
// sort check ("type error") and the argument-pattern check ("wrong rule for "
// and the root's name). Only the first failing stage writes.
void Init();

// Sets Ard of every user symbol from the arguments of the left-hand-side
// roots: 1 when a first argument is data, 2 when a second is. Later
// equations overwrite earlier ones, and a predefined root (":") is included.
void InferArd();

}  // namespace stream2trs
