// journal_writer <count> <tag>: journals <count> lines of kind "test", each with the
// tag, its sequence number and a long padding, so that lines of several writers would
// tear if they were not written whole.

#include "platform/win/Journal.h"

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    const long count = std::strtol(argv[1], nullptr, 10);
    const std::string padding(6000, 'x');
    for (long i = 0; i < count; ++i)
        win::JournalRecord("test",
                           {{"tag", argv[2]}, {"seq", std::to_string(i)}, {"pad", padding}});
    return 0;
}
