/*
 * Converts between curve entities, corner points and lists of simple curves. For a rounded path,
 * CalculateOffsetArcCurve turns radii into tangent lengths, and CreatePolylineArc takes such
 * lengths, not radii, to place the arc ends. Results are raw pointers whose ownership differs: new
 * entities belong to the caller, but ConvertEntityToArcOrLine and createCenterLineFromPathExtrude
 * return the object they were given, and ExplodeEntitiesFromCurve and GetLineAndArcFromListCurve
 * may list it. FreeCurveList deletes a list of owned curves.
 */
#include <cmath>
#include <memory>
#include <numbers>

#include "geometry/CurveSupport.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbEllipse.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/curves/AcDbSpline.h"
#include "host/database/AcDbOpen.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/system/AcutAngle.h"
#include "vantrel/geometry/DbxUtils.h"

using geometry_support::copyOf;
using geometry_support::OwnedEntities;

namespace {

// A bulge is the tangent of a quarter of the included angle, so a segment turning by less than
// about 0.0004 radians counts as straight.
constexpr double kStraightBulge = 0.0001;

AcGePoint2d flat(const AcGePoint3d& point) {
    return {point.x, point.y};
}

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

/// The bulge of a rounding corner: a quarter of the turn, negative for a clockwise turn seen from +Z.
double cornerBulge(const AcGeVector3d& in, const AcGeVector3d& out) {
    // The angle between out and -in is the inside angle of the corner. At a right angle the turn
    // is pi/2 and the bulge tan(pi/8), about 0.414.
    const double magnitude = std::tan((std::numbers::pi - out.angleTo(-in)) * 0.25);
    // This comparison works only for directions in the XY plane, so the callers flatten their
    // points first.
    const bool anticlockwise = in.crossProduct(out).normal().isEqualTo(AcGeVector3d::kZAxis);
    return anticlockwise ? magnitude : -magnitude;
}

AcGePoint3dArray flattened(const AcGePoint3dArray& points) {
    AcGePoint3dArray result;
    for (const AcGePoint3d& point : points) result.append(AcGePoint3d(point.x, point.y, 0));
    return result;
}

/// The arc of segment i of a lightweight polyline, running anticlockwise about the polyline's normal.
AcDbArc* arcOfSegment(const AcDbPolyline& polyline, unsigned int i, unsigned int next) {
    AcGeCircArc3d segment;
    if (polyline.getArcSegAt(i, segment) != Acad::eOk) return nullptr;
    AcGeMatrix3d ecs;
    polyline.getEcs(ecs);
    // The segment's centre is in world coordinates, but the 2D vertices are in the polyline's own
    // plane, so the centre is brought there before angles are taken.
    const AcGePoint3d centre = ecs.inverse() * segment.center();
    AcGePoint2d from, to;
    polyline.getPointAt(i, from);
    polyline.getPointAt(next, to);
    const AcGePoint3d inPlane(centre.x, centre.y, 0);
    double startAngle = acutAngle(inPlane, AcGePoint3d(from.x, from.y, 0));
    double endAngle = acutAngle(inPlane, AcGePoint3d(to.x, to.y, 0));
    double bulge = 0;
    polyline.getBulgeAt(i, bulge);
    // A negative bulge runs clockwise, while an AcDbArc runs anticlockwise from start to end, so
    // the ends change places.
    if (bulge < 0) std::swap(startAngle, endAngle);
    const AcGePoint3d worldCentre = ecs * AcGePoint3d(centre.x, centre.y, polyline.elevation());
    return new AcDbArc(worldCentre, polyline.normal(), segment.radius(), startAngle, endAngle);
}

bool straightAt(const AcDbPolyline& polyline, unsigned int i) {
    double bulge = 0;
    polyline.getBulgeAt(i, bulge);
    return std::abs(bulge) < kStraightBulge;
}

AcGePoint3d vertexAt(const AcDbPolyline& polyline, unsigned int i) {
    AcGePoint3d point;
    polyline.getPointAt(i, point);
    return point;
}

void appendLine(AcArray<AcDbCurve*>& pieces, const AcGePoint3d& from, const AcGePoint3d& to) {
    if (!from.isEqualTo(to)) pieces.append(new AcDbLine(from, to));
}

/// Lines and arcs of a lightweight polyline; straight runs in one direction become one line, and a closed
/// polyline always gets its closing piece.
AcArray<AcDbCurve*> piecesOfPolyline(const AcDbPolyline& polyline) {
    AcArray<AcDbCurve*> pieces;
    const unsigned int count = polyline.numVerts();
    // Written as i + 1 < count because count - 1 would wrap round for an empty polyline.
    for (unsigned int i = 0; i + 1 < count; ++i) {
        if (!straightAt(polyline, i)) {
            if (AcDbArc* arc = arcOfSegment(polyline, i, i + 1)) pieces.append(arc);
            continue;
        }
        const AcGePoint3d from = vertexAt(polyline, i);
        const AcGeVector3d direction = vertexAt(polyline, i + 1) - from;
        if (direction.isZeroLength()) continue;
        unsigned int last = i + 1;
        // Only exactly the same direction extends a run: (0,0), (10,0), (30,0), (30,20) stops at
        // last = 2 and gives one line from (0,0) to (30,0).
        while (last + 1 < count && straightAt(polyline, last) &&
               (vertexAt(polyline, last + 1) - vertexAt(polyline, last)).angleTo(direction) == 0.0) {
            ++last;
        }
        appendLine(pieces, from, vertexAt(polyline, last));
        // The loop's increment then brings i to last, where the next piece begins.
        i = last - 1;
    }
    if (polyline.isClosed() && count >= 2) {
        // The closing line is not merged with a neighbouring run, and appendLine leaves it out
        // when the first and last vertices coincide.
        if (straightAt(polyline, count - 1)) {
            appendLine(pieces, vertexAt(polyline, count - 1), vertexAt(polyline, 0));
        } else if (AcDbArc* arc = arcOfSegment(polyline, count - 1, 0)) {
            pieces.append(arc);
        }
    }
    return pieces;
}

AcArray<AcDbCurve*> piecesOf3dPolyline(const AcDb3dPolyline& polyline) {
    AcArray<AcDbCurve*> pieces;
    const AcGePoint3dArray points = polyline.vertexPoints();
    for (int i = 0; i + 1 < points.length(); ++i) {
        auto line = std::make_unique<AcDbLine>(points[i], points[i + 1]);
        // Segments of 0.01 or shorter are dropped and freed by the unique_ptr; the closing line
        // below is not held to this limit.
        if (DbxUtils::GetLengthOfCurve(line.get()) > 0.01) pieces.append(line.release());
    }
    if (polyline.isClosed() && points.length() >= 2 && !points.last().isEqualTo(points.first())) {
        pieces.append(new AcDbLine(points.last(), points.first()));
    }
    return pieces;
}

}  // namespace

