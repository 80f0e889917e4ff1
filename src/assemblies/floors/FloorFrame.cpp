// The tilt frame of a floor boundary and the marker points of banding to hide.

#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbCurve.h"
#include "host/curves/AcDbEllipse.h"
#include "host/curves/AcDbLine.h"
#include "host/geometry/AcGeLine3d.h"
#include "host/geometry/AcGePlane.h"
#include "vantrel/geometry/DbxUtils.h"

void DbxUtils::GetInforTransFormForGratingAndDecking(AcDbCurve* boundary, AcGeVector3d& vAxis, AcGePoint3d& point,
                                                     double& angle) {
    if (boundary == nullptr) return;
    AcGePlane plane;
    if (boundary->getPlane(plane) != Acad::eOk && !boundary->isPlanar()) return;
    AcGeVector3d n = plane.normal();
    if (n.z < 0) n = ProjectVectorToVector(n, AcGeVector3d::kZAxis);
    n = n.normal();
    if (n.isZeroLength()) n = plane.normal();
    // The axis is always Z x n, so that turning by minus the angle about it lays the boundary flat, whichever
    // way a gentle slope falls.
    const AcGeVector3d across = AcGeVector3d::kZAxis.crossProduct(n);
    if (across.isZeroLength()) {
        angle = 0.0;
        vAxis = AcGeVector3d::kXAxis;
        point = AcGePoint3d::kOrigin;
        return;
    }
    angle = n.angleTo(AcGeVector3d::kZAxis);
    vAxis = across.normal();
    AcGeLine3d line;
    const AcGePlane level(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis);
    if (AcGePlane(plane.pointOnPlane(), n).intersectWith(level, line)) {
        point = line.pointOnLine();
        return;
    }
    // The point of the meeting line nearest the origin.
    const double reach = n.dotProduct(plane.pointOnPlane().asVector()) / (1.0 - n.z * n.z);
    point = AcGePoint3d(reach * n.x, reach * n.y, 0.0);
}

void DbxUtils::GetInFoToHideBandingFromCur(const AcDbCurve* curve, AcGePoint3dArray& points, int& kind) {
    if (curve == nullptr) return;
    if (AcDbLine::cast(curve) != nullptr) {
        kind = 1;
    } else if (AcDbArc::cast(curve) != nullptr) {
        kind = 4;
    } else if (AcDbCircle::cast(curve) != nullptr) {
        kind = 2;
    } else if (AcDbEllipse::cast(curve) != nullptr) {
        kind = 3;
    }
    AcGePoint3d start;
    curve->getStartPoint(start);
    if (const AcDbCircle* circle = AcDbCircle::cast(curve)) {
        const AcGePoint3d centre = circle->center();
        const double r = circle->radius();
        const AcGeVector3d v = (centre - start).normal();
        const AcGeVector3d w = v.crossProduct(circle->normal());
        points.append(start);
        points.append(centre - w * r);
        points.append(centre + v * r);
        return;
    }
    if (const AcDbEllipse* ellipse = AcDbEllipse::cast(curve)) {
        const AcGePoint3d centre = ellipse->center();
        points.append(centre - ellipse->majorAxis());
        points.append(centre - ellipse->minorAxis());
        points.append(centre + ellipse->majorAxis());
        return;
    }
    AcGePoint3d end, middle;
    double endParam = 0.0;
    curve->getEndPoint(end);
    // Half the end parameter serves as the distance: for a line that is its midpoint.
    if (curve->getParamAtPoint(end, endParam) != Acad::eOk || !(endParam > 0.0)) return;
    if (curve->getPointAtDist(endParam / 2.0, middle) != Acad::eOk) return;
    points.append(start);
    points.append(middle);
    points.append(end);
}
