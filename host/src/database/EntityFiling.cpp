#include <cmath>

#include "host/database/AcDbDwgFiler.h"
#include "host/database/AcDbEntity.h"

// The common properties, in this order: Int16 colour index, String layer name, HardPointerId layer, String
// linetype name, HardPointerId linetype, Double linetype scale, Int16 lineweight, Int8 visibility.

Acad::ErrorStatus AcDbEntity::dwgOutFields(AcDbDwgFiler* filer) const {
    const Acad::ErrorStatus status = AcDbObject::dwgOutFields(filer);
    if (status != Acad::eOk) return status;
    filer->writeInt16(static_cast<Adesk::Int16>(colorIndex()));
    filer->writeString(layerName_);
    filer->writeHardPointerId(layerId_);
    filer->writeString(linetypeName_);
    filer->writeHardPointerId(linetypeId_);
    filer->writeDouble(linetypeScale_);
    filer->writeInt16(static_cast<Adesk::Int16>(lineWeight_));
    filer->writeInt8(static_cast<Adesk::Int8>(visibility_));
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbEntity::dwgInFields(AcDbDwgFiler* filer) {
    const Acad::ErrorStatus status = AcDbObject::dwgInFields(filer);
    if (status != Acad::eOk) return status;
    Adesk::Int16 colorIndex = 0;
    std::wstring layerName;
    AcDbHardPointerId layerId;
    std::wstring linetypeName;
    AcDbHardPointerId linetypeId;
    double linetypeScale = 0;
    Adesk::Int16 lineWeight = 0;
    Adesk::Int8 visibility = 0;
    filer->readInt16(&colorIndex);
    filer->readString(layerName);
    filer->readHardPointerId(&layerId);
    filer->readString(linetypeName);
    filer->readHardPointerId(&linetypeId);
    filer->readDouble(&linetypeScale);
    filer->readInt16(&lineWeight);
    filer->readInt8(&visibility);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();

    AcCmColor color;
    const bool valid = colorIndex >= 0 && color.setColorIndex(static_cast<Adesk::UInt16>(colorIndex)) == Acad::eOk &&
                       !layerName.empty() && !linetypeName.empty() && std::isfinite(linetypeScale) &&
                       linetypeScale > 0 && (visibility == AcDb::kVisible || visibility == AcDb::kInvisible);
    const AcDb::LineWeight weight = static_cast<AcDb::LineWeight>(lineWeight);
    if (!valid || setLineWeight(weight) != Acad::eOk) {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    color_ = color;
    layerName_ = layerName;
    layerId_ = layerId;
    linetypeName_ = linetypeName;
    linetypeId_ = linetypeId;
    linetypeScale_ = linetypeScale;
    visibility_ = static_cast<AcDb::Visibility>(visibility);
    return Acad::eOk;
}
