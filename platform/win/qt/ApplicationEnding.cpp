#include "platform/win/qt/ApplicationEnding.h"

#include <atomic>

namespace win::qt {
namespace {

std::atomic<bool> ending{false};

} // namespace

void SetApplicationEnding(bool value) {
    ending = value;
}

bool ApplicationEnding() {
    return ending;
}

} // namespace win::qt
