// How two member paths meet, which end of a member to extend, and which member a point splits.

#include <memory>

#include "PathEnds.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbOpen.h"
#include "host/geometry/AcGeCircArc3d.h"
#include "host/geometry/AcGeLineSeg3d.h"
#include "host/geometry/AcGePlane.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

// Sorts out how member paths relate: the kind of joint two paths make, whether two curves run the
// same way, which end of a member lies nearer another member, and which member holds a point. The
// joint test first crosses the paths with both extended, then as they are, and hands the cases
// without a real crossing to the two classify helpers. The crossings go through intersections,
// which reports a failure as no points.
struct PathEnds {
    AcGePoint3d start1, end1, start2, end2;
};

AcGePoint3dArray intersections(AcDbCurve* first, AcDbCurve* second, AcDb::Intersect mode) {
    // A failed call may leave points behind, so the list is emptied and callers need only test
    // isEmpty().
    AcGePoint3dArray points;
    if (first->intersectWith(second, mode, points) != Acad::eOk) points.setLogicalLength(0);
    return points;
}

/// Parallel or collinear paths: touching ends, compared exactly.
int classifyWithoutCrossing(const PathEnds& ends, AcGePoint3d& joint) {
    // If both ends of the first path touch the second, the joint is the first path's end point,
    // since the later test overwrites the earlier.
    bool touching = false;
    if (ends.start1 == ends.start2 || ends.start1 == ends.end2) {
        joint = ends.start1;
        touching = true;
    }
    if (ends.end1 == ends.start2 || ends.end1 == ends.end2) {
        joint = ends.end1;
        touching = true;
    }
    return touching ? kJointEndToEnd : kJointApart;
}

/// Paths that meet only in extension.
int classifyInExtension(AcDbCurve* first, AcDbCurve* second, const PathEnds& ends, const AcGePoint3d& apparent,
                        AcGePoint3d& joint) {
    // Touching ends are looked for before any extension, within the joint tolerance, so a small
    // gap at a corner still counts as end to end. The joint is then the first path's own end, not
    // the computed crossing.
    const AcGeTol tol = joining::jointTolerance();
    bool touching = false;
    if (ends.start1.isEqualTo(ends.start2, tol) || ends.start1.isEqualTo(ends.end2, tol)) {
        joint = ends.start1;
        touching = true;
    }
    if (ends.end1.isEqualTo(ends.start2, tol) || ends.end1.isEqualTo(ends.end2, tol)) {
        joint = ends.end1;
        touching = true;
    }
    if (touching) return kJointEndToEnd;
    // Extending the first path is tried before extending the second, and the first mode that gives
    // a crossing supplies the joint.
    for (const AcDb::Intersect mode : {AcDb::kExtendThis, AcDb::kExtendArg}) {
        const AcGePoint3dArray points = intersections(first, second, mode);
        if (!points.isEmpty()) {
            joint = points.first();
            return kJointOneExtended;
        }
    }
    joint = apparent;
    return kJointBothExtended;
}

}  // namespace

// The joint is reset to the origin first and stays there for kJointNoPair and kJointApart, so the
// returned kind must be checked before the point is used.
int DbxUtils::CheckCuttingTypeTwoPath(AcDbCurve* first, AcDbCurve* second, AcGePoint3d& joint) {
    joint = AcGePoint3d::kOrigin;
    if (first == nullptr || second == nullptr || first == second) return kJointNoPair;
    PathEnds ends;
    first->getStartPoint(ends.start1);
    first->getEndPoint(ends.end1);
    second->getStartPoint(ends.start2);
    second->getEndPoint(ends.end2);
    const AcGePoint3dArray extended = intersections(first, second, AcDb::kExtendBoth);
    if (extended.isEmpty()) return classifyWithoutCrossing(ends, joint);
    const AcGePoint3dArray actual = intersections(first, second, AcDb::kOnBothOperands);
    if (actual.isEmpty()) return classifyInExtension(first, second, ends, extended.first(), joint);
    joint = actual.first();
    const AcGeTol tol = joining::jointTolerance();
    // Counts the path ends at the crossing. A path from (0,0) to (10,0) and one from (10,0) to
    // (10,5) have two ends there, a corner; starting the second at (5,0) leaves one, an end on a
    // path; with none the paths cross.
    int atJoint = 0;
    for (const AcGePoint3d& end : {ends.start1, ends.end1, ends.start2, ends.end2}) {
        if (end.isEqualTo(joint, tol)) ++atJoint;
    }
    if (atJoint >= 2) return kJointEndToEnd;
    return atJoint == 1 ? kJointEndOnPath : kJointCrossing;
}

