#pragma once
// Loading a delivered object: its shared object is opened with dlopen and asked for its
// description through its one entry point, pal_describe. A shared object stays loaded for
// the life of the program, since code of it may run as long as any instance lives and
// unloading C++ code with static objects is unsafe; loading it again costs nothing.

#include "platform/paradox/api/Description.h"
#include "platform/paradox/api/Host.h"

#include <string_view>

namespace paradox {

// The description of the delivered object of that kind in the DOS file, or null after
// pushing the host's error: ObjectNotFound for a missing file, BadObject for a file that
// is no shared object of this machine (checked before dlopen maps it), has no entry
// point, or describes another API version or kind.
const pal::Description* LoadDescription(std::string_view dosFile, pal::ObjectKind kind,
                                        pal::Errors& errors);

} // namespace paradox
