#pragma once

#include "host/database/AcDbEntity.h"
#include "host/geometry/AcGePoint2d.h"
#include "host/geometry/AcGePoint3d.h"

/// A window on a layout through which model space is seen: a rectangle of `width` by `height` about
/// `centerPoint` on the sheet, showing the part of model space of `viewHeight` about `viewCenter`.
class HOST_API AcDbViewport : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbViewport);

    AcGePoint3d centerPoint() const;
    void setCenterPoint(const AcGePoint3d& point);
    double width() const;
    /// `eInvalidInput` unless the width is above 0.
    Acad::ErrorStatus setWidth(double width);
    double height() const;
    /// `eInvalidInput` unless the height is above 0.
    Acad::ErrorStatus setHeight(double height);
    AcGePoint2d viewCenter() const;
    void setViewCenter(const AcGePoint2d& point);
    double viewHeight() const;
    /// `eInvalidInput` unless the height is above 0.
    Acad::ErrorStatus setViewHeight(double height);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    /// Moves, turns in the sheet's plane and scales uniformly; any other transform is
    /// `eCannotScaleNonUniformly` and leaves the viewport.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
    /// The window's rectangle on the sheet.
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

private:
    AcGePoint3d center_;
    double width_ = 1.0;
    double height_ = 1.0;
    AcGePoint2d viewCenter_;
    double viewHeight_ = 1.0;
};
