#pragma once

#include "host/database/tables/AcDbSymbolTable.h"

/// A dimension style: the size of arrow heads and the height of dimension text, both 0.18 unless set.
class HOST_API AcDbDimStyleTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbDimStyleTableRecord);

    double dimasz() const;
    /// `eInvalidInput` for a negative size.
    Acad::ErrorStatus setDimasz(double size);
    double dimtxt() const;
    /// `eInvalidInput` for a negative height.
    Acad::ErrorStatus setDimtxt(double height);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    double arrowSize_ = 0.18;
    double textHeight_ = 0.18;
};

class HOST_API AcDbDimStyleTableIterator : public AcDbTypedSymbolTableIterator<AcDbDimStyleTableRecord> {
public:
    using AcDbTypedSymbolTableIterator::AcDbTypedSymbolTableIterator;
};

class HOST_API AcDbDimStyleTable : public AcDbTypedSymbolTable<AcDbDimStyleTableRecord, AcDbDimStyleTableIterator> {
public:
    ACRX_DECLARE_MEMBERS(AcDbDimStyleTable);
};
