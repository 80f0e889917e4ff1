/*
 * Turns curves into point lists or chords, and offsets, splits, trims or rebuilds them. Light
 * polylines are read segment by segment, other curves by sampling at even distances; the chord
 * sampler also serves the arc segments of a polyline. Where points go in through addIfNew, a
 * closed curve's end does not repeat its start, so closing the outline is a separate step.
 * Entities made by the host are either handed to the caller, who then owns them, or deleted here.
 */
#include <cmath>
#include <numbers>

#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/curves/AcDbSpline.h"
#include "host/geometry/AcGeCircArc3d.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePoint2d.h"
#include "host/system/CommandLine.h"
#include "utility/Internal.h"

namespace {

constexpr double kPi = std::numbers::pi;
// The sampling step along arcs, and the length that tells long edges from arc chords.
constexpr double kArcStep = 2.95432;
constexpr int kSamplesPerArcSegment = 20;
constexpr int kCurveSteps = 30;

/// Deletes curves handed out by the host that nobody took.
void deleteAll(AcDbVoidPtrArray& curves) {
    // Cast before deleting, for deleting a void pointer would not run the entity's destructor.
    for (void* curve : curves) delete static_cast<AcDbEntity*>(curve);
    curves.removeAll();
}

/// The one curve of the host's offset, or null; the others are deleted.
AcDbCurve* singleOffset(const AcDbCurve* curve, double d) {
    AcDbVoidPtrArray curves;
    if (curve == nullptr || curve->getOffsetCurves(d, curves) != Acad::eOk) {
        deleteAll(curves);
        return nullptr;
    }
    if (curves.length() != 1) {
        deleteAll(curves);
        return nullptr;
    }
    return static_cast<AcDbCurve*>(curves[0]);
}

/// The angle of the point about the centre, in the own plane of the normal.
double ownPlaneAngle(const AcGePoint3d& centre, const AcGePoint3d& point, const AcGeVector3d& normal) {
    // The turn into the plane's own axes is needed because an AcDbArc counts its angles there, not
    // in world axes.
    const AcGeVector3d local = AcGeMatrix3d::worldToPlane(normal) * (point - centre);
    return std::atan2(local.y, local.x);
}

/// Chords of the arc segment from vertex `from` to vertex `to`, the first and last pinned to the vertices.
void appendArcChords(const AcDbPolyline& polyline, const AcGeCircArc3d& arc, const AcGePoint3d& from,
                     const AcGePoint3d& to, double bulge, AcGeLineSeg3dArray& segments) {
    const AcGeVector3d normal = polyline.normal();
    const bool clockwise = bulge < 0;
    // An AcDbArc runs anticlockwise about its normal, so for a negative bulge the ends change
    // places and the chords run from `to` back to `from`.
    const AcGePoint3d& start = clockwise ? to : from;
    const AcGePoint3d& end = clockwise ? from : to;
    AcDbArc entity(arc.center(), normal, arc.radius(), ownPlaneAngle(arc.center(), start, normal),
                   ownPlaneAngle(arc.center(), end, normal));
    const int first = segments.length();
    if (!zorvUtils::GetCurvePoints(&entity, segments)) return;
    // Samples can miss the vertices by a rounding error; pinning lets the chords join their
    // neighbours exactly. A true return above means that chords were added, so first is a valid
    // index.
    segments[first].set(start, segments[first].endPoint());
    segments.last().set(segments.last().startPoint(), end);
}

/// The points at distances 0, step, ... along the curve, z 0; count points, each added if new unless appendAll.
void sampleAlong(const AcDbCurve& curve, int count, double step, bool appendAll, AcGePoint3dArray& points) {
    for (int k = 0; k < count; ++k) {
        AcGePoint3d point;
        if (curve.getPointAtDist(k * step, point) != Acad::eOk) continue;
        // Flattened before the comparison, so points that differ only in z count as the same.
        point.z = 0;
        if (appendAll) {
            points.append(point);
        } else {
            utility::addIfNew(points, point);
        }
    }
}

void makeAnticlockwise(AcGePoint3dArray& points) {
    if (!zorvUtils::CheckAntiClockWisePoints(points)) points.reverse();
}

int stepCount(double length) {
    // A length of 10 holds 3 whole steps and gives 4 points, at 0, 2.95, 5.91 and 8.86; the
    // curve's end is not sampled unless a step falls on it.
    return static_cast<int>(std::trunc(std::trunc(length) / kArcStep)) + 1;
}

bool pointsFromPolyline(AcGePoint3dArray& points, const AcDbPolyline* polyline, bool close) {
    if (polyline == nullptr) return false;
    // Collected in a copy, so points stays as it was when nothing new is found.
    AcGePoint3dArray taken = points;
    const int before = taken.length();
    for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
        const AcDbPolyline::SegType type = polyline->segType(i);
        if (type == AcDbPolyline::kLine || type == AcDbPolyline::kPoint) {
            AcGePoint3d vertex;
            // Each straight segment gives only its start vertex; the next segment brings its end.
            if (polyline->getPointAt(i, vertex) == Acad::eOk) utility::addIfNew(taken, vertex);
        } else if (type == AcDbPolyline::kArc) {
            AcGeCircArc3d arc;
            if (polyline->getArcSegAt(i, arc) != Acad::eOk) continue;
            AcGePoint3dArray samples;
            arc.getSamplePoints(kSamplesPerArcSegment, samples);
            for (const AcGePoint3d& sample : samples) utility::addIfNew(taken, sample);
        }
    }
    if (taken.length() == before) return false;
    // Closed before the turn check, so a reversed list still ends on the point it starts with.
    if (close) taken.append(taken.first());
    makeAnticlockwise(taken);
    points = taken;
    return true;
}

}  // namespace

