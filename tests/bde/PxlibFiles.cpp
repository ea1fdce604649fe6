/*
 * Writes whole tables through pxlib and reads them back into plain structs. A Document pairs a
 * pxlib handle with the files opened for it and the messages pxlib reports, and cleans up in its
 * destructor. Writing turns the text inputs into raw records one row at a time and throws on
 * failure; reading goes through PxlibReader, which reports failure by staying closed, and copies
 * values out before freeing pxlib's memory.
 */
#include "PxlibFiles.h"

extern "C" { // the header declares C functions without saying so
#include <paradox.h>
// The library's own memo file stream, which it exports without declaring.
pxstream_t* px_stream_new_file(pxdoc_t* doc, int mode, int close, FILE* file);
size_t px_mb_read(pxblob_t* blob, pxstream_t* stream, size_t count, void* buffer);
int px_mb_seek(pxblob_t* blob, pxstream_t* stream, long offset, int whence);
long px_mb_tell(pxblob_t* blob, pxstream_t* stream);
mbhead_t* get_mb_head(pxblob_t* blob, pxstream_t* stream);
}

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace bde::testing {
namespace {

// The last argument is the pointer given to PX_new3, here the owning Document's errors vector; the
// text is copied into it.
void CollectError(pxdoc_t*, int, const char* message, void* errors) {
    static_cast<std::vector<std::string>*>(errors)->push_back(message);
}

struct Document {
    Document() : doc(PX_new3(CollectError, nullptr, nullptr, nullptr, &errors)) {}
    // The files are closed last, because PX_close may still work on them.
    ~Document() {
        PX_close(doc);
        PX_delete(doc);
        for (FILE* f : files)
            std::fclose(f);
    }
    FILE* Open(const std::filesystem::path& path, const char* mode) {
        FILE* f = std::fopen(path.c_str(), mode);
        if (!f)
            throw std::runtime_error("cannot open " + path.string());
        // Recorded at once, so the destructor closes the file even when the pxlib call that
        // receives it fails.
        files.push_back(f);
        return f;
    }
    // Must stay declared before doc: members are initialized in this order, and doc's initializer
    // passes the address of errors to pxlib.
    std::vector<std::string> errors;
    pxdoc_t* doc;
    std::vector<FILE*> files;
};

bool IsBlobType(int type) {
    return type == pxfMemoBLOb || type == pxfBLOb || type == pxfFmtMemoBLOb || type == pxfOLE ||
           type == pxfGraphic;
}

// Writes one non-blank value at its place in the raw record, choosing the pxlib call by field
// type. Numeric text goes through std::stol or std::strtod: stol throws on text without a number,
// strtod gives 0.
void PutValue(pxdoc_t* doc, char* at, const PxField& field, const std::string& value) {
    switch (field.type) {
    case pxfAlpha:
    case pxfBytes: {
        std::string padded = value;
        // Pads a short value with NULs and cuts a long one to the field's length, so the copy
        // never runs into the next field.
        padded.resize(std::size_t(field.length), '\0');
        std::memcpy(at, padded.data(), padded.size());
        break;
    }
    case pxfShort:
        PX_put_data_short(doc, at, 2, static_cast<short>(std::stol(value)));
        break;
    case pxfLong:
    case pxfAutoInc:
    case pxfDate:
    case pxfTime:
        PX_put_data_long(doc, at, 4, static_cast<int>(std::stol(value)));
        break;
    case pxfNumber:
    case pxfCurrency:
    case pxfTimestamp:
        PX_put_data_double(doc, at, 8, std::strtod(value.c_str(), nullptr));
        break;
    case pxfLogical:
        PX_put_data_byte(doc, at, 1, static_cast<char>(std::stol(value)));
        break;
    case pxfBCD:
        PX_put_data_bcd(doc, at, field.decimals, const_cast<char*>(value.c_str()));
        break;
    default:
        if (!IsBlobType(field.type))
            throw std::invalid_argument("no such pxlib type");
        // The value goes to the memo file, so its document must already have px_blob set;
        // WriteWithPxlib does that before the first row.
        if (PX_put_data_blob(doc, at, field.length, const_cast<char*>(value.data()),
                             static_cast<int>(value.size())) < 0)
            throw std::runtime_error("pxlib could not store a BLOb");
    }
}

// PX_set_blob_fp of Debian's pxlib 0.6.8 overruns its stack while it lists the file's blocks
// (even on a file pxlib wrote), so the memo file is set up as it does, without that list,
// which reading does not use. PX_close closes the file.
bool OpenMemoFile(pxdoc_t* doc, const std::filesystem::path& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    pxblob_t* blob = PX_new_blob(doc);
    // With px_true the stream owns the file from here on, which is why it is not listed in a
    // Document's files.
    blob->mb_stream = px_stream_new_file(doc, pxfFileRead, px_true, file);
    blob->read = px_mb_read;
    blob->seek = px_mb_seek;
    blob->tell = px_mb_tell;
    blob->mb_head = get_mb_head(blob, blob->mb_stream);
    // A null head means the header could not be read, and the caller then treats the table as not
    // opened.
    return blob->mb_head != nullptr;
}

} // namespace

// The order matters: create the table, set its header values, attach the memo file, then put the
// records. Each row must have at least as many inputs as there are fields, since row[i] is read
// unchecked.
void WriteWithPxlib(const std::filesystem::path& db, const std::vector<PxField>& fields,
                    const std::vector<std::vector<PxInput>>& rows, int codePage,
                    const std::optional<std::filesystem::path>& mb, int keyFields) {
    Document px;
    // Allocated with the document's own allocator and handed to PX_create_fp, not freed here.
    auto* descriptors = static_cast<pxfield_t*>(
        px.doc->malloc(px.doc, fields.size() * sizeof(pxfield_t), "fields"));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        descriptors[i].px_fname = PX_strdup(px.doc, fields[i].name.c_str());
        descriptors[i].px_ftype = static_cast<char>(fields[i].type);
        descriptors[i].px_flen = fields[i].length;
        descriptors[i].px_fdc = fields[i].decimals;
    }
    if (PX_create_fp(px.doc, descriptors, static_cast<int>(fields.size()), px.Open(db, "w+"),
                     keyFields ? pxfFileTypIndexDB : pxfFileTypNonIndexDB) < 0)
        throw std::runtime_error("pxlib could not create " + db.string());
    PX_set_value(px.doc, "codepage", static_cast<float>(codePage));
    if (keyFields)
        PX_set_value(px.doc, "numprimkeys", static_cast<float>(keyFields));
    PX_set_parameter(px.doc, "tablename", db.filename().c_str());
    if (mb) {
        pxblob_t* blob = PX_new_blob(px.doc);
        FILE* file = std::fopen(mb->c_str(), "w+");
        if (!file || PX_create_blob_fp(blob, file) < 0)
            throw std::runtime_error("pxlib could not create " + mb->string());
        blob->mb_stream->close = px_true; // so that closing the table closes and frees it all
        px.doc->px_blob = blob;
    }
    std::vector<char> record(std::size_t(PX_get_recordsize(px.doc)));
    for (const auto& row : rows) {
        // Zero bytes stand for a blank, so a skipped input needs no write; clearing also removes
        // what the previous row left in the buffer.
        std::fill(record.begin(), record.end(), '\0');
        std::size_t offset = 0;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (row[i])
                PutValue(px.doc, record.data() + offset, fields[i], *row[i]);
            // Advances past blanks too, so later fields keep their places: after lengths 20 and 2
            // the third field starts at 22.
            offset += std::size_t(fields[i].length);
        }
        if (PX_put_record(px.doc, record.data()) < 0)
            throw std::runtime_error("pxlib could not write a record");
    }
    if (px.doc->px_blob) { // PX_close of pxlib 0.6.8 leaves the memo file's memory behind
        PX_delete_blob(px.doc->px_blob);
        // Cleared so that PX_close, run later by the Document's destructor, does not touch the
        // deleted memo file.
        px.doc->px_blob = nullptr;
    }
    // Catches what pxlib reported through the error handler without a failing return value; the
    // first message is thrown.
    if (!px.errors.empty())
        throw std::runtime_error("pxlib: " + px.errors.front());
}

