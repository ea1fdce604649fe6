// Must not compile: its target links the win layer alone (see CMakeLists.txt).
#include "platform/bde/Table.h"
#include "platform/win/DosPath.h"

int LayerProbe() {
    return win::IsDosName("TABLE.DB") ? 0 : 1;
}
