#include "platform/bde/Table.h"

#include "platform/bde/FieldCodec.h"
#include "platform/bde/FieldReader.h"
#include "platform/bde/Problem.h"
#include "platform/bde/SharedTable.h"

#include <algorithm>
#include <cstring>

namespace bde {
namespace {

const FieldLayout& FieldNamed(const TableHeader& header, std::string_view name) {
    const FieldLayout* field = header.Find(name);
    if (!field)
        throw Problem(ErrorKind::FieldMissing, "field '" + std::string(name) + "' does not exist");
    return *field;
}

FieldBytes BytesOf(std::string_view row, const FieldLayout& field) {
    return FieldBytes(reinterpret_cast<const std::uint8_t*>(row.data()) + field.offset,
                      static_cast<std::size_t>(StorageSize(field.def)));
}

} // namespace

// The cursor over a SharedTable. The current row is known by its position and its bytes
// (the anchor). When the table changed since the cursor last looked, the cursor follows
// what each change did to the rows (an insert before it moves it down, a delete before it
// up; its own row deleted or edited elsewhere is lost, and the cursor goes on at the row
// after it), so a scan meets each row at most once and skips none that stayed. When the
// changes are not known (made by a repair or another program, or too many since), it
// finds its row again by its bytes, nearest first.
class Table::Impl {
public:
    explicit Impl(const std::filesystem::path& file) : shared(file), reader(file, shared.Header()) {
        MoveTo(0);
    }

    SharedTable shared;
    FieldReader reader;
    std::size_t index = 0;
    std::optional<std::string> anchor; // the current row's bytes; nothing at eof
    bool anchorLost = false;           // the current row went; index is the row after it
    std::uint64_t seenGeneration = 0;  // what of the table the cursor last followed
    std::uint64_t seenChange = 0;
    std::size_t seenRows = 0;

    std::string pending;             // the row being edited or inserted
    bool modified = false;           // SetField was called on it
    bool insertAtEnd = false;        // Append rather than Insert
    std::vector<FieldDef> fieldDefs; // as Fields() gives them

    std::size_t Size() const { return shared.RowCount(); }

    // Under a lock, after Refresh (or a change of this cursor's own); without one only onto
    // a row at hand (SharedTable::RowAtHand) of a table Unchanged since.
    void MoveTo(std::size_t position) {
        index = std::min(position, Size());
        anchor = index < Size() ? std::optional(std::string(shared.Row(index))) : std::nullopt;
        anchorLost = false;
        Remember();
    }

    void Remember() {
        if (seenGeneration != shared.Generation())
            reader.Forget();
        seenGeneration = shared.Generation();
        seenChange = shared.ChangeCount();
        seenRows = Size();
    }

    // Under a lock, after Refresh: finds the current row again, or the place after it.
    void Resolve() {
        if (seenGeneration == shared.Generation())
            return;
        if (const auto changes = shared.ChangesSince(seenChange, seenGeneration)) {
            for (const RowChange& change : *changes)
                Follow(change);
        } else {
            FindAgain();
        }
        index = anchor ? std::min(index, Size()) : Size();
        Remember();
    }

    void Follow(const RowChange& change) {
        if (!anchor)
            return; // at eof, and it stays there
        switch (change.kind) {
        case RowChange::Inserted:
            if (change.row < index || (change.row == index && !anchorLost))
                index += change.count;
            break;
        case RowChange::Deleted:
            if (change.row < index)
                --index;
            else if (change.row == index && !anchorLost)
                anchorLost = true;
            break;
        case RowChange::Edited:
            if (change.row == index && !anchorLost) {
                anchorLost = true;
                ++index;
            }
            break;
        case RowChange::Nothing:
            break;
        }
    }

