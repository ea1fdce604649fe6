// Delivered scripts that fail as a faulty delivered object does, for whole runs, one
// behaviour each by MISBEHAVIOUR: SEGV.SDL dies of a segmentation fault, ABORT.SDL aborts,
// QUIT.SDL ends the process from inside, HANG.SDL never returns.

#include "platform/paradox/api/Paradox.h"

#include <csignal>
#include <cstdlib>
#include <cstring>

#include <sys/resource.h>
#include <unistd.h>

namespace {

[[noreturn]] void Misbehave() {
    const rlimit noCore{0, 0}; // a test leaves no core file behind
    ::setrlimit(RLIMIT_CORE, &noCore);
    if (std::strcmp(MISBEHAVIOUR, "segv") == 0)
        std::raise(SIGSEGV);
    else if (std::strcmp(MISBEHAVIOUR, "abort") == 0)
        std::abort();
    else if (std::strcmp(MISBEHAVIOUR, "quit") == 0)
        std::_Exit(3);
    for (;;)
        ::pause(); // deaf to every message
}

class Misbehaving : public pal::Instance {
public:
    explicit Misbehaving(pal::Host& paradox) : Instance(paradox) {
        Method("run", {}, [](pal::Args&) -> pal::Value { Misbehave(); });
    }
};

} // namespace

PAL_DELIVERED_SCRIPT(Misbehaving)
