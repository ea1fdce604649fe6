#pragma once
// Paradox's end seen from inside: the program's host exits the process, so nothing after
// ExitParadox runs; a host that ends the program without exiting (one in the test process)
// throws ProgramEnded instead, and the runtime's guards of delivered-object code let it
// pass as they would let the exit.

namespace paradox {

struct ProgramEnded {};

} // namespace paradox
