#include "platform/bde/Table.h"

#include "platform/bde/FieldCodec.h"
#include "platform/bde/Problem.h"
#include "platform/bde/RowAlignment.h"
#include "platform/bde/SharedTable.h"

#include <algorithm>
#include <cstring>

namespace bde {
namespace {

const FieldLayout& FieldNamed(const TableImage& image, std::string_view name) {
    const FieldLayout* field = image.Find(name);
    if (!field)
        throw Problem(ErrorKind::FieldMissing, "field '" + std::string(name) + "' does not exist");
    return *field;
}

FieldBytes BytesOf(const std::string& row, const FieldLayout& field) {
    return FieldBytes(reinterpret_cast<const std::uint8_t*>(row.data()) + field.offset,
                      static_cast<std::size_t>(StorageSize(field.def)));
}

} // namespace

// The cursor over a SharedTable. The current row is known by its position and its bytes
// (the anchor), and the cursor keeps the rows as it last saw them. When another session
// changed the table, the rows of the two images are paired up (AlignRows): the cursor
// follows its row when it is still there, and otherwise goes on at the first row it has
// not visited yet, so a scan meets each row at most once and skips none that stayed.
class Table::Impl {
public:
    explicit Impl(const std::filesystem::path& file) : shared(file) { MoveTo(0); }

    SharedTable shared;
    std::size_t index = 0;
    std::optional<std::string> anchor; // the current row's bytes; nothing at eof
    bool anchorLost = false;           // the current row went; index is the row after it
    std::vector<std::string> seen;     // the rows as this cursor last saw them
    std::uint64_t seenGeneration = 0;

    std::string pending;             // the row being edited or inserted
    bool modified = false;           // SetField was called on it
    bool insertAtEnd = false;        // Append rather than Insert
    std::vector<FieldDef> fieldDefs; // as Fields() gives them

    const std::vector<std::string>& Rows() const { return shared.Image().Rows(); }

    // Under a lock, after Refresh (or a change of this cursor's own).
    void MoveTo(std::size_t position) {
        index = std::min(position, Rows().size());
        anchor = index < Rows().size() ? std::optional(Rows()[index]) : std::nullopt;
        anchorLost = false;
        Remember();
    }

    // Under a lock, after Refresh: finds the current row again, or the place after it.
    void Resolve() {
        if (seenGeneration == shared.Generation())
            return;
        if (!anchor) {
            index = Rows().size();
        } else {
            const std::vector<std::size_t> match = AlignRows(seen, Rows());
            if (!anchorLost && match[index] != NoRow) {
                index = match[index];
            } else {
                index = FirstUnvisited(match, anchorLost ? index : index + 1);
                anchorLost = true;
            }
        }
        Remember();
    }

    // Where the rows from seen[from] on begin in the table now. Rows that stayed are
    // found by the match; the changed ones between two that stayed (a gap) are taken as
    // edited in place when the gap kept its length, else passed over, since which of them
    // were visited cannot be told.
    std::size_t FirstUnvisited(const std::vector<std::size_t>& match, std::size_t from) const {
        std::size_t gapEnd = from;
        while (gapEnd < seen.size() && match[gapEnd] == NoRow)
            ++gapEnd;
        std::size_t gapStart = from;
        while (gapStart > 0 && match[gapStart - 1] == NoRow)
            --gapStart;
        const std::size_t afterStart = gapStart == 0 ? 0 : match[gapStart - 1] + 1;
        const std::size_t afterEnd = gapEnd == seen.size() ? Rows().size() : match[gapEnd];
        if (afterEnd - afterStart == gapEnd - gapStart)
            return afterStart + (from - gapStart);
        return afterEnd;
    }

    void Remember() {
        if (seenGeneration == shared.Generation())
            return;
        seen = Rows();
        seenGeneration = shared.Generation();
    }

    // The current row, to be changed: Problem when there is none or when it was changed or
    // deleted elsewhere since this cursor came to it.
    const std::string& RowToChange() {
        Resolve();
        if (!anchor)
            throw Problem(ErrorKind::InvalidRequest, "there is no current row");
        if (anchorLost)
            throw Problem(ErrorKind::ChangedElsewhere,
                          "the current row was changed or deleted by another session");
        return Rows()[index];
    }

    // Reads a field of the pending row, else of the current row as the cursor holds it: the
    // row's bytes are what the cursor finds it by, so a row still there reads the same, and
    // one deleted elsewhere reads as it was until the cursor moves on.
    template <typename Read> auto ReadField(bool fromPending, std::string_view name, Read&& read) {
        const FieldLayout& field = FieldNamed(shared.Image(), name);
        if (!fromPending && !anchor)
            throw Problem(ErrorKind::InvalidRequest, "there is no current row");
        return read(field.def.type, BytesOf(fromPending ? pending : *anchor, field));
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
        for (const FieldLayout& field : impl_->shared.Image().Fields())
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
        return impl_->Rows().size();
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
        const auto lock = impl_->shared.ReadLock();
        impl_->shared.Refresh();
        impl_->Resolve();
        impl_->MoveTo(impl_->anchorLost ? impl_->index : impl_->index + 1);
    });
}

