#pragma once
// The values of one table's fields as callers see them: alpha and memo text turned from
// the table's code page into UTF-8, BLOb values read from the memo file beside the table
// (NAME.MB), which is read when a value first needs it.

#include "platform/bde/BlobFile.h"
#include "platform/bde/FieldCodec.h"
#include "platform/bde/TableHeader.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bde {

class FieldReader {
public:
    FieldReader(const std::filesystem::path& table, const TableHeader& header);

    // The field's text form (see FieldType); Problem when its memo file is missing or does
    // not match the record.
    std::string Text(const FieldLayout& field, FieldBytes bytes);
    // The stored value's bytes: BLOb content for BLOb types, the field's bytes otherwise;
    // nothing for a blank.
    std::optional<std::string> Bytes(const FieldLayout& field, FieldBytes bytes);
    static bool IsBlank(const FieldLayout& field, FieldBytes bytes);
    // UTF-8 text as the table stores it.
    std::string Stored(std::string_view text) const;
    // The memo file is read again at the next value that needs it.
    void Forget();

private:
    const BlobFile* MemoFile();
    std::filesystem::path memoPath_;
    std::uint16_t codePage_;
    bool looked_ = false;
    std::string memoBytes_;
    std::optional<BlobFile> memo_;
};

} // namespace bde
