/*
 * Answers questions about host curves: lengths, vertices, division points, directions, planes and
 * crossings. Work that would alter a curve, such as exploding, rotating or making regions, is done
 * on copies that are deleted on return. One of the HasPathNotLine overloads is different, as it
 * may replace the path of the member it is asked about. Bad input is mostly answered with a
 * neutral value, such as zero, an empty list, a zero vector or false, so callers must tell that
 * apart from a true result. Objects opened by id are closed again before the function returns.
 */
#include <cmath>
#include <memory>
#include <numbers>

#include "geometry/CurveSupport.h"
#include "host/curves/AcDb2dPolyline.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbEllipse.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbObjectIterator.h"
#include "host/curves/AcDbPolyline.h"
#include "host/curves/AcDbSpline.h"
#include "host/curves/AcDbVertex.h"
#include "host/database/AcDbOpen.h"
#include "host/geometry/AcGeCurve3d.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDbRegion.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"

using geometry_support::copyOf;
using geometry_support::fixedTolerance;
using geometry_support::OwnedEntities;

namespace {

// Distance along the curve over which a direction is measured: the chord between two points this
// far apart stands in for the tangent.
constexpr double kChord = 0.01;

// The curve must not be null. The host's status is dropped, so a caller cannot see that the curve
// had no start point to give.
AcGePoint3d startOf(const AcDbCurve* curve) {
    AcGePoint3d point;
    curve->getStartPoint(point);
    return point;
}

AcGePoint3d endOf(const AcDbCurve* curve) {
    AcGePoint3d point;
    curve->getEndPoint(point);
    return point;
}

/// The closed-or-open rule of the vertex lists: a closed list repeats its first point unless it ends there, an
/// open one loses every point equal to an earlier one.
void finishVertexList(AcGePoint3dArray& points, bool closed) {
    // Closed A, B, C becomes A, B, C, A. Open A, B, C, A becomes A, B, C, since the last point
    // equals an earlier one.
    if (points.isEmpty()) return;
    if (closed) {
        if (!points.last().isEqualTo(points.first())) points.append(points.first());
    } else {
        DbxUtils::eliminateDuplicatePointsFromAcGePoint3dArray(points, AcGeContext::gTol);
    }
}

/// The vertices of a 2-D or 3-D polyline in iterator order, each opened by its id when it has one (inside a
/// drawing) and taken from the iterator otherwise; vertices that cannot be opened are skipped.
template <class Vertex, class Visit>
bool forEachVertex(AcDbObjectIterator* iterator, Visit visit) {
    if (iterator == nullptr) return false;
    // Takes over the iterator, so the caller must not delete it. The result is false only for a
    // null iterator; skipped vertices do not change it.
    std::unique_ptr<AcDbObjectIterator> owned(iterator);
    for (owned->start(); !owned->done(); owned->step()) {
        const AcDbObjectId id = owned->objectId();
        if (id.isNull()) {
            if (const Vertex* vertex = Vertex::cast(owned->entity())) visit(*vertex);
            continue;
        }
        Vertex* vertex = nullptr;
        if (acdbOpenObject(vertex, id, AcDb::kForRead) != Acad::eOk || vertex == nullptr) continue;
        visit(*vertex);
        // Each opened vertex is closed before the next step, so visit must not keep the reference.
        vertex->close();
    }
    return true;
}

bool appendSplinePoints(const AcDbSpline& spline, AcGePoint3dArray& points) {
    // Fit points lie on the curve and are preferred. Control points in general do not, so without
    // fit data the list describes the control frame. Points that the host cannot give are left
    // out.
    const bool fitted = spline.hasFitData();
    const int count = fitted ? spline.numFitPoints() : spline.numControlPoints();
    for (int i = 0; i < count; ++i) {
        AcGePoint3d point;
        const Acad::ErrorStatus status = fitted ? spline.getFitPointAt(i, point) : spline.getControlPointAt(i, point);
        if (status == Acad::eOk) points.append(point);
    }
    return true;
}

// Turns the unit vector from centre to start by equal steps about the normal and gives n + 1
// points, both ends included. A quarter arc with n = 2 yields points at 0, 45 and 90 degrees. n
// must be at least 1, as it is the divisor. The last point comes from repeated turning, so it
// matches the arc's end only within rounding.
AcGePoint3dArray divideArc(const AcDbArc& arc, int n) {
    AcGePoint3dArray points;
    AcGeVector3d direction = (startOf(&arc) - arc.center()).normal();
    const double step = arc.totalAngle() / n;
    for (int i = 0; i <= n; ++i) {
        points.append(arc.center() + direction * arc.radius());
        direction.rotateBy(step, arc.normal());
    }
    return points;
}

}  // namespace

