#pragma once

#include "host/database/tables/AcDbSymbolTable.h"
#include "host/geometry/AcGePoint2d.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"

namespace AcDb {
/// The standard views; a view direction that is none of them is `kNonOrthoView`.
enum OrthographicView : int {
    kNonOrthoView = 0,
    kTopView = 1,
    kBottomView = 2,
    kFrontView = 3,
    kBackView = 4,
    kLeftView = 5,
    kRightView = 6,
};
}  // namespace AcDb

/// What a view shows: a window of `width` by `height` about `centerPoint` in the view's own plane, looking from
/// `target` + `viewDirection` at `target`, drawn in a visual style. A new view looks from the top at a window of
/// 1 by 1 about the origin, with no visual style.
class HOST_API AcDbAbstractViewTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbAbstractViewTableRecord);

    AcGePoint2d centerPoint() const;
    void setCenterPoint(const AcGePoint2d& point);
    double height() const;
    /// `eInvalidInput` unless the height is above 0.
    Acad::ErrorStatus setHeight(double height);
    double width() const;
    /// `eInvalidInput` unless the width is above 0.
    Acad::ErrorStatus setWidth(double width);
    AcGePoint3d target() const;
    void setTarget(const AcGePoint3d& target);
    AcGeVector3d viewDirection() const;
    /// `eInvalidInput` for a zero direction.
    Acad::ErrorStatus setViewDirection(const AcGeVector3d& direction);
    /// Looks along a standard view; `eInvalidInput` for `kNonOrthoView` or a code outside the list.
    Acad::ErrorStatus setViewDirection(AcDb::OrthographicView view);
    /// True, with the view, when the view direction is one of the standard ones.
    bool isViewOrthographic(AcDb::OrthographicView& view) const;
    /// Null when none is set.
    AcDbObjectId visualStyle() const;
    Acad::ErrorStatus setVisualStyle(AcDbObjectId id);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    AcGePoint2d center_;
    double height_ = 1.0;
    double width_ = 1.0;
    AcGePoint3d target_;
    AcGeVector3d direction_{0.0, 0.0, 1.0};
    AcDbObjectId visualStyle_;
};

/// A named view.
class HOST_API AcDbViewTableRecord : public AcDbAbstractViewTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbViewTableRecord);
};

class HOST_API AcDbViewTableIterator : public AcDbTypedSymbolTableIterator<AcDbViewTableRecord> {
public:
    using AcDbTypedSymbolTableIterator::AcDbTypedSymbolTableIterator;
};

class HOST_API AcDbViewTable : public AcDbTypedSymbolTable<AcDbViewTableRecord, AcDbViewTableIterator> {
public:
    ACRX_DECLARE_MEMBERS(AcDbViewTable);
};