struct PxlibReader::Files {
    // Members are destroyed in reverse order, so db goes before index.
    Document index, db; // the table's document goes first: it uses the index's
};

// Each failure returns early and leaves open_ false instead of throwing, except that a table or
// index file that cannot be opened at all makes Document::Open throw.
PxlibReader::PxlibReader(const std::filesystem::path& db,
                         const std::optional<std::filesystem::path>& mb,
                         const std::optional<std::filesystem::path>& px)
    : files_(std::make_unique<Files>()) {
    pxdoc_t* doc = files_->db.doc;
    if (PX_open_fp(doc, files_->db.Open(db, "rb")) < 0)
        return;
    if (mb && !OpenMemoFile(doc, *mb))
        return;
    if (px) {
        pxdoc_t* index = files_->index.doc;
        if (PX_open_fp(index, files_->index.Open(*px, "rb")) < 0 ||
            PX_read_primary_index(index) < 0)
            return;
        // The table's own list of its blocks, which the index's entries replace (pxlib would
        // leave it behind).
        doc->free(doc, doc->px_indexdata);
        // Cleared before PX_add_primary_index, so that no pointer to the freed list remains if
        // that call fails.
        doc->px_indexdata = nullptr;
        if (PX_add_primary_index(doc, index) < 0)
            return;
    }
    open_ = true;
}