// Takes the distance at the end parameter as the length. Failure gives 0, just as a curve without
// length does.
double DbxUtils::GetLengthOfAcdbCurve(AcDbCurve* curve) {
    double endParam = 0, length = 0;
    if (curve == nullptr || curve->getEndParam(endParam) != Acad::eOk) return 0.0;
    if (curve->getDistAtParam(endParam, length) != Acad::eOk) return 0.0;
    return length;
}

// Unlike GetLengthOfAcdbCurve, subtracts the distance at the start parameter, so the result does
// not depend on where the host begins to measure.
double DbxUtils::GetLengthOfCurve(AcDbCurve* curve) {
    if (curve == nullptr) return 0.0;
    double startParam = 0, endParam = 0, startDist = 0, endDist = 0;
    if (curve->getStartParam(startParam) != Acad::eOk || curve->getEndParam(endParam) != Acad::eOk ||
        curve->getDistAtParam(startParam, startDist) != Acad::eOk ||
        curve->getDistAtParam(endParam, endDist) != Acad::eOk) {
        return 0.0;
    }
    return endDist - startDist;
}

Acad::ErrorStatus DbxUtils::GetLengthOfCurve(AcDbObjectId id, double& length) {
    AcDbCurve* curve = nullptr;
    const Acad::ErrorStatus opened = acdbOpenObject(curve, id, AcDb::kForRead);
    if (opened != Acad::eOk) return opened;
    double startParam = 0, endParam = 0, startDist = 0, endDist = 0;
    Acad::ErrorStatus status = curve->getStartParam(startParam);
    // A failed step skips the ones after it but still reaches close(); an early return here would
    // leave the object open.
    if (status == Acad::eOk) status = curve->getEndParam(endParam);
    if (status == Acad::eOk) status = curve->getDistAtParam(startParam, startDist);
    if (status == Acad::eOk) status = curve->getDistAtParam(endParam, endDist);
    curve->close();
    // On failure length keeps the value the caller gave it.
    if (status == Acad::eOk) length = endDist - startDist;
    return status;
}

double DbxUtils::GetLengthofCurve(AcGeCurve3d* curve) {
    AcGePoint3d start, end;
    // A curve without ends, such as an infinite line, has no start or end point and gives 0.
    if (curve == nullptr || !curve->hasStartPoint(start) || !curve->hasEndPoint(end)) return 0.0;
    const double from = curve->paramOf(start), to = curve->paramOf(end);
    return curve->length(from, to, AcGeContext::gTol.equalPoint());
}

AcGePoint3dArray DbxUtils::GetListPointFromLine(AcDbLine* line) {
    AcGePoint3dArray points;
    if (line == nullptr) return points;
    points.append(line->startPoint());
    points.append(line->endPoint());
    return points;
}

AcGePoint3dArray DbxUtils::GetListPointFromListCurves(AcArray<AcDbCurve*> curves) {
    AcGePoint3dArray points;
    for (const AcDbCurve* curve : curves) {
        if (curve == nullptr) continue;
        points.append(startOf(curve));
        points.append(endOf(curve));
    }
    // Curves that follow each other share an end, which is kept once: three lines in a row give 6
    // points, of which 4 remain.
    eliminateDuplicatePointsFromAcGePoint3dArray(points, fixedTolerance(0.01));
    return points;
}

// Duplicates stay in this list, so its order follows that of the non-null curves.
AcGePoint3dArray DbxUtils::GetStartPointsListFromListCurve(AcArray<AcDbCurve*> curves) {
    AcGePoint3dArray points;
    for (const AcDbCurve* curve : curves) {
        if (curve != nullptr) points.append(startOf(curve));
    }
    return points;
}

