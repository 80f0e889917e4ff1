#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/database/AcDbObject.h"
#include "host/database/AcDbObjectId.h"

class AcDbSymbolTableIterator;

/// A named record of a symbol table. A name is not empty and holds none of the characters < > / \ " : ; ? * | , = `.
/// While the record is in a table its name is unique in that table without regard to letter case.
class HOST_API AcDbSymbolTableRecord : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbSymbolTableRecord);

    /// Points into the record; valid until the record is renamed or deleted.
    Acad::ErrorStatus getName(const ACHAR*& name) const;
    /// `eInvalidInput` for a null or unusable name, `eDuplicateKey` when another record of the table holds it.
    Acad::ErrorStatus setName(const ACHAR* name);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    friend class AcDbSymbolTable;
    friend class AcDbDatabase;
    std::wstring name_;
};

/// A table of uniquely named records, which it owns. Names are found without regard to letter case; erased records
/// are passed over unless asked for.
class HOST_API AcDbSymbolTable : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbSymbolTable);

    /// `eKeyNotFound` when no record has the name, `eInvalidInput` for a null name; `id` is left alone then.
    /// With `getErasedRecord` an erased record is found too, a live one being preferred.
    Acad::ErrorStatus getAt(const ACHAR* name, AcDbObjectId& id, bool getErasedRecord = false) const;
    /// Opens the record of that name; `record` is null on failure.
    Acad::ErrorStatus getAt(const ACHAR* name, AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                            bool openErasedRecord = false) const;
    bool has(const ACHAR* name) const;
    bool has(AcDbObjectId id) const;

    /// Adds the record, which must be new to the database and named, to the table and the table's database. The
    /// table must be open for write; the record stays open for the caller to close, and belongs to the database
    /// once added. On failure the record stays the caller's.
    Acad::ErrorStatus add(AcDbObjectId& id, AcDbSymbolTableRecord* record);
    Acad::ErrorStatus add(AcDbSymbolTableRecord* record);

    /// A new iterator over the records in the order they were added; the caller deletes it.
    Acad::ErrorStatus newIterator(AcDbSymbolTableIterator*& iterator, bool atBeginning = true,
                                  bool skipDeleted = true) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    /// The class of the records that the table takes.
    virtual AcRxClass* recordClass() const;
    /// Whether two live records may not share a name.
    virtual bool namesAreUnique() const { return true; }
    const std::vector<AcDbObjectId>& recordIds() const { return records_; }

private:
    friend class AcDbSymbolTableRecord;
    friend class AcDbDatabase;
    /// The record of that name, a live one first and an erased one only when asked for; null when there is none.
    AcDbObjectId holderOf(const ACHAR* name, bool getErasedRecord) const;

    std::vector<AcDbObjectId> records_;
};

/// Walks the records of a table as they stood when the iterator was made; erased records are skipped unless
/// asked for.
class HOST_API AcDbSymbolTableIterator {
public:
    explicit AcDbSymbolTableIterator(std::vector<AcDbObjectId> records, bool atBeginning = true,
                                     bool skipDeleted = true);
    virtual ~AcDbSymbolTableIterator();

    void start(bool atBeginning = true, bool skipDeleted = true);
    bool done() const;
    void step(bool forward = true, bool skipDeleted = true);
    /// `eInvalidIndex` when the iterator is done.
    Acad::ErrorStatus getRecordId(AcDbObjectId& id) const;
    Acad::ErrorStatus getRecord(AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                                bool openErasedRecord = false) const;

private:
    void skip(bool forward, bool skipDeleted);

    std::vector<AcDbObjectId> records_;
    int index_ = 0;
};

/// The typed members of a table of records of class `Record`, and of its iterator.
template <class Record, class Iterator>
class AcDbTypedSymbolTable : public AcDbSymbolTable {
public:
    using AcDbSymbolTable::add;
    using AcDbSymbolTable::getAt;
    using AcDbSymbolTable::newIterator;

    Acad::ErrorStatus getAt(const ACHAR* name, Record*& record, AcDb::OpenMode mode,
                            bool openErasedRecord = false) const {
        AcDbSymbolTableRecord* opened = nullptr;
        const Acad::ErrorStatus status = AcDbSymbolTable::getAt(name, opened, mode, openErasedRecord);
        record = static_cast<Record*>(opened);  // the table takes only records of its class
        return status;
    }
    Acad::ErrorStatus newIterator(Iterator*& iterator, bool atBeginning = true, bool skipDeleted = true) const {
        iterator = new Iterator(recordIds(), atBeginning, skipDeleted);
        return Acad::eOk;
    }

protected:
    AcRxClass* recordClass() const override { return Record::desc(); }
};

template <class Record>
class AcDbTypedSymbolTableIterator : public AcDbSymbolTableIterator {
public:
    using AcDbSymbolTableIterator::AcDbSymbolTableIterator;
    using AcDbSymbolTableIterator::getRecord;

    Acad::ErrorStatus getRecord(Record*& record, AcDb::OpenMode mode, bool openErasedRecord = false) const {
        AcDbSymbolTableRecord* opened = nullptr;
        const Acad::ErrorStatus status = AcDbSymbolTableIterator::getRecord(opened, mode, openErasedRecord);
        record = static_cast<Record*>(opened);
        return status;
    }
};
