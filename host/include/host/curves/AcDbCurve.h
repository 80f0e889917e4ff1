#pragma once

#include <memory>

#include "host/AcArray.h"
#include "host/database/AcDbEntity.h"
#include "host/database/AcDbExtents.h"
#include "host/geometry/AcGePlane.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"

namespace curves {
class Shape;
}

/// A curve entity. Parameters: the distance along a line, the angle of an arc or circle, the vertex index plus the
/// fraction of the segment for a polyline. A closed curve's end point is its start point (at distance 0), and its
/// end parameter includes the closing segment. A query that fails leaves its outputs untouched; a point more than
/// 1e-6 off the curve is `eInvalidInput`. Curves made by an operation are new and belong to the caller.
class HOST_API AcDbCurve : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbCurve);
    ~AcDbCurve() override;

    virtual bool isClosed() const;
    virtual bool isPeriodic() const;
    /// The plane of a planar curve; `eNonPlanarEntity` for a curve in space, `eDegenerateGeometry` for a straight one.
    virtual Acad::ErrorStatus getPlane(AcGePlane& plane) const;
    virtual bool isPlanar() const;

    virtual Acad::ErrorStatus getStartParam(double& param) const;
    virtual Acad::ErrorStatus getEndParam(double& param) const;
    virtual Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const;
    virtual Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const;
    virtual Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const;
    virtual Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const;
    virtual Acad::ErrorStatus getDistAtParam(double param, double& dist) const;
    virtual Acad::ErrorStatus getParamAtDist(double dist, double& param) const;
    virtual Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const;
    /// Fails outside [0, length], but accepts rounding overshoot at either end.
    virtual Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const;
    /// Derivatives with respect to the parameter; at a vertex, those of the next segment.
    virtual Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& deriv) const;
    virtual Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const;
    virtual Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& deriv) const;
    virtual Acad::ErrorStatus getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const;
    /// The nearest point; with `extend` an open line, arc or polyline runs on beyond its ends.
    virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& point, AcGePoint3d& closest,
                                                bool extend = false) const;
    /// The point of the curve nearest to the line through `point` along `direction`.
    virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& point, const AcGeVector3d& direction,
                                                AcGePoint3d& closest, bool extend = false) const;
    /// The area enclosed by a planar curve and the chord between its ends.
    virtual Acad::ErrorStatus getArea(double& area) const;

    /// New curves, to the right of travel seen from the curve's normal for a positive distance (outward for arcs,
    /// circles and ellipses), mitred at corners; class, direction, start vertex and vertex count are kept. 0 gives
    /// a copy. An outline that collapses gives no curve and `eDegenerateGeometry`.
    virtual Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const;
    virtual Acad::ErrorStatus getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                              AcDbVoidPtrArray& offsetCurves) const;
    /// The curve projected onto a plane, of the same class where it can be; a tilted arc or circle becomes an ellipse.
    virtual Acad::ErrorStatus getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projected) const;
    virtual Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& direction,
                                                AcDbCurve*& projected) const;
    /// The pieces between the given parameters or points, in order along the curve. Cuts may come in any order;
    /// those at the ends and repeats are ignored.
    virtual Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const;
    virtual Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const;
    /// Moves whichever end the parameter lies beyond to it; a parameter at an end succeeds and changes nothing.
    virtual Acad::ErrorStatus extend(double newParam);
    virtual Acad::ErrorStatus extend(bool extendStart, const AcGePoint3d& toPoint);
    virtual Acad::ErrorStatus reverseCurve();

    /// Points where the curves meet within 1e-6 in space, appended in order along this curve. Extending lets a
    /// line run on without end, an arc or elliptical arc round to its full circle or ellipse, and an open polyline
    /// on along its end segments. No common point is success with no points.
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                       Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const override;
    /// Both curves seen along the normal of the plane; the points lie on this curve.
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& projectionPlane,
                                       AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                       Adesk::GsMarker otherMarker) const override;
    /// The tight box of the curve.
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

protected:
    AcDbCurve();
    AcDbCurve(const AcDbCurve&);
    AcDbCurve& operator=(const AcDbCurve&);

public:
    /// The curve's geometry for the shared queries; null for a curve class that answers them itself.
    virtual std::unique_ptr<curves::Shape> shape() const;
};
