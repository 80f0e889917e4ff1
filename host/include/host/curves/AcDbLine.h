/*
 * Stores a straight line as two end points and a separate normal, and hands its geometry to the
 * shared queries of AcDbCurve through shape(). The parameter range follows from the points: from
 * (0,0,0) to (3,4,0) it runs from 0 to 5.
 */
#pragma once

#include "host/curves/AcDbCurve.h"

/// A straight line from its start to its end point; the parameter is the distance from the start. The normal is
/// the plane in which it is offset.
class HOST_API AcDbLine : public AcDbCurve {
public:
    ACRX_DECLARE_MEMBERS(AcDbLine);
    AcDbLine();
    AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end);

    AcGePoint3d startPoint() const { return start_; }
    Acad::ErrorStatus setStartPoint(const AcGePoint3d& point);
    AcGePoint3d endPoint() const { return end_; }
    Acad::ErrorStatus setEndPoint(const AcGePoint3d& point);
    // Kept as a field because two points lie in many planes and cannot determine one.
    AcGeVector3d normal() const { return normal_; }
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);

    // With normal +z, a line running along +x and offset by 2 moves to y = -2, the right of
    // travel.
    Acad::ErrorStatus getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                      AcDbVoidPtrArray& offsetCurves) const override;
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    Acad::ErrorStatus getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projected) const override;
    Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& direction,
                                        AcDbCurve*& projected) const override;
    // On a line of length 10, cuts at 7, 3, 3 and 10 give the pieces 0-3, 3-7 and 7-10.
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const override;
    using AcDbCurve::getSplitCurves;
    // On a line of length 10, 12 moves the end and -2 the start. After a move of the start,
    // parameters count from the new start, so older values no longer name the same points.
    Acad::ErrorStatus extend(double newParam) override;
    using AcDbCurve::extend;
    // The point at parameter p is afterwards found at length - p.
    Acad::ErrorStatus reverseCurve() override;

    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const override;
    Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

    std::unique_ptr<curves::Shape> shape() const override;

private:
    AcGePoint3d start_, end_;
    AcGeVector3d normal_{0, 0, 1};
};
