// The table engine beside SQLite (WAL, synchronous=FULL, a commit per change: both make
// every change durable before going on), medians of runs in the same process:
//   the link-table workload of one preview run: create the table (Property A32, Type A16,
//   Value A255, Tag A32), append 22 rows through a handle that stays open, the agent's
//   pattern for 10 rows (open, locate one row by Property, read it, close), 5 error rows
//   each written by its own open-insert-close, deleted one at a time by a locate-delete loop;
//   one posted row in a table of 1k rows and of 1M rows (flat: 1M over 1k), and beside
//   SQLite's insert into a table of as many rows;
//   deleting the first row of a table of 1k rows and of 100k rows (flat: 100k over 1k).
// The big tables are made in bulk (the engine's AppendRows, one SQLite transaction) in a
// scratch folder of the temporary directory, and removed at the end.
//   table_bench [--small]   (--small: tables of 1k and 5k rows and few runs, to check it runs)

#include "platform/bde/Table.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Each name becomes one row in both link runs, with the value "value of " and the name. The bound
// is written out, so taking a name away without lowering it would leave a null pointer at the end,
// which the loops would then use.
const char* const Properties[22] = {
    "EndPage",     "MakeCopies",     "MasterTable",   "ReportPath",   "ReportName",
    "NCopies",     "Orient",         "PageIncrement", "PanelOptions", "PrintBackwards",
    "QueryString", "RestartOptions", "StartPage",     "StartPageNum", "XOffset",
    "YOffset",     "ScriptPath",     "ScriptName",    "QuillonDir",   "QuillonComponentHandle",
    "AutoUnload",  "QuillonMode"};
// Each name here must also stand in Properties, or the lookup throws "row missing" and the whole
// measurement ends.
const char* const Looked[10] = {"QuillonComponentHandle",
                                "QuillonDir",
                                "QuillonMode",
                                "EndPage",
                                "StartPage",
                                "NCopies",
                                "ReportPath",
                                "ReportName",
                                "ScriptName",
                                "XOffset"};

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Takes a copy, so the caller's order is kept. With 21 values it returns the one at index 10; with
// an even count it returns the upper of the two middle ones. The list must not be empty.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds of each of `runs` calls of `body`.
std::vector<double> Times(int runs, const std::function<void()>& body) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        // Only the call of `body` lies between the two clock readings, so whatever a caller sets
        // up beforehand, such as opening a table or preparing a statement, is not in the figure.
        const auto start = Clock::now();
        body();
        times.push_back(Milliseconds(Clock::now() - start));
    }
    return times;
}

// The ratio is ours over theirs, so below 1 the engine's figure is the smaller. The aim is only
// printed: missing it changes neither the flow nor the exit code.
void PrintAim(const std::string& what, double ours, const std::string& reference, double theirs,
              const char* aim) {
    std::printf("%-44s %9.3f ms   beside %-28s %9.3f ms   ratio %.2f (aim %s)\n", what.c_str(),
                ours, reference.c_str(), theirs, ours / theirs, aim);
    // Shows each result as soon as it is known, even when the output is a pipe or a file.
    std::fflush(stdout);
}

// 1000000 gives "1M" and 5000 gives "5k". The division drops the rest, so 1500 would also read
// "1k".
std::string Rows(std::size_t rows) {
    return rows % 1000000 == 0 ? std::to_string(rows / 1000000) + "M"
                               : std::to_string(rows / 1000) + "k";
}

fs::path ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "table-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

// --- the link-table workload ---

