#pragma once
// The engine's tests fork through the test support's one child process; this name stays for
// the tests that include it from here.

#include "tests/support/ChildProcess.h"

namespace bde::testing {

using quillon::test::ChildProcess;

} // namespace bde::testing
