/*
 * Makes shortened, extended or sideways offset versions of curves, and offsets plain point lists
 * as well. Shortening works on a copy and picks a routine by the curve's class, so the given curve
 * stays as it was, while extending changes the given curve itself. Offsets come from the host in a
 * list whose owner deletes whatever is not handed out, and the caller owns the curve it gets back.
 * The point list offset goes through temporary objects in the working drawing, each of which has
 * to be closed before it can be opened again to be erased.
 */
#include <cmath>
#include <memory>
#include <numbers>

#include "geometry/CurveSupport.h"
#include "host/curves/AcDb2dPolyline.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/database/AcDbOpen.h"
#include "host/geometry/AcGeVector2d.h"
#include "host/modeler/AcDbRegion.h"
#include "vantrel/geometry/DbxUtils.h"

using geometry_support::copyOf;
using geometry_support::OwnedEntities;

namespace {

/// The first curve of a host offset, handed out; the other entries are deleted. Null when there is none.
AcDbCurve* firstOffset(Acad::ErrorStatus status, OwnedEntities& offsets) {
    // On failure the entries stay in the list, whose owner deletes them.
    if (status != Acad::eOk) return nullptr;
    for (int i = 0; i < offsets.length(); ++i) {
        // Releasing leaves a null in the list, so its destructor deletes the other entries and not
        // the curve handed out.
        if (AcDbCurve::cast(offsets.at(i)) != nullptr) return AcDbCurve::cast(offsets.release(i));
    }
    return nullptr;
}

AcDbCurve* offsetBy(const AcDbCurve& curve, double d) {
    OwnedEntities offsets;
    // The host fills the list while the arguments are evaluated, so firstOffset already sees the
    // entries.
    return firstOffset(curve.getOffsetCurves(d, offsets.list()), offsets);
}

// Measures what a curve encloses through a temporary region that is deleted on return; the curve
// stays the caller's. A null curve or a missing region counts as area 0.
double regionArea(AcDbCurve* curve) {
    if (curve == nullptr) return 0.0;
    AcDbRegion* made = nullptr;
    DbxUtils::CreateRegionsFormCurves(curve, made);
    const std::unique_ptr<AcDbRegion> region(made);
    double area = 0;
    if (region != nullptr) region->getArea(area);
    return area;
}

/// Moves `end` by d along the straight end segment towards `inner`, or along its arc (signed sweep `sweep`) when
/// the segment is bulged; answers the shortened segment's bulge.
double shortenSegment(AcGePoint2d& end, const AcGePoint2d& inner, double bulge, double d) {
    if (bulge == 0.0) {
        // The end only slides along the chord, so d has to stay below the segment's length or the
        // end passes `inner`.
        end += (inner - end).normal() * d;
        return 0.0;
    }
    // The end segment runs from `end` to `inner` with this bulge; its circle keeps the shortened segment.
    const double sweep = 4.0 * std::atan(bulge);
    const AcGeVector2d chord = inner - end;
    // A bulge is the tangent of a quarter of the sweep, positive when counterclockwise. With end
    // (0,0), inner (2,0) and bulge 1, the sweep is pi, the radius 1 and the centre (1,0); d = pi/2
    // then carries the end to (1,-1) and leaves the bulge tan(pi/8), about 0.414.
    const double radius = chord.length() / (2.0 * std::sin(std::abs(sweep) / 2.0));
    const AcGeVector2d left(-chord.y, chord.x);
    // The signed factor puts the centre left of the chord for a counterclockwise arc below half a
    // circle, and on the other side once the bulge exceeds 1.
    const AcGePoint2d centre = end + chord * 0.5 + left * ((1.0 - bulge * bulge) / (4.0 * bulge));
    const double turn = (sweep > 0 ? 1.0 : -1.0) * d / radius;
    const AcGeVector2d spoke = end - centre;
    const double c = std::cos(turn), s = std::sin(turn);
    end = centre + AcGeVector2d(spoke.x * c - spoke.y * s, spoke.x * s + spoke.y * c);
    return std::tan((sweep - turn) / 4.0);
}

/// A lightweight polyline shortened in its own plane, keeping its normal and elevation; never closed.
AcDbPolyline* narrowPolyline(const AcDbPolyline& source, double d, bool atStart) {
    AcArray<AcGePoint2d> points;
    AcArray<double> bulges;
    for (unsigned int i = 0; i < source.numVerts(); ++i) {
        AcGePoint2d point;
        double bulge = 0;
        source.getPointAt(i, point);
        source.getBulgeAt(i, bulge);
        points.append(point);
        bulges.append(bulge);
    }
    // The closing segment becomes an explicit one, so a closed square of 4 vertices turns into 5
    // open points. Its bulge already sits at the former last vertex; the repeated point starts no
    // segment and takes 0.
    if (source.isClosed() && !points.isEmpty()) {
        points.append(points.first());
        bulges.append(0.0);
    }
    // Bulge i belongs to the segment from point i to point i + 1, so the last segment's bulge is
    // at n - 2. No vertex is dropped, so d has to be smaller than the end segment.
    const int n = points.length();
    if (n >= 2 && atStart) {
        bulges[0] = shortenSegment(points[0], points[1], bulges[0], d);
    } else if (n >= 2) {
        // Seen from the last vertex the end segment runs backwards, so its bulge changes sign.
        bulges[n - 2] = -shortenSegment(points[n - 1], points[n - 2], -bulges[n - 2], d);
    }
    auto polyline = new AcDbPolyline();
    polyline->setNormal(source.normal());
    polyline->setElevation(source.elevation());
    for (int i = 0; i < n; ++i) {
        polyline->addVertexAt(static_cast<unsigned int>(i), points[i], bulges[i], -1, -1, 0);
    }
    return polyline;
}

// Rebuilds the arc through three points: the cut, the old middle and the end that stays. With
// length 10 and d = 2 at the start these lie at 2, 5 and 10; d has to stay below half the length
// to keep the middle between the other two.
AcDbCurve* narrowArc(AcDbArc* arc, double d, bool atStart) {
    const double length = DbxUtils::GetLengthOfCurve(arc);
    AcGePoint3d middle, start, end, cut;
    arc->getPointAtDist(length / 2, middle);
    arc->getStartPoint(start);
    arc->getEndPoint(end);
    if (atStart) {
        arc->getPointAtDist(d, cut);
        return DbxUtils::CreateArcFrom3Points(cut, middle, end);
    }
    arc->getPointAtDist(length - d, cut);
    return DbxUtils::CreateArcFrom3Points(start, middle, cut);
}

// Moves only the first or last vertex towards its neighbour and builds a new, open polyline from
// the list.
AcDbCurve* narrowPolyline3d(AcDb3dPolyline* polyline, double d, bool atStart) {
    AcGePoint3dArray points;
    DbxUtils::MakeVertList(polyline, points);
    const int n = points.length();
    if (n >= 2 && atStart) points[0] += (points[1] - points[0]).normal() * d;
    if (n >= 2 && !atStart) points[n - 1] += (points[n - 2] - points[n - 1]).normal() * d;
    return new AcDb3dPolyline(AcDb::k3dSimplePoly, points, false);
}

/// Erases an object of the working drawing by id; nothing when it cannot be opened for write.
void eraseById(const AcDbObjectId& id) {
    AcDbObjectPointer<AcDbObject> object(id, AcDb::kForWrite);
    if (object) object->erase();
}

/// The vertices of the one offset curve with the given heights; false when the host gives another number of
/// curves or the drawing refuses the offset.
bool readOffsetPoints(const AcDb2dPolyline& chain, double distance, const AcGePoint3dArray& given,
                      AcGePoint3dArray& result) {
    OwnedEntities offsets;
    if (chain.getOffsetCurves(distance, offsets.list()) != Acad::eOk || offsets.length() != 1) return false;
    // Taken out of the list first, because once appended the entity belongs to the drawing and
    // must not be deleted here.
    AcDbEntity* offset = offsets.release(0);
    AcDbObjectId offsetId;
    if (DbxUtils::appendEnt(offset, offsetId) != DbxUtils::kSuccess) {
        delete offset;
        return false;
    }
    AcGePoint3dArray points;
    double width = 0;
    int closed = 0;
    DbxUtils::make_vert_list_2(offset, points, width, closed);
    // Repeats the first point so that a closed offset of 4 vertices matches a given outline of 5
    // points whose last equals its first.
    if (closed != 0 && !points.isEmpty()) points.append(points.first());
    // Closed before the erase, which opens the same object for write.
    offset->close();
    eraseById(offsetId);
    if (points.length() != given.length()) return false;
    // Heights are matched by index, which is why the counts have to agree.
    for (int i = 0; i < points.length(); ++i) points[i].z = given[i].z;
    result = points;
    return true;
}

}  // namespace