void EngineLinkRun(const fs::path& file) {
    // This handle stays open to the end of the run, while the steps below open handles of their
    // own on the same file. Every run gets the same path, so from the second run on Create meets
    // the table of the run before.
    bde::Table component(file);
    component.Create({{"Property", bde::FieldType::Alpha, 32, false},
                      {"Type", bde::FieldType::Alpha, 16, false},
                      {"Value", bde::FieldType::Alpha, 255, false},
                      {"Tag", bde::FieldType::Alpha, 32, false}});
    component.Open();
    for (const char* property : Properties) {
        component.Append();
        component.SetFieldAsString("Property", property);
        component.SetFieldAsString("Type", "String");
        component.SetFieldAsString("Value", std::string("value of ") + property);
        component.Post();
    }
    for (const char* property : Looked) {
        // A fresh handle for each lookup makes the cost of opening and closing part of the figure.
        bde::Table agent(file);
        agent.Open();
        if (!agent.Locate("Property", property))
            throw std::runtime_error("row missing");
        if (agent.FieldAsString("Value").empty())
            throw std::runtime_error("value missing");
        agent.Close();
    }
    for (int i = 0; i < 5; ++i) {
        bde::Table agent(file);
        agent.Open();
        agent.Insert();
        agent.SetFieldAsString("Property", "ParadoxError");
        agent.SetFieldAsString("Type", "System");
        agent.SetFieldAsString("Value", "An error has occurred.");
        // The tags run from "100" to "104", so the five error rows differ in this field alone.
        agent.SetFieldAsString("Tag", std::to_string(100 + i));
        agent.Post();
    }
    bde::Table agent(file);
    agent.Open();
    // Each pass removes one error row. Five passes delete, and the sixth Locate finds none and
    // ends the loop.
    while (agent.Locate("Property", "ParadoxError"))
        agent.Delete();
}

// `expected` is there for sqlite3_step, whose success is SQLITE_DONE and not SQLITE_OK. The
// message is the connection's latest one, so this must be called before another call on `db`.
void Check(int rc, sqlite3* db, int expected = SQLITE_OK) {
    if (rc != expected)
        throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db));
}

void Exec(sqlite3* db, const char* sql) {
    Check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db);
}

sqlite3* OpenDatabase(const fs::path& file) {
    sqlite3* db = nullptr;
    Check(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
          db);
    sqlite3_busy_timeout(db, 5000);
    Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;");
    return db;
}

// Owns one prepared statement and finalizes it at the end of its scope. It must go before its
// connection is closed, since sqlite3_close refuses while a statement is left; hence the inner
// blocks in the functions below. A copy would finalize the same statement twice.
struct Statement {
    Statement(sqlite3* db, const char* sql) : db(db) {
        Check(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), db);
    }
    ~Statement() { sqlite3_finalize(stmt); }
    void Bind(int index, const std::string& text) {
        // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the text, which is needed
        // because callers pass temporaries that are gone when Bind returns.
        Check(sqlite3_bind_text(stmt, index, text.c_str(), -1, SQLITE_TRANSIENT), db);
    }
    void Bind(int index, double number) { Check(sqlite3_bind_double(stmt, index, number), db); }
    // True means a row is ready and the statement is still active: the caller reads it, then
    // resets or finalizes. False means it ran to its end and was reset, so it can be bound and
    // stepped again; the bound values stay until they are replaced.
    bool Step() {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW)
            return true;
        Check(rc, db, SQLITE_DONE);
        sqlite3_reset(stmt);
        return false;
    }
    sqlite3* db;
    sqlite3_stmt* stmt = nullptr;
};

// Follows EngineLinkRun step by step: one connection open throughout, a new one for each lookup
// and each error row, and a last one for the deletes. No transaction is opened, so each insert and
// delete commits by itself.
void SqliteLinkRun(const fs::path& file) {
    sqlite3* component = OpenDatabase(file);
    // The same file serves every run, so the table of the run before has to go first.
    Exec(component, "DROP TABLE IF EXISTS link;"
                    "CREATE TABLE link(Property TEXT, Type TEXT, Value TEXT, Tag TEXT);");
    {
        Statement insert(component, "INSERT INTO link(Property, Type, Value) VALUES(?1, ?2, ?3)");
        for (const char* property : Properties) {
            insert.Bind(1, property);
            insert.Bind(2, "String");
            insert.Bind(3, std::string("value of ") + property);
            insert.Step();
        }
    }
    for (const char* property : Looked) {
        sqlite3* agent = OpenDatabase(file);
        {
            Statement select(agent,
                             "SELECT Value FROM link WHERE Property = ?1 ORDER BY rowid LIMIT 1");
            select.Bind(1, property);
            if (!select.Step())
                throw std::runtime_error("row missing");
        }
        sqlite3_close(agent);
    }
    for (int i = 0; i < 5; ++i) {
        sqlite3* agent = OpenDatabase(file);
        {
            Statement insert(agent, "INSERT INTO link VALUES('ParadoxError', 'System', "
                                    "'An error has occurred.', ?1)");
            insert.Bind(1, std::to_string(100 + i));
            insert.Step();
        }
        sqlite3_close(agent);
    }
    sqlite3* agent = OpenDatabase(file);
    {
        Statement locate(agent, "SELECT rowid FROM link WHERE Property = 'ParadoxError' "
                                "ORDER BY rowid LIMIT 1");
        Statement remove(agent, "DELETE FROM link WHERE rowid = ?1");
        while (locate.Step()) {
            // The text belongs to the statement and is invalid after a reset, so it is copied
            // before the next line.
            const std::string rowid =
                reinterpret_cast<const char*>(sqlite3_column_text(locate.stmt, 0));
            // Makes the next Step search again from the start instead of moving on from the row
            // being deleted.
            sqlite3_reset(locate.stmt);
            // The rowid is bound as text; SQLite turns it into a number for the comparison with
            // the rowid column.
            remove.Bind(1, rowid);
            remove.Step();
        }
    }
    sqlite3_close(agent);
    sqlite3_close(component);
}

