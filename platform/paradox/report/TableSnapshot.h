#pragma once
// The rows of a table as they were at one instant, for a report that must not show later
// changes. The table's files are copied, under its read lock, into a private folder (mode
// 0700, in TMPDIR) by a thread of their own; meanwhile the rows are read from the table
// itself, which the lock holds still, so the first page shows before a long table is
// copied. Once the copy is whole the lock goes, and each reader turns to the copy at the
// row it is on: the copy holds the same rows. The folder goes with the snapshot, or, should
// the program end without removing it, with the next snapshot made on the machine once
// that one is copied.

#include "platform/paradox/report/ReportTable.h"

#include <filesystem>
#include <memory>
#include <thread>

namespace paradox::report {

// Removes the folders of every snapshot this program holds, for a program that ends
// without unwinding them: Paradox exits while a print job reads its copy.
void RemoveTableCopies();

class TableSnapshot {
public:
    // ReportFailure when the table cannot be locked or the folder made.
    explicit TableSnapshot(const ReportTable& table);
    ~TableSnapshot(); // waits for the copy
    TableSnapshot(const TableSnapshot&) = delete;
    TableSnapshot& operator=(const TableSnapshot&) = delete;

    // The rows, from the first; ReportFailure (PrintFailed) once the copy has failed.
    std::unique_ptr<RowSource> ReadRows() const;
    // Whether the table now holds other rows than the snapshot; waits for the copy.
    bool TableChanged();

    struct State;

private:
    class Folder;
    const ReportTable& table_;
    std::shared_ptr<Folder> folder_;
    std::shared_ptr<State> state_;
    std::thread copying_;
};

} // namespace paradox::report