PxlibReader::~PxlibReader() {
    // pxlib 0.6.8 does not free the keys of the index entries it read.
    pxdoc_t* index = files_->index.doc;
    // Null when no index was read, and the loop then does nothing. This body runs before files_ is
    // destroyed, so the index document is still alive.
    auto* entries = static_cast<pxpindex_t*>(index->px_data);
    for (int i = 0; entries && i < index->px_datalen; ++i) {
        index->free(index, entries[i].data);
        entries[i].data = nullptr;
    }
}

pxdoc_t* PxlibReader::Doc() const {
    return files_->db.doc;
}

const std::vector<std::string>& PxlibReader::Errors() const {
    return files_->db.errors;
}

// Reads each record twice, once raw and once as decoded values, so that callers can check pxlib's
// idea of a blank against the stored bytes. A record that cannot be read ends the loop, and the
// rows so far are returned with the errors.
std::optional<PxTable> ReadWithPxlib(const std::filesystem::path& db,
                                     const std::optional<std::filesystem::path>& mb) {
    PxlibReader reader(db, mb);
    if (!reader.IsOpen())
        return std::nullopt;
    PxTable table;
    pxdoc_t* doc = reader.Doc();
    table.codePage = doc->px_head->px_doscodepage;
    const int numFields = PX_get_num_fields(doc);
    for (int f = 0; f < numFields; ++f) {
        const pxfield_t* field = PX_get_field(doc, f);
        table.fields.push_back({field->px_fname, field->px_ftype, field->px_flen, field->px_fdc});
    }
    std::vector<char> raw(std::size_t(PX_get_recordsize(doc)));
    for (int r = 0; r < PX_get_num_records(doc); ++r) {
        if (!PX_get_record(doc, r, raw.data()))
            break;
        table.records.emplace_back(raw.data(), raw.size());
        pxval_t** values = PX_retrieve_record(doc, r);
        if (!values)
            break;
        std::vector<PxCell> row;
        for (int f = 0; f < numFields; ++f) {
            pxval_t* v = values[f];
            PxCell cell;
            cell.isNull = v->isnull;
            const int type = table.fields[std::size_t(f)].type;
            const bool isText =
                type == pxfAlpha || type == pxfBytes || type == pxfBCD || IsBlobType(type);
            if (isText) {
                if (!v->isnull && v->value.str.val) {
                    // Alpha and BCD values end at their NUL; bytes and BLObs may contain NULs, so
                    // they need the stored length.
                    const std::size_t length = type == pxfAlpha || type == pxfBCD
                                                   ? std::strlen(v->value.str.val)
                                                   : std::size_t(v->value.str.len);
                    cell.bytes.assign(v->value.str.val, length);
                    // The string is a separate allocation from the value that points to it, so it
                    // is freed first, then the value, then the array.
                    doc->free(doc, v->value.str.val);
                }
            } else if (type == pxfNumber || type == pxfCurrency || type == pxfTimestamp) {
                cell.number = v->value.dval;
            } else {
                cell.integer = v->value.lval;
            }
            row.push_back(std::move(cell));
            doc->free(doc, v);
        }
        doc->free(doc, values);
        table.rows.push_back(std::move(row));
    }
    table.errors = reader.Errors();
    return table;
}

} // namespace bde::testing
