#pragma once

#include "host/database/tables/AcDbSymbolTable.h"

/// A text style. A text size of 0 leaves the height to each text; the width factor scales the characters.
class HOST_API AcDbTextStyleTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbTextStyleTableRecord);

    double textSize() const;
    /// `eInvalidInput` for a negative size.
    Acad::ErrorStatus setTextSize(double size);
    double xScale() const;
    /// `eInvalidInput` unless the factor is above 0.
    Acad::ErrorStatus setXScale(double factor);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    double textSize_ = 0.0;
    double xScale_ = 1.0;
};

class HOST_API AcDbTextStyleTableIterator : public AcDbTypedSymbolTableIterator<AcDbTextStyleTableRecord> {
public:
    using AcDbTypedSymbolTableIterator::AcDbTypedSymbolTableIterator;
};

class HOST_API AcDbTextStyleTable : public AcDbTypedSymbolTable<AcDbTextStyleTableRecord, AcDbTextStyleTableIterator> {
public:
    ACRX_DECLARE_MEMBERS(AcDbTextStyleTable);
};
