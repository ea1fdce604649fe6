/*
 * Puts an open or closed state and one error type over the table engine. A closed TTable holds
 * just names, a type and field definitions; Open builds an engine table from them and keeps it in
 * table_. Record operations fetch that table through ActiveTable, which throws when closed, and
 * make their engine calls inside Engine. A TField refers to its TTable, not to the engine table,
 * so it must not outlive the TTable.
 */
#include "platform/vcl/DBTables.h"

#include "platform/bde/Table.h"
#include "platform/win/AsciiCase.h"
#include "platform/win/DosPath.h"
#include "platform/win/Machine.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace vcl {

namespace {

constexpr char kDataSetClosed[] = "Cannot perform this operation on a closed dataset";
constexpr char kDataSetOpen[] = "Cannot perform this operation on an open dataset";

using bde::ErrorKind;

// Runs a call into the table engine: each of its failures becomes an EDatabaseError with
// the engine's own message, which names the table, and its kind. What the engine did not
// see coming (the system refusing memory, a path it cannot take) is an I/O error.
template <class Call> decltype(auto) Engine(Call&& call) {
    try {
        // decltype(auto) passes a reference through as a reference, which FieldByName relies on.
        return call();
    } catch (const bde::DatabaseError& error) {
        // Has to stay ahead of the general handler, which reports IoError whatever it caught.
        throw EDatabaseError(error.what(), error.Kind());
    } catch (const std::exception& error) {
        throw EDatabaseError(error.what(), ErrorKind::IoError);
    }
}

// Only ttDefault looks at the extension: "ITEMS" and "ITEMS.DB" pass, "ITEMS.DBF" does not. With
// ttParadox any extension passes.
bool IsParadoxTable(std::string_view fileName, TTableType type) {
    if (type == ttParadox)
        return true;
    if (type != ttDefault)
        return false;
    const std::string extension = win::DosExtensionOf(fileName);
    return extension.empty() || win::DosNameEquals(extension, ".DB");
}

bde::FieldType EngineType(const TFieldDef& field) {
    switch (field.DataType) {
    case ftString:
        return bde::FieldType::Alpha;
    case ftSmallint:
        return bde::FieldType::Short;
    case ftInteger:
    case ftWord: // 0..65535 needs the long type
        return bde::FieldType::Long;
    case ftBoolean:
        return bde::FieldType::Logical;
    case ftFloat:
        return bde::FieldType::Number;
    case ftDate:
        return bde::FieldType::Date;
    case ftUnknown:
        break;
    }
    // Reached for ftUnknown and for values outside the enumeration. The switch has no default
    // label, so a compiler can warn about a new field type left out of it.
    throw EDatabaseError(Format("Field '%s' is of an unknown type", {field.Name}),
                         ErrorKind::BadDefinition);
}

std::vector<bde::FieldDef> EngineFields(const std::vector<TFieldDef>& fields) {
    std::vector<bde::FieldDef> result;
    result.reserve(fields.size());
    for (const TFieldDef& field : fields)
        result.push_back({field.Name.str(), EngineType(field), field.Size, field.Required});
    return result;
}

bool IsPending(const bde::Table& table) {
    return table.State() == bde::CursorState::Edit || table.State() == bde::CursorState::Insert;
}

} // namespace

// ---- TFieldDefs

void TFieldDefs::Add(const ShortString& name, TFieldType dataType, Word size, bool required) {
    defs_.push_back({name, dataType, size, required});
}

// ---- TField

ShortString TField::AsString() const {
    // Fetched on each call: after Close a TField throws, and after a new Open it addresses the new
    // engine table by its field name.
    bde::Table& table = table_.ActiveTable();
    return Engine([&] { return ShortString(table.FieldAsString(name_)); });
}

void TField::SetAsString(const ShortString& value) {
    bde::Table& table = table_.ActiveTable();
    Engine([&] { table.SetFieldAsString(name_, value); });
}

// ---- TTable

TTable::TTable(TComponent* AOwner) : TComponent(AOwner) {
    ApplyPublishedDefaults();
}

TTable::~TTable() = default;

void TTable::SetDatabaseName(const ShortString& name) {
    // An open engine table was built from the old name; a change now would leave the property and
    // the open file disagreeing.
    CheckInactive();
    databaseName_ = name;
}

void TTable::SetTableName(const ShortString& name) {
    CheckInactive();
    tableName_ = name;
}

void TTable::SetTableType(TTableType type) {
    CheckInactive();
    tableType_ = type;
}