// Compares the tangents of both curves at the point 0.5 along the segment, so the segment is
// expected to lie on the path. Only a segment that is not a line can give -1; null input gives 1.
int DbxUtils::CheckInvertedforPathSegment(const AcDbCurve* path, const AcDbCurve* segment) {
    if (path == nullptr || segment == nullptr) return 1;
    AcGePoint3d point;
    segment->getPointAtDist(0.5, point);
    AcGeVector3d alongSegment, alongPath;
    segment->getFirstDeriv(point, alongSegment);
    path->getFirstDeriv(point, alongPath);
    if (alongSegment.normal() == alongPath.normal()) return 1;
    return AcDbLine::cast(segment) != nullptr ? 1 : -1;
}

// Returns 1 for the member's end, 0 for its start and -1 when no crossing can be found. A crossing
// equally far from both counts as the end.
int DbxUtils::GetPositionToExtendComponent(VantrelSteelComponent* member, VantrelSteelComponent* other) {
    if (member == nullptr || other == nullptr) return -1;
    // The plane holds both members' normals and passes through this member's start. Projecting the
    // other path into it lets members at different heights meet: for a member from x = 0 to 10 and
    // another crossing above it at x = 9, the hit is 1 from the end and 9 from the start, giving
    // 1.
    const AcGePlane plane(member->getStartPoint(), member->getNormal(), other->getNormal());
    AcDbCurve* path = member->GetPathExtrude();
    AcDbCurve* otherPath = other->GetPathExtrude();
    if (path == nullptr || otherPath == nullptr) return -1;
    AcDbCurve* projected = nullptr;
    if (otherPath->getOrthoProjectedCurve(plane, projected) != Acad::eOk || projected == nullptr) return -1;
    // The projected curve is a new object that belongs to this function.
    const std::unique_ptr<AcDbCurve> projection(projected);
    const AcGePoint3dArray points = intersections(path, projection.get(), AcDb::kExtendBoth);
    if (points.isEmpty()) return -1;
    const AcGePoint3d& hit = points.first();
    return hit.distanceTo(member->getEndPoint()) <= hit.distanceTo(member->getStartPoint()) ? 1 : 0;
}

// The first id in list order whose path holds the point wins; found is left as it was when none
// does. Paths other than lines and arcs are not matched.
void DbxUtils::GetComponentForSplitComp(const AcArray<AcDbObjectId>& ids, const AcGePoint3d& point,
                                        AcDbObjectId& found) {
    for (const AcDbObjectId& id : ids) {
        const AcDbObjectPointer<VantrelSteelComponent> member(id, AcDb::kForRead);
        if (!member) continue;
        AcDbCurve* path = member->GetPathExtrude();
        bool holds = false;
        if (const AcDbLine* line = AcDbLine::cast(path)) {
            holds = AcGeLineSeg3d(line->startPoint(), line->endPoint()).isOn(point, m_tol);
        } else if (const AcDbArc* arc = AcDbArc::cast(path)) {
            // The two angles are counted from the reference vector, here the normal's perpVector,
            // and limit the test to the arc's span instead of the full circle.
            const AcGeCircArc3d circle(arc->center(), arc->normal(), arc->normal().perpVector(), arc->radius(),
                                       arc->startAngle(), arc->endAngle());
            holds = circle.isOn(point, m_tol);
        }
        if (holds) {
            found = id;
            return;
        }
    }
}
