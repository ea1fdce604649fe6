// The library's link to the component: the link table's name, single rows read and
// written, and the component's window handle.

#include "agent/library/AgentLibrary.h"

#include "agent/AgentProtocol.h"

namespace agent {

namespace {
constexpr auto ByValue = pal::Pass::ByValue;
constexpr auto ByReference = pal::Pass::ByReference;
} // namespace

// The arguments are converted in the lambdas, before the method itself runs, so a conversion that
// fails does so outside that method's Guarded and goes to whoever called through the host.
void AgentLibrary::RegisterLinkOperations() {
    pal::Host& h = host();
    Method("Init", {}, [this](pal::Args&) { return pal::Value(Init()); });
    Method("GetLinkTableName", {}, [this](pal::Args&) { return pal::Value(GetLinkTableName()); });
    Method("GetProperty", {ByValue},
           [this, &h](pal::Args& a) { return pal::Value(GetProperty(h.String(a[0]))); });
    Method("SetProperty", {ByValue, ByValue, ByValue}, [this, &h](pal::Args& a) {
        return pal::Value(SetProperty(h.String(a[0]), h.String(a[1]), h.String(a[2])));
    });
    // Passed by reference because the handle found is written into the caller's own variable.
    Method("GetQuillonHandle", {ByReference},
           [this](pal::Args& a) { return pal::Value(GetQuillonHandle(a[0])); });
    Method("SendQuillonMessage", {ByValue, ByValue, ByValue}, [this, &h](pal::Args& a) {
        SendQuillonMessage(h.SmallInt(a[0]), h.SmallInt(a[1]), h.LongInt(a[2]));
        return pal::Value();
    });
    Method("WriteApplicationHandle", {},
           [this](pal::Args&) { return pal::Value(WriteApplicationHandle()); });
    Method("ClearApplicationHandle", {},
           [this](pal::Args&) { return pal::Value(ClearApplicationHandle()); });
    Method("WriteError", {ByValue, ByValue}, [this, &h](pal::Args& a) {
        WriteError(h.SmallInt(a[0]), h.String(a[1]));
        return pal::Value();
    });
    Method("ClearErrors", {}, [this](pal::Args&) { return pal::Value(ClearErrors()); });
    // An argument without a value leaves the flag as it is.
    Method("ShowErrors", {ByValue}, [this, &h](pal::Args& a) {
        if (a[0].HasValue())
            showErrorBoxes_ = h.Logical(a[0]);
        return pal::Value();
    });
    Method("EnablePoll", {ByValue}, [this, &h](pal::Args& a) {
        if (a[0].HasValue())
            pollEnabled_ = h.Logical(a[0]);
        return pal::Value();
    });
    // Polling the table is the component's business; the flag is kept for callers that
    // set it, and this does nothing whichever way it stands.
    Method("PollTable", {}, [](pal::Args&) { return pal::Value(); });
}

// The local handle is thrown away. What counts is the side effect, componentHandle_ being filled,
// and the result, which is true only when that handle is not 0.
bool AgentLibrary::Init() {
    pal::Value handle;
    return GetQuillonHandle(handle);
}

std::string AgentLibrary::GetLinkTableName() {
    // The directory is joined as it comes: "C:\WINDOWS" gives "C:\WINDOWS\__VANDRL.DB".
    return host().WindowsDirectory() + "\\__VANDRL.DB";
}

std::string AgentLibrary::GetProperty(const std::string& name) {
    // Declared outside the guarded body, so that a body abandoned half way still returns "".
    // StartupScript relies on this: it takes an empty directory or mode as a failure.
    std::string result;
    Guarded([&](LinkCursor& cursor) {
        OpenLinkTable(cursor, 105, NoLinkTable);
        const auto value = LookUp(cursor, name);
        if (!value)
            FailWith(host(), 114, "There has been an error setting the property " + name + ".");
        result = *value;
    });
    return result;
}

bool AgentLibrary::SetProperty(const std::string& name, const std::string& typeName,
                               const std::string& value) {
    return Guarded([&](LinkCursor& cursor) {
        OpenLinkTable(cursor, 105, NoLinkTable);
        // Edit mode comes before the search because both outcomes need it: changing the row that
        // is found and inserting one when there is none.
        cursor.Edit();
        if (!cursor.Locate(name)) {
            cursor.Insert();
            // Only a new row needs its key written; a located row already carries the name. Type
            // and Value are then set the same way for both.
            cursor.Set("Property", name);
        }
        cursor.Set("Type", typeName);
        cursor.Set("Value", value);
        if (!cursor.Post()) {
            // The unwritten row is given up before the failure is raised, so the cursor is not
            // left holding a pending change.
            cursor.Cancel();
            FailWith(host(), 104, "There has been an error setting the property " + name);
        }
    });
}

bool AgentLibrary::GetQuillonHandle(pal::Value& handle) {
    // Set to 0 rather than left empty, so that the test at the end can read it whichever way the
    // guarded body ends, and so that a handle from an earlier call does not survive a failed one.
    componentHandle_ = 0;
    Guarded([&](LinkCursor& cursor) {
        OpenLinkTable(cursor, 105, NoLinkTable);
        const auto text = LookUp(cursor, "QuillonComponentHandle");
        if (!text)
            FailWith(host(), 110, "There has been an error finding the Quillon window handle.");
        // A text that does not convert abandons the body here, with the member still 0 and the
        // caller's variable untouched. A row holding "1234" stores 1234 in both and the method
        // returns true; "0" stores 0 in both and it returns false.
        componentHandle_ = host().LongInt(pal::Value(*text));
        handle = pal::Value(*componentHandle_);
    });
    // A missing row, a missing table and a stored 0 all leave no window to talk to; only
    // the first two have been reported.
    return *componentHandle_ != 0;
}

bool AgentLibrary::WriteApplicationHandle() {
    return Guarded([&](LinkCursor&) {
        // SetProperty has a Guarded and a cursor of its own, so its failure arrives here as false,
        // not as an exception, and has to be raised again for this method to return false too. The
        // outer cursor stays unused.
        if (!SetProperty("ParadoxWindowHandle", "System", std::to_string(host().DesktopHandle())))
            FailWith(host(), 104,
                     "There has been an error writing the Paradox application's identity to the "
                     "Quillon table.  You will have to manually close Paradox.");
    });
}

bool AgentLibrary::ClearApplicationHandle() {
    return Guarded([&](LinkCursor& cursor) {
        OpenLinkTable(cursor, 106,
                      "There has been an error clearing the Paradox application handle from the "
                      "Quillon table.");
        cursor.Edit();
        // A row that is not there counts as cleared, and the short circuit keeps Delete from
        // running without a located row. A failed Delete has already pushed the host's error, so
        // the body is abandoned without adding another message.
        if (cursor.Locate("ParadoxWindowHandle") && !cursor.Delete())
            Abandon(host());
    });
}

} // namespace agent