AcGePoint3dArray DbxUtils::GetListPointFromPolyLine(AcDbCurve* curve) {
    AcGePoint3dArray points;
    if (curve == nullptr) return points;
    if (const AcDb3dPolyline* polyline = AcDb3dPolyline::cast(curve)) {
        points = polyline->vertexPoints();
        finishVertexList(points, polyline->isClosed());
    } else if (const AcDbPolyline* polyline = AcDbPolyline::cast(curve)) {
        // The vertices alone would not describe the arcs, so a polyline with bulges gives an empty
        // list.
        if (polyline->hasBulges()) return points;
        for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
            AcGePoint2d vertex;
            polyline->getPointAt(i, vertex);
            // The 2-D vertices are coordinates in the polyline's own plane and elevation supplies
            // the height. They equal world coordinates where the normal is the Z axis.
            points.append(AcGePoint3d(vertex.x, vertex.y, polyline->elevation()));
        }
        finishVertexList(points, polyline->isClosed());
    } else if (AcDbLine* line = AcDbLine::cast(curve)) {
        points = GetListPointFromLine(line);
    }
    return points;
}

AcGePoint3dArray DbxUtils::getPointListFromCurve(AcDbCurve* curve) {
    AcGePoint3dArray points;
    const std::unique_ptr<AcDbCurve> copy = copyOf(curve);
    if (copy == nullptr) return points;
    OwnedEntities pieces;
    copy->explode(pieces.list());
    const AcGeTol tol = fixedTolerance(0.01);
    // Looks at the pieces in neighbouring pairs, so a middle piece is added twice and the
    // duplicates are removed at the end. With fewer than two pieces the loop does not run and the
    // list stays empty.
    for (int k = 0; k + 1 < pieces.length(); ++k) {
        AcDbCurve* first = AcDbCurve::cast(pieces.at(k));
        AcDbCurve* second = AcDbCurve::cast(pieces.at(k + 1));
        if (first == nullptr || second == nullptr) continue;
        // Turns a piece round so that the pair runs head to tail. With B to A and B to C,
        // reversing the first gives A, B, B, C; with A to B and C to B the second is reversed,
        // with the same outcome.
        if (startOf(first).isEqualTo(startOf(second), tol)) {
            first->reverseCurve();
        } else if (endOf(first).isEqualTo(endOf(second), tol)) {
            second->reverseCurve();
        }
        points.append(startOf(first));
        points.append(endOf(first));
        points.append(startOf(second));
        points.append(endOf(second));
    }
    eliminateDuplicatePointsFromAcGePoint3dArray(points, tol);
    return points;
}

AcGePoint3d DbxUtils::GetMiddlePointFromCurve(AcDbCurve* curve) {
    if (curve == nullptr) return AcGePoint3d::kOrigin;
    const bool measured = curve->isKindOf(AcDbArc::desc()) || curve->isKindOf(AcDbLine::desc()) ||
                          curve->isKindOf(AcDbPolyline::desc()) || curve->isKindOf(AcDb3dPolyline::desc());
    // For curves outside the four measured kinds the start point is returned in place of a middle.
    if (!measured) return startOf(curve);
    double length = 0;
    // The distance at the end point is the whole length; half of it gives the middle along the
    // curve, not the middle of the chord.
    curve->getDistAtPoint(endOf(curve), length);
    AcGePoint3d middle;
    curve->getPointAtDist(length * 0.5, middle);
    return middle;
}

