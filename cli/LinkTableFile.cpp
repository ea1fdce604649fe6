#include "cli/LinkTableFile.h"

#include "component/LinkTableName.h"

#include "platform/bde/LockFile.h"
#include "platform/bde/Table.h"
#include "platform/bde/TableFiles.h"
#include "platform/win/Machine.h"
#include "platform/win/WindowsDirectory.h"

#include <charconv>
#include <exception>

namespace cli {

std::filesystem::path LinkTablePath() {
    const std::string dosPath =
        std::string(win::kWindowsDirectory) + "\\" + Vandrel::kLinkTableName + ".DB";
    return win::ToHostPath(dosPath).value_or(std::filesystem::path());
}

bool LinkTableFree() {
    const std::filesystem::path table = LinkTablePath();
    std::error_code error;
    if (table.empty() || !std::filesystem::exists(table, error))
        return true;
    try {
        // Taken and given back at once: the component takes it for good when it creates the table.
        bde::LockFile lock(bde::TableFiles(table).lock);
        return lock.TryExclusive();
    } catch (const std::exception&) {
        return true; // the component meets the same fault and tells of it
    }
}

std::vector<AgentError> AgentErrors() {
    std::vector<AgentError> errors;
    try {
        bde::Table table(LinkTablePath());
        table.Open();
        for (table.First(); !table.Eof(); table.Next()) {
            if (table.FieldAsString("Property") != "ParadoxError")
                continue;
            AgentError error;
            const std::string tag = table.FieldAsString("Tag");
            std::from_chars(tag.data(), tag.data() + tag.size(), error.code);
            error.message = table.FieldAsString("Value");
            errors.push_back(std::move(error));
        }
    } catch (const std::exception&) {
        // Nothing to add to what the run already said.
    }
    return errors;
}

} // namespace cli