AcDbCurve* DbxUtils::ConvertEntityToArcOrLine(AcDbEntity* entity) {
    if (AcDbArc* arc = AcDbArc::cast(entity)) return arc;
    return AcDbLine::cast(entity);
}

AcDbPolyline* DbxUtils::ConvertArcToPolyLine(AcDbArc* arc) {
    AcGeTol level;
    level.setEqualVector(0.0001);
    // The new polyline keeps its default normal, +Z, so only an arc in a horizontal plane can be
    // represented.
    if (arc == nullptr || !arc->normal().isParallelTo(AcGeVector3d::kZAxis, level)) return nullptr;
    const AcGePoint3d start = startOf(arc), end = endOf(arc), centre = arc->center();
    const double included = (start - centre).normal().angleTo((end - centre).normal(), arc->normal());
    const double bulge = std::tan(included * 0.25);
    auto polyline = std::make_unique<AcDbPolyline>();
    polyline->setElevation(start.z);
    polyline->addVertexAt(0, flat(start), bulge, -1, -1, 0);
    polyline->addVertexAt(1, flat(end), 0, -1, -1, 0);
    // A positive bulge turns anticlockwise about +Z, so for an arc whose normal points along -Z
    // the polyline bows to the other side of the chord. Comparing the directions from the chord's
    // middle to the two curve middles reveals this. Swapping the ends then puts the polyline on
    // the arc, running from the arc's end to its start.
    const AcGePoint3d chordMiddle = start + (end - start) * 0.5;
    const AcGeVector3d polylineSide = (GetMiddlePointFromCurve(polyline.get()) - chordMiddle).normal();
    const AcGeVector3d arcSide = (GetMiddlePointFromCurve(arc) - chordMiddle).normal();
    const double apart = polylineSide.angleTo(arcSide);
    if (apart >= 0 && apart < std::numbers::pi / 2) return polyline.release();
    auto reversed = std::make_unique<AcDbPolyline>();
    reversed->setElevation(start.z);
    reversed->addVertexAt(0, flat(end), bulge, -1, -1, 0);
    reversed->addVertexAt(1, flat(start), 0, -1, -1, 0);
    return reversed.release();
}

