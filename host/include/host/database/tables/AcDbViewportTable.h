#pragma once

#include "host/database/tables/AcDbViewTable.h"

/// A tiled viewport of model space: a view that fills the part of the screen between its lower-left and
/// upper-right corners, in fractions of the screen from (0, 0) to (1, 1). Several viewports of one
/// arrangement share a name; a new one fills the screen.
class HOST_API AcDbViewportTableRecord : public AcDbAbstractViewTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbViewportTableRecord);

    AcGePoint2d lowerLeftCorner() const;
    /// `eInvalidInput` for a coordinate outside [0, 1].
    Acad::ErrorStatus setLowerLeftCorner(const AcGePoint2d& corner);
    AcGePoint2d upperRightCorner() const;
    /// `eInvalidInput` for a coordinate outside [0, 1].
    Acad::ErrorStatus setUpperRightCorner(const AcGePoint2d& corner);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    AcGePoint2d lowerLeft_{0.0, 0.0};
    AcGePoint2d upperRight_{1.0, 1.0};
};

class HOST_API AcDbViewportTableIterator : public AcDbTypedSymbolTableIterator<AcDbViewportTableRecord> {
public:
    using AcDbTypedSymbolTableIterator::AcDbTypedSymbolTableIterator;
};

/// Unlike the other tables, several records may share a name; `getAt` finds the first of them.
class HOST_API AcDbViewportTable : public AcDbTypedSymbolTable<AcDbViewportTableRecord, AcDbViewportTableIterator> {
public:
    ACRX_DECLARE_MEMBERS(AcDbViewportTable);

protected:
    bool namesAreUnique() const override { return false; }
};