// Finds the lower left corner of the bounding box that is turned by angle, in radians about the Z
// axis: a copy is turned back, its upright box measured, and the corner turned forward again. A
// circle of radius 1 at the origin gives (-1, -1) for angle 0 and (1, -1) for a quarter turn. The
// corner need not lie on the curve. Kinds other than lightweight polylines and circles give false.
bool DbxUtils::GetMinPointOfCurve(AcDbCurve* curve, const double& angle, AcGePoint3d& out) {
    const AcDbPolyline* polyline = AcDbPolyline::cast(curve);
    const AcDbCircle* circle = AcDbCircle::cast(curve);
    if (polyline == nullptr && circle == nullptr) return false;
    const std::unique_ptr<AcDbCurve> copy = copyOf(curve);
    if (copy == nullptr) return false;
    copy->transformBy(AcGeMatrix3d::rotation(-angle, AcGeVector3d::kZAxis));
    AcDbExtents extents;
    copy->getGeomExtents(extents);
    out = extents.minPoint();
    // The height is taken from the curve itself and not from the box; the turn about Z leaves it
    // as it is.
    out.z = polyline != nullptr ? polyline->elevation() : circle->center().z;
    out.rotateBy(angle, AcGeVector3d::kZAxis);
    return true;
}

// Appends to points without clearing them, so a caller that wants one curve's vertices must start
// with an empty list. Polylines of the two older kinds are accepted only if they are simple, not
// fitted or splined.
int DbxUtils::MakeVertList(AcDbObject* object, AcGePoint3dArray& points) {
    if (const AcDb2dPolyline* polyline = AcDb2dPolyline::cast(object)) {
        if (polyline->polyType() != AcDb::k2dSimplePoly) return kFailure;
        forEachVertex<AcDb2dVertex>(polyline->vertexIterator(), [&](const AcDb2dVertex& vertex) {
            if (vertex.vertexType() != AcDb::k2dSplineCtlVertex) points.append(polyline->vertexPosition(vertex));
        });
        return kSuccess;
    }
    if (const AcDb3dPolyline* polyline = AcDb3dPolyline::cast(object)) {
        if (polyline->polyType() != AcDb::k3dSimplePoly) return kFailure;
        AcGePoint3dArray vertices = polyline->vertexPoints();
        // Only 3-D polylines get their first point repeated when closed. The other polylines list
        // each vertex once, and a caller has to ask separately whether they are closed.
        if (polyline->isClosed() && !vertices.isEmpty() && !vertices.last().isEqualTo(vertices.first())) {
            vertices.append(vertices.first());
        }
        points.append(vertices);
        return kSuccess;
    }
    if (const AcDbLine* line = AcDbLine::cast(object)) {
        points.append(line->startPoint());
        points.append(line->endPoint());
        return kSuccess;
    }
    if (const AcDbPolyline* polyline = AcDbPolyline::cast(object)) {
        for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
            AcGePoint3d vertex;
            polyline->getPointAt(i, vertex);
            points.append(vertex);
        }
        return kSuccess;
    }
    if (const AcDbSpline* spline = AcDbSpline::cast(object)) {
        appendSplinePoints(*spline, points);
        return kSuccess;
    }
    // Just the two ends are given for an arc; splitCur or splitArcByNumber follow its shape.
    if (const AcDbArc* arc = AcDbArc::cast(object)) {
        points.append(startOf(arc));
        points.append(endOf(arc));
        return kSuccess;
    }
    return kFailure;
}

// Works like MakeVertList but also reports width and closure. Both are reset first, so a kind that
// has neither, such as a line, returns 0 for them.
int DbxUtils::make_vert_list_2(AcDbObject* object, AcGePoint3dArray& points, double& width, int& closed) {
    width = 0.0;
    closed = 0;
    if (const AcDb2dPolyline* polyline = AcDb2dPolyline::cast(object)) {
        if (polyline->polyType() != AcDb::k2dSimplePoly) return kFailure;
        closed = polyline->isClosed() ? 1 : 0;
        width = polyline->defaultEndWidth();
        const bool iterated = forEachVertex<AcDb2dVertex>(polyline->vertexIterator(), [&](const AcDb2dVertex& v) {
            if (v.vertexType() != AcDb::k2dSplineCtlVertex) points.append(polyline->vertexPosition(v));
        });
        return iterated ? kSuccess : kFailure;
    }
    if (const AcDb3dPolyline* polyline = AcDb3dPolyline::cast(object)) {
        if (polyline->polyType() != AcDb::k3dSimplePoly) return kFailure;
        closed = polyline->isClosed() ? 1 : 0;
        // The first point is not repeated for a closed polyline, unlike in MakeVertList; here the
        // closed flag carries that fact.
        const bool iterated = forEachVertex<AcDb3dPolylineVertex>(
            polyline->vertexIterator(), [&](const AcDb3dPolylineVertex& v) { points.append(v.position()); });
        return iterated ? kSuccess : kFailure;
    }
    if (const AcDbPolyline* polyline = AcDbPolyline::cast(object)) {
        closed = polyline->isClosed() ? 1 : 0;
        double constant = 0;
        // The host gives a constant width only if the segments share one; otherwise width stays 0.
        // The vertices come from MakeVertList below.
        if (polyline->getConstantWidth(constant) == Acad::eOk) width = constant;
    }
    return MakeVertList(object, points);
}