AcDbPolyline* DbxUtils::ConvertLineToPolyLine(AcDbLine* line) {
    if (line == nullptr) return nullptr;
    const AcGePoint3d start = line->startPoint(), end = line->endPoint();
    // A lightweight polyline has a single elevation, so a sloping line is refused.
    if (std::abs(start.z - end.z) > 0.0001) return nullptr;
    auto polyline = new AcDbPolyline();
    polyline->setElevation(end.z);
    polyline->addVertexAt(0, flat(start), 0, -1, -1, 0);
    polyline->addVertexAt(1, flat(end), 0, -1, -1, 0);
    return polyline;
}

AcDbArc* DbxUtils::CreateArcFrom3Points(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3) {
    const AcGeVector3d a = p1 - p3, b = p2 - p3;
    const AcGeVector3d axb = a.crossProduct(b);
    const double scale = a.length() * b.length();
    // The second test bounds the sine of the angle between a and b, so collinearity is judged
    // independently of how far apart the points are.
    if (scale <= AcGeContext::gTol.equalPoint() || axb.length() <= 1e-12 * scale) return nullptr;
    // The circumcentre relative to p3. For (1,0), (0,1), (-1,0), a is (2,0), b is (1,1) and the
    // offset is (8,0) / 8 = (1,0), which puts the centre at the origin.
    const AcGeVector3d offset = (b * a.lengthSqrd() - a * b.lengthSqrd()).crossProduct(axb) / (2.0 * axb.lengthSqrd());
    const AcGePoint3d centre = p3 + offset;
    // The normal follows the order of the points, so the anticlockwise sweep from p1 passes p2
    // before p3.
    const AcGeVector3d normal = (p2 - p1).crossProduct(p3 - p2).normal();
    const AcGeVector3d reference = normal.perpVector();
    const double startAngle = reference.angleTo(p1 - centre, normal);
    const double endAngle = reference.angleTo(p3 - centre, normal);
    return new AcDbArc(centre, normal, offset.length(), startAngle, endAngle);
}

// Rounds the corner p with an arc that touches both legs at distance d; in and out must be unit
// vectors. With p at the origin, in = (1,0), out = (0,1) and d = 10, the arc runs from (-10,0) to
// (0,10) with radius 10 about (-10,10).
AcDbArc* DbxUtils::CreateArcFromPointAndOffsetVal(const AcGePoint3d& p, const AcGeVector3d& in, const AcGeVector3d& out,
                                                  double d) {
    const AcGePoint3d a = p - in * d, b = p + out * d;
    const double radius = std::tan(out.angleTo(-in) * 0.5) * d;
    const AcGePoint3d centre = p + (out - in).normal() * std::sqrt(radius * radius + d * d);
    const AcGePoint3d middle = a + (b - a).normal() * (b.distanceTo(a) * 0.5);
    // The point of the arc nearest the corner; it makes CreateArcFrom3Points take the short way
    // between a and b.
    const AcGePoint3d through = centre + (middle - centre).normal() * radius;
    return CreateArcFrom3Points(a, through, b);
}

