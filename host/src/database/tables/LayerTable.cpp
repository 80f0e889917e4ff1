/*
 * Keeps a layer's switches, colour and line type, and moves them to and from a drawing filer.
 * Getters need the record open for read, setters open for write. Both filer methods let the base
 * record go first, then handle the same values in the same order, so a change to one must be
 * matched in the other.
 */
#include "host/database/tables/AcDbLayerTable.h"

#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbDwgFiler.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbLayerTableRecord, AcDbSymbolTableRecord, 0, 0, 0, LAYER, nullptr)
ACRX_DXF_DEFINE_MEMBERS(AcDbLayerTable, AcDbSymbolTable, 0, 0, 0, LAYER_TABLE, nullptr)
HOST_REGISTER_CLASS(AcDbLayerTableRecord);
HOST_REGISTER_CLASS(AcDbLayerTable);

AcDbLayerTableRecord::AcDbLayerTableRecord() {
    color_.setColorIndex(7);
}

bool AcDbLayerTableRecord::isFrozen() const {
    assertReadEnabled();
    return frozen_;
}

void AcDbLayerTableRecord::setIsFrozen(bool frozen) {
    assertWriteEnabled();
    frozen_ = frozen;
}

bool AcDbLayerTableRecord::isOff() const {
    assertReadEnabled();
    return off_;
}

void AcDbLayerTableRecord::setIsOff(bool off) {
    assertWriteEnabled();
    off_ = off;
}

bool AcDbLayerTableRecord::isLocked() const {
    assertReadEnabled();
    return locked_;
}

void AcDbLayerTableRecord::setIsLocked(bool locked) {
    assertWriteEnabled();
    locked_ = locked;
}

bool AcDbLayerTableRecord::isPlottable() const {
    assertReadEnabled();
    return plottable_;
}

Acad::ErrorStatus AcDbLayerTableRecord::setIsPlottable(bool plottable) {
    // Unlike the other setters here, this one reports a record not open for write through its
    // result instead of asserting.
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    plottable_ = plottable;
    return Acad::eOk;
}

AcCmColor AcDbLayerTableRecord::color() const {
    assertReadEnabled();
    return color_;
}

void AcDbLayerTableRecord::setColor(const AcCmColor& color) {
    assertWriteEnabled();
    color_ = color;
}

AcDbObjectId AcDbLayerTableRecord::linetypeObjectId() const {
    assertReadEnabled();
    // A layer without a line type of its own reports the database's continuous one. The fallback
    // is not stored: linetype_ stays null and dwgOutFields writes it as null. Outside a database
    // the null id itself is returned.
    if (linetype_.isNull() && database() != nullptr) return database()->continuousLinetype();
    return linetype_;
}

void AcDbLayerTableRecord::setLinetypeObjectId(AcDbObjectId id) {
    assertWriteEnabled();
    linetype_ = id;
}

Acad::ErrorStatus AcDbLayerTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
    if (const Acad::ErrorStatus status = AcDbSymbolTableRecord::dwgOutFields(filer); status != Acad::eOk) {
        return status;
    }
    filer->writeBool(frozen_);
    filer->writeBool(off_);
    filer->writeBool(locked_);
    filer->writeBool(plottable_);
    filer->writeInt16(static_cast<Adesk::Int16>(color_.colorIndex()));
    filer->writeHardPointerId(linetype_);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbLayerTableRecord::dwgInFields(AcDbDwgFiler* filer) {
    if (const Acad::ErrorStatus status = AcDbSymbolTableRecord::dwgInFields(filer); status != Acad::eOk) {
        return status;
    }
    // Locals take the values first, so a failed read or a refused colour leaves this class's own
    // fields as they were.
    Adesk::Boolean frozen = false, off = false, locked = false, plottable = true;
    Adesk::Int16 colorIndex = 7;
    AcDbHardPointerId linetype;
    filer->readBool(&frozen);
    filer->readBool(&off);
    filer->readBool(&locked);
    filer->readBool(&plottable);
    filer->readInt16(&colorIndex);
    filer->readHardPointerId(&linetype);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    AcCmColor color;
    // The signed 16-bit index is taken back as unsigned: 7 stays 7, while -1 arrives as 65535 for
    // setColorIndex to judge. A refusal is also set on the filer, so code that checks only the
    // filer sees it.
    if (color.setColorIndex(static_cast<Adesk::UInt16>(colorIndex)) != Acad::eOk) {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    frozen_ = frozen;
    off_ = off;
    locked_ = locked;
    plottable_ = plottable;
    color_ = color;
    linetype_ = linetype;
    return Acad::eOk;
}
