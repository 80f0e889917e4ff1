/*
 * Stores a line type's comments and its dash pattern, and moves both to and from a drawing filer.
 * The pattern is a list of signed lengths whose size is set by setNumDashes before setDashLengthAt
 * fills the entries. In the filer the dash count comes before the dashes, since the reader needs
 * it to know how many follow.
 */
#include "host/database/tables/AcDbLinetypeTable.h"

#include <cmath>

#include "database/tables/TableAccess.h"
#include "host/database/AcDbDwgFiler.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbLinetypeTableRecord, AcDbSymbolTableRecord, 0, 0, 0, LTYPE, nullptr)
ACRX_DXF_DEFINE_MEMBERS(AcDbLinetypeTable, AcDbSymbolTable, 0, 0, 0, LTYPE_TABLE, nullptr)
HOST_REGISTER_CLASS(AcDbLinetypeTableRecord);
HOST_REGISTER_CLASS(AcDbLinetypeTable);

Acad::ErrorStatus AcDbLinetypeTableRecord::comments(const ACHAR*& text) const {
    assertReadEnabled();
    // Points into comments_, so the text is valid only until the comments change or the record
    // goes away.
    text = comments_.c_str();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setComments(const ACHAR* text) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (text == nullptr) return Acad::eInvalidInput;
    comments_ = text;
    return Acad::eOk;
}

int AcDbLinetypeTableRecord::numDashes() const {
    assertReadEnabled();
    return static_cast<int>(dashes_.size());
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setNumDashes(int count) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (count < 0) return Acad::eInvalidInput;
    // Growing keeps the present dashes and adds entries of 0.0, which are dots until they are set;
    // shrinking drops entries from the end.
    dashes_.resize(static_cast<std::size_t>(count), 0.0);
    return Acad::eOk;
}

double AcDbLinetypeTableRecord::dashLengthAt(int index) const {
    assertReadEnabled();
    // An index out of range gives 0.0, the same value as a dot, so callers must compare with
    // numDashes() to tell them apart.
    return index >= 0 && index < numDashes() ? dashes_[static_cast<std::size_t>(index)] : 0.0;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setDashLengthAt(int index, double length) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (index < 0 || index >= static_cast<int>(dashes_.size())) return Acad::eInvalidIndex;
    dashes_[static_cast<std::size_t>(index)] = length;
    return Acad::eOk;
}

double AcDbLinetypeTableRecord::patternLength() const {
    assertReadEnabled();
    double length = 0.0;
    // Gaps are negative, so absolute values are summed: 0.5, -0.25, 0, -0.25 has length 1.0, where
    // a plain sum would give 0.
    for (const double dash : dashes_) length += std::abs(dash);
    return length;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
    if (const Acad::ErrorStatus status = AcDbSymbolTableRecord::dwgOutFields(filer); status != Acad::eOk) {
        return status;
    }
    filer->writeString(comments_);
    filer->writeInt32(static_cast<Adesk::Int32>(dashes_.size()));
    for (const double dash : dashes_) filer->writeDouble(dash);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dwgInFields(AcDbDwgFiler* filer) {
    if (const Acad::ErrorStatus status = AcDbSymbolTableRecord::dwgInFields(filer); status != Acad::eOk) {
        return status;
    }
    std::wstring comments;
    Adesk::Int32 count = 0;
    if (host::readText(filer, comments) != Acad::eOk || filer->readInt32(&count) != Acad::eOk) {
        return filer->filerStatus();
    }
    std::vector<double> dashes;
    // The list grows with each dash actually read instead of being sized from count up front. A
    // count larger than the data thus ends at the first read that fails, with the record's own
    // comments and dashes still unchanged.
    for (Adesk::Int32 i = 0; i < count; ++i) {
        double dash = 0.0;
        if (filer->readDouble(&dash) != Acad::eOk) return filer->filerStatus();
        dashes.push_back(dash);
    }
    comments_ = std::move(comments);
    dashes_ = std::move(dashes);
    return Acad::eOk;
}
