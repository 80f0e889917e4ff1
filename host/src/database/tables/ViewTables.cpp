#include <cmath>

#include "host/database/AcDbDwgFiler.h"
#include "host/database/tables/AcDbViewportTable.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbAbstractViewTableRecord, AcDbSymbolTableRecord)
ACRX_DXF_DEFINE_MEMBERS(AcDbViewTableRecord, AcDbAbstractViewTableRecord, 0, 0, 0, VIEW, nullptr)
ACRX_DXF_DEFINE_MEMBERS(AcDbViewTable, AcDbSymbolTable, 0, 0, 0, VIEW_TABLE, nullptr)
ACRX_DXF_DEFINE_MEMBERS(AcDbViewportTableRecord, AcDbAbstractViewTableRecord, 0, 0, 0, VPORT, nullptr)
ACRX_DXF_DEFINE_MEMBERS(AcDbViewportTable, AcDbSymbolTable, 0, 0, 0, VPORT_TABLE, nullptr)
HOST_REGISTER_CLASS(AcDbViewTableRecord);
HOST_REGISTER_CLASS(AcDbViewTable);
HOST_REGISTER_CLASS(AcDbViewportTableRecord);
HOST_REGISTER_CLASS(AcDbViewportTable);

namespace {

struct StandardView {
    AcDb::OrthographicView view;
    double x, y, z;
};

constexpr StandardView kStandardViews[] = {
    {AcDb::kTopView, 0, 0, 1},  {AcDb::kBottomView, 0, 0, -1}, {AcDb::kFrontView, 0, -1, 0},
    {AcDb::kBackView, 0, 1, 0}, {AcDb::kLeftView, -1, 0, 0},   {AcDb::kRightView, 1, 0, 0},
};

double length(const AcGeVector3d& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

bool isPositive(double value) {
    return value > 0.0 && std::isfinite(value);
}

bool isScreenFraction(const AcGePoint2d& point) {
    return point.x >= 0.0 && point.x <= 1.0 && point.y >= 0.0 && point.y <= 1.0;
}

}  // namespace

AcGePoint2d AcDbAbstractViewTableRecord::centerPoint() const {
    assertReadEnabled();
    return center_;
}

void AcDbAbstractViewTableRecord::setCenterPoint(const AcGePoint2d& point) {
    assertWriteEnabled();
    center_ = point;
}

double AcDbAbstractViewTableRecord::height() const {
    assertReadEnabled();
    return height_;
}

Acad::ErrorStatus AcDbAbstractViewTableRecord::setHeight(double height) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (!isPositive(height)) return Acad::eInvalidInput;
    height_ = height;
    return Acad::eOk;
}

double AcDbAbstractViewTableRecord::width() const {
    assertReadEnabled();
    return width_;
}

Acad::ErrorStatus AcDbAbstractViewTableRecord::setWidth(double width) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (!isPositive(width)) return Acad::eInvalidInput;
    width_ = width;
    return Acad::eOk;
}

AcGePoint3d AcDbAbstractViewTableRecord::target() const {
    assertReadEnabled();
    return target_;
}

void AcDbAbstractViewTableRecord::setTarget(const AcGePoint3d& target) {
    assertWriteEnabled();
    target_ = target;
}

AcGeVector3d AcDbAbstractViewTableRecord::viewDirection() const {
    assertReadEnabled();
    return direction_;
}

Acad::ErrorStatus AcDbAbstractViewTableRecord::setViewDirection(const AcGeVector3d& direction) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (!isPositive(length(direction))) return Acad::eInvalidInput;
    direction_ = direction;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAbstractViewTableRecord::setViewDirection(AcDb::OrthographicView view) {
    for (const StandardView& standard : kStandardViews) {
        if (standard.view == view) return setViewDirection(AcGeVector3d(standard.x, standard.y, standard.z));
    }
    return Acad::eInvalidInput;
}

bool AcDbAbstractViewTableRecord::isViewOrthographic(AcDb::OrthographicView& view) const {
    assertReadEnabled();
    const double size = length(direction_);
    for (const StandardView& standard : kStandardViews) {
        const double dx = direction_.x / size - standard.x, dy = direction_.y / size - standard.y,
                     dz = direction_.z / size - standard.z;
        if (std::sqrt(dx * dx + dy * dy + dz * dz) <= 1e-10) {
            view = standard.view;
            return true;
        }
    }
    return false;
}

AcDbObjectId AcDbAbstractViewTableRecord::visualStyle() const {
    assertReadEnabled();
    return visualStyle_;
}

Acad::ErrorStatus AcDbAbstractViewTableRecord::setVisualStyle(AcDbObjectId id) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    visualStyle_ = id;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAbstractViewTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
    if (const Acad::ErrorStatus status = AcDbSymbolTableRecord::dwgOutFields(filer); status != Acad::eOk) {
        return status;
    }
    filer->writePoint2d(center_);
    filer->writeDouble(height_);
    filer->writeDouble(width_);
    filer->writePoint3d(target_);
    filer->writeVector3d(direction_);
    filer->writeHardPointerId(visualStyle_);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbAbstractViewTableRecord::dwgInFields(AcDbDwgFiler* filer) {
    if (const Acad::ErrorStatus status = AcDbSymbolTableRecord::dwgInFields(filer); status != Acad::eOk) {
        return status;
    }
    AcGePoint2d center;
    double height = 0.0, width = 0.0;
    AcGePoint3d target;
    AcGeVector3d direction;
    AcDbHardPointerId visualStyle;
    filer->readPoint2d(&center);
    filer->readDouble(&height);
    filer->readDouble(&width);
    filer->readPoint3d(&target);
    filer->readVector3d(&direction);
    filer->readHardPointerId(&visualStyle);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    if (!isPositive(height) || !isPositive(width) || !isPositive(length(direction))) {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    center_ = center;
    height_ = height;
    width_ = width;
    target_ = target;
    direction_ = direction;
    visualStyle_ = visualStyle;
    return Acad::eOk;
}

AcGePoint2d AcDbViewportTableRecord::lowerLeftCorner() const {
    assertReadEnabled();
    return lowerLeft_;
}

Acad::ErrorStatus AcDbViewportTableRecord::setLowerLeftCorner(const AcGePoint2d& corner) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (!isScreenFraction(corner)) return Acad::eInvalidInput;
    lowerLeft_ = corner;
    return Acad::eOk;
}

AcGePoint2d AcDbViewportTableRecord::upperRightCorner() const {
    assertReadEnabled();
    return upperRight_;
}

Acad::ErrorStatus AcDbViewportTableRecord::setUpperRightCorner(const AcGePoint2d& corner) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (!isScreenFraction(corner)) return Acad::eInvalidInput;
    upperRight_ = corner;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbViewportTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
    if (const Acad::ErrorStatus status = AcDbAbstractViewTableRecord::dwgOutFields(filer); status != Acad::eOk) {
        return status;
    }
    filer->writePoint2d(lowerLeft_);
    filer->writePoint2d(upperRight_);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbViewportTableRecord::dwgInFields(AcDbDwgFiler* filer) {
    if (const Acad::ErrorStatus status = AcDbAbstractViewTableRecord::dwgInFields(filer); status != Acad::eOk) {
        return status;
    }
    AcGePoint2d lowerLeft, upperRight;
    filer->readPoint2d(&lowerLeft);
    filer->readPoint2d(&upperRight);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    if (!isScreenFraction(lowerLeft) || !isScreenFraction(upperRight)) {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    lowerLeft_ = lowerLeft;
    upperRight_ = upperRight;
    return Acad::eOk;
}
