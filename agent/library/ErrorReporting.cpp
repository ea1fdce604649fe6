// How the agent tells the component: posting its messages, and reporting an error to the
// user, the component and the link table.

#include "agent/library/AgentLibrary.h"

#include "agent/AgentProtocol.h"

namespace agent {

// A failure here is shown in the host's error dialog and never reported through
// WriteError, which itself posts through here: a broken link must not loop. A post the
// host could not deliver (the component's window is gone) counts as a failure too, so
// that nobody waits unseen for a component that can no longer hear.
void AgentLibrary::SendQuillonMessage(std::int16_t offset, std::int16_t wParam,
                                      std::int32_t lParam) {
    pal::Errors& errors = host().GetErrors();
    try {
        if (!componentHandle_) {
            errors.Push(ErrorBase, "The Quillon handle is unassigned.");
            Abandon(host());
        }
        if (*componentHandle_ == 0) {
            errors.Push(ErrorBase, "The Quillon handle is invalid.");
            Abandon(host());
        }
        const bool isStationHandle = *componentHandle_ > 0 && *componentHandle_ <= 0xFFFF;
        if (!isStationHandle ||
            !host().PostMessage(static_cast<pal::WindowHandle>(*componentHandle_),
                                static_cast<std::uint16_t>(WmUser + offset),
                                static_cast<std::uint16_t>(wParam), lParam))
            Abandon(host());
    } catch (const pal::Failure&) {
        errors.Push(ErrorBase,
                    "There has been an error communicating with Quillon.  Please close Paradox.");
        errors.Show();
    }
}

void AgentLibrary::WriteError(std::int16_t code, const std::string& message) {
    if (showErrorBoxes_)
        host().MsgStop("Error " + std::to_string(code), message);
    // The message goes out before the row exists: it carries the code itself.
    SendQuillonMessage(offset::ParadoxError, code, 0);
    LinkCursor cursor(host());
    try {
        if (!cursor.Open(GetLinkTableName()))
            Abandon(host());
        cursor.Edit();
        cursor.Insert(); // always a new row: several errors may stand in the table
        cursor.Set("Property", "ParadoxError");
        cursor.Set("Type", "System");
        cursor.Set("Value", message);
        cursor.Set("Tag", std::to_string(code));
        if (!cursor.Post()) {
            cursor.Cancel();
            Abandon(host());
        }
    } catch (const pal::Failure&) {
        // Reporting a failure to report would recurse; the error stays on the stack.
    }
    cursor.CloseIfOpen();
}

// A located row that cannot be deleted ends the operation at once as a failure to clear
// the errors (code 108, as when the table is missing): trying it again would find the
// same row for ever, and the rows that are left stay for the next run to clear.
bool AgentLibrary::ClearErrors() {
    constexpr const char* NotCleared =
        "There has been an error clearing previous Paradox errors from the Quillon table.";
    return Guarded([&](LinkCursor& cursor) {
        OpenLinkTable(cursor, 108, NotCleared);
        cursor.Edit();
        while (cursor.Locate("ParadoxError")) {
            if (!cursor.Delete())
                FailWith(host(), 108, NotCleared);
        }
    });
}

} // namespace agent
