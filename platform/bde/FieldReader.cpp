/*
 * Turns a field's stored bytes into text or raw values. Text picks a form by field type and goes
 * through Bytes for memo text; Bytes takes a BLOb value from the record itself when it fits there,
 * and otherwise from the memo file that MemoFile loads. looked_, memo_ and memoBytes_ together
 * remember the outcome of that load, a missing file included, until Forget clears them.
 */
#include "platform/bde/FieldReader.h"

#include "platform/bde/CodePage.h"
#include "platform/bde/PosixFile.h"
#include "platform/bde/Problem.h"
#include "platform/win/UniqueFd.h"

#include <algorithm>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>

namespace bde {
namespace {

// Follows the case of the extension's first letter: orders.db gives orders.mb, ORDERS.DB gives
// ORDERS.MB. A table without an extension gets .MB.
std::filesystem::path MemoPathOf(const std::filesystem::path& table) {
    const std::string extension = table.extension().string();
    const bool lowerCase = extension.size() > 1 && extension[1] >= 'a' && extension[1] <= 'z';
    std::filesystem::path memo = table;
    memo.replace_extension(lowerCase ? ".mb" : ".MB");
    return memo;
}

// Without a zero byte the whole field counts. The view points into the field's bytes and must not
// outlive them.
std::string_view UpToNul(FieldBytes bytes) {
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    return {reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::size_t>(end - bytes.begin())};
}

} // namespace

FieldReader::FieldReader(const std::filesystem::path& table, const TableHeader& header)
    : memoPath_(MemoPathOf(table)), codePage_(header.Layout().codePage) {}

bool FieldReader::IsBlank(const FieldLayout& field, FieldBytes bytes) {
    if (IsBlob(field.def.type))
        return BlobDescriptorOf(bytes).length == 0;
    // Qualified, because the member of the same name hides the free function here.
    return bde::IsBlank(bytes);
}

std::string FieldReader::Text(const FieldLayout& field, FieldBytes bytes) {
    switch (field.def.type) {
    case FieldType::Alpha:
        return CodePageToUtf8(UpToNul(bytes), codePage_);
    case FieldType::Memo:
    case FieldType::FormattedMemo: {
        const auto value = Bytes(field, bytes);
        return value ? CodePageToUtf8(*value, codePage_) : std::string();
    }
    case FieldType::Binary:
    case FieldType::Graphic:
    case FieldType::Ole:
        // The size comes from the descriptor in the record, so this form needs no memo file.
        return IsBlank(field, bytes)
                   ? std::string()
                   : "<" + std::to_string(BlobDescriptorOf(bytes).length) + " bytes>";
    case FieldType::Bytes:
        return IsBlank(field, bytes) ? std::string()
                                     : "<" + std::to_string(bytes.size()) + " bytes>";
    case FieldType::Bcd:
        return DecodeBcd(bytes, field.def.size);
    default:
        return DecodeText(field.def.type, bytes);
    }
}

std::optional<std::string> FieldReader::Bytes(const FieldLayout& field, FieldBytes bytes) {
    if (IsBlob(field.def.type)) {
        // Tried first, so that such values stay readable when the memo file is missing.
        if (BlobFitsInLeader(bytes))
            return BlobValue(bytes, nullptr);
        const BlobFile* memo = MemoFile();
        if (!memo)
            throw Problem(ErrorKind::TableMissing,
                          "its memo file " + memoPath_.filename().string() + " is missing");
        return BlobValue(bytes, memo);
    }
    if (IsBlank(field, bytes))
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string FieldReader::Stored(std::string_view text) const {
    return Utf8ToCodePage(text, codePage_);
}

void FieldReader::Forget() {
    looked_ = false;
    // memo_ was built over memoBytes_, so it goes before the bytes do. Pointers that MemoFile
    // returned are invalid from here on.
    memo_.reset();
    memoBytes_.clear();
}

const BlobFile* FieldReader::MemoFile() {
    if (looked_)
        return memo_ ? &*memo_ : nullptr;
    const win::UniqueFd fd(OpenRetrying(memoPath_.c_str(), O_RDONLY));
    if (!fd) {
        if (errno == ENOENT || errno == ENOTDIR) {
            // Absence is remembered too; other open errors throw with looked_ still false, so the
            // next value tries again.
            looked_ = true;
            return nullptr;
        }
        throw SystemProblem("cannot open its memo file " + memoPath_.filename().string());
    }
    struct stat st {};
    // A directory can be opened read-only as well, so the open alone proves little.
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        throw Problem(ErrorKind::Corrupt,
                      "its memo file " + memoPath_.filename().string() + " is not a file");
    memoBytes_ =
        ReadAt(fd.Get(), 0, static_cast<std::size_t>(st.st_size), "cannot read its memo file");
    memo_.emplace(
        std::span(reinterpret_cast<const std::uint8_t*>(memoBytes_.data()), memoBytes_.size()),
        memoPath_.filename().string());
    looked_ = true;
    return &*memo_;
}

} // namespace bde
