#pragma once
// A seam for tests in the engine's file layer: a test arms a fault, and from then on calls
// of that kind fail with its errno as if the system had refused them (a full disk, a
// failing disk), so a test shows what the engine does then without a broken disk. Only
// the calls of PosixFile.h ask it; nothing arms it outside tests.

#include <cstdint>

namespace bde::faults {

enum class FileCall : std::uint8_t { Read, Write, Sync };

// Calls of kind `call` fail with `error` once `skip` of them went through, until Disarm.
void Arm(FileCall call, int error, int skip = 0);
void Disarm();

// Asked before each call: the errno to fail with, 0 to go on.
int Injected(FileCall call);

} // namespace bde::faults
