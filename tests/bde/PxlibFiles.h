#pragma once
// Tables written and read by pxlib, the independent implementation of the file format
// that the interop tests and benchmarks compare the engine with.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct px_doc;

namespace bde::testing {

struct PxField {
    std::string name;
    int type = 0;     // pxlib's type code (pxfAlpha...)
    int length = 0;   // bytes in the record
    int decimals = 0; // BCD only
};

// One value to write: nothing for a blank, else by type: the raw bytes (alpha, bytes, BLOb
// types), an integer in decimal (short, long, autoincrement, date as a day number, time in
// milliseconds, logical 0/1), a double (number, currency, timestamp in milliseconds), or the
// decimal (BCD).
using PxInput = std::optional<std::string>;

// Writes a table of the rows, with its memo file when mb is given; codePage as pxlib sets it.
// keyFields > 0 makes it keyed on its first keyFields fields (file type 0); pxlib stores the
// rows in the order given, so give them in key order.
void WriteWithPxlib(const std::filesystem::path& db, const std::vector<PxField>& fields,
                    const std::vector<std::vector<PxInput>>& rows, int codePage,
                    const std::optional<std::filesystem::path>& mb = std::nullopt,
                    int keyFields = 0);

struct PxCell {
    bool isNull = true;
    long integer = 0;
    double number = 0;
    std::string bytes;
};

struct PxTable {
    std::vector<PxField> fields;
    std::vector<std::vector<PxCell>> rows;
    std::vector<std::string> records; // each row's raw record
    int codePage = 0;
    std::vector<std::string> errors; // what pxlib complained of
};

// A table opened for reading by pxlib, with its memo file and primary index when given
// (pxlib then finds a record through the index instead of walking the block chain).
class PxlibReader {
public:
    PxlibReader(const std::filesystem::path& db, const std::optional<std::filesystem::path>& mb,
                const std::optional<std::filesystem::path>& px = std::nullopt);
    ~PxlibReader();
    PxlibReader(const PxlibReader&) = delete;
    PxlibReader& operator=(const PxlibReader&) = delete;

    bool IsOpen() const { return open_; }
    px_doc* Doc() const;
    const std::vector<std::string>& Errors() const;

private:
    struct Files;
    std::unique_ptr<Files> files_;
    bool open_ = false;
};

// Every row as pxlib reads it, in the order of the block chain, with the memo file when mb
// is given; nothing when pxlib cannot open the file.
std::optional<PxTable> ReadWithPxlib(const std::filesystem::path& db,
                                     const std::optional<std::filesystem::path>& mb = {});

} // namespace bde::testing