// --- big tables: an order listing's rows ---

const std::vector<bde::FieldDef> OrderFields = {{"OrderNo", bde::FieldType::Long, 0, false},
                                                {"Customer", bde::FieldType::Alpha, 30, false},
                                                {"Item", bde::FieldType::Alpha, 30, false},
                                                {"Quantity", bde::FieldType::Short, 0, false},
                                                {"Amount", bde::FieldType::Number, 0, false}};

// The row depends on `i` alone, so both engines get the same data. For 1000 it is "101000", "Alder
// Supply Co.", "Fountain pen", "17", "3.25". The values must stay in the order of OrderFields and
// of the SQL columns.
std::vector<std::string> OrderRow(std::size_t i) {
    static const char* customers[] = {"Alder Supply Co.", "Bramwell & Sons", "Castlegate Printers",
                                      "Dunmore Office Goods", "Elmstead School Board"};
    static const char* items[] = {"Fountain pen", "Ledger book", "Desk lamp", "Stapler"};
    return {std::to_string(100000 + i), customers[i % 5], items[i % 4], std::to_string(1 + i % 24),
            std::to_string(i % 997) + ".25"};
}

// A table of `rows` order rows, made in bulk.
void MakeEngineTable(const fs::path& file, std::size_t rows) {
    bde::Table table(file);
    table.Create(OrderFields);
    table.Open();
    constexpr std::size_t kBatch = 50000;
    std::vector<std::vector<std::string>> batch;
    for (std::size_t i = 0; i < rows; ++i) {
        batch.push_back(OrderRow(i));
        // The second condition writes the last batch when it is not full: 1000 rows go in as one
        // batch, 1000000 as twenty of 50000.
        if (batch.size() == kBatch || i + 1 == rows) {
            table.AppendRows(batch);
            batch.clear();
        }
    }
}

// BEGIN and COMMIT enclose all the inserts, so there is one commit and not one for each row.
void MakeSqliteTable(const fs::path& file, std::size_t rows) {
    sqlite3* db = OpenDatabase(file);
    Exec(db, "CREATE TABLE orders(OrderNo INTEGER, Customer TEXT, Item TEXT, Quantity INTEGER, "
             "Amount REAL); BEGIN;");
    {
        Statement insert(db, "INSERT INTO orders VALUES(?1, ?2, ?3, ?4, ?5)");
        for (std::size_t i = 0; i < rows; ++i) {
            const auto row = OrderRow(i);
            // The first four values are bound as text; the INTEGER type of OrderNo and Quantity
            // makes SQLite store those two as integers.
            for (int f = 0; f < 4; ++f)
                insert.Bind(f + 1, row[f]);
            insert.Bind(5, std::atof(row[4].c_str()));
            insert.Step();
        }
    }
    Exec(db, "COMMIT;");
    sqlite3_close(db);
}

// Milliseconds of each of `runs` posts of one new row at the end, through one open cursor.
std::vector<double> EnginePosts(const fs::path& file, int runs) {
    bde::Table table(file);
    table.Open();
    // Goes on where the bulk rows stopped: with 1000 rows in the table, the first new OrderNo is
    // 101000.
    std::size_t next = table.RecordCount();
    return Times(runs, [&] {
        const auto row = OrderRow(next++);
        table.Append();
        for (std::size_t f = 0; f < OrderFields.size(); ++f)
            table.SetFieldAsString(OrderFields[f].name, row[f]);
        table.Post();
    });
}

