#include "entities/grid/GridShared.h"
#include "host/database/AcDbDwgFiler.h"
#include "vantrel/entities/VTLFloorBoundaryEntity.h"

namespace grid = vantrel::grid;

namespace {

void readSoftId(AcDbDwgFiler* filer, AcDbObjectId& id) {
    AcDbSoftPointerId read;
    if (filer->readSoftPointerId(&read) == Acad::eOk) id = read;
}

void readBool(AcDbDwgFiler* filer, bool& value) {
    Adesk::Boolean read = value;
    if (filer->readBool(&read) == Acad::eOk) value = read;
}

}  // namespace

Acad::ErrorStatus VTLFloorBoundaryEntity::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer);
    if (status != Acad::eOk) return status;
    filer->writeUInt32(kCurrentVersionNumber);
    grid::writePoints(filer, outlinePoints_);
    grid::writePoints(filer, axesOutlinePoints_);
    grid::writeSoftIds(filer, axisIds_);
    filer->writeDouble(slabThickness_);
    filer->writeDouble(height_);
    filer->writeDouble(elevation_);
    filer->writeDouble(width_);
    filer->writeSoftPointerId(AcDbSoftPointerId(layerId_));
    filer->writeSoftPointerId(AcDbSoftPointerId(frameId_));
    grid::writeText(filer, uid_);
    grid::writeTexts(filer, axesNames_);
    filer->writeInt32(typeLabelColumns_);
    filer->writeInt32(typeLabelRows_);
    filer->writeDouble(circleSize_);
    filer->writeDouble(extensionLength_);
    grid::writeOutline(filer, outline_.get());
    filer->writeBool(hideAxes_);
    grid::writeText(filer, name_);
    filer->writeBool(groundLevel_);
    return filer->filerStatus();
}

Acad::ErrorStatus VTLFloorBoundaryEntity::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    const Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer);
    if (status != Acad::eOk) return status;
    Adesk::UInt32 version = 0;
    if (filer->readUInt32(&version) != Acad::eOk) return filer->filerStatus();
    if (version > kCurrentVersionNumber) return Acad::eMakeMeProxy;
    if (version != kCurrentVersionNumber) return filer->filerStatus();
    grid::readPoints(filer, outlinePoints_);
    grid::readPoints(filer, axesOutlinePoints_);
    grid::readSoftIds(filer, axisIds_);
    filer->readDouble(&slabThickness_);
    filer->readDouble(&height_);
    filer->readDouble(&elevation_);
    filer->readDouble(&width_);
    readSoftId(filer, layerId_);
    if (!layerId_.isNull()) setLayer(layerId_, true, false);
    readSoftId(filer, frameId_);
    uid_ = grid::readText(filer);
    grid::readTexts(filer, axesNames_);
    typeLabelColumns_ = grid::readInteger(filer);
    typeLabelRows_ = grid::readInteger(filer);
    filer->readDouble(&circleSize_);
    filer->readDouble(&extensionLength_);
    grid::readOutline(filer, outline_);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    readBool(filer, hideAxes_);
    name_ = grid::readText(filer);
    readBool(filer, groundLevel_);
    return filer->filerStatus();
}
