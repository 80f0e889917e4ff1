// Laying a handrail out: its path over a stair, the mitred pair of a straight stair's rails, the segment that
// carries a post, and the members on which a handrail or a post stands.

#include <cmath>
#include <limits>
#include <memory>

#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCurve.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbOpen.h"
#include "host/geometry/AcGeLineSeg3d.h"
#include "host/geometry/AcGePlane.h"
#include "vantrel/assemblies/AssemblyConnection.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

// A segment whose ends differ in elevation by no more than this is level and cannot be the slope.
constexpr double kSlopeTolerance = 0.0001;
// Wider than the slope tolerance; it decides when a rail's direction counts as the reference
// direction.
constexpr double kMiterTolerance = 0.01;

/// The first point where `subject` meets `other`, each extended as the mode says.
bool firstIntersection(const AcDbEntity& subject, const AcDbEntity& other, AcDb::Intersect mode, AcGePoint3d& out) {
    AcGePoint3dArray points;
    // An error and an empty result are treated alike, and `out` is then left untouched.
    if (subject.intersectWith(&other, mode, points) != Acad::eOk || points.isEmpty()) return false;
    out = points.first();
    return true;
}

/// The points of the stair path that bound the handrail, found once for the modes to choose from.
struct StairPath {
    AcGePoint3dArray points;
    AcGePoint3d low, high;        // the ends of the slope segment
    AcGePoint3d lowEnd, highEnd;  // the path's lower and upper end
    // While a flag is false, the matching foot below was never found and must not be used.
    bool hasLowerFoot = false, hasUpperFoot = false;
    AcGePoint3d lowerFoot, upperFoot;  // K1 and K2 on the slope line
};

// Takes the first segment that is not level and sorts its ends by elevation, so the direction in
// which the path was drawn does not matter. For elevations 0, 0, 3, 3 the slope is the second
// segment, with p[1] low and p[2] high; for 3, 3, 0, 0 it is the same segment with p[2] low, and
// the path's last point becomes lowEnd.
bool findSlope(StairPath& path) {
    const AcGePoint3dArray& p = path.points;
    for (int i = 0; i + 1 < p.length(); ++i) {
        if (std::fabs(p[i + 1].z - p[i].z) <= kSlopeTolerance) continue;
        const bool rising = p[i + 1].z > p[i].z;
        path.low = rising ? p[i] : p[i + 1];
        path.high = rising ? p[i + 1] : p[i];
        const bool endsHigher = p.last().z > p.first().z;
        path.lowEnd = endsHigher ? p.first() : p.last();
        path.highEnd = endsHigher ? p.last() : p.first();
        return true;
    }
    return false;
}

// Finds K1 and K2 by meeting the extended slope line with a vertical at each end. For the path
// (0,0,0), (2,0,0), (6,0,4), (8,0,4) and height 1, the raised slope extends down to the path at
// (1,0,0), and the vertical there meets the slope line at K1 = (1,0,-1). The vertical at the upper
// end (8,0,4) gives K2 = (8,0,6).
void findFeet(StairPath& path, const AcDbCurve& curve, double height) {
    const AcGeVector3d up(0, 0, height);
    const AcDbLine raised(path.low + up, path.high + up);
    const AcDbLine slope(path.low, path.high);
    AcGePoint3d crossing;
    // Only the raised line is extended, so the crossing has to lie on the path itself. Where there
    // is none, the vertical stands at the path's lower end instead.
    const AcDbLine lower = firstIntersection(raised, curve, AcDb::kExtendThis, crossing)
                               ? AcDbLine(crossing, crossing - up)
                               : AcDbLine(path.lowEnd, path.lowEnd + up);
    const AcDbLine upper(path.highEnd, path.highEnd + up);
    path.hasLowerFoot = firstIntersection(lower, slope, AcDb::kExtendBoth, path.lowerFoot);
    path.hasUpperFoot = firstIntersection(upper, slope, AcDb::kExtendBoth, path.upperFoot);
}

// Makes a new open polyline, which belongs to the caller.
AcDbCurve* polylineThrough(const AcGePoint3dArray& points) {
    return new AcDb3dPolyline(AcDb::k3dSimplePoly, points, false);
}

/// The rail that leaves the lower part of the path and starts on the slope at K1.
AcDbCurve* startOnSlope(const StairPath& path) {
    if (!path.hasLowerFoot) return nullptr;
    const AcGePoint3dArray& p = path.points;
    AcGePoint3dArray through;
    through.append(path.lowerFoot);
    through.append(path.high);
    // With six points whose slope runs from p[1] up to p[2], the rail goes through K1, p[2], p[3],
    // p[4] and p[5]. With four points nothing lies between, and it goes through K1, p[2] and p[3].
    if (p.length() > 4) {
        for (int i = 3; i <= p.length() - 2; ++i) through.append(p[i]);
    }
    through.append(path.highEnd);
    return polylineThrough(through);
}