bool zorvUtils::GetPointsFromCurve(AcGePoint3dArray& points, AcDbCurve* curve) {
    if (curve == nullptr) return false;
    AcGeLineSeg3dArray segments;
    if (curve->isKindOf(AcDbPolyline::desc())) {
        GetPointsFromPolyline(curve, segments);
    } else {
        GetCurvePoints(curve, segments);
    }
    bool closed = false;
    points = ConvertLineSegArrayToPointArray(segments, closed);
    // The converted points leave the ring open, so the first is repeated. More than 2 then means
    // at least two points before closing.
    if (!points.isEmpty()) points.append(points.first());
    return points.length() > 2;
}

bool zorvUtils::GetPointsFromPolyLine(AcGePoint3dArray& points, AcDbPolyline*& polyline, int closeFlag) {
    return pointsFromPolyline(points, polyline, closeFlag != -1);
}

bool zorvUtils::GetPointsFromPolyLine(AcGePoint3dArray& points, AcDbPolyline*& polyline, Adesk::Int64 /*unused*/) {
    return pointsFromPolyline(points, polyline, true);
}

bool zorvUtils::GetPointsFromPolyline(AcDbCurve* curve, AcGeLineSeg3dArray& segments) {
    const AcDbPolyline* polyline = AcDbPolyline::cast(curve);
    // Another kind of curve, or none, adds nothing and still returns true, so it is the array that
    // tells what was found.
    if (polyline == nullptr) return true;
    const unsigned int count = polyline->numVerts();
    for (unsigned int i = 0; i < count; ++i) {
        const AcDbPolyline::SegType type = polyline->segType(i);
        if (type == AcDbPolyline::kLine) {
            AcGeLineSeg3d segment;
            if (polyline->getLineSegAt(i, segment) == Acad::eOk) segments.append(segment);
        } else if (type == AcDbPolyline::kArc) {
            AcGeCircArc3d arc;
            AcGePoint3d from, to;
            double bulge = 0;
            // The modulo takes the last arc of a closed polyline back to vertex 0.
            if (polyline->getArcSegAt(i, arc) != Acad::eOk || polyline->getPointAt(i, from) != Acad::eOk ||
                polyline->getPointAt((i + 1) % count, to) != Acad::eOk || polyline->getBulgeAt(i, bulge) != Acad::eOk) {
                continue;
            }
            appendArcChords(*polyline, arc, from, to, bulge, segments);
        }
    }
    return true;
}

