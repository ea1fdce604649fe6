#pragma once
// The machine's link table as quillon sees it from outside the component: whether another
// run holds it, and the errors the agent recorded in it.

#include <filesystem>
#include <string>
#include <vector>

namespace cli {

// The host path of the link table, C:\WINDOWS\__VANDRL.DB.
std::filesystem::path LinkTablePath();

// False while anyone holds the table open or changes it, so that the component could not
// create it anew.
bool LinkTableFree();

struct AgentError {
    long code = 0;
    std::string message;
};

// The "ParadoxError" rows, in the table's order; none when the table cannot be read.
std::vector<AgentError> AgentErrors();

} // namespace cli
