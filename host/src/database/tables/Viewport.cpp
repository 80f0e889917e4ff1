#include "host/database/tables/AcDbViewport.h"

#include <cmath>

#include "host/database/AcDbDwgFiler.h"
#include "host/database/AcDbExtents.h"
#include "host/geometry/AcGeMatrix3d.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbViewport, AcDbEntity, 0, 0, 0, VIEWPORT, nullptr)
HOST_REGISTER_CLASS(AcDbViewport);

namespace {

bool isPositive(double value) {
    return value > 0.0 && std::isfinite(value);
}

}  // namespace

AcGePoint3d AcDbViewport::centerPoint() const {
    assertReadEnabled();
    return center_;
}

void AcDbViewport::setCenterPoint(const AcGePoint3d& point) {
    assertWriteEnabled();
    center_ = point;
}

double AcDbViewport::width() const {
    assertReadEnabled();
    return width_;
}

Acad::ErrorStatus AcDbViewport::setWidth(double width) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (!isPositive(width)) return Acad::eInvalidInput;
    width_ = width;
    return Acad::eOk;
}

double AcDbViewport::height() const {
    assertReadEnabled();
    return height_;
}

Acad::ErrorStatus AcDbViewport::setHeight(double height) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (!isPositive(height)) return Acad::eInvalidInput;
    height_ = height;
    return Acad::eOk;
}

AcGePoint2d AcDbViewport::viewCenter() const {
    assertReadEnabled();
    return viewCenter_;
}

void AcDbViewport::setViewCenter(const AcGePoint2d& point) {
    assertWriteEnabled();
    viewCenter_ = point;
}

double AcDbViewport::viewHeight() const {
    assertReadEnabled();
    return viewHeight_;
}

Acad::ErrorStatus AcDbViewport::setViewHeight(double height) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (!isPositive(height)) return Acad::eInvalidInput;
    viewHeight_ = height;
    return Acad::eOk;
}

// The window lies in the plane of the sheet, so only motions in that plane and uniform scaling keep it a window.
Acad::ErrorStatus AcDbViewport::subTransformBy(const AcGeMatrix3d& transform) {
    const AcGePoint3d center = transform * center_;
    const AcGePoint3d alongX = transform * AcGePoint3d(center_.x + 1.0, center_.y, center_.z);
    const AcGePoint3d alongY = transform * AcGePoint3d(center_.x, center_.y + 1.0, center_.z);
    const double factor = center.distanceTo(alongX);
    const bool staysInPlane = std::abs(alongX.z - center.z) <= 1e-10 && std::abs(alongY.z - center.z) <= 1e-10;
    if (!isPositive(factor) || !staysInPlane || std::abs(center.distanceTo(alongY) - factor) > 1e-10 * factor) {
        return Acad::eCannotScaleNonUniformly;
    }
    center_ = center;
    width_ *= factor;
    height_ *= factor;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::subGetGeomExtents(AcDbExtents& extents) const {
    assertReadEnabled();
    extents = AcDbExtents(AcGePoint3d(center_.x - width_ / 2, center_.y - height_ / 2, center_.z),
                          AcGePoint3d(center_.x + width_ / 2, center_.y + height_ / 2, center_.z));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::dwgOutFields(AcDbDwgFiler* filer) const {
    if (const Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
    filer->writePoint3d(center_);
    filer->writeDouble(width_);
    filer->writeDouble(height_);
    filer->writePoint2d(viewCenter_);
    filer->writeDouble(viewHeight_);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbViewport::dwgInFields(AcDbDwgFiler* filer) {
    if (const Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
    AcGePoint3d center;
    double width = 0.0, height = 0.0, viewHeight = 0.0;
    AcGePoint2d viewCenter;
    filer->readPoint3d(&center);
    filer->readDouble(&width);
    filer->readDouble(&height);
    filer->readPoint2d(&viewCenter);
    filer->readDouble(&viewHeight);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    if (!isPositive(width) || !isPositive(height) || !isPositive(viewHeight)) {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    center_ = center;
    width_ = width;
    height_ = height;
    viewCenter_ = viewCenter;
    viewHeight_ = viewHeight;
    return Acad::eOk;
}
