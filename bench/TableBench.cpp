// The link-table workload of one preview run, on the table engine and on SQLite (WAL,
// synchronous=FULL, so both make every change durable before going on):
//   create the table (Property A32, Type A16, Value A255, Tag A32), append 22 rows through
//   a handle that stays open, then the agent's pattern for 10 rows (open, locate one row
//   by Property, read it, close), then 5 error rows each written by its own open-insert-
//   close, and deleted one at a time by a locate-delete loop.
// Prints both timings and their ratio; the aim is a ratio of at most 1.

#include "platform/bde/Table.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

const char* const Properties[22] = {
    "EndPage",     "MakeCopies",     "MasterTable",   "ReportPath",   "ReportName",
    "NCopies",     "Orient",         "PageIncrement", "PanelOptions", "PrintBackwards",
    "QueryString", "RestartOptions", "StartPage",     "StartPageNum", "XOffset",
    "YOffset",     "ScriptPath",     "ScriptName",    "QuillonDir",   "QuillonComponentHandle",
    "AutoUnload",  "QuillonMode"};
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

std::filesystem::path WorkDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "table-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

// --- the table engine ---

void BdeRun(const std::filesystem::path& file) {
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
        bde::Table agent(file);
        agent.Open();
        if (!agent.Locate("Property", property))
            throw std::runtime_error("row missing");
        benchmark::DoNotOptimize(agent.FieldAsString("Value"));
        agent.Close();
    }
    for (int i = 0; i < 5; ++i) {
        bde::Table agent(file);
        agent.Open();
        agent.Insert();
        agent.SetFieldAsString("Property", "ParadoxError");
        agent.SetFieldAsString("Type", "System");
        agent.SetFieldAsString("Value", "An error has occurred.");
        agent.SetFieldAsString("Tag", std::to_string(100 + i));
        agent.Post();
    }
    bde::Table agent(file);
    agent.Open();
    while (agent.Locate("Property", "ParadoxError"))
        agent.Delete();
}

void BM_TableEngine(benchmark::State& state) {
    const auto dir = WorkDirectory();
    for (auto _ : state)
        BdeRun(dir / "__VANDRL.DB");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TableEngine)->Unit(benchmark::kMicrosecond)->UseRealTime();

// --- SQLite ---

void Check(int rc, sqlite3* db, int expected = SQLITE_OK) {
    if (rc != expected)
        throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db));
}

void Exec(sqlite3* db, const char* sql) {
    Check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db);
}

sqlite3* OpenDatabase(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    Check(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
          db);
    sqlite3_busy_timeout(db, 5000);
    Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;");
    return db;
}

struct Statement {
    Statement(sqlite3* db, const char* sql) : db(db) {
        Check(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), db);
    }
    ~Statement() { sqlite3_finalize(stmt); }
    void Bind(int index, const std::string& text) {
        Check(sqlite3_bind_text(stmt, index, text.c_str(), -1, SQLITE_TRANSIENT), db);
    }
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

void SqliteRun(const std::filesystem::path& file) {
    sqlite3* component = OpenDatabase(file);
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
            benchmark::DoNotOptimize(
                std::string(reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 0))));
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
            const std::string rowid =
                reinterpret_cast<const char*>(sqlite3_column_text(locate.stmt, 0));
            sqlite3_reset(locate.stmt);
            remove.Bind(1, rowid);
            remove.Step();
        }
    }
    sqlite3_close(agent);
    sqlite3_close(component);
}

void BM_Sqlite(benchmark::State& state) {
    const auto dir = WorkDirectory();
    for (auto _ : state)
        SqliteRun(dir / "link.sqlite");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Sqlite)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Shows the runs as usual and keeps each one's time for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                microseconds[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> microseconds;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto bde = reporter.microseconds.find("BM_TableEngine");
    const auto sqlite = reporter.microseconds.find("BM_Sqlite");
    if (bde != reporter.microseconds.end() && sqlite != reporter.microseconds.end())
        std::printf("table engine %.0f us, SQLite %.0f us per run: ratio %.2f (engine / SQLite)\n",
                    bde->second, sqlite->second, bde->second / sqlite->second);
    benchmark::Shutdown();
    return 0;
}