AcGePoint3dArray DbxUtils::splitArcByNumber(const AcDbCurve* curve, int& n) {
    const AcDbArc* arc = AcDbArc::cast(curve);
    // n is the number of parts, so n + 1 points come back. Zero would divide by zero in divideArc
    // and is refused along with negative values.
    if (arc == nullptr || n < 1) return {};
    return divideArc(*arc, n);
}

void DbxUtils::splitCur(const AcDbCurve* curve, AcGePoint3dArray& points) {
    // Always 10 parts, hence 11 points; curves other than arcs add nothing.
    if (const AcDbArc* arc = AcDbArc::cast(curve)) points.append(divideArc(*arc, 10));
}

AcGePoint3dArray DbxUtils::splitCurveByNumber(AcDbCurve* curve, int& n) {
    AcGePoint3dArray points;
    if (curve == nullptr || n < 1) return points;
    // The length is shortened a little so that rounding cannot push the last distance past the
    // end, where the host has no point. A curve of length 10 with n = 3 has a step of 3.33 and
    // points at 0, 3.33, 6.66 and 9.99.
    const double step = (GetLengthOfAcdbCurve(curve) - kChord) / n;
    for (int i = 0; i <= n; ++i) {
        AcGePoint3d point;
        if (curve->getPointAtDist(i * step, point) == Acad::eOk) points.append(point);
    }
    return points;
}

// Gives the direction of the chord, not of the tangent. On a closed curve the two ends coincide,
// so there is no such direction.
AcGeVector3d DbxUtils::getDirVecStartToEnd(AcDbCurve* curve) {
    if (curve == nullptr) return AcGeVector3d::kIdentity;
    return (endOf(curve) - startOf(curve)).normal();
}

AcGeVector3d DbxUtils::getDirVectorAtStartCurve(AcDbCurve* curve) {
    AcGePoint3d ahead;
    if (curve == nullptr || curve->getPointAtDist(kChord, ahead) != Acad::eOk) return AcGeVector3d::kIdentity;
    return (ahead - startOf(curve)).normal();
}

// Points from the end back into the curve: for a line running along +X it is -X.
// getExtendVectoratEnd turns it round to get the way in which the curve would go on.
AcGeVector3d DbxUtils::getDirVectorAtEndCurve(AcDbCurve* curve) {
    const double length = GetLengthOfCurve(curve);
    AcGePoint3d behind;
    // A null curve has length 0 and leaves here as well, before the pointer is used.
    if (length <= kChord || curve->getPointAtDist(length - kChord, behind) != Acad::eOk) {
        return AcGeVector3d::kIdentity;
    }
    return (behind - endOf(curve)).normal();
}

AcGeVector3d DbxUtils::getExtendVectoratEnd(AcDbCurve* curve) {
    return -getDirVectorAtEndCurve(curve);
}

AcGeVector3d DbxUtils::getDirVectorAtPoint(AcDbCurve* curve, const AcGePoint3d& p) {
    if (curve == nullptr) return AcGeVector3d::kIdentity;
    const AcGeTol tol = fixedTolerance(0.01);
    if (p.isEqualTo(startOf(curve), tol)) return getDirVectorAtStartCurve(curve);
    // The end function looks backwards, so its sign is changed to give the direction of travel, as
    // at the other points.
    if (p.isEqualTo(endOf(curve), tol)) return getDirVectorAtEndCurve(curve) * -1.0;
    double distance = 0;
    curve->getDistAtPoint(p, distance);
    AcGePoint3d ahead;
    // The start was dealt with above, so a distance near zero here gives no usable position on the
    // curve.
    if (distance <= 0.0001 || curve->getPointAtDist(distance + kChord, ahead) != Acad::eOk) {
        return AcGeVector3d::kIdentity;
    }
    return (ahead - p).normal();
}