/// The rail that follows the path up to the slope and ends on it at K2.
AcDbCurve* endOnSlope(const StairPath& path) {
    if (!path.hasUpperFoot) return nullptr;
    AcGePoint3dArray through = path.points;
    if (through.length() > 3) {
        // In a path of four points this drops the slope's upper end, and K2 then takes the place
        // of the last point. The path in the example at findFeet becomes (0,0,0), (2,0,0),
        // (8,0,6).
        through.removeAt(through.length() - 2);
        through.last() = path.upperFoot;
    }
    return polylineThrough(through);
}

/// Among the candidates, the first of those nearest to the point that `measure` accepts; -1 when none does.
template <class Measure>
int nearestQualifying(int count, Measure&& measure) {
    // `measure` has to set the distance whenever it returns true, since a distance left at 0.0
    // would beat the others. The comparison is strict, so distances 5, 2, 2 give index 1.
    int best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int i = 0; i < count; ++i) {
        double distance = 0.0;
        if (!measure(i, distance)) continue;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

/// Whether the point projected onto the member's axis lies between its ends, with the projection's distance.
bool postOnMember(const AcDbObjectId& id, const AcGePoint3d& point, double& distance) {
    AcDbObjectPointer<VantrelSteelComponent> member(id, AcDb::kForRead);
    if (!member) return false;
    const AcGePoint3d start = member->getStartPoint(), end = member->getEndPoint();
    const AcGePoint3d foot = DbxUtils::ProjectPointToVector(point, start, member->getNormal());
    // For a member from (0,0,0) to (10,0,0) with its axis along X, a post at (4,3,0) has its foot
    // at (4,0,0) and distance 3. A post at (12,1,0) is refused although it is nearer, because its
    // foot lies past the end.
    if (!AcGeLineSeg3d(start, end).isOn(foot)) return false;
    distance = foot.distanceTo(point);
    return true;
}

}  // namespace

// The pair of modes picks the shape: both 0 copies the path, both 1 or both -1 gives the single
// slope line from K1 to K2, lower 1 alone starts at K1, and upper 1 alone ends at K2. Other pairs,
// such as 1 with -1, give null. The result is a new curve that the caller owns; `path` and the
// modes are not changed.
AcDbCurve* DbxUtils::ConvertCurveForHandrailOnStair(AcDbCurve* path, const double& height, int& upperMode,
                                                    int& lowerMode) {
    if (path == nullptr) return nullptr;
    StairPath stair;
    stair.points = GetListPointFromPolyLine(path);
    if (stair.points.isEmpty() || !findSlope(stair)) return nullptr;
    findFeet(stair, *path, height);

    // A path without a slope has already been answered with null, so even the plain copy is made
    // only of a path that climbs.
    if (upperMode == 0 && lowerMode == 0) return AcDbCurve::cast(path->clone());
    if ((upperMode == 1 && lowerMode == 1) || (upperMode == -1 && lowerMode == -1)) {
        if (!stair.hasLowerFoot || !stair.hasUpperFoot) return nullptr;
        // The slope line takes K1 and K2 as its ends, also where that shortens it.
        auto* line = new AcDbLine(stair.low, stair.high);
        line->setStartPoint(stair.lowerFoot);
        line->setEndPoint(stair.upperFoot);
        return line;
    }
    if (upperMode == 0 && lowerMode == 1) return startOnSlope(stair);
    if (upperMode == 1 && lowerMode == 0) return endOnSlope(stair);
    return nullptr;
}

// Cuts both rails at their crossing and returns them in the order first, second. A null line or a
// zero reference gives an empty array.
AcArray<AcDbLine*> DbxUtils::MiterLinePathForHandrailOnStairStraight(AcDbLine* first, AcDbLine* second,
                                                                     const AcGeVector3d& reference,
                                                                     const AcGeVector3d& firstDirection,
                                                                     const AcGeVector3d& secondDirection,
                                                                     const bool& extend) {
    AcArray<AcDbLine*> lines;
    if (first == nullptr || second == nullptr || reference.isZeroLength()) return lines;
    AcGePoint3d crossing;
    // Without a crossing the array holds the caller's own two lines, not copies; with one it holds
    // two new lines. Whoever deletes the results has to tell the two cases apart.
    if (!firstIntersection(*first, *second, extend ? AcDb::kExtendBoth : AcDb::kOnBothOperands, crossing)) {
        lines.append(first);
        lines.append(second);
        return lines;
    }
    AcGeTol tol;
    tol.setEqualPoint(kMiterTolerance);
    tol.setEqualVector(kMiterTolerance);
    // For a line from (0,0,0) to (10,0,0) crossed at (8,0,0), a direction that matches the
    // reference keeps 0 to 8, and any other direction, opposite or perpendicular, keeps 8 to 10.
    const auto cut = [&](const AcDbLine* line, const AcGeVector3d& direction) {
        return direction.isCodirectionalTo(reference, tol) ? new AcDbLine(line->startPoint(), crossing)
                                                           : new AcDbLine(crossing, line->endPoint());
    };
    lines.append(cut(first, firstDirection));
    lines.append(cut(second, secondDirection));
    return lines;
}

