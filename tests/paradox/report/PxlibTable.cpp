/*
 * Builds one small table through pxlib, with a field of each listed type and three rows, and a
 * memo file beside it. A single field list yields both the schema given to pxlib and the byte
 * offset of each value in a record. Each row is then laid into a zeroed buffer at those offsets
 * and appended. The memo file has to be attached before the rows, because a row's notes are
 * written through it.
 */
#include "tests/paradox/report/PxlibTable.h"

#include <gtest/gtest.h>

extern "C" { // the header declares C functions without saying so
#include <paradox.h>
}

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace paradox::test {
namespace {

struct Field {
    const char* name;
    char type;
    int length; // bytes in the record
    int decimals;
};

// The order matters: the row loop below addresses these fields by number, 0 for Name to 12 for
// Notes, so a field moved or inserted here moves the numbers there.
constexpr Field kFields[] = {
    {"Name", pxfAlpha, 10, 0},     {"Qty", pxfShort, 2, 0},    {"Count", pxfLong, 4, 0},
    {"Ratio", pxfNumber, 8, 0},    {"Pay", pxfCurrency, 8, 0}, {"Done", pxfLogical, 1, 0},
    {"Day", pxfDate, 4, 0},        {"Starts", pxfTime, 4, 0},  {"Stamp", pxfTimestamp, 8, 0},
    {"Id", pxfAutoInc, 4, 0},      {"Exact", pxfBCD, 17, 4},   {"Raw", pxfBytes, 4, 0},
    {"Notes", pxfMemoBLOb, 20, 0},
};
constexpr int kFieldCount = static_cast<int>(std::size(kFields));

constexpr long kMay4th1996 = 728783; // days from 1/1/0001 as day 1
constexpr long kDec31st2001 = 730850;
// A timestamp is the day number times this plus the milliseconds of the day: 728783 * 86400000 +
// 47109000 is 1996-05-04 13:05:09.
constexpr double kMillisecondsADay = 86400000.0;

// A row's values as pxlib puts them; an empty entry is left blank.
struct Values {
    std::string name;
    std::optional<short> qty;
    std::optional<long> count, day, starts, id;
    std::optional<double> ratio, pay, stamp;
    std::optional<bool> done;
    std::string exact, raw, notes;
};

} // namespace

void WriteEveryTypeTable(const std::filesystem::path& path) {
    pxdoc_t* doc = PX_new2(
        [](pxdoc_t*, int, const char* message, void*) { ADD_FAILURE() << "pxlib: " << message; },
        nullptr, nullptr, nullptr);
    // The field array and the names come from the document's own allocator and are not freed here.
    auto* fields =
        static_cast<pxfield_t*>(doc->malloc(doc, kFieldCount * sizeof(pxfield_t), "fields"));
    int recordSize = 0;
    int offsets[kFieldCount];
    for (int f = 0; f < kFieldCount; ++f) {
        // Fields lie end to end without padding: Name at 0, Qty at 10, Count at 12, and so on to
        // Notes at 74, for a record of 94 bytes.
        offsets[f] = recordSize;
        fields[f].px_fname = static_cast<char*>(doc->malloc(doc, 26, "name"));
        std::strcpy(fields[f].px_fname, kFields[f].name);
        fields[f].px_ftype = kFields[f].type;
        fields[f].px_flen = kFields[f].length;
        fields[f].px_fdc = kFields[f].decimals;
        recordSize += kFields[f].length;
    }
    // The ASSERT macros return from the enclosing function, which is why this one must return
    // void.
    ASSERT_EQ(PX_create_file(doc, fields, kFieldCount, path.c_str(), pxfFileTypNonIndexDB), 0);
    std::filesystem::path blobs = path;
    blobs.replace_extension(".MB");
    ASSERT_EQ(PX_set_blob_file(doc, blobs.c_str()), 0);

    const Values rows[] = {
        {"Alder", 3, 70001, kMay4th1996, 47109000, 1, 0.5, 1234.5,
         kMay4th1996 * kMillisecondsADay + 47109000, true, "12.34", "\x01\x02\x03\x04",
         "Ships by rail"},
        {"Brook", -2, -5, kDec31st2001, 250, 2, -1.25, -0.75, std::nullopt, false, "-0.5", "", ""},
        {"Cole", {}, {}, {}, {}, 3, {}, {}, {}, {}, "", "", ""},
    };
    for (const Values& row : rows) {
        // Starting from zeros is what makes a blank: the format reads a field of zero bytes as
        // blank, so a value that is absent is simply not put.
        std::vector<char> record(static_cast<std::size_t>(recordSize), 0);
        auto next = [&](int f) { return record.data() + offsets[f]; };
        // pxlib takes text through a non-const pointer, so the row's constant strings are copied
        // first.
        std::string name = row.name;
        PX_put_data_alpha(doc, next(0), 10, name.data());
        if (row.qty)
            PX_put_data_short(doc, next(1), 2, *row.qty);
        if (row.count)
            PX_put_data_long(doc, next(2), 4, static_cast<int>(*row.count));
        if (row.ratio)
            PX_put_data_double(doc, next(3), 8, *row.ratio);
        if (row.pay)
            PX_put_data_double(doc, next(4), 8, *row.pay);
        if (row.done)
            PX_put_data_byte(doc, next(5), 1, *row.done ? 1 : 0);
        if (row.day)
            PX_put_data_long(doc, next(6), 4, static_cast<int>(*row.day));
        if (row.starts)
            PX_put_data_long(doc, next(7), 4, static_cast<int>(*row.starts));
        if (row.stamp)
            PX_put_data_double(doc, next(8), 8, *row.stamp);
        if (row.id)
            PX_put_data_long(doc, next(9), 4, static_cast<int>(*row.id));
        if (!row.exact.empty()) {
            std::string exact = row.exact;
            // The 4 is the field's decimals, not its 17 bytes as the other calls would have it.
            PX_put_data_bcd(doc, next(10), 4, exact.data());
        }
        if (!row.raw.empty()) {
            std::string raw = row.raw;
            PX_put_data_bytes(doc, next(11), 4, raw.data());
        }
        if (!row.notes.empty()) {
            std::string notes = row.notes;
            PX_put_data_blob(doc, next(12), 20, notes.data(), static_cast<int>(notes.size()));
        }
        ASSERT_GE(PX_put_record(doc, record.data()), 0);
    }
    PX_close(doc);
    PX_delete(doc);
}

} // namespace paradox::test
