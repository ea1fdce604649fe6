/*
 * Turns posted messages into calls on a form's input. The constructor maps the key of each
 * object's path to its node; Deliver finds the node by wParam and unpacks lParam as a key press or
 * a point. A pop-up choice names no object and only queues an answer.
 */
#include "platform/paradox/form/StationInput.h"

#include "platform/paradox/form/FormMessages.h"
#include "platform/paradox/form/OpenForm.h"

#include <cstdio>

namespace paradox {

using namespace formmsg;

StationInput::StationInput(const FormTree& tree) {
    for (FormNode* node : tree.All()) {
        const auto [at, inserted] = objects_.emplace(ObjectKey(node->path), node);
        // Kept as null rather than erased, so that a third object with this key cannot take it
        // over.
        if (!inserted)
            at->second = nullptr;
    }
}

FormNode* StationInput::Object(win::WPARAM key) const {
    const auto found = objects_.find(key);
    if (found == objects_.end() || found->second == nullptr) {
        std::fprintf(stderr, "quillon: no single object of the form has the key %u\n",
                     static_cast<unsigned>(key));
        return nullptr;
    }
    return found->second;
}

bool StationInput::Deliver(OpenForm& form, PopUpChooser& popUps, win::UINT message,
                           win::WPARAM wParam, win::LPARAM lParam) const {
    if (message == FM_POPUPCHOICE) {
        popUps.QueueAnswer(wParam);
        return true;
    }
    if (message < FM_MOUSEDOWN || message > FM_KEY)
        return false;
    FormNode* node = Object(wParam);
    // Still true: the message was an input message, and Object has reported the key.
    if (node == nullptr)
        return true;
    if (message == FM_KEY) {
        // The character is in the high 16 bits and the key in the low 16: 0x00410041 is key 0x41
        // with the text "A".
        const char character = static_cast<char>(static_cast<std::uint32_t>(lParam) >> 16);
        form.Input().Key(*node, lParam & 0xFFFF, character ? std::string(1, character) : "");
        return true;
    }
    const pal::Point origin = FormTree::Origin(*node);
    const pal::Point page{origin.x + PointX(lParam), origin.y + PointY(lParam)};
    switch (message) {
    case FM_MOUSEDOWN:
        form.Input().MouseDown(page);
        break;
    case FM_MOUSEMOVE:
        form.Input().MouseMove(page);
        break;
    case FM_MOUSEUP:
        form.Input().MouseUp(page);
        break;
    default:
        form.Input().MouseRightUp(page);
        break;
    }
    return true;
}

} // namespace paradox