// The result is one of the caller's own segments, not a copy. A single segment is returned without
// looking at the post, so null or a distant segment can come back.
AcDbCurve* DbxUtils::detectSegmentWithPostHandRail(const AcGePoint3d& post, const AcArray<AcDbCurve*>& segments) {
    if (segments.isEmpty()) return nullptr;
    if (segments.length() == 1) return segments.first();
    const int found = nearestQualifying(segments.length(), [&](int i, double& distance) {
        const AcDbCurve* segment = segments[i];
        AcGePoint3d closest, start, end;
        if (segment == nullptr || segment->getClosestPointTo(post, closest) != Acad::eOk) return false;
        segment->getStartPoint(start);
        segment->getEndPoint(end);
        // The closest point is tested against the straight line between the segment's ends,
        // whatever the segment's own shape.
        if (!AcGeLineSeg3d(start, end).isOn(closest)) return false;
        distance = closest.distanceTo(post);
        return true;
    });
    return found < 0 ? nullptr : segments[found];
}

// Picks the nearest member that runs parallel to the line from the first to the last point and has
// the middle of that line beside it. A single id is returned unchecked, even when there are no
// points.
AcDbObjectId DbxUtils::detectSupportShapeConnectedWithHandRail(const AcGePoint3dArray& points,
                                                               const AcArray<AcDbObjectId>& ids) {
    if (ids.isEmpty()) return AcDbObjectId();
    if (ids.length() == 1) return ids.first();
    if (points.isEmpty()) return AcDbObjectId();
    const AcGeVector3d along = (points.last() - points.first()).normal();
    const AcGePoint3d middle = GetMiddlePoint(points.first(), points.last());
    const int found = nearestQualifying(ids.length(), [&](int i, double& distance) {
        AcDbObjectPointer<VantrelSteelComponent> member(ids[i], AcDb::kForRead);
        if (!member) return false;
        const AcGePoint3d start = member->getStartPoint(), end = member->getEndPoint();
        const AcGeVector3d axis = member->getNormal();
        // Parallel also accepts the opposite direction, so it does not matter from which end a
        // member was drawn.
        if (!along.isParallelTo(axis, m_tol)) return false;
        const AcGePoint3d foot = ProjectPointToVector(middle, start, axis);
        if (!AcGeLineSeg3d(start, end).isOn(foot, m_tol)) return false;
        distance = foot.distanceTo(middle);
        return true;
    });
    return found < 0 ? AcDbObjectId() : ids[found];
}

// For a handrail bent to an arc: the first member whose path is an arc about the same axis wins.
// Radii and distances are not compared, so the order of `ids` matters when several members share
// the axis. A single id is returned before the curve is looked at.
AcDbObjectId DbxUtils::detectSupportShapeConnectedWithHandRail(AcDbCurve* handrail, const AcArray<AcDbObjectId>& ids) {
    if (ids.isEmpty()) return AcDbObjectId();
    if (ids.length() == 1) return ids.first();
    const AcDbArc* rail = AcDbArc::cast(handrail);
    if (rail == nullptr) return AcDbObjectId();
    for (const AcDbObjectId& id : ids) {
        if (!id.isValid()) continue;
        AcDbObjectPointer<VantrelSteelComponent> member(id, AcDb::kForRead);
        const AcDbArc* path = member ? AcDbArc::cast(member->GetPathExtrude()) : nullptr;
        if (path == nullptr) continue;
        const AcGePlane plane(path->center(), path->normal());
        // Brings the rail's centre into the plane of the member's arc, so a difference in height
        // does not count. With normals along Z, a rail centre at (5,5,40) matches a path centre at
        // (5,5,0).
        const AcGePoint3d centre = rail->center().project(plane, path->normal());
        if (centre.isEqualTo(path->center(), m_tol) && rail->normal().isParallelTo(path->normal(), m_tol)) return id;
    }
    return AcDbObjectId();
}

AcDbObjectId DbxUtils::detectSupportShapeConnectedWithPostHandRail(const AcGePoint3d& post,
                                                                   const AcArray<AcDbObjectId>& ids) {
    if (ids.isEmpty()) return AcDbObjectId();
    if (ids.length() == 1) return ids.first();
    const int found =
        nearestQualifying(ids.length(), [&](int i, double& distance) { return postOnMember(ids[i], post, distance); });
    return found < 0 ? AcDbObjectId() : ids[found];
}

// Chooses as the overload for ids does, but returns the whole connection record, or an empty one
// when no member has the post beside it.
AssemblyConnection DbxUtils::detectSupportShapeConnectedWithPostHandRail(const AcGePoint3d& post,
                                                                         const AcArray<AssemblyConnection>& records) {
    if (records.isEmpty()) return AssemblyConnection();
    if (records.length() == 1) return records.first();
    const int found = nearestQualifying(records.length(), [&](int i, double& distance) {
        return postOnMember(records[i].get_object_id(), post, distance);
    });
    return found < 0 ? AssemblyConnection() : records[found];
}
