#include <cmath>
#include <numbers>

#include "host/database/AcDbExtents.h"
#include "host/database/AcDbOpen.h"
#include "host/geometry/AcGeLine3d.h"
#include "host/modeler/AcDb3dSolid.h"
#include "utility/Internal.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kShapeTolerance = 0.001;

AcArray<double> edgeLengths(const AcGePoint3dArray& points) {
    AcArray<double> lengths;
    for (int i = 0; i + 1 < points.length(); ++i) lengths.append(points[i + 1].distanceTo(points[i]));
    return lengths;
}

/// The normal of the plane of the first three points of the list that span one; zero when none do.
AcGeVector3d spanningNormal(const AcGePoint3dArray& outline) {
    const AcGePoint3d& first = outline[0];
    for (int j = 1; j < outline.length(); ++j) {
        const AcGeVector3d u = outline[j] - first;
        if (u.isZeroLength()) continue;
        for (int k = j + 1; k < outline.length(); ++k) {
            const AcGeVector3d n = u.crossProduct(outline[k] - first);
            if (!n.isZeroLength()) return n.normal();
        }
    }
    return AcGeVector3d::kIdentity;
}

bool edgeMeetsVertical(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b) {
    AcGePoint3d hit;
    return AcGeLineSeg3d(a, b).intersectWith(AcGeLine3d(p, AcGeVector3d::kZAxis), hit);
}

}  // namespace

bool zorvUtils::approx(double& a, double& b, double& tol) {
    return b - tol <= a && a <= b + tol;
}

double zorvUtils::Degrees(double x) {
    return x * 180.0 / kPi;
}

double zorvUtils::Radians(double x) {
    return x * kPi / 180.0;
}

double zorvUtils::Angle2D(double x1, double y1, double x2, double y2) {
    double d = std::atan2(y2, x2) - std::atan2(y1, x1);
    for (int i = 0; i < 1000 && d > kPi; ++i) d -= 2 * kPi;
    for (int i = 0; i < 1000 && d < -kPi; ++i) d += 2 * kPi;
    return d;
}

bool zorvUtils::EqualPoints(const AcGePoint3d& a, const AcGePoint3d& b) {
    return a.distanceTo(b) < 0.01;
}

void zorvUtils::CheckOrder(AcGePoint3d& p1, AcGePoint3d& p2, const AcGePoint3d& a, const AcGePoint3d& b) {
    const bool byZ = p1.z > 0 || p2.z > 0;
    const bool above = byZ ? p1.z > p2.z : p1.y > p2.y;
    if (!above) return;
    p1 = b;
    p2 = a;
}

bool zorvUtils::ClosestPtToOrigin(AcGePoint3d o, AcGePoint3d a, AcGePoint3d b) {
    return o.distanceTo(a) < o.distanceTo(b);
}

AcGePoint3d zorvUtils::ClosestPointTo(const AcGePoint3dArray& points, const AcGePoint3d& p) {
    return DbxUtils::GetPointNearest(p, points);
}

AcGePoint3d zorvUtils::FurthestPointTo(const AcGePoint3dArray& points, const AcGePoint3d& p) {
    if (points.isEmpty()) return AcGePoint3d::kOrigin;
    int best = 0;
    for (int i = 1; i < points.length(); ++i) {
        if (points[i].distanceTo(p) > points[best].distanceTo(p)) best = i;
    }
    return points[best];
}

bool zorvUtils::GetCenterPoint(const AcGePoint3dArray& points, AcGePoint3d& centre) {
    if (points.isEmpty()) return false;
    AcGeVector3d sum;
    for (const AcGePoint3d& p : points) sum += p.asVector();
    centre = AcGePoint3d::kOrigin + sum / points.length();
    return true;
}

AcGePoint3d zorvUtils::GetCentroid(const AcDbObjectId& id) {
    const AcDbObjectPointer<VantrelSteelComponent> member(id, AcDb::kForRead);
    AcGePoint3d centroid;
    AcDbExtents extents;
    if (!member || !GetCentroid(member.get(), centroid, extents)) return AcGePoint3d::kOrigin;
    return centroid;
}

bool zorvUtils::GetCentroid(AcDb3dSolid* solid, AcGePoint3d& centroid, AcDbExtents& extents) {
    if (solid == nullptr) return false;
    double volume = 0, moments[3], products[3], principal[3], radii[3];
    AcGeVector3d axes[3];
    return solid->getMassProp(volume, centroid, moments, products, principal, axes, radii, extents) == Acad::eOk;
}

bool zorvUtils::GetExtent(AcGePoint3d& minPoint, AcGePoint3d& maxPoint, const AcGePoint3dArray& points) {
    if (points.isEmpty()) return false;
    AcGePoint3d low(points[0].x, points[0].y, 0), high = low;
    for (const AcGePoint3d& p : points) {
        low.set(std::min(low.x, p.x), std::min(low.y, p.y), 0);
        high.set(std::max(high.x, p.x), std::max(high.y, p.y), 0);
    }
    minPoint = low;
    maxPoint = high;
    return true;
}

void zorvUtils::GetRectanglePoints(AcGePoint3dArray& points, const AcGePoint3d& p, double w, double h) {
    const AcGePoint3d second = p + AcGeVector3d(w, 0, 0);
    const AcGePoint3d third = second + AcGeVector3d(0, h, 0);
    points.append(p);
    points.append(second);
    points.append(third);
    points.append(third + AcGeVector3d(-w, 0, 0));
}

bool zorvUtils::GetVertices(const Adesk::Int64& n, const AcGePoint3d& p, AcGePoint3dArray& points) {
    const double r = p.asVector().length();
    const double a0 = std::atan2(p.y, p.x);
    points.append(p);
    for (Adesk::Int64 k = 1; k <= n; ++k) {
        const double a = a0 + 2 * kPi * static_cast<double>(k) / static_cast<double>(n);
        points.append(AcGePoint3d(r * std::cos(a), r * std::sin(a), 0));
    }
    return points.length() > 3;
}

bool zorvUtils::isEqualInShape(const AcGePoint3dArray& first, const AcGePoint3dArray& second) {
    if (first.length() != second.length()) return false;
    AcArray<double> left = edgeLengths(second);
    for (const double length : edgeLengths(first)) {
        for (int i = 0; i < left.length(); ++i) {
            if (std::fabs(left[i] - length) <= kShapeTolerance) {
                left.removeAt(i);
                break;
            }
        }
    }
    return left.isEmpty();
}

bool zorvUtils::PointLiesOnBoundedPlane(const AcGePoint3d& p, AcGePoint3dArray outline) {
    const int count = outline.length();
    if (count < 3) return false;
    for (int i = 0; i < count; ++i) {
        if (edgeMeetsVertical(p, outline[i], outline[(i + 1) % count])) return true;
    }
    const AcGeVector3d normal = spanningNormal(outline);
    if (normal.isZeroLength()) return false;
    const AcGePoint3d q = p.orthoProject(AcGePlane(outline[0], normal));
    double sum = 0;
    for (int i = 0; i + 1 < count; ++i) {
        sum += Angle2D(outline[i].x - q.x, outline[i].y - q.y, outline[i + 1].x - q.x, outline[i + 1].y - q.y);
    }
    return std::fabs(sum) >= kPi;
}
