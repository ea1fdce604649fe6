#pragma once
// The input messages of FormMessages.h, played on one form as a person's mouse and keys.

#include "platform/paradox/form/FormTree.h"
#include "platform/paradox/form/PopUpChooser.h"
#include "platform/win/Types.h"

#include <map>

namespace paradox {

class OpenForm;

class StationInput {
public:
    explicit StationInput(const FormTree& tree);

    // False when the message is none of them.
    bool Deliver(OpenForm& form, PopUpChooser& popUps, win::UINT message, win::WPARAM wParam,
                 win::LPARAM lParam) const;

private:
    FormNode* Object(win::WPARAM key) const;

    std::map<win::WPARAM, FormNode*> objects_; // null where two objects share a key
};

} // namespace paradox