bool zorvUtils::GetCurvePoints(AcDbCurve* curve, AcGeLineSeg3dArray& segments) {
    if (curve == nullptr) return false;
    double endParam = 0, length = 0;
    if (curve->getEndParam(endParam) != Acad::eOk || curve->getDistAtParam(endParam, length) != Acad::eOk) {
        return false;
    }
    // A curve of length 60 is sampled every 2 units, at 31 distances with both ends included.
    const double step = length / kCurveSteps;
    AcGePoint3dArray points;
    for (int k = 0; k <= kCurveSteps; ++k) {
        AcGePoint3d point;
        if (curve->getPointAtDist(k * step, point) == Acad::eOk) utility::addIfNew(points, point);
    }
    if (const AcDbLine* line = AcDbLine::cast(curve)) {
        // The last sample of a line may miss its end by rounding, so the true end is added if it
        // is not there.
        if (points.contains(line->endPoint())) {
            utility::addIfNew(points, line->startPoint());
        } else {
            points.append(line->endPoint());
        }
    }
    if (points.length() < 3) return false;
    const int before = segments.length();
    for (int i = 0; i + 1 < points.length(); ++i) segments.append(AcGeLineSeg3d(points[i], points[i + 1]));
    return segments.length() > before;
}

AcGePoint3dArray zorvUtils::GetCurvePoints(AcGePoint3d centre, double radius, double startAngle,
                                           Adesk::Int64 direction) {
    const double step = (direction == 1 ? 2 * kPi : -2 * kPi) / 20;
    AcGePoint3dArray points;
    // At 18 degrees a step, k = 20 comes back to the start and k = 21 goes one step past it.
    for (int k = 0; k <= 21; ++k) {
        const double a = startAngle + k * step;
        points.append(AcGePoint3d(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), centre.z));
    }
    return points;
}

AcGePoint3dArray zorvUtils::curvePtArray(Adesk::Int64 n, AcGePoint3d centre, double radius, double length,
                                         double startAngle, Adesk::Int64 direction) {
    AcGePoint3dArray points;
    if (n < 1) return points;
    // length / radius is the angle swept. With n 4, radius 2 and length 4 the step is 0.5 radians
    // and the angles run 0, 0.5, 1 and 1.5 from the start angle: the end of the sweep is left out.
    const double step = (direction == 1 ? 1.0 : -1.0) * (length / radius) / static_cast<double>(n);
    for (Adesk::Int64 k = 0; k < n; ++k) {
        const double a = startAngle + static_cast<double>(k) * step;
        utility::addIfNew(points,
                          AcGePoint3d(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), centre.z));
    }
    return points;
}

bool zorvUtils::GetPointsFromArc(const AcGeCircArc3d& arc, AcGePoint3dArray& points) {
    AcDbArc* entity = nullptr;
    // A null entity makes ConvertToDBArc allocate one, which owned then frees.
    ConvertToDBArc(arc, entity);
    const std::unique_ptr<AcDbArc> owned(entity);
    const double length = arc.length(arc.paramOf(arc.startPoint()), arc.paramOf(arc.endPoint()));
    sampleAlong(*entity, stepCount(length), kArcStep, false, points);
    return points.length() > 2;
}

bool zorvUtils::GetPointsFromArc(AcDbArc* arc, AcGePoint3dArray& points) {
    AcGePoint3d end;
    double length = 0;
    if (arc == nullptr || arc->getEndPoint(end) != Acad::eOk || arc->getDistAtPoint(end, length) != Acad::eOk) {
        return false;
    }
    sampleAlong(*arc, stepCount(length), kArcStep, false, points);
    // The whole array is turned, including points it held before the call.
    makeAnticlockwise(points);
    return points.length() > 2;
}

bool zorvUtils::GetPointsFromArc(AcDbArc* arc, AcGePoint3dArray& points, int n) {
    AcGePoint3d end;
    double length = 0;
    if (arc == nullptr || n < 1 || arc->getEndPoint(end) != Acad::eOk ||
        arc->getDistAtPoint(end, length) != Acad::eOk) {
        return false;
    }
    // n + 1 points take in both ends, and none are merged: length 12 with n 4 gives distances 0,
    // 3, 6, 9 and 12.
    sampleAlong(*arc, n + 1, length / n, true, points);
    makeAnticlockwise(points);
    return points.length() > 2;
}

namespace {

/// The first and last control points of the spline's NURBS data.
bool splineEnds(const AcDbSpline& spline, AcGePoint3d& start, AcGePoint3d& end) {
    int degree = 0;
    bool rational = false, closed = false, periodic = false;
    AcGePoint3dArray controlPoints;
    AcGeDoubleArray knots, weights;
    double controlTolerance = 0, knotTolerance = 0;
    if (spline.getNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, controlTolerance,
                            knotTolerance) != Acad::eOk ||
        controlPoints.length() < 2) {
        return false;
    }
    // On a clamped spline these are the ends of the curve itself.
    start = controlPoints.first();
    end = controlPoints.last();
    return true;
}

