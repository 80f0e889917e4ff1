#pragma once

#include "host/database/AcCmColor.h"
#include "host/database/tables/AcDbSymbolTable.h"

/// A layer: colour 7 and the line type "Continuous" of its database unless set; on, thawed, unlocked and plottable.
class HOST_API AcDbLayerTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbLayerTableRecord);
    AcDbLayerTableRecord();

    bool isFrozen() const;
    void setIsFrozen(bool frozen);
    bool isOff() const;
    void setIsOff(bool off);
    bool isLocked() const;
    void setIsLocked(bool locked);
    bool isPlottable() const;
    Acad::ErrorStatus setIsPlottable(bool plottable);
    AcCmColor color() const;
    void setColor(const AcCmColor& color);
    /// Until one is set: the database's "Continuous", or null outside a database.
    AcDbObjectId linetypeObjectId() const;
    void setLinetypeObjectId(AcDbObjectId id);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    bool frozen_ = false;
    bool off_ = false;
    bool locked_ = false;
    bool plottable_ = true;
    AcCmColor color_;
    AcDbObjectId linetype_;
};

class HOST_API AcDbLayerTableIterator : public AcDbTypedSymbolTableIterator<AcDbLayerTableRecord> {
public:
    using AcDbTypedSymbolTableIterator::AcDbTypedSymbolTableIterator;
};

class HOST_API AcDbLayerTable : public AcDbTypedSymbolTable<AcDbLayerTableRecord, AcDbLayerTableIterator> {
public:
    ACRX_DECLARE_MEMBERS(AcDbLayerTable);
};
