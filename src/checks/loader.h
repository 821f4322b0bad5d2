// The specification loader: turns the input lines into the equation table
// and runs the loading checks in their fixed order.
#pragma once

namespace stream2trs {

// Clears Synterr, builds the symbol table, parses every equation line of
// Lines[0..Lineshib] into L and R, and then runs, each only while Synterr is
// clear: the syntax verdict ("syntax error"), the inference of Ard, the
// definition check, the sort check ("type error") and the argument-pattern
// check ("wrong rule for " and the root's name). Only the first failing stage
// writes. An entry that is empty or starts with "*" is no equation line and
// is passed over; the reader never stores one before the terminator, but a
// caller that fills Lines itself may.
void Init();

// Sets Ard of every user symbol from the arguments of the left-hand-side
// roots, equation by equation: 1 when a first argument is data, then 2 when
// a second is. A later equation can lower 2 to 1, but one without a data
// argument leaves the value as it is. A predefined root (":") is included.
void InferArd();

}  // namespace stream2trs
