#pragma once
// VANDREL.LDL: the only part of the agent that touches the link table and the component's
// window. One instance is one opening of the library with its own module state; every
// operation that can fail runs under the failure pattern (Guarded) and reports through
// WriteError.

#include "agent/AgentProtocol.h"
#include "agent/library/LinkCursor.h"

#include "platform/paradox/api/Failure.h"
#include "platform/paradox/api/Host.h"
#include "platform/paradox/api/Instance.h"
#include "platform/paradox/api/Value.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace agent {

class AgentLibrary : public pal::Instance {
public:
    // The library's open step: the module state starts as below, and every operation is
    // registered under the name its callers use.
    explicit AgentLibrary(pal::Host& host);

    // Link, identity and errors.
    bool Init();
    std::string GetLinkTableName();
    std::string GetProperty(const std::string& name);
    bool SetProperty(const std::string& name, const std::string& typeName,
                     const std::string& value);
    bool GetQuillonHandle(pal::Value& handle);
    void SendQuillonMessage(std::int16_t offset, std::int16_t wParam, std::int32_t lParam);
    bool WriteApplicationHandle();
    bool ClearApplicationHandle();
    void WriteError(std::int16_t code, const std::string& message);
    bool ClearErrors();

    // Report operations.
    bool GetReportPrintInfo(pal::Record& info);
    bool PrintReport(pal::Record& info);
    bool LoadReport(pal::Record& info, pal::Value& report);
    void SetReportMenu();
    bool GetCurrentReport(pal::Value& report);
    bool SetCurrentReport(pal::Value& report);
    bool CloseReport(pal::Value& report);
    bool PlayScript();
    void CloseParadox(); // Paradox ends: it does not return
    void TBSetPosition(const std::string& title, std::int32_t left, std::int32_t top,
                       std::int32_t width, std::int32_t height);

private:
    static constexpr const char* NoLinkTable =
        "There has been an error opening the Quillon with Paradox.  Could not locate the "
        "Quillon master table.";

    void RegisterLinkOperations();
    void RegisterReportOperations();

    // The failure pattern: body runs under a failure handler that reports the newest
    // error through WriteError (own errors with their number, host errors with the host's
    // code minus 1); the cursor, if the body opened it, is closed afterwards. True when
    // the body ran through.
    bool Guarded(const std::function<void(LinkCursor&)>& body);
    // Opens the cursor on the link table, or fails with the given own error.
    void OpenLinkTable(LinkCursor& cursor, std::int16_t number, std::string_view text);
    // The Value of the row named property, "" for a blank one; nullopt when no row has it.
    static std::optional<std::string> LookUp(LinkCursor& cursor, std::string_view property);
    // The path row's value followed directly by the name's: a missing path row stands
    // for no path, so the name alone is used, as the component itself resolves it.
    static std::string JoinPath(LinkCursor& cursor, std::string_view pathRow,
                                const std::string& name);

    pal::Value currentReport_;              // the report LoadReport opened
    std::optional<std::string> scriptFile_; // the script the link table names
    // The component's window, read from the link table. Without a value until
    // GetQuillonHandle first runs, which is not the same as 0 for SendQuillonMessage.
    std::optional<std::int32_t> componentHandle_;
    bool pollEnabled_ = false;
    bool showErrorBoxes_ = false;
};

} // namespace agent