// Moves the end parameters outward by d, which is a length only where the parameter measures
// length, as on a line; on an arc it is an angle. True when at least one requested end was
// extended.
bool DbxUtils::ExtendCurve(AcDbCurve*& curve, double d, const bool& atStart, const bool& atEnd) {
    if (curve == nullptr) return false;
    bool extended = false;
    double param = 0;
    if (atStart && curve->getStartParam(param) == Acad::eOk) extended = curve->extend(param - d) == Acad::eOk;
    if (atEnd && curve->getEndParam(param) == Acad::eOk && curve->extend(param + d) == Acad::eOk) extended = true;
    return extended;
}

// Changes nothing: answers whether p is nearer to the curve's start than to its end, and false
// when both are equally far.
bool DbxUtils::ExtendCurveStart(AcDbCurve* curve, const AcGePoint3d& p) {
    if (curve == nullptr) return false;
    AcGePoint3d start, end;
    curve->getStartPoint(start);
    curve->getEndPoint(end);
    return end.distanceTo(p) > start.distanceTo(p);
}

// Answers a new curve that the caller owns, or null for a null curve. When d is within 0.0001 of
// zero, or the class is none of those handled, it is a plain copy.
AcDbCurve* DbxUtils::NarrowPath(const AcDbCurve* curve, const double& d, const bool& atStart) {
    std::unique_ptr<AcDbCurve> copy = copyOf(curve);
    if (copy == nullptr || std::abs(d) <= 0.0001) return copy.release();
    if (const AcDbPolyline* polyline = AcDbPolyline::cast(copy.get())) return narrowPolyline(*polyline, d, atStart);
    if (AcDbLine* line = AcDbLine::cast(copy.get())) {
        const AcGeVector3d along = getDirVectorAtStartCurve(line);
        const AcGePoint3d start = line->startPoint(), end = line->endPoint();
        return atStart ? new AcDbLine(start + along * d, end) : new AcDbLine(start, end - along * d);
    }
    if (AcDbArc* arc = AcDbArc::cast(copy.get())) return narrowArc(arc, d, atStart);
    if (AcDb3dPolyline* polyline = AcDb3dPolyline::cast(copy.get())) return narrowPolyline3d(polyline, d, atStart);
    return copy.release();
}