bool DbxUtils::GetSideVectorAtStartPoint(const AcDbCurve* curve, AcGeVector3d& side) {
    if (curve == nullptr) return false;
    AcGePoint3d p;
    // The side is measured half a unit along the curve, not at the start point itself.
    curve->getPointAtDist(0.5, p);
    Acad::ErrorStatus status = Acad::eOk;
    if (curve->isKindOf(AcDbLine::desc())) {
        AcGeVector3d tangent;
        status = curve->getFirstDeriv(p, tangent);
        // A straight line has no curvature to point sideways, so the side is built from Z and the
        // tangent: a line along +X gives +Y, its left side.
        side = AcGeVector3d::kZAxis.crossProduct(tangent.normal());
    } else {
        // On an arc the second derivative points to the centre, so the side is the inner one.
        status = curve->getSecondDeriv(p, side);
    }
    side.normalize();
    return status == Acad::eOk;
}

AcGeVector3d DbxUtils::GetCurveVnormal(AcDbCurve* curve) {
    if (curve == nullptr) return AcGeVector3d::kIdentity;
    // These two have no normal of their own, so the world Z axis is assumed whatever their slope.
    // Kinds not named in this function, circles and ellipses among them, end with the zero vector.
    if (curve->isKindOf(AcDbLine::desc()) || curve->isKindOf(AcDb3dPolyline::desc())) return AcGeVector3d::kZAxis;
    if (const AcDbPolyline* polyline = AcDbPolyline::cast(curve)) return polyline->normal();
    if (const AcDbArc* arc = AcDbArc::cast(curve)) return arc->normal();
    if (const AcDb2dPolyline* polyline = AcDb2dPolyline::cast(curve)) return polyline->normal();
    return AcGeVector3d::kIdentity;
}

bool DbxUtils::GetPlaneFromCurves(AcArray<AcDbCurve*> curves, AcGePlane& plane) {
    if (curves.isEmpty()) return false;
    OwnedEntities copies, regions;
    for (const AcDbCurve* curve : curves) {
        // Copies keep the caller's curves out of the region building, and both lists delete their
        // contents on return.
        if (std::unique_ptr<AcDbCurve> copy = copyOf(curve)) copies.list().append(copy.release());
    }
    AcDbRegion::createFromCurves(copies.list(), regions.list());
    // The curves must enclose an area: without a closed loop there is no region and so no plane.
    // The caller's plane is written only on success.
    if (regions.length() < 1) return false;
    const AcDbRegion* first = AcDbRegion::cast(regions.at(0));
    AcGePlane found;
    if (first == nullptr || first->getPlane(found) != Acad::eOk) return false;
    plane = found;
    return true;
}

void DbxUtils::GetPlaneOfCur(AcDbCurve* curve, AcGePlane& plane, AcGeVector3d& normal, AcGePoint3d& p1,
                             AcGePoint3d& p2) {
    if (curve == nullptr) return;
    if (const AcDbArc* arc = AcDbArc::cast(curve)) {
        p1 = startOf(arc);
        p2 = endOf(arc);
        normal = arc->normal();
    } else if (const AcDbCircle* circle = AcDbCircle::cast(curve)) {
        p1 = startOf(circle);
        // Half the circumference from the start is the opposite point of the circle: for radius 2
        // that is 6.28 out of 12.57.
        circle->getPointAtDist(circle->radius() * std::numbers::pi, p2);
        normal = circle->normal();
    } else if (const AcDbEllipse* ellipse = AcDbEllipse::cast(curve)) {
        p1 = startOf(ellipse);
        p2 = endOf(ellipse);
        normal = ellipse->normal();
    }
    // For a line or another kind not handled above, normal, p1 and p2 keep the caller's values, so
    // a usable normal must be passed in for those.
    plane.set(startOf(curve), normal);
}