AcDbPolyline* DbxUtils::GetPolyLineBounding(AcDbExtents extents) {
    const AcGePoint3d low = extents.minPoint(), high = extents.maxPoint();
    auto polyline = new AcDbPolyline();
    polyline->addVertexAt(0, {low.x, low.y}, 0, -1, -1, 0);
    polyline->addVertexAt(1, {low.x, high.y}, 0, -1, -1, 0);
    polyline->addVertexAt(2, {high.x, high.y}, 0, -1, -1, 0);
    polyline->addVertexAt(3, {high.x, low.y}, 0, -1, -1, 0);
    polyline->setClosed(true);
    polyline->setElevation(low.z);
    return polyline;
}

AcDbCurve* DbxUtils::GetProjectedCurveOnPlane(AcDbCurve* curve, const AcGePlane& plane, const AcGeVector3d& dir) {
    const std::unique_ptr<AcDbCurve> copy = copyOf(curve);
    if (copy == nullptr) return nullptr;
    const AcGeVector3d shift = plane.pointOnPlane().asVector();
    // Curve and plane are moved by the same vector, so that the plane passes through the origin
    // during the projection; the result has to be moved back by it.
    copy->transformBy(AcGeMatrix3d::translation(-shift));
    AcGePlane moved = plane;
    moved.transformBy(AcGeMatrix3d::translation(-shift));
    AcDbCurve* projected = nullptr;
    if (copy->getProjectedCurve(moved, dir, projected) != Acad::eOk || projected == nullptr) {
        delete projected;
        return nullptr;
    }
    projected->transformBy(AcGeMatrix3d::translation(shift));
    return projected;
}

// Changes the given path itself and returns it. Modes 0, 1 and 2 put the reference half of d
// beyond p2 along dir, at p2, or half of d before it; for another mode it stays at the origin.
AcDbCurve* DbxUtils::createCenterLineFromPathExtrude(AcDbCurve* path, const AcGeVector3d& /*unused*/,
                                                     const AcGeVector3d& dir, const AcGePoint3d& p1,
                                                     const AcGePoint3d& p2, const double& d, const int& mode) {
    if (path == nullptr) return nullptr;
    AcGePoint3d reference = AcGePoint3d::kOrigin;
    if (mode == 0) reference = p2 + dir * (d * 0.5);
    if (mode == 1) reference = p2;
    if (mode == 2) reference = p2 - dir * (d * 0.5);
    if (AcDbArc* arc = AcDbArc::cast(path)) {
        const AcGeVector3d axis = arc->normal().normal();
        const AcGeVector3d toReference = reference - arc->center();
        // Drops the reference onto the arc's axis. With the centre at the origin, axis +Z and
        // reference (3,4,5), foot is (0,0,5) and the radius becomes 5.
        const AcGePoint3d foot = arc->center() + axis * (toReference.length() * std::cos(axis.angleTo(toReference)));
        arc->setCenter(foot);
        arc->setRadius(foot.distanceTo(reference));
    } else if (path->isKindOf(AcDbLine::desc()) || path->isKindOf(AcDbPolyline::desc())) {
        // The move takes p1 to the reference; other kinds of curve come back unchanged.
        path->transformBy(AcGeMatrix3d::translation(reference - p1));
    }
    return path;
}

// d is the distance from the corner to each arc end, not the radius. (0,0), (100,0), (100,100)
// with d = 10 gives the vertices (0,0), (90,0), (100,10), (100,100), with z dropped.
AcDbPolyline* DbxUtils::CreatePolyLineArcFromThreePoint(const AcGePoint3dArray& points, double d) {
    if (points.length() != 3) return nullptr;
    const AcGePoint3dArray p = flattened(points);
    const AcGeVector3d in = (p[1] - p[0]).normal(), out = (p[2] - p[1]).normal();
    auto polyline = new AcDbPolyline();
    polyline->addVertexAt(0, flat(p[0]), 0, -1, -1, 0);
    polyline->addVertexAt(1, flat(p[1] - in * d), cornerBulge(in, out), -1, -1, 0);
    polyline->addVertexAt(2, flat(p[1] + out * d), 0, -1, -1, 0);
    polyline->addVertexAt(3, flat(p[2]), 0, -1, -1, 0);
    return polyline;
}

