// libFuzzer target for form files: the input is read into a plain form. A read that fails
// leaves the form without components; one that succeeds writes a text that reads back
// and writes again unchanged.

#include "platform/vcl/FormFile.h"
#include "platform/vcl/Forms.h"
#include "tests/vcl/support/TestApplication.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Require(bool condition) {
    if (!condition)
        __builtin_trap();
}

void StopApplication() {
    quillon::test::TestApplication::Stop();
}

} // namespace

// Fontconfig keeps what it looked up for a font name for the life of the process, out of
// reach of the leak checker; odd names in the input make it look up many.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    quillon::test::TestApplication::Start(*argc, *argv);
    std::atexit(StopApplication);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    vcl::TForm first(nullptr);
    try {
        vcl::ReadComponentText(first, text);
    } catch (const vcl::EFilerError&) {
        Require(first.Components().empty());
        return 0;
    }
    const std::string written = vcl::WriteComponentText(first);
    vcl::TForm second(nullptr);
    vcl::ReadComponentText(second, written);
    Require(vcl::WriteComponentText(second) == written);
    return 0;
}
