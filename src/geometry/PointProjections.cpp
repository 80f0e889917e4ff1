/*
 * Projects points and vectors onto lines and planes, and tests how points lie relative to
 * segments, lines and boxes. The point projections turn a distance and an angle into a signed
 * length along a unit direction. The two vector projections project two points and take the unit
 * direction between them, so the input length is lost. The tests differ in tolerance: some use the
 * shared m_tol, others a fixed or passed value, and some compare exactly.
 */
#include "host/database/AcDbExtents.h"
#include "host/geometry/AcGeLineSeg3d.h"
#include "host/geometry/AcGePlane.h"
#include "vantrel/geometry/DbxUtils.h"

// Default-constructed and shared by the class: the point searches read it too, so changing it
// shifts their matches as well.
AcGeTol DbxUtils::m_tol;

namespace {

AcGeVector3d unit(const AcGeVector3d& v) {
    return v.normal();
}

}  // namespace

// The plane passes through origin, and u and v must not be parallel because their cross product
// supplies the normal. Distance times cosine is the signed height: for the XY plane at zero and p
// = (3, 0, 4), 5 * 0.8 = 4 is taken off z, giving (3, 0, 0).
AcGePoint3d DbxUtils::ProjectPointToPlane(const AcGePoint3d& p, const AcGePoint3d& origin, const AcGeVector3d& u,
                                          const AcGeVector3d& v) {
    const AcGeVector3d normal = unit(u.crossProduct(v));
    return p - normal * (p.distanceTo(origin) * std::cos((p - origin).angleTo(normal)));
}

AcGePoint3d DbxUtils::ProjectPointToVector(const AcGePoint3d& p, const AcGePoint3d& base, const AcGeVector3d& dir) {
    return base + unit(dir) * (p.distanceTo(base) * std::cos(dir.angleTo(p - base)));
}

// The result points along line or against it, whichever side v leans to: line (0, 0, -1) with v =
// +Z gives +Z. TranFormRegionToXoYPlane relies on this to turn a downward normal up.
AcGeVector3d DbxUtils::ProjectVectorToVector(const AcGeVector3d& line, const AcGeVector3d& v) {
    const AcGePoint3d origin = AcGePoint3d::kOrigin;
    const AcGePoint3d first = ProjectPointToVector(origin, origin, line);
    const AcGePoint3d second = ProjectPointToVector(origin + v * 10.0, origin, line);
    return unit(second - first);
}

AcGeVector3d DbxUtils::projectVectorToPlane(const AcGeVector3d& v, const AcGePlane& plane) {
    const AcGeVector3d normal = plane.normal();
    const auto project = [&](const AcGePoint3d& p) {
        return p - normal * (p - plane.pointOnPlane()).dotProduct(normal);
    };
    const AcGePoint3d origin = AcGePoint3d::kOrigin;
    return unit(project(origin + v * 10.0) - project(origin));
}

AcGePoint3d DbxUtils::MidPt(AcGePoint3d a, AcGePoint3d b) {
    return {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5, (a.z + b.z) * 0.5};
}

AcGePoint3d DbxUtils::GetMiddlePoint(const AcGePoint3d& a, const AcGePoint3d& b) {
    return a + unit(b - a) * (a.distanceTo(b) * 0.5);
}

bool DbxUtils::CheckPoinOnMidTwoPoint(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b) {
    return a.distanceTo(b) >= a.distanceTo(p) + b.distanceTo(p);
}

// The slack applies to lengths, not to sideways offset: a point 0.05 off the middle of a 100 long
// segment adds only about 0.00005 and still passes.
bool DbxUtils::PointsIsSameOnLine(AcGePoint3d a, AcGePoint3d b, AcGePoint3d c) {
    const double ab = a.distanceTo(b), ac = a.distanceTo(c), bc = b.distanceTo(c);
    return std::abs(ab + ac - bc) <= 0.0001 || std::abs(ab + bc - ac) <= 0.0001 || std::abs(ac + bc - ab) <= 0.0001;
}

bool DbxUtils::ExistsOnePointInMiddleTwoPoint(const AcGePoint3d& a, const AcGePoint3d& b,
                                              const AcGePoint3dArray& points) {
    const AcGeLineSeg3d segment(a, b);
    for (const AcGePoint3d& q : points) {
        // The segment's own ends would pass isOn, so they are skipped first.
        if (q.isEqualTo(a, m_tol) || q.isEqualTo(b, m_tol)) continue;
        if (segment.isOn(q, m_tol)) return true;
    }
    return false;
}

bool DbxUtils::GetTwoPointLinearContainOnePoint(const AcGePoint3dArray& points, const AcGePoint3d& p,
                                                AcGePoint3d& start, AcGePoint3d& end, int& i, int& j) {
    AcGeTol tol;
    tol.setEqualPoint(0.01);
    tol.setEqualVector(0.01);
    const int count = points.length();
    for (int first = 0; first < count; ++first) {
        for (int second = first + 1; second < count; ++second) {
            const AcGeLineSeg3d segment(points[first], points[second]);
            if (!segment.isOn(p, tol)) continue;
            bool holdsAnother = false;
            for (int k = 0; k < count && !holdsAnother; ++k) {
                // A point between the ends rejects the pair. With points at x = 0, 10, 4 and p at
                // 2, pair (0, 1) holds the 4 and fails, so pair (0, 2) is returned.
                holdsAnother = k != first && k != second && segment.isOn(points[k], tol);
            }
            if (holdsAnother) continue;
            start = points[first];
            end = points[second];
            i = first;
            j = second;
            return true;
        }
    }
    return false;
}

int DbxUtils::point_on_line(double p0[3], double p1[3], double p2[3], double tol, int& out) {
    AcGeTol local;
    local.setEqualPoint(tol);
    local.setEqualVector(tol / 1000);
    const AcGePoint3d base(p0[0], p0[1], p0[2]);
    const AcGeVector3d a = (AcGePoint3d(p1[0], p1[1], p1[2]) - base).normal(local);
    const AcGeVector3d b = (AcGePoint3d(p2[0], p2[1], p2[2]) - base).normal(local);
    // Parallel but unequal unit directions are opposite ones, so out is 1 when p0 lies between p1
    // and p2.
    out = a.isParallelTo(b, local) && !a.isEqualTo(b, local) ? 1 : 0;
    return kSuccess;
}

bool DbxUtils::checkBoundInters(AcDbExtents extents, AcGePoint3d p) {
    const AcGePoint3d& low = extents.minPoint();
    const AcGePoint3d& high = extents.maxPoint();
    return low.x <= p.x && p.x <= high.x && low.y <= p.y && p.y <= high.y && low.z <= p.z && p.z <= high.z;
}
