#pragma once
// The link table as the component writes it: rows of four text fields, in order, through
// the real table engine.

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace agent_test {

struct LinkRow {
    std::string property;
    std::string type;
    std::string value;
    std::string tag;
    friend bool operator==(const LinkRow&, const LinkRow&) = default;
};
std::ostream& operator<<(std::ostream& out, const LinkRow& row);

// Re-creates the table with these rows, as each run of the component does.
void WriteLinkTable(const std::filesystem::path& file, const std::vector<LinkRow>& rows);
std::vector<LinkRow> ReadLinkTable(const std::filesystem::path& file);

// The rows of a run of SALES.RSL in C:\REPORTS\ (or the given report) with every setting
// at its default, in the component's order, for the component's window.
std::vector<LinkRow> RunRows(std::uint16_t componentWindow, std::string mode = "ViewSingle",
                             std::string reportPath = "C:\\REPORTS\\",
                             std::string reportName = "SALES.RSL");
LinkRow HandleRow(std::string value);
LinkRow ErrorRow(std::int16_t code, std::string message);
// The rows without those of that name.
std::vector<LinkRow> Without(std::vector<LinkRow> rows, const std::string& property);
// The codes of the "ParadoxError" rows, sorted: where an inserted row lands is the
// table cursor's business.
std::vector<std::string> ErrorTags(const std::vector<LinkRow>& rows);

} // namespace agent_test