bool curveEnds(const AcDbCurve& curve, AcGePoint3d& start, AcGePoint3d& end) {
    if (const AcDbSpline* spline = AcDbSpline::cast(&curve)) return splineEnds(*spline, start, end);
    const bool supported = curve.isKindOf(AcDbPolyline::desc()) || curve.isKindOf(AcDbLine::desc()) ||
                           curve.isKindOf(AcDb3dPolyline::desc()) || curve.isKindOf(AcDbArc::desc());
    return supported && curve.getStartPoint(start) == Acad::eOk && curve.getEndPoint(end) == Acad::eOk;
}

}  // namespace

bool zorvUtils::GetCurveEndPoints(AcDbCurve* curve, AcGePoint3d& p1, AcGePoint3d& p2) {
    AcGePoint3d start, end;
    if (curve == nullptr || !curveEnds(*curve, start, end)) return false;
    const bool byZ = start.z > 0 || end.z > 0;
    // The lower end comes first, by z if either end lies above 0, else by y. Ends at y 5 and y 2
    // with z 0 are swapped, so p1 has y 2; ends at the same level keep the curve's order.
    if (byZ ? start.z > end.z : start.y > end.y) std::swap(start, end);
    p1 = start;
    p2 = end;
    return true;
}

bool zorvUtils::GetCurveMidPoint(AcDbArc*& arc, AcGePoint3d& mid) {
    double startParam = 0, endParam = 0, d0 = 0, d1 = 0;
    if (arc == nullptr || arc->getStartParam(startParam) != Acad::eOk || arc->getEndParam(endParam) != Acad::eOk ||
        arc->getDistAtParam(startParam, d0) != Acad::eOk || arc->getDistAtParam(endParam, d1) != Acad::eOk) {
        return false;
    }
    // Half of d1 is the middle only for a start distance of 0, hence the warning.
    if (d0 > 0) acutPrintf(L"\nWARNING: The distance at starting parameter is not zero. A Trivial situation");
    return arc->getPointAtDist(d1 * 0.5, mid) == Acad::eOk;
}

void zorvUtils::ConvertToDBArc(const AcGeCircArc3d& arc, AcDbArc*& entity) {
    const AcGeVector3d normal = arc.normal();
    // An AcGe arc counts angles from its reference vector, the entity from the plane's own axis,
    // so a0 is added to both. With a0 at 30 degrees, a start angle of 0 becomes 30.
    const double a0 = normal.perpVector().angleTo(arc.refVec(), normal);
    if (entity == nullptr) entity = new AcDbArc;
    entity->setCenter(arc.center());
    entity->setNormal(normal);
    entity->setRadius(arc.radius());
    entity->setStartAngle(arc.startAng() + a0);
    entity->setEndAngle(arc.endAng() + a0);
}

bool zorvUtils::GetPolylinePoints(const AcGePoint3dArray& points, AcGePoint3dArray& longEdges,
                                  AcGePoint3dArray& shortEdges) {
    for (int i = 0; i + 1 < points.length(); ++i) {
        const double length = points[i].distanceTo(points[i + 1]);
        if (length >= -0.01 && length <= 0.01) continue;
        // An edge of 5 is long and one of 2 is short; a vertex between the two kinds goes into
        // both arrays.
        AcGePoint3dArray& target = length > kArcStep ? longEdges : shortEdges;
        utility::addIfNew(target, points[i]);
        utility::addIfNew(target, points[i + 1]);
    }
    return !longEdges.isEmpty() || !shortEdges.isEmpty();
}

bool zorvUtils::GetSplittedCurves(AcDbPolyline*& polyline, AcArray<AcDbPolyline*>& polylines, AcArray<AcDbArc*>& arcs) {
    if (polyline == nullptr) return false;
    AcGePoint3dArray splits;
    for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
        const AcDbPolyline::SegType type = polyline->segType(i);
        if (type == AcDbPolyline::kArc) {
            AcGeCircArc3d arc;
            if (polyline->getArcSegAt(i, arc) != Acad::eOk) continue;
            utility::addIfNew(splits, arc.startPoint());
            utility::addIfNew(splits, arc.endPoint());
        } else if (type == AcDbPolyline::kLine) {
            AcGePoint3d vertex;
            if (polyline->getPointAt(i, vertex) == Acad::eOk) utility::addIfNew(splits, vertex);
        }
    }
    AcDbVoidPtrArray pieces;
    // The cuts fall at the start of each straight segment and at both ends of each arc, so
    // straight and curved parts come apart.
    if (polyline->getSplitCurves(splits, pieces) != Acad::eOk) {
        deleteAll(pieces);
        return false;
    }
    for (void* piece : pieces) {
        auto* entity = static_cast<AcDbEntity*>(piece);
        if (AcDbPolyline* part = AcDbPolyline::cast(entity)) {
            polylines.append(part);
        } else if (AcDbArc* arc = AcDbArc::cast(entity)) {
            arcs.append(arc);
        } else {
            // Pieces of other kinds have no taker and are deleted; the rest now belong to the
            // caller.
            delete entity;
        }
    }
    return !polylines.isEmpty();
}

