#pragma once
// The table object over the table engine. Every engine failure is an EDatabaseError.

#include "platform/vcl/Classes.h"
#include "platform/vcl/Enums.h"

#include <memory>
#include <vector>

namespace bde {
class Table;
}

namespace vcl {

class TTable;

struct TFieldDef {
    ShortString Name;
    TFieldType DataType = ftString;
    Word Size = 0;
    bool Required = false;
};

class TFieldDefs {
public:
    void Clear() { defs_.clear(); }
    void Add(const ShortString& name, TFieldType dataType, Word size, bool required);
    const std::vector<TFieldDef>& Items() const { return defs_; }

private:
    std::vector<TFieldDef> defs_;
};

// A field of the current record.
class TField {
public:
    ShortString AsString() const;
    void SetAsString(const ShortString& value);

private:
    friend class TTable;
    TField(TTable& table, ShortString name) : table_(table), name_(std::move(name)) {}
    TTable& table_;
    ShortString name_;
};

class TTable : public TComponent {
    Q_OBJECT
    Q_PROPERTY(vcl::ShortString DatabaseName READ DatabaseName WRITE SetDatabaseName)
    Q_PROPERTY(vcl::ShortString TableName READ TableName WRITE SetTableName)
    Q_PROPERTY(vcl::TTableType TableType READ TableType WRITE SetTableType)
    Q_CLASSINFO("default:TableType", "ttDefault")
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_CLASSINFO("default:Active", "False")

public:
    Q_INVOKABLE explicit TTable(vcl::TComponent* AOwner);
    ~TTable() override;

    // Names and type change only while the table is closed (EDatabaseError otherwise).
    // A directory, as a DOS path ("C:\WINDOWS\"); empty: the current directory.
    const ShortString& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const ShortString& name);
    // The table's file name; a Paradox table gets ".DB" when it has no extension.
    const ShortString& TableName() const { return tableName_; }
    void SetTableName(const ShortString& name);
    // ttParadox, or ttDefault with ".DB" or no extension: the engine keeps Paradox tables only.
    TTableType TableType() const { return tableType_; }
    void SetTableType(TTableType type);
    TFieldDefs& FieldDefs() { return fieldDefs_; }

    // Creates the table from FieldDefs, replacing an existing one of that name; fails while
    // the table is open, here or anywhere else.
    void CreateTable();
    void Open();  // shared
    void Close(); // a pending record is dropped
    bool Active() const;
    void SetActive(bool active);

    // Append starts a new record; Post writes it, Cancel drops it (both do nothing while no
    // record is pending). EDatabaseError "Field '%s' not found" for a name the table lacks.
    void Append();
    void Post();
    void Cancel();
    TField FieldByName(const ShortString& name);
    // Appends records at once, each the text of the table's first fields in their order
    // (the rest blank): one change, written and synced once, all or nothing (a pending
    // record is posted or dropped first, as by First).
    void AppendRecords(const std::vector<std::vector<ShortString>>& records);

    // Moving through the records, in the order they were added. A pending record is posted
    // first when it was changed, else dropped.
    void First();
    void Next();
    bool Eof() const; // past the last record (at once for an empty table)
    Longint RecordCount() const;

    // Opens a table that the form file made Active: the names are all set by then.
    void Loaded() override;

private:
    friend class TField;
    std::unique_ptr<bde::Table> NewEngineTable() const; // on the table's file
    bde::Table& ActiveTable() const;                    // or EDatabaseError when closed
    void CheckInactive() const;
    ShortString databaseName_;
    ShortString tableName_;
    TTableType tableType_ = ttDefault;
    TFieldDefs fieldDefs_;
    std::unique_ptr<bde::Table> table_;
    bool streamedActive_ = false; // Active as read from a form file, applied by Loaded
};

} // namespace vcl
