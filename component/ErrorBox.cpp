/*
 * Shows a failure through the VCL's message dialog, with OK only.
 */
#include "component/ErrorBox.h"

#include "platform/vcl/Dialogs.h"

namespace Vandrel {

void ShowErrorBox(const vcl::ShortString& text) {
    vcl::MessageDlg(text, vcl::mtError, vcl::TMsgDlgButtons(vcl::mbOK), 0);
}

} // namespace Vandrel