// d needs one entry per point, although the first and last are not read.
AcDbPolyline* DbxUtils::CreatePolylineArc(const AcGePoint3dArray& points, AcArray<double>& d) {
    const int n = points.length();
    if (n < 3 || d.length() != n) return nullptr;
    const AcGePoint3dArray p = flattened(points);
    auto polyline = new AcDbPolyline();
    polyline->addVertexAt(0, flat(p[0]), 0, -1, -1, 0);
    for (int i = 1; i + 1 < n; ++i) {
        const AcGeVector3d in = (p[i] - p[i - 1]).normal(), out = (p[i + 1] - p[i]).normal();
        // Corner i fills vertices 2i - 1 and 2i. With n = 4 the corners take 1 to 4, and the last
        // point gets 2n - 3 = 5.
        const unsigned int index = static_cast<unsigned int>(2 * i);
        polyline->addVertexAt(index - 1, flat(p[i] - in * d[i]), cornerBulge(in, out), -1, -1, 0);
        polyline->addVertexAt(index, flat(p[i] + out * d[i]), 0, -1, -1, 0);
    }
    polyline->addVertexAt(static_cast<unsigned int>(2 * n - 3), flat(p[n - 1]), 0, -1, -1, 0);
    return polyline;
}

AcArray<double> DbxUtils::CalculateOffsetArcCurve(const AcGePoint3dArray& points, AcArray<double>& radii) {
    const int n = points.length();
    AcArray<double> lengths;
    // Unusable input gives two zeros however many points there are; CreatePolylineArc answers null
    // for such a list.
    if (n < 3 || radii.length() != n) {
        lengths.append(0.0);
        lengths.append(0.0);
        return lengths;
    }
    lengths.append(0.0);
    for (int i = 1; i + 1 < n; ++i) {
        const AcGeVector3d in = (points[i] - points[i - 1]).normal(), out = (points[i + 1] - points[i]).normal();
        const double turn = std::numbers::pi - out.angleTo(-in);
        // With radius 10 the arc ends lie 10 from a right-angled corner, and 5.77 from one that
        // turns by 60 degrees.
        lengths.append(std::tan(turn / 2) * radii[i]);
    }
    lengths.append(0.0);
    return lengths;
}

// centres is appended to, not cleared, so it must come in empty for its indices to match points.
// Its first and last new entries are the origin, as fillers.
AcArray<double> DbxUtils::CalculateOffsetCurvedBend(const AcGePoint3dArray& points, double r,
                                                    AcGePoint3dArray& centres) {
    const int n = points.length();
    AcArray<double> lengths;
    lengths.append(0.0);
    centres.append(AcGePoint3d::kOrigin);
    for (int i = 1; i + 1 < n; ++i) {
        const AcGeVector3d in = (points[i] - points[i - 1]).normal(), out = (points[i + 1] - points[i]).normal();
        const double turn = std::numbers::pi - out.angleTo(-in);
        lengths.append(std::tan(turn / 2) * r);
        // The centre lies on the line that halves the inside angle: at a right angle with r = 10
        // it is 10 / cos(pi/4), about 14.14, from the corner.
        centres.append(points[i] + (out - in).normal() * (r / std::cos(turn / 2)));
    }
    lengths.append(0.0);
    centres.append(AcGePoint3d::kOrigin);
    // Where a path ends at its start, the shared point is a corner too, so both end lengths take
    // its tangent length.
    if (n >= 3 && points.last().isEqualTo(points.first())) {
        const AcGeVector3d first = (points[1] - points[0]).normal();
        const AcGeVector3d last = (points[n - 1] - points[n - 2]).normal();
        const double closing = std::tan((std::numbers::pi - first.angleTo(-last)) / 2) * r;
        lengths.first() = closing;
        lengths.last() = closing;
    }
    return lengths;
}

