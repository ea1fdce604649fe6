// PLACES.SDL: where bare names and names with a directory find their objects, and a
// script played from a script; then ends Paradox.

#include "tests/paradox/objects/Results.h"

namespace {

using pal::Value;
using paradox_test::FailureCode;
using paradox_test::Result;

class Places : public pal::Instance {
public:
    explicit Places(pal::Host& paradox) : Instance(paradox) {
        Method("run", {}, [this](pal::Args&) -> Value {
            Run();
            paradox_test::EndParadox(host());
        });
    }

private:
    // Reports which library a name leads to, or the error code if it does not open. A failed open
    // returns false, so there is nothing to close on that path.
    void Where(const char* name) {
        Value library;
        if (!host().GetObjects().OpenLibrary(library, name)) {
            Result(host(), name, std::to_string(host().GetErrors().Code()));
            return;
        }
        // Place registers the method as "Where"; the call relies on names matching whatever their
        // case.
        Result(host(), name, host().String(host().GetObjects().Call(library, "where", {})));
        host().GetObjects().CloseLibrary(library);
    }

    void Run() {
        // The same library by bare name, by path and by path with extension, then a name meant to
        // fail.
        Where("PLACE");
        Where("C:\\TESTS\\PLACE");
        Where("C:\\TESTS\\PLACE.LDL");
        Where("NOWHERE");
        host().GetObjects().PlayScript("HELLO.SSL");
        // Reached only if PlayScript returned without throwing.
        Result(host(), "played", "HELLO.SSL");
        Result(host(), "play missing",
               FailureCode(host(), [this] { host().GetObjects().PlayScript("NOSUCH"); }));
    }
};

} // namespace

PAL_DELIVERED_SCRIPT(Places)
