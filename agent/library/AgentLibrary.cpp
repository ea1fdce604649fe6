/*
 * Gives the library's operations their common frame: one failure handler, and reads of the link
 * table by property name. Guarded owns the cursor and lends it to the body, which must open it
 * before LookUp or JoinPath can read.
 */
#include "agent/library/AgentLibrary.h"

#include "platform/paradox/api/Description.h"

namespace agent {

AgentLibrary::AgentLibrary(pal::Host& host) : Instance(host) {
    RegisterLinkOperations();
    RegisterReportOperations();
}

bool AgentLibrary::Guarded(const std::function<void(LinkCursor&)>& body) {
    LinkCursor cursor(host());
    bool failed = false;
    try {
        body(cursor);
    } catch (const pal::Failure&) {
        failed = true;
        // Own error 108 lies on the stack as 109 and is reported as 108 again.
        WriteError(ReportedCode(host()), host().GetErrors().Message());
    }
    cursor.CloseIfOpen();
    return !failed;
}

void AgentLibrary::OpenLinkTable(LinkCursor& cursor, std::int16_t number, std::string_view text) {
    if (!cursor.Open(GetLinkTableName()))
        FailWith(host(), number, text);
}

std::optional<std::string> AgentLibrary::LookUp(LinkCursor& cursor, std::string_view property) {
    if (!cursor.Locate(property))
        return std::nullopt;
    return cursor.Text("Value");
}

std::string AgentLibrary::JoinPath(LinkCursor& cursor, std::string_view pathRow,
                                   const std::string& name) {
    return LookUp(cursor, pathRow).value_or("") + name;
}

} // namespace agent

PAL_DELIVERED_LIBRARY(agent::AgentLibrary)