bool Table::Eof() {
    return Guarded(displayName_, [&] {
        RequireOpen(IsOpen());
        if (state_ != CursorState::Browse)
            return false;
        const auto lock = impl_->shared.ReadLock();
        impl_->shared.Refresh();
        impl_->Resolve();
        return impl_->index >= impl_->Rows().size();
    });
}

bool Table::Locate(std::string_view fieldName, std::string_view value) {
    return Guarded(displayName_, [&] {
        RequireOpen(IsOpen());
        SettlePendingRow();
        const auto lock = impl_->shared.ReadLock();
        impl_->shared.Refresh();
        const FieldLayout& field = FieldNamed(impl_->shared.Image(), fieldName);
        const auto& rows = impl_->Rows();
        const auto at = static_cast<std::size_t>(field.offset);
        const auto size = static_cast<std::size_t>(StorageSize(field.def));
        // Alpha compares as its text reads: up to the first NUL, so longer text or text
        // holding a NUL never matches. Other types compare by their encoded bytes.
        const bool alpha = field.def.type == FieldType::Alpha;
        if (alpha && (value.size() > size || value.find('\0') != std::string_view::npos))
            return false;
        std::string wanted(value);
        if (!alpha) {
            wanted.assign(size, '\0');
            EncodeText(field.def, value,
                       MutableFieldBytes(reinterpret_cast<std::uint8_t*>(wanted.data()), size));
        }
        const bool whole = wanted.size() == size;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].compare(at, wanted.size(), wanted) == 0 &&
                (whole || rows[i][at + wanted.size()] == '\0')) {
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
        const auto& fields = impl_->shared.Image().Fields();
        std::vector<std::vector<std::string>> rows;
        rows.reserve(impl_->Rows().size());
        for (const std::string& bytes : impl_->Rows()) {
            std::vector<std::string>& row = rows.emplace_back();
            row.reserve(fields.size());
            for (const FieldLayout& field : fields)
                row.push_back(DecodeText(field.def.type, BytesOf(bytes, field)));
        }
        return rows;
    });
}

std::string Table::FieldAsString(std::string_view field) {
    return Guarded(displayName_, [&] {
        RequireOpen(IsOpen());
        return impl_->ReadField(state_ != CursorState::Browse, field, DecodeText);
    });
}

bool Table::FieldIsBlank(std::string_view field) {
    return Guarded(displayName_, [&] {
        RequireOpen(IsOpen());
        return impl_->ReadField(state_ != CursorState::Browse, field,
                                [](FieldType, FieldBytes bytes) { return IsBlank(bytes); });
    });
}

std::optional<std::int32_t> Table::FieldAsInteger(std::string_view field) {
    return Guarded(displayName_, [&] {
        RequireOpen(IsOpen());
        return impl_->ReadField(state_ != CursorState::Browse, field, DecodeInteger);
    });
}

std::optional<double> Table::FieldAsNumber(std::string_view field) {
    return Guarded(displayName_, [&] {
        RequireOpen(IsOpen());
        return impl_->ReadField(state_ != CursorState::Browse, field, DecodeNumber);
    });
}

std::optional<bool> Table::FieldAsLogical(std::string_view field) {
    return Guarded(displayName_, [&] {
        RequireOpen(IsOpen());
        return impl_->ReadField(state_ != CursorState::Browse, field, DecodeLogical);
    });
}

void Table::SetFieldAsString(std::string_view fieldName, std::string_view value) {
    Guarded(displayName_, [&] {
        RequireOpen(IsOpen());
        if (state_ == CursorState::Browse)
            throw Problem(ErrorKind::InvalidRequest, "the table is not in edit or insert mode");
        const FieldLayout& field = FieldNamed(impl_->shared.Image(), fieldName);
        EncodeText(
            field.def, value,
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
        SettlePendingRow();
        impl_->pending = impl_->shared.Image().BlankRow();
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
        {
            const auto lock = impl_->shared.ReadLock();
            impl_->shared.Refresh();
            if (!impl_->Rows().empty()) {
                impl_->pending = impl_->RowToChange();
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
        const auto lock = impl.shared.WriteLock();
        impl.shared.Refresh();
        std::size_t position;
        if (state_ == CursorState::Edit) {
            const std::string& current = impl.RowToChange();
            if (current == impl.pending) {
                state_ = CursorState::Browse;
                return;
            }
            position = impl.index;
            impl.shared.Rows()[position] = impl.pending;
        } else {
            impl.Resolve();
            position = impl.insertAtEnd ? impl.Rows().size() : impl.index;
            impl.shared.Rows().insert(
                impl.shared.Rows().begin() + static_cast<std::ptrdiff_t>(position), impl.pending);
        }
        impl.shared.Write();
        impl.MoveTo(position);
        state_ = CursorState::Browse;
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
        const auto lock = impl.shared.WriteLock();
        impl.shared.Refresh();
        impl.RowToChange();
        const std::size_t position = impl.index;
        impl.shared.Rows().erase(impl.shared.Rows().begin() +
                                 static_cast<std::ptrdiff_t>(position));
        impl.shared.Write();
        impl.MoveTo(position);
        state_ = CursorState::Browse;
    });
}

} // namespace bde