    void FindAgain() {
        if (!anchor || anchorLost)
            return;
        const std::size_t size = Size();
        for (std::size_t distance = 0; distance <= std::max(index, size); ++distance) {
            for (const std::size_t at : {index + distance, index - distance}) {
                if (at <= index + distance && at < size && shared.Row(at) == *anchor) {
                    index = at;
                    return;
                }
            }
        }
        // Gone: as many rows as before say it was edited in place, so the row after it is
        // the next; fewer, that it was deleted and the row after it came up to its place.
        anchorLost = true;
        if (size == seenRows)
            ++index;
    }

    // The current row, to be changed: Problem when there is none or when it was changed or
    // deleted elsewhere since this cursor came to it.
    void RequireRowToChange() {
        Resolve();
        if (!anchor)
            throw Problem(ErrorKind::InvalidRequest, "there is no current row");
        if (anchorLost)
            throw Problem(ErrorKind::ChangedElsewhere,
                          "the current row was changed or deleted by another session");
    }

    void RequireWritable() const {
        if (const auto refusal = shared.WriteRefusal())
            throw Problem(ErrorKind::Unsupported, *refusal);
    }

    // Reads a field of the pending row, else of the current row as the cursor holds it: the
    // row's bytes are what the cursor finds it by, so a row still there reads the same, and
    // one deleted elsewhere reads as it was until the cursor moves on.
    template <typename Read> auto ReadField(bool fromPending, std::string_view name, Read&& read) {
        const FieldLayout& field = FieldNamed(shared.Header(), name);
        if (!fromPending && !anchor)
            throw Problem(ErrorKind::InvalidRequest, "there is no current row");
        return read(field, BytesOf(fromPending ? pending : *anchor, field));
    }
};

namespace {

// Runs an operation, turning the engine's Problems into DatabaseErrors naming the table.
template <typename Operation>
auto Guarded(const std::string& table, Operation&& operation) -> decltype(operation()) {
    try {
        return operation();
    } catch (const Problem& problem) {
        throw DatabaseError(problem.Kind(), table, problem.what());
    }
}

} // namespace

Table::Table(std::filesystem::path file, std::string displayName)
    : file_(std::move(file)),
      displayName_(displayName.empty() ? file_.string() : std::move(displayName)) {}

Table::~Table() = default;

void Table::Create(const std::vector<FieldDef>& fields) {
    Guarded(displayName_, [&] {
        if (IsOpen())
            throw Problem(ErrorKind::InvalidRequest,
                          "it is open; close it before creating it anew");
        CreateTableFile(file_, fields);
    });
}

void Table::Open() {
    Guarded(displayName_, [&] {
        if (IsOpen())
            return;
        impl_ = std::make_unique<Impl>(file_);
        for (const FieldLayout& field : impl_->shared.Header().Fields())
            impl_->fieldDefs.push_back(field.def);
        state_ = CursorState::Browse;
    });
}

void Table::Close() {
    impl_.reset();
    state_ = CursorState::Closed;
}

const std::vector<FieldDef>& Table::Fields() const {
    return Guarded(displayName_, [&]() -> const std::vector<FieldDef>& {
        if (!IsOpen())
            throw Problem(ErrorKind::InvalidRequest, "the table is not open");
        return impl_->fieldDefs;
    });
}

namespace {

void RequireOpen(bool open) {
    if (!open)
        throw Problem(ErrorKind::InvalidRequest, "the table is not open");
}

} // namespace

std::size_t Table::RecordCount() {
    return Guarded(displayName_, [&] {
        RequireOpen(IsOpen());
        const auto lock = impl_->shared.ReadLock();
        impl_->shared.Refresh();
        return impl_->Size();
    });
}

// A pending row is posted when it was changed, else dropped, before the cursor moves.
void Table::SettlePendingRow() {
    if (state_ != CursorState::Browse)
        impl_->modified ? Post() : Cancel();
}

void Table::First() {
    Guarded(displayName_, [&] {
        RequireOpen(IsOpen());
        SettlePendingRow();
        const auto lock = impl_->shared.ReadLock();
        impl_->shared.Refresh();
        impl_->MoveTo(0);
    });
}

void Table::Next() {
    Guarded(displayName_, [&] {
        RequireOpen(IsOpen());
        SettlePendingRow();
        Impl& impl = *impl_;
        // A scan steps through a table nobody changes without taking the lock, as long as
        // the next row is in a block it holds: a block is read only under the lock, since a
        // change might begin meanwhile.
        const std::size_t next = impl.anchorLost ? impl.index : impl.index + 1;
        if (impl.seenGeneration == impl.shared.Generation() && impl.shared.RowAtHand(next) &&
            impl.shared.Unchanged()) {
            impl.MoveTo(next);
            return;
        }
        const auto lock = impl.shared.ReadLock();
        impl.shared.Refresh();
        impl.Resolve();
        impl.MoveTo(impl.anchorLost ? impl.index : impl.index + 1);
    });
}

// Whether the cursor is past the last row, as its last step found it: a cursor holds its
// row until it moves, whatever others do meanwhile.
bool Table::Eof() {
    return Guarded(displayName_, [&] {
        RequireOpen(IsOpen());
        if (state_ != CursorState::Browse)
            return false;
        return !impl_->anchor || (impl_->anchorLost && impl_->index >= impl_->Size());
    });
}

void Table::MoveToRow(std::size_t row) {
    Guarded(displayName_, [&] {
        RequireOpen(IsOpen());
        SettlePendingRow();
        const auto lock = impl_->shared.ReadLock();
        impl_->shared.Refresh();
        impl_->MoveTo(row);
    });
}

std::size_t Table::RowNumber() const {
    return Guarded(displayName_, [&] {
        RequireOpen(IsOpen());
        return impl_->index;
    });
}

bool Table::Locate(std::string_view fieldName, std::string_view value) {
    return Guarded(displayName_, [&] {
        RequireOpen(IsOpen());
        SettlePendingRow();
        const auto lock = impl_->shared.ReadLock();
        impl_->shared.Refresh();
        SharedTable& shared = impl_->shared;
        const FieldLayout& field = FieldNamed(shared.Header(), fieldName);
        const auto at = static_cast<std::size_t>(field.offset);
        const auto size = static_cast<std::size_t>(StorageSize(field.def));
        // Alpha compares as its text reads: up to the first NUL, so longer text or text
        // holding a NUL never matches. Fixed-size types compare by their encoded bytes, the
        // others as their text.
        const FieldType type = field.def.type;
        const bool alpha = type == FieldType::Alpha;
        const bool byText = !alpha && !IsWritable(type);
        std::string wanted = alpha ? impl_->reader.Stored(value) : std::string(value);
        if (alpha && (wanted.size() > size || value.find('\0') != std::string_view::npos))
            return false;
        if (!alpha && !byText) {
            wanted.assign(size, '\0');
            EncodeText(field.def, value,
                       MutableFieldBytes(reinterpret_cast<std::uint8_t*>(wanted.data()), size));
        }
        const bool whole = wanted.size() == size;
        for (std::size_t i = 0; i < shared.RowCount(); ++i) {
            const std::string_view row = shared.Row(i);
            const bool match = byText ? impl_->reader.Text(field, BytesOf(row, field)) == value
                                      : row.substr(at, wanted.size()) == wanted &&
                                            (whole || row[at + wanted.size()] == '\0');
            if (match) {
                impl_->MoveTo(i);
                return true;
            }
        }
        impl_->Resolve();
        return false;
    });
}

std::vector<std::vector<std::string>> Table::ReadAllRows() {
    return Guarded(displayName_, [&] {
        RequireOpen(IsOpen());
        const auto lock = impl_->shared.ReadLock();
        impl_->shared.Refresh();
        impl_->Resolve();
        const auto& fields = impl_->shared.Header().Fields();
        std::vector<std::vector<std::string>> rows;
        rows.reserve(impl_->Size());
        impl_->shared.ForEachRow([&](std::size_t, std::string_view bytes) {
            std::vector<std::string>& row = rows.emplace_back();
            row.reserve(fields.size());
            for (const FieldLayout& field : fields)
                row.push_back(impl_->reader.Text(field, BytesOf(bytes, field)));
        });
        return rows;
    });
}

std::string Table::FieldAsString(std::string_view field) {
    return Guarded(displayName_, [&] {
        RequireOpen(IsOpen());
        return impl_->ReadField(state_ != CursorState::Browse, field,
                                [&](const FieldLayout& layout, FieldBytes bytes) {
                                    return impl_->reader.Text(layout, bytes);
                                });
    });
}

std::optional<std::string> Table::FieldAsBytes(std::string_view field) {
    return Guarded(displayName_, [&] {
        RequireOpen(IsOpen());
        return impl_->ReadField(state_ != CursorState::Browse, field,
                                [&](const FieldLayout& layout, FieldBytes bytes) {
                                    return impl_->reader.Bytes(layout, bytes);
                                });
    });
}

bool Table::FieldIsBlank(std::string_view field) {
    return Guarded(displayName_, [&] {
        RequireOpen(IsOpen());
        return impl_->ReadField(state_ != CursorState::Browse, field, FieldReader::IsBlank);
    });
}

namespace {

template <typename Decode> auto Typed(Decode decode) {
    return [decode](const FieldLayout& field, FieldBytes bytes) {
        return decode(field.def.type, bytes);
    };
}

} // namespace

std::optional<std::int32_t> Table::FieldAsInteger(std::string_view field) {
    return Guarded(displayName_, [&] {
        RequireOpen(IsOpen());
        return impl_->ReadField(state_ != CursorState::Browse, field, Typed(DecodeInteger));
    });
}

std::optional<double> Table::FieldAsNumber(std::string_view field) {
    return Guarded(displayName_, [&] {
        RequireOpen(IsOpen());
        return impl_->ReadField(state_ != CursorState::Browse, field, Typed(DecodeNumber));
    });
}

std::optional<bool> Table::FieldAsLogical(std::string_view field) {
    return Guarded(displayName_, [&] {
        RequireOpen(IsOpen());
        return impl_->ReadField(state_ != CursorState::Browse, field, Typed(DecodeLogical));
    });
}

void Table::SetFieldAsString(std::string_view fieldName, std::string_view value) {
    Guarded(displayName_, [&] {
        RequireOpen(IsOpen());
        if (state_ == CursorState::Browse)
            throw Problem(ErrorKind::InvalidRequest, "the table is not in edit or insert mode");
        const FieldLayout& field = FieldNamed(impl_->shared.Header(), fieldName);
        const std::string stored =
            field.def.type == FieldType::Alpha ? impl_->reader.Stored(value) : std::string(value);
        EncodeText(
            field.def, stored,
            MutableFieldBytes(reinterpret_cast<std::uint8_t*>(impl_->pending.data()) + field.offset,
                              static_cast<std::size_t>(StorageSize(field.def))));
        impl_->modified = true;
    });
}

void Table::SetFieldBlank(std::string_view field) {
    SetFieldAsString(field, "");
}

void Table::Append() {
    StartBlankRow(true);
}

void Table::Insert() {
    StartBlankRow(false);
}

void Table::StartBlankRow(bool atEnd) {
    Guarded(displayName_, [&] {
        RequireOpen(IsOpen());
        impl_->RequireWritable();
        SettlePendingRow();
        impl_->pending.assign(impl_->shared.Header().RecordSize(), '\0');
        impl_->modified = false;
        impl_->insertAtEnd = atEnd;
        state_ = CursorState::Insert;
    });
}

void Table::Edit() {
    Guarded(displayName_, [&] {
        RequireOpen(IsOpen());
        if (state_ != CursorState::Browse)
            return;
        impl_->RequireWritable();
        {
            const auto lock = impl_->shared.ReadLock();
            impl_->shared.Refresh();
            if (impl_->Size() > 0) {
                impl_->RequireRowToChange();
                impl_->pending = *impl_->anchor;
                impl_->modified = false;
                state_ = CursorState::Edit;
                return;
            }
        }
        Insert(); // as the class library does: editing an empty table inserts
    });
}

void Table::Post() {
    Guarded(displayName_, [&] {
        RequireOpen(IsOpen());
        if (state_ == CursorState::Browse)
            throw Problem(ErrorKind::InvalidRequest, "the table is not in edit or insert mode");
        Impl& impl = *impl_;
        impl.RequireWritable();
        const auto lock = impl.shared.WriteLock();
        impl.shared.Refresh();
        std::size_t position;
        if (state_ == CursorState::Edit) {
            impl.RequireRowToChange();
            if (*impl.anchor == impl.pending) {
                state_ = CursorState::Browse;
                return;
            }
            position = impl.index;
            impl.shared.Replace(position, impl.pending);
        } else {
            impl.Resolve();
            position = impl.insertAtEnd ? impl.Size() : impl.index;
            impl.shared.Insert(position, {impl.pending});
        }
        impl.MoveTo(position);
        state_ = CursorState::Browse;
    });
}

void Table::AppendRows(const std::vector<std::vector<std::string>>& rows) {
    Guarded(displayName_, [&] {
        RequireOpen(IsOpen());
        SettlePendingRow();
        Impl& impl = *impl_;
        impl.RequireWritable();
        const auto& fields = impl.shared.Header().Fields();
        // Encoded first: a value that is no value of its field changes nothing.
        std::vector<std::string> records;
        records.reserve(rows.size());
        for (const auto& values : rows) {
            if (values.size() > fields.size())
                throw Problem(ErrorKind::InvalidRequest,
                              "a row has " + std::to_string(values.size()) +
                                  " values for a table of " + std::to_string(fields.size()) +
                                  " fields");
            std::string& record = records.emplace_back(impl.shared.Header().RecordSize(), '\0');
            for (std::size_t i = 0; i < values.size(); ++i) {
                const FieldLayout& field = fields[i];
                EncodeText(
                    field.def,
                    field.def.type == FieldType::Alpha ? impl.reader.Stored(values[i]) : values[i],
                    MutableFieldBytes(reinterpret_cast<std::uint8_t*>(record.data()) + field.offset,
                                      static_cast<std::size_t>(StorageSize(field.def))));
            }
        }
        const std::size_t step = impl.shared.MaxRecordsPerChange();
        for (std::size_t done = 0; done < records.size(); done += step) {
            const auto lock = impl.shared.WriteLock();
            impl.shared.Refresh();
            impl.Resolve();
            const auto first = records.begin() + static_cast<std::ptrdiff_t>(done);
            impl.shared.Insert(impl.Size(), std::vector<std::string>(
                                                first, first + static_cast<std::ptrdiff_t>(std::min(
                                                                   step, records.size() - done))));
            impl.Resolve();
        }
    });
}

void Table::Cancel() {
    if (state_ == CursorState::Edit || state_ == CursorState::Insert)
        state_ = CursorState::Browse;
}

void Table::Delete() {
    Guarded(displayName_, [&] {
        RequireOpen(IsOpen());
        if (state_ == CursorState::Insert) {
            Cancel();
            return;
        }
        Impl& impl = *impl_;
        impl.RequireWritable();
        const auto lock = impl.shared.WriteLock();
        impl.shared.Refresh();
        impl.RequireRowToChange();
        const std::size_t position = impl.index;
        impl.shared.Delete(position);
        impl.MoveTo(position);
        state_ = CursorState::Browse;
    });
}

} // namespace bde
