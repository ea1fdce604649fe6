/*
 * Keeps the ending flag, stored before the modal loops are woken so they find it set.
 */
#include "platform/win/qt/ApplicationEnding.h"

#include "platform/win/qt/ModalLoop.h"

namespace win::qt {
namespace {

bool ending = false;

} // namespace

void SetApplicationEnding(bool value) {
    ending = value;
    if (value)
        ModalLoop::WakeAll();
}

bool ApplicationEnding() {
    return ending;
}

} // namespace win::qt