AcDbCurve* DbxUtils::OffsetArc(AcDbCurve* curve, double& d) {
    return curve == nullptr ? nullptr : offsetBy(*curve, d);
}

AcDbCurve* DbxUtils::OffsetArc(AcDbCurve* curve, double& d, const AcGeVector3d& normal) {
    if (curve == nullptr) return nullptr;
    OwnedEntities offsets;
    return firstOffset(curve->getOffsetCurvesGivenPlaneNormal(normal, d, offsets.list()), offsets);
}

// The sign of d means outward or inward whichever way the curve is drawn, because both sides are
// offset and their areas compared. For a circle of radius 5, d = 1 gives radius 6 and d = -1 gives
// radius 4; the curve not chosen is deleted.
bool DbxUtils::GetOffsetCurveFromClosedCurve(AcDbCurve* curve, const double& d, AcDbCurve*& out) {
    if (curve == nullptr) return false;
    if (std::abs(d) <= 0.0001) {
        out = copyOf(curve).release();
        return true;
    }
    std::unique_ptr<AcDbCurve> byNegative(offsetBy(*curve, -d)), byPositive(offsetBy(*curve, d));
    const double negativeArea = regionArea(byNegative.get()), positiveArea = regionArea(byPositive.get());
    const bool negativeLarger = negativeArea > positiveArea;
    if (d > 0) {
        out = negativeLarger ? byNegative.release() : byPositive.release();
    } else {
        out = negativeLarger ? byPositive.release() : byNegative.release();
    }
    return true;
}

void DbxUtils::offset3dPolyPoints(AcGePoint3dArray& points, const double& angle, const double& d) {
    if (d == 0 || points.isEmpty()) return;
    // The angle picks the side: with d = 3, an angle from 0 to pi gives -3 and any other gives 3.
    const double distance = angle >= 0 && angle <= std::numbers::pi ? -d : d;
    const AcGePoint3dArray given = points;
    AcGePoint3dArray level = points;
    // A 2D polyline lies in one plane, so the points share the first one's height here;
    // readOffsetPoints puts the given heights back.
    for (AcGePoint3d& point : level) point.z = given.first().z;
    auto chain = new AcDb2dPolyline(AcDb::k2dSimplePoly, level, 0, false);
    if (given.first().isEqualTo(given.last())) chain->makeClosed();
    AcDbObjectId chainId;
    if (appendEnt(chain, chainId) != kSuccess) {
        delete chain;
        return;
    }
    chain->close();
    AcGePoint3dArray result;
    bool offset = false;
    {
        // This scope closes the chain again, since it cannot be opened for write and erased while
        // it is open for read.
        AcDbObjectPointer<AcDb2dPolyline> opened(chainId, AcDb::kForRead);
        if (!opened) return;
        offset = readOffsetPoints(*opened, distance, given, result);
    }
    eraseById(chainId);
    // The caller's points change only when the whole offset succeeded.
    if (offset) points = result;
}
