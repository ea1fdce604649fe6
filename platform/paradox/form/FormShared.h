#pragma once
// What the open forms of one service share.

#include "platform/paradox/api/Host.h"
#include "platform/paradox/form/PopUpChooser.h"

#include <QMdiArea>

namespace paradox {

struct FormShared {
    QMdiArea& desktop; // forms are its subwindows; its viewport is the desktop's client area
    pal::Errors& errors;
    PopUpChooser popUps;
    // Twips in the desktop's client area, as of the latest mouse input to a form.
    pal::Point mouseOnScreen;
};

} // namespace paradox
