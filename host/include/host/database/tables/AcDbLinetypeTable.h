#pragma once

#include <string>
#include <vector>

#include "host/database/tables/AcDbSymbolTable.h"

/// A line type: a pattern of dashes (positive), gaps (negative) and dots (0); no dashes for a continuous line.
class HOST_API AcDbLinetypeTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbLinetypeTableRecord);

    Acad::ErrorStatus comments(const ACHAR*& text) const;
    Acad::ErrorStatus setComments(const ACHAR* text);
    int numDashes() const;
    /// New dashes are 0; a negative count is `eInvalidInput`.
    Acad::ErrorStatus setNumDashes(int count);
    /// 0 for an index outside the pattern.
    double dashLengthAt(int index) const;
    /// `eInvalidIndex` for an index outside the pattern.
    Acad::ErrorStatus setDashLengthAt(int index, double length);
    /// The length of one repetition: the dashes and gaps added up without their signs.
    double patternLength() const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    std::wstring comments_;
    std::vector<double> dashes_;
};

class HOST_API AcDbLinetypeTableIterator : public AcDbTypedSymbolTableIterator<AcDbLinetypeTableRecord> {
public:
    using AcDbTypedSymbolTableIterator::AcDbTypedSymbolTableIterator;
};

class HOST_API AcDbLinetypeTable : public AcDbTypedSymbolTable<AcDbLinetypeTableRecord, AcDbLinetypeTableIterator> {
public:
    ACRX_DECLARE_MEMBERS(AcDbLinetypeTable);
};
