#include "platform/bde/TableReadLock.h"

#include "platform/bde/DatabaseError.h"
#include "platform/bde/Problem.h"
#include "platform/bde/TableFiles.h"

namespace bde {

TableReadLock::TableReadLock(const std::filesystem::path& table, const std::string& displayName) {
    try {
        file_.emplace(TableFiles(table).lock);
        guard_.emplace(*file_, false);
    } catch (const Problem& problem) {
        throw DatabaseError(problem.Kind(), displayName, problem.what());
    }
}

TableReadLock::~TableReadLock() = default;

} // namespace bde