AcArray<AcDbCurve*> DbxUtils::ExplodeEntitiesFromCurve(AcDbCurve* curve) {
    AcArray<AcDbCurve*> curves;
    if (curve == nullptr) return curves;
    OwnedEntities pieces;
    curve->explode(pieces.list());
    for (int i = 0; i < pieces.length(); ++i) {
        if (AcDbCurve::cast(pieces.at(i)) != nullptr) curves.append(AcDbCurve::cast(pieces.release(i)));
    }
    // A circle or ellipse without pieces is listed itself, not as a copy, so freeing the list
    // frees the caller's curve too.
    if (pieces.length() == 0 && (curve->isKindOf(AcDbCircle::desc()) || curve->isKindOf(AcDbEllipse::desc()))) {
        curves.append(curve);
    }
    return curves;
}

// The entries are new entities for the caller to free. A spline gives an empty list, and a curve
// of neither polyline kind gives one copy.
AcArray<AcDbCurve*> DbxUtils::GetCurveListFromCurve(AcDbCurve* curve) {
    if (curve == nullptr || curve->isKindOf(AcDbSpline::desc())) return {};
    if (const AcDbPolyline* polyline = AcDbPolyline::cast(curve)) {
        const std::unique_ptr<AcDbPolyline> copy = copyOf(polyline);
        return copy == nullptr ? AcArray<AcDbCurve*>() : piecesOfPolyline(*copy);
    }
    if (const AcDb3dPolyline* polyline = AcDb3dPolyline::cast(curve)) return piecesOf3dPolyline(*polyline);
    AcArray<AcDbCurve*> pieces;
    if (std::unique_ptr<AcDbCurve> copy = copyOf(curve)) pieces.append(copy.release());
    return pieces;
}

// Ids that cannot be opened or do not name a curve are skipped, so positions in the result need
// not match those in ids.
AcArray<AcDbCurve*> DbxUtils::GetCurveListFromObjList(const AcArray<AcDbObjectId>& ids) {
    AcArray<AcDbCurve*> curves;
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk || entity == nullptr) continue;
        if (const AcDbCurve* curve = AcDbCurve::cast(entity)) {
            if (std::unique_ptr<AcDbCurve> copy = copyOf(curve)) curves.append(copy.release());
        }
        entity->close();
    }
    return curves;
}

// Lines and arcs go into the result as the given pointers, while polylines are replaced by new
// pieces and other kinds are left out. The source polylines are not freed here.
AcArray<AcDbCurve*> DbxUtils::GetLineAndArcFromListCurve(AcArray<AcDbCurve*> curves) {
    AcArray<AcDbCurve*> result;
    for (AcDbCurve* curve : curves) {
        if (curve == nullptr) continue;
        if (curve->isKindOf(AcDbArc::desc()) || curve->isKindOf(AcDbLine::desc())) {
            result.append(curve);
            continue;
        }
        const bool lightweight = curve->isKindOf(AcDbPolyline::desc());
        if (!lightweight && !curve->isKindOf(AcDb3dPolyline::desc())) continue;
        OwnedEntities pieces;
        curve->explode(pieces.list());
        for (int i = 0; i < pieces.length(); ++i) {
            AcDbCurve* piece = AcDbCurve::cast(pieces.at(i));
            if (piece == nullptr) continue;
            if (lightweight && piece->isKindOf(AcDbArc::desc())) {
                const AcGePoint3d start = startOf(piece);
                AcGeVector3d ofPiece, ofPolyline;
                piece->getSecondDeriv(start, ofPiece);
                curve->getSecondDeriv(start, ofPolyline);
                if (!ofPiece.normal().isEqualTo(ofPolyline.normal())) piece->reverseCurve();
            }
            result.append(AcDbCurve::cast(pieces.release(i)));
        }
    }
    return result;
}

AcArray<AcDbCurve*> DbxUtils::cloneArrayEntities(AcArray<AcDbCurve*> curves) {
    AcArray<AcDbCurve*> copies;
    for (const AcDbCurve* curve : curves) {
        if (std::unique_ptr<AcDbCurve> copy = copyOf(curve)) copies.append(copy.release());
    }
    return copies;
}

// The array is passed by value, so the caller's own array still holds the deleted pointers
// afterwards. A curve must not be listed twice or belong to a drawing.
void DbxUtils::FreeCurveList(AcArray<AcDbCurve*> curves) {
    for (AcDbCurve* curve : curves) delete curve;
}
