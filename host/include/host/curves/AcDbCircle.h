/*
 * Stores a circle as centre, radius and normal, and hands its geometry to the shared queries of
 * AcDbCurve through shape(). Operations whose result is no longer a full circle return a curve of
 * another class: splitting gives arcs, a tilted projection an ellipse.
 */
#pragma once

#include "host/curves/AcDbCurve.h"

/// A full circle about its normal. The parameter is the angle from the normal's perpendicular, from 0 to 2 pi; the
/// start and end point lie at angle 0.
class HOST_API AcDbCircle : public AcDbCurve {
public:
    ACRX_DECLARE_MEMBERS(AcDbCircle);
    AcDbCircle();
    AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);

    AcGePoint3d center() const { return center_; }
    Acad::ErrorStatus setCenter(const AcGePoint3d& center);
    double radius() const { return radius_; }
    Acad::ErrorStatus setRadius(double radius);
    AcGeVector3d normal() const { return normal_; }
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    double circumference() const;

    // A positive distance grows the circle: radius 5 offset by 2 gives radius 7, while -5 leaves
    // no outline and so gives no curve and `eDegenerateGeometry`.
    Acad::ErrorStatus getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                      AcDbVoidPtrArray& offsetCurves) const override;
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& direction,
                                        AcDbCurve*& projected) const override;
    /// Arcs between the cuts, the first from angle 0.
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const override;
    using AcDbCurve::getSplitCurves;
    // No field holds the direction of travel apart from the normal, so running the circle the
    // other way means flipping the normal.
    Acad::ErrorStatus reverseCurve() override;

    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    /// The centre; moving it moves the circle.
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const override;
    Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    // Must read the fields in the order in which dwgOutFields writes them, since the filer is a
    // plain sequence of values.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

    std::unique_ptr<curves::Shape> shape() const override;

private:
    AcGePoint3d center_;
    double radius_ = 0;
    // Fixes the plane and, through its perpendicular, where angle 0 lies, so a new normal can also
    // move the start point.
    AcGeVector3d normal_{0, 0, 1};
};