// Returns a fresh table and leaves table_ alone: CreateTable drops the result, Open keeps it. With
// DatabaseName "C:\WINDOWS\" and TableName "ITEMS" the DOS name is "C:\WINDOWS\ITEMS.DB", which is
// then resolved in full and mapped to a host path.
std::unique_ptr<bde::Table> TTable::NewEngineTable() const {
    if (tableName_.IsEmpty())
        throw EDatabaseError("Missing TableName property", ErrorKind::InvalidRequest);
    if (!IsParadoxTable(tableName_, tableType_))
        throw EDatabaseError(Format("Table %s: only Paradox tables are supported", {tableName_}),
                             ErrorKind::Unsupported);
    const ShortString dosName =
        win::InDosDirectory(databaseName_, win::WithDefaultExtension(tableName_, ".DB"));
    const std::optional<win::DosPath> fullName = win::ResolveFromCurrentDirectory(dosName);
    const std::optional<std::filesystem::path> hostName =
        fullName ? win::ToHostPath(fullName->ToString()) : std::nullopt;
    // Catches both a name that does not resolve and a DOS path without a host path. The message
    // uses dosName because fullName may be empty here.
    if (!hostName)
        throw EDatabaseError(Format("Table %s: invalid path", {dosName}), ErrorKind::TableMissing);
    return std::make_unique<bde::Table>(*hostName, fullName->ToString());
}

bde::Table& TTable::ActiveTable() const {
    if (!Active())
        throw EDatabaseError(kDataSetClosed, ErrorKind::InvalidRequest);
    return *table_;
}

void TTable::CheckInactive() const {
    if (Active())
        throw EDatabaseError(kDataSetOpen, ErrorKind::InvalidRequest);
}

void TTable::CreateTable() {
    CheckInactive();
    // Converted first, so a field of unknown type throws before the engine is asked for anything.
    const std::vector<bde::FieldDef> fields = EngineFields(fieldDefs_.Items());
    // A local table, gone on return: the TTable stays closed and needs Open before records can be
    // added.
    std::unique_ptr<bde::Table> table = NewEngineTable();
    Engine([&] { table->Create(fields); });
}

void TTable::Open() {
    if (Active())
        return;
    std::unique_ptr<bde::Table> table = NewEngineTable();
    Engine([&] { table->Open(); });
    // Stored only once the engine has opened it. If that throws, the local table is destroyed and
    // Active stays false.
    table_ = std::move(table);
}

void TTable::Close() {
    // Destroys the engine table, so references obtained from ActiveTable dangle afterwards. Does
    // nothing when there is no table.
    table_.reset();
}

bool TTable::Active() const {
    return table_ != nullptr && table_->IsOpen();
}

void TTable::SetActive(bool active) {
    // While a form file is read, Active may arrive before the names. Opening at once could fail,
    // or make the name setters still to come throw.
    if (InState(csLoading)) {
        streamedActive_ = active;
        return;
    }
    if (active)
        Open();
    else
        Close();
}

void TTable::Loaded() {
    TComponent::Loaded();
    // Calls Open directly, since SetActive would merely store the flag again if csLoading were
    // still set.
    if (streamedActive_)
        Open();
}

void TTable::Append() {
    bde::Table& table = ActiveTable();
    Engine([&] { table.Append(); });
}

void TTable::Post() {
    // The closed check precedes the pending test, so a closed table throws instead of being
    // quietly ignored.
    bde::Table& table = ActiveTable();
    if (IsPending(table))
        Engine([&] { table.Post(); });
}

void TTable::AppendRecords(const std::vector<std::vector<ShortString>>& records) {
    bde::Table& table = ActiveTable();
    std::vector<std::vector<std::string>> rows;
    for (const auto& record : records) {
        std::vector<std::string>& row = rows.emplace_back();
        for (const ShortString& value : record)
            row.push_back(value.str());
    }
    // All rows go in one engine call; a loop of Append and Post could stop halfway with some
    // records already written.
    Engine([&] { table.AppendRows(rows); });
}

void TTable::Cancel() {
    bde::Table& table = ActiveTable();
    if (IsPending(table))
        Engine([&] { table.Cancel(); });
}

void TTable::First() {
    bde::Table& table = ActiveTable();
    Engine([&] { table.First(); });
}

void TTable::Next() {
    bde::Table& table = ActiveTable();
    Engine([&] { table.Next(); });
}

bool TTable::Eof() const {
    bde::Table& table = ActiveTable();
    return Engine([&] { return table.Eof(); });
}

Longint TTable::RecordCount() const {
    bde::Table& table = ActiveTable();
    const std::size_t count = Engine([&] { return table.RecordCount(); });
    // A count above the Longint maximum is reported as that maximum, where a bare cast could turn
    // it negative.
    return static_cast<Longint>(std::min<std::size_t>(count, std::numeric_limits<Longint>::max()));
}

TField TTable::FieldByName(const ShortString& name) {
    bde::Table& table = ActiveTable();
    for (const bde::FieldDef& field :
         Engine([&]() -> const std::vector<bde::FieldDef>& { return table.Fields(); })) {
        // The TField gets the engine's spelling, not the caller's: asking for "NAME" finds "Name"
        // and keeps "Name".
        if (win::EqualsIgnoringCase(field.name, name)) // as the engine compares them
            return TField(*this, field.name);
    }
    throw EDatabaseError(Format("Field '%s' not found", {name}), ErrorKind::FieldMissing);
}

} // namespace vcl