bool zorvUtils::SetCurveFromPolyline(AcDbPolyline*& polyline, const AcGePoint3dArray& points) {
    if (points.isEmpty()) return false;
    std::unique_ptr<AcDbPolyline> made = utility::planPolyline(points, false);
    // A light polyline has one elevation for all its vertices, so the first point's z stands for
    // the rest.
    made->setElevation(points.first().z);
    // The polyline that the pointer held before is not deleted here.
    polyline = made.release();
    return true;
}

bool zorvUtils::TrimArc(AcDbArc*& arc, AcGePoint3d p1, AcGePoint3d p2) {
    AcGePoint3d start, end;
    if (arc == nullptr || arc->getStartPoint(start) != Acad::eOk || arc->getEndPoint(end) != Acad::eOk) return false;
    p1.z = start.z;
    p2.z = end.z;
    // The points are moved onto the arc itself, since splitting needs points that lie on it and
    // the match below compares against them.
    if (arc->getClosestPointTo(p1, p1) != Acad::eOk || arc->getClosestPointTo(p2, p2) != Acad::eOk) return false;
    AcDbVoidPtrArray pieces;
    if (arc->getSplitCurves(AcGePoint3dArray({p1, p2}), pieces) != Acad::eOk) {
        deleteAll(pieces);
        return false;
    }
    for (int i = 0; i < pieces.length(); ++i) {
        AcDbArc* piece = AcDbArc::cast(static_cast<AcDbEntity*>(pieces[i]));
        AcGePoint3d a, b;
        if (piece == nullptr || piece->getStartPoint(a) != Acad::eOk || piece->getEndPoint(b) != Acad::eOk) continue;
        if ((a == p1 && b == p2) || (a == p2 && b == p1)) {
            arc = piece;
            // Taken out of the list first, or deleteAll would delete the arc just handed out. If
            // no piece matches, arc is unchanged.
            pieces.removeAt(i);
            break;
        }
    }
    deleteAll(pieces);
    return true;
}

bool zorvUtils::GetOffsetedPolyline(AcDbCurve* curve, AcDbCurve*& result, double d) {
    AcDbCurve* offset = singleOffset(curve, d);
    if (offset == nullptr) return false;
    result = offset;
    return true;
}

bool zorvUtils::GetOffsetedPolyline(AcDbLine* line, AcDbLine*& result, double d) {
    // Holds the offset until its type is known, so a curve that is no line is deleted.
    std::unique_ptr<AcDbCurve> offset(singleOffset(line, d));
    if (AcDbLine::cast(offset.get()) == nullptr) return false;
    result = AcDbLine::cast(offset.release());
    return true;
}

bool zorvUtils::OffsetCurve(AcDbCurve*& curve, AcDbCurve*& result, double d) {
    return GetOffsetedPolyline(curve, result, d);
}

bool zorvUtils::OffsetPoints(AcGePoint3dArray& points, double d, bool /*unused*/) {
    if (points.length() < 2) return false;
    const std::unique_ptr<AcDbPolyline> outline = utility::planPolyline(points, false);
    std::unique_ptr<AcDbCurve> offset(singleOffset(outline.get(), d));
    AcDbPolyline* offsetPolyline = AcDbPolyline::cast(offset.get());
    AcGePoint3dArray result;
    // Flag 0 asks for a closed outline, so the result ends on its first point. points is only
    // replaced once this test has passed.
    if (offsetPolyline == nullptr || !GetPointsFromPolyLine(result, offsetPolyline, 0) || result.length() <= 2) {
        return false;
    }
    const double z = points.first().z;
    // The offset is made in plan, so the height of the first point is put back on each.
    for (AcGePoint3d& point : result) point.z = z;
    points = result;
    return true;
}
