#pragma once

#include <vector>

#include "host/database/AcDbEntity.h"
#include "host/database/tables/AcDbSymbolTable.h"

/// The names of the two blocks that every database has.
#define ACDB_MODEL_SPACE L"*Model_Space"
#define ACDB_PAPER_SPACE L"*Paper_Space"

class AcDbBlockTableRecordIterator;

/// A block: the entities it owns, in the order they were appended. Model and paper space are blocks, each tied to
/// its layout.
class HOST_API AcDbBlockTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbBlockTableRecord);

    /// Adds the entity, which must be new to the database, to the block and to the block's database. The block
    /// must be in a database and open for write. The entity stays open for the caller to close and belongs to the
    /// database once appended; on failure it stays the caller's and `id` is left alone.
    Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity);
    Acad::ErrorStatus appendAcDbEntity(AcDbEntity* entity);
    /// A new iterator over the entities as they stand now; the caller deletes it.
    Acad::ErrorStatus newIterator(AcDbBlockTableRecordIterator*& iterator, bool atBeginning = true,
                                  bool skipDeleted = true) const;

    /// Whether the block is the space of a layout.
    bool isLayout() const;
    /// The layout whose space this is; null for other blocks.
    AcDbObjectId getLayoutId() const;
    Acad::ErrorStatus setLayoutId(AcDbObjectId id);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    std::vector<AcDbObjectId> entities_;
    AcDbObjectId layout_;
};

/// Walks the entities of a block as they stood when the iterator was made.
class HOST_API AcDbBlockTableRecordIterator {
public:
    AcDbBlockTableRecordIterator(std::vector<AcDbObjectId> entities, bool atBeginning, bool skipDeleted);

    void start(bool atBeginning = true, bool skipDeleted = true);
    bool done() const;
    void step(bool forward = true, bool skipDeleted = true);
    /// `eInvalidIndex` when the iterator is done.
    Acad::ErrorStatus getEntityId(AcDbObjectId& id) const;
    Acad::ErrorStatus getEntity(AcDbEntity*& entity, AcDb::OpenMode mode, bool openErasedEntity = false) const;

private:
    void skip(bool forward, bool skipDeleted);

    std::vector<AcDbObjectId> entities_;
    int index_ = 0;
};

class HOST_API AcDbBlockTableIterator : public AcDbTypedSymbolTableIterator<AcDbBlockTableRecord> {
public:
    using AcDbTypedSymbolTableIterator::AcDbTypedSymbolTableIterator;
};

class HOST_API AcDbBlockTable : public AcDbTypedSymbolTable<AcDbBlockTableRecord, AcDbBlockTableIterator> {
public:
    ACRX_DECLARE_MEMBERS(AcDbBlockTable);
};