std::vector<double> SqlitePosts(const fs::path& file, int runs) {
    sqlite3* db = OpenDatabase(file);
    std::vector<double> times;
    {
        Statement insert(db, "INSERT INTO orders VALUES(?1, ?2, ?3, ?4, ?5)");
        // 1u << 30 is 1073741824, beyond the index of every row made in bulk, so the rows need not
        // be counted first.
        std::size_t next = 1u << 30;
        times = Times(runs, [&] {
            const auto row = OrderRow(next++);
            for (int f = 0; f < 4; ++f)
                insert.Bind(f + 1, row[f]);
            insert.Bind(5, std::atof(row[4].c_str()));
            insert.Step(); // autocommit: one transaction, synced, per row
        });
    }
    sqlite3_close(db);
    return times;
}

// Milliseconds of each of `runs` deletes of the table's first row.
std::vector<double> EngineFirstRowDeletes(const fs::path& file, int runs) {
    bde::Table table(file);
    table.Open();
    return Times(runs, [&] {
        // The cursor is put back on the first row before each delete. The table shrinks by one row
        // a run, so it must hold at least `runs` rows.
        table.First();
        table.Delete();
    });
}

// main fills this by position for --small, so the order of the fields matters: two swapped sizes
// would still compile.
struct Sizes {
    std::size_t small = 1000, big = 1000000, bigDelete = 100000;
    int linkRuns = 21, changeRuns = 31;
};

void Measure(const fs::path& scratch, const Sizes& sizes) {
    const double engineLink =
        Median(Times(sizes.linkRuns, [&] { EngineLinkRun(scratch / "__VANDRL.DB"); }));
    const double sqliteLink =
        Median(Times(sizes.linkRuns, [&] { SqliteLinkRun(scratch / "link.sqlite"); }));
    PrintAim("link-table workload of a preview run", engineLink, "SQLite's", sqliteLink, "1.00");

    const auto made = Clock::now();
    MakeEngineTable(scratch / "SMALL.DB", sizes.small);
    MakeEngineTable(scratch / "BIG.DB", sizes.big);
    // The deletes get tables of their own, because the posts make SMALL.DB and BIG.DB grow.
    MakeEngineTable(scratch / "DELSMALL.DB", sizes.small);
    MakeEngineTable(scratch / "DELBIG.DB", sizes.bigDelete);
    MakeSqliteTable(scratch / "big.sqlite", sizes.big);
    std::printf("(tables of %s, %s and %s rows made in bulk in %.1f s)\n",
                Rows(sizes.small).c_str(), Rows(sizes.bigDelete).c_str(), Rows(sizes.big).c_str(),
                Milliseconds(Clock::now() - made) / 1000);

    const double postSmall = Median(EnginePosts(scratch / "SMALL.DB", sizes.changeRuns));
    // This one median serves both lines below, against the small table and against SQLite.
    const double postBig = Median(EnginePosts(scratch / "BIG.DB", sizes.changeRuns));
    const double sqlitePost = Median(SqlitePosts(scratch / "big.sqlite", sizes.changeRuns));
    PrintAim("one post, table of " + Rows(sizes.big) + " rows", postBig,
             "at " + Rows(sizes.small) + " rows", postSmall, "1.50");
    PrintAim("one post, table of " + Rows(sizes.big) + " rows", postBig,
             "SQLite's at " + Rows(sizes.big) + " rows", sqlitePost, "1.00");

    const double deleteSmall =
        Median(EngineFirstRowDeletes(scratch / "DELSMALL.DB", sizes.changeRuns));
    const double deleteBig = Median(EngineFirstRowDeletes(scratch / "DELBIG.DB", sizes.changeRuns));
    PrintAim("deleting the first row, " + Rows(sizes.bigDelete) + " rows", deleteBig,
             "at " + Rows(sizes.small) + " rows", deleteSmall, "1.50");
}

} // namespace

int main(int argc, char** argv) {
    Sizes sizes;
    // Looked for only as the first argument; anything else there leaves the full sizes. The values
    // are 1000, 5000 and 5000 rows, 3 link runs and 5 change runs.
    if (argc > 1 && std::string(argv[1]) == "--small")
        sizes = {1000, 5000, 5000, 3, 5};
    int result = 0;
    const fs::path scratch = ScratchFolder();
    try {
        Measure(scratch, sizes);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "table_bench: %s\n", error.what());
        result = 1;
    }
    std::error_code ignored;
    // Reached after a failure as well. With the error code overload, a folder that can't be
    // removed neither throws nor changes the result.
    fs::remove_all(scratch, ignored);
    return result;
}
