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

    // A directory, as a DOS path ("C:\WINDOWS\").
    const ShortString& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const ShortString& name);
    // The table's file name; ttParadox adds ".DB" when it has no extension.
    const ShortString& TableName() const { return tableName_; }
    void SetTableName(const ShortString& name);
    TTableType TableType() const { return tableType_; }
    void SetTableType(TTableType type);
    TFieldDefs& FieldDefs() { return fieldDefs_; }

    // Creates the table from FieldDefs, replacing an existing one of that name.
    void CreateTable();
    void Open(); // shared
    void Close();
    bool Active() const;
    void SetActive(bool active);

    void Append();
    void Post();
    void Cancel();
    TField FieldByName(const ShortString& name);

private:
    friend class TField;
    std::string FilePath() const; // host path of the table file
    ShortString databaseName_;
    ShortString tableName_;
    TTableType tableType_ = ttDefault;
    TFieldDefs fieldDefs_;
    std::unique_ptr<bde::Table> table_;
};

} // namespace vcl