// One non-null curve that is not a line is enough; null entries are ignored and an empty list
// gives false.
bool DbxUtils::HasPathNotLine(const AcArray<AcDbCurve*>& curves) {
    for (const AcDbCurve* curve : curves) {
        if (curve != nullptr && !curve->isKindOf(AcDbLine::desc())) return true;
    }
    return false;
}

bool DbxUtils::HasPathNotLine(VantrelSteelComponent* member) {
    if (member == nullptr) return false;
    AcDbCurve* path = member->GetPathExtrude();
    if (path == nullptr || path->isKindOf(AcDbLine::desc())) return false;
    const AcDbPolyline* polyline = AcDbPolyline::cast(path);
    if (polyline == nullptr || polyline->hasBulges() || polyline->numVerts() != 2) return true;
    // A straight polyline with two vertices is the same path as a line, so the member is given a
    // line in its place. The question can therefore change the member, and the old path is not
    // used after this call.
    member->setExtrudePath(new AcDbLine(startOf(polyline), endOf(polyline)));
    return false;
}

bool DbxUtils::HasPathNotLine(AcArray<AcDbObjectId> ids) {
    for (const AcDbObjectId& id : ids) {
        VantrelSteelComponent* member = nullptr;
        if (acdbOpenObject(member, id, AcDb::kForRead) != Acad::eOk || member == nullptr) continue;
        const AcDbCurve* path = member->GetPathExtrude();
        // Settled while the member is open, since path comes from it. This overload changes
        // nothing, so a polyline with two vertices counts as not a line here.
        const bool curved = path != nullptr && !path->isKindOf(AcDbLine::desc());
        member->close();
        if (curved) return true;
    }
    return false;
}

bool DbxUtils::IsSameZValue(AcArray<AcDbCurve*> curves) {
    bool haveHeight = false;
    double height = 0;
    for (const AcDbCurve* curve : curves) {
        if (curve == nullptr) continue;
        const AcGePoint3d start = startOf(curve), end = endOf(curve);
        if (!haveHeight) {
            height = start.z;
            haveHeight = true;
        }
        // Both ends are compared with the start of the first non-null curve, not with their
        // neighbours, so small steps cannot add up. Vertices between the ends are not looked at,
        // and a list without curves gives true.
        if (std::abs(start.z - height) > 0.0001 || std::abs(end.z - height) > 0.0001) return false;
    }
    return true;
}

AcGePoint3dArray DbxUtils::GetInterSectWithPointFormListCurve(AcArray<AcDbCurve*> curves) {
    AcGePoint3dArray points;
    for (int i = 0; i < curves.length(); ++i) {
        // Starting at i + 1 takes each pair once: 4 curves make 6 pairs and so at most 6 points,
        // as only the first hit of a pair is kept. Curves are prolonged to meet, and a point
        // shared by several pairs appears once for each.
        for (int j = i + 1; j < curves.length(); ++j) {
            if (curves[i] == nullptr || curves[j] == nullptr) continue;
            AcGePoint3dArray hits;
            curves[i]->intersectWith(curves[j], AcDb::kExtendBoth, hits);
            if (!hits.isEmpty()) points.append(hits.first());
        }
    }
    return points;
}

// Walks the points as a chain of segments and returns the first that matches p as a new line,
// which the caller must delete; null if none does.
AcDbCurve* DbxUtils::FindCurveContainPointFromList(const AcGePoint3d& p, AcGePoint3dArray& points) {
    for (int i = 0; i + 1 < points.length(); ++i) {
        auto line = std::make_unique<AcDbLine>(points[i], points[i + 1]);
        const AcGeVector3d along = (points[i + 1] - points[i]).normal();
        const AcGeVector3d toPoint = p - points[i];
        // Length times cosine is how far p lies along the segment's direction. From (0, 0) to (10,
        // 0) with p at (3, 2) the foot is (3, 0), 2 away, so p is refused. The foot is not limited
        // to the segment's ends.
        const AcGePoint3d foot = points[i] + along * (toPoint.length() * std::cos(along.angleTo(toPoint)));
        if (PointsIsSameOnLine(p, points[i], points[i + 1]) || foot.distanceTo(p) <= 0.0001) return line.release();
    }
    return nullptr;
}
