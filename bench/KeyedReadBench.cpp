// Reading a keyed table of 1,000,000 rows with a memo field end to end, every field of every
// row, with the table engine and with pxlib, the same files in the same run. The table is
// written byte by byte (tests/bde/TableFixtureWriter.h) into a temporary folder: key Code
// A12, Name A30, Amount $, Day D, Count I, Note M (leader 10): blocks of 16 KB, part full
// and chained out of block-number order as splits leave them, its primary index beside
// it, the memos a quarter in the leader, most in shared blocks, some in blocks of their
// own. The engine reads all rows at once (ReadAllRows, as a report takes a table) and row by
// row through the cursor; pxlib reads through the primary index, its fastest way to a keyed
// table's rows. TABLE_BENCH_KEYED_ROWS sets the rows (the smoke test among the tests takes
// 2,000). Prints each of the engine's times over pxlib's: the aim is a ratio of at most 1.

#include "MemoFileWriter.h"
#include "PxlibFiles.h"
#include "TableFixtureWriter.h"
#include "platform/bde/Table.h"

#include <benchmark/benchmark.h>

extern "C" {
#include <paradox.h>
}

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

using namespace bde::fixture;

int Rows() {
    const char* rows = std::getenv("TABLE_BENCH_KEYED_ROWS");
    return rows ? std::max(1, std::atoi(rows)) : 1000000;
}

std::string Memo(int i) {
    if (i % 4 == 0)
        return "row " + std::to_string(i % 100000); // in the leader
    std::string text = "Memo of row " + std::to_string(i) + ":";
    const std::size_t length = i % 1000 == 1 ? 3000 : 30 + std::size_t(i % 7) * 15;
    while (text.size() < length)
        text += " the quick brown fox";
    text.resize(length);
    return text;
}

struct KeyedTable {
    KeyedTable() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "keyed-read-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        dir = pattern;
        FixtureTable table;
        table.fields = {{"Code", AlphaCode, 12},     {"Name", AlphaCode, 30},
                        {"Amount", CurrencyCode, 8}, {"Day", DateCode, 4},
                        {"Count", LongCode, 4},      {"Note", MemoCode, 20}};
        table.keyFields = 1;
        table.blockSizeKb = 16; // 209 records a block when full
        rows = Rows();
        MemoFileWriter memos;
        table.records.reserve(std::size_t(rows));
        for (int i = 0; i < rows; ++i) {
            char code[13];
            std::snprintf(code, sizeof code, "C%09d", i);
            table.records.push_back(AlphaBytes(code, 12) +
                                    AlphaBytes("Customer " + std::to_string(i * 7919 % rows), 30) +
                                    NumberBytes(i * 0.25 - 1000) +
                                    DateBytes(1990 + i % 30, 1 + i % 12, 1 + i % 28) +
                                    LongBytes(i) + memos.Add(Memo(i), 20));
        }
        for (int left = rows, b = 0; left > 0; ++b) {
            const int n = std::min(left, 105 + b * 37 % 105); // half full to full
            table.recordsPerBlock.push_back(n);
            left -= n;
        }
        table.blockNumbers =
            ShuffledBlockNumbers(static_cast<int>(table.recordsPerBlock.size()), 11);
        std::ofstream(dir / "KEYED.DB", std::ios::binary) << DbFile(table);
        std::ofstream(dir / "KEYED.MB", std::ios::binary) << memos.Bytes();
        std::ofstream(dir / "KEYED.PX", std::ios::binary) << PxFile(table, 4);
    }
    ~KeyedTable() { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    int rows = 0;
};

const KeyedTable& Table() {
    static const KeyedTable table;
    return table;
}

// The last time of each reader, for the ratios printed at exit.
struct Times {
    double allRows = 0, cursor = 0, pxlib = 0;
    void Print(const char* how, double engine) const {
        if (engine > 0 && pxlib > 0)
            std::printf("keyed read of %d rows with a memo, %s: engine %.0f ms, pxlib %.0f ms: "
                        "ratio %.2f (aim 1.00)\n",
                        Table().rows, how, engine * 1e3, pxlib * 1e3, engine / pxlib);
    }
    ~Times() {
        Print("all rows at once", allRows);
        Print("row by row", cursor);
    }
};
Times times;

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_KeyedReadAllRows(benchmark::State& state) {
    const KeyedTable& keyed = Table();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bde::Table table(keyed.dir / "KEYED.DB");
        table.Open();
        std::size_t bytes = 0, rows = 0;
        for (const auto& row : table.ReadAllRows()) {
            ++rows;
            for (const std::string& value : row)
                bytes += value.size();
        }
        benchmark::DoNotOptimize(bytes);
        if (rows != std::size_t(keyed.rows))
            state.SkipWithError("the engine read the wrong number of rows");
        times.allRows = Seconds(start);
    }
}
BENCHMARK(BM_KeyedReadAllRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_KeyedReadRowByRow(benchmark::State& state) {
    const KeyedTable& keyed = Table();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bde::Table table(keyed.dir / "KEYED.DB");
        table.Open();
        std::size_t bytes = 0, rows = 0;
        const auto& fields = table.Fields();
        for (table.First(); !table.Eof(); table.Next(), ++rows)
            for (const bde::FieldDef& field : fields)
                bytes += table.FieldAsString(field.name).size();
        benchmark::DoNotOptimize(bytes);
        if (rows != std::size_t(keyed.rows))
            state.SkipWithError("the engine read the wrong number of rows");
        times.cursor = Seconds(start);
    }
}
BENCHMARK(BM_KeyedReadRowByRow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_KeyedReadPxlib(benchmark::State& state) {
    const KeyedTable& keyed = Table();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bde::testing::PxlibReader reader(keyed.dir / "KEYED.DB", keyed.dir / "KEYED.MB",
                                         keyed.dir / "KEYED.PX");
        if (!reader.IsOpen()) {
            state.SkipWithError("pxlib cannot open the table");
            break;
        }
        pxdoc_t* doc = reader.Doc();
        const int rows = PX_get_num_records(doc), fields = PX_get_num_fields(doc);
        std::size_t bytes = 0;
        for (int r = 0; r < rows; ++r) {
            pxval_t** values = PX_retrieve_record(doc, r);
            if (!values)
                break;
            for (int f = 0; f < fields; ++f) {
                pxval_t* value = values[f];
                if (!value->isnull && (value->type == pxfAlpha || value->type == pxfMemoBLOb)) {
                    bytes += std::size_t(value->value.str.len);
                    doc->free(doc, value->value.str.val);
                }
                doc->free(doc, value);
            }
            doc->free(doc, values);
        }
        benchmark::DoNotOptimize(bytes);
        if (rows != keyed.rows || !reader.Errors().empty())
            state.SkipWithError("pxlib could not read every row");
        times.pxlib = Seconds(start);
    }
}
BENCHMARK(BM_KeyedReadPxlib)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace
