#pragma once
// The modal message dialogs. Unattended, each goes to the journal and is answered with its
// default button.

#include "platform/vcl/Enums.h"
#include "platform/vcl/ShortString.h"
#include "platform/vcl/Types.h"

namespace vcl {

// A box captioned by its type ("Warning", "Error", "Information", "Confirm"; a custom one
// by the application's title), with that type's icon and the buttons asked for.
// Returns the modal result of the button pressed.
Word MessageDlg(const ShortString& message, TMsgDlgType type, TMsgDlgButtons buttons,
                Longint helpContext);

// The text, one OK button, no icon, centred; captioned with the program file's name and
// extension as the system reports it.
void ShowMessage(const ShortString& message);

} // namespace vcl
