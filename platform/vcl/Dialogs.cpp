/*
 * Turns a request for a message dialog into a win::ModalBox, shows it and maps the answer back to
 * a modal result. MessageDlg fills the box's buttons and a parallel list of results in one loop,
 * so the index that ShowModalBox returns picks the matching result. ShowMessage has a single
 * button and ignores the answer.
 */
#include "platform/vcl/Dialogs.h"

#include "platform/vcl/Forms.h"
#include "platform/win/Machine.h"
#include "platform/win/qt/ModalBox.h"

#include <algorithm>
#include <array>
#include <vector>

namespace vcl {

namespace {

struct DialogKind {
    const char* boxType;
    const char* caption; // null: the application's title
    const char* icon;
};

DialogKind KindOf(TMsgDlgType type) {
    switch (type) {
    case mtWarning:
        return {"warning", "Warning", "warning"};
    case mtError:
        return {"error", "Error", "stop"};
    case mtInformation:
        return {"information", "Information", "information"};
    case mtConfirmation:
        return {"confirmation", "Confirm", "question"};
    default:
        // Covers mtCustom; the null caption makes MessageDlg look for a title.
        return {"message", nullptr, ""};
    }
}

struct DialogButton {
    TMsgDlgBtn button;
    const char* caption;
    // Help carries mrNone, which a caller cannot tell from a box that gave no valid index.
    TModalResult result;
};

// In the order the dialog shows them.
constexpr std::array kButtons{
    DialogButton{mbYes, "&Yes", mrYes},       DialogButton{mbNo, "&No", mrNo},
    DialogButton{mbOK, "OK", mrOk},           DialogButton{mbCancel, "Cancel", mrCancel},
    DialogButton{mbHelp, "&Help", mrNone},    DialogButton{mbAbort, "&Abort", mrAbort},
    DialogButton{mbRetry, "&Retry", mrRetry}, DialogButton{mbIgnore, "&Ignore", mrIgnore},
    DialogButton{mbAll, "&All", mrAll},
};

} // namespace

Word MessageDlg(const ShortString& message, TMsgDlgType type, TMsgDlgButtons buttons,
                Longint /*helpContext: there is no help system to open*/) {
    // A box without buttons could never be answered: it gets OK.
    if (buttons == TMsgDlgButtons())
        buttons = mbOK;
    const DialogKind kind = KindOf(type);
    win::ModalBox box;
    box.type = kind.boxType;
    box.caption = kind.caption != nullptr  ? kind.caption
                  : Application != nullptr ? Application->Title().str()
                                           : win::ProgramFileName();
    box.text = message.str();
    box.icon = kind.icon;
    std::vector<TModalResult> results;
    // Walks the table, not the set, which has no order of its own. Both lists must grow together
    // or the answers shift.
    for (const DialogButton& button : kButtons)
        if (buttons.testFlag(button.button)) {
            box.buttons.push_back(button.caption);
            results.push_back(button.result);
        }
    // OK is the default, else Yes, else Retry, else the first button.
    box.defaultButton = 0;
    // For Abort, Retry and Ignore neither mrOk nor mrYes is found; mrRetry is at index 1, so Retry
    // becomes the default.
    for (TModalResult preferred : {mrOk, mrYes, mrRetry}) {
        auto found = std::find(results.begin(), results.end(), preferred);
        if (found != results.end()) {
            box.defaultButton = std::size_t(found - results.begin());
            break;
        }
    }
    const std::size_t answer = win::qt::ShowModalBox(box);
    // An index past the buttons counts as no answer.
    return answer < results.size() ? Word(results[answer]) : Word(mrNone);
}

void ShowMessage(const ShortString& message) {
    win::ModalBox box;
    box.type = "message";
    box.caption = win::ProgramFileName();
    box.text = message.str();
    box.buttons = {"OK"};
    win::qt::ShowModalBox(box);
}

} // namespace vcl
