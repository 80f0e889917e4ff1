#include <cmath>

#include "host/geometry/AcGeLine3d.h"
#include "host/geometry/AcGeLinearEnt3d.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"

// Literal axes: these planes may be read while other static objects are still being made.
const AcGePlane AcGePlane::kXYPlane{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
const AcGePlane AcGePlane::kYZPlane{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}};
const AcGePlane AcGePlane::kZXPlane{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};

AcGePlane::AcGePlane() = default;

AcGePlane::AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal) {
    set(origin, normal);
}

AcGePlane::AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis) {
    set(origin, uAxis, vAxis);
}

AcGePlane& AcGePlane::set(const AcGePoint3d& origin, const AcGeVector3d& normal) {
    const AcGeVector3d n = normal.normal();
    const AcGeVector3d u = n.perpVector();
    return set(origin, u, n.crossProduct(u));
}

AcGePlane& AcGePlane::set(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis) {
    origin_ = origin;
    uAxis_ = uAxis;
    vAxis_ = vAxis;
    return *this;
}

AcGePlane& AcGePlane::transformBy(const AcGeMatrix3d& matrix) {
    origin_.transformBy(matrix);
    uAxis_.transformBy(matrix);
    vAxis_.transformBy(matrix);
    return *this;
}

AcGeVector3d AcGePlane::normal() const {
    if (uAxis_.isZeroLength() || vAxis_.isZeroLength() || uAxis_.isParallelTo(vAxis_)) return AcGeVector3d::kIdentity;
    return uAxis_.crossProduct(vAxis_).normal();
}

bool AcGePlane::isOn(const AcGePoint3d& point, const AcGeTol& tol) const {
    return !normal().isZeroLength() && std::abs(signedDistanceTo(point)) <= tol.equalPoint();
}

AcGePoint3d AcGePlane::closestPointTo(const AcGePoint3d& point, const AcGeTol&) const {
    return point.orthoProject(*this);
}

void AcGePlane::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& uAxis, AcGeVector3d& vAxis) const {
    origin = origin_;
    uAxis = uAxis_;
    vAxis = vAxis_;
}

double AcGePlane::signedDistanceTo(const AcGePoint3d& point) const {
    return (point - origin_).dotProduct(normal());
}

AcGePlane& AcGePlane::reverseNormal() {
    vAxis_.negate();
    return *this;
}

bool AcGePlane::intersectWith(const AcGeLinearEnt3d& line, AcGePoint3d& point, const AcGeTol& tol) const {
    const AcGeVector3d n = normal();
    if (n.isZeroLength() || line.vector_.isZeroLength(tol) || isParallelTo(line, tol)) return false;
    const double param = (origin_ - line.origin_).dotProduct(n) / line.vector_.dotProduct(n);
    if (!line.withinBounds(param, tol)) return false;
    point = line.evalPoint(param);
    return true;
}

bool AcGePlane::intersectWith(const AcGePlane& other, AcGeLine3d& line, const AcGeTol& tol) const {
    const AcGeVector3d n1 = normal(), n2 = other.normal();
    if (n1.isZeroLength() || n2.isZeroLength() || n1.isParallelTo(n2, tol)) return false;
    const AcGeVector3d direction = n1.crossProduct(n2);
    const double h1 = n1.dotProduct(origin_.asVector()), h2 = n2.dotProduct(other.origin_.asVector());
    const double cosine = n1.dotProduct(n2);
    // A point of both planes in the span of the normals, then the point of the line nearest this origin.
    const AcGeVector3d inSpan = (n1 * (h1 - h2 * cosine) + n2 * (h2 - h1 * cosine)) / direction.lengthSqrd();
    const AcGeVector3d unit = direction.normal();
    const AcGePoint3d onLine = AcGePoint3d::kOrigin + inSpan;
    line.set(onLine + unit * (origin_ - onLine).dotProduct(unit), unit);
    return true;
}

bool AcGePlane::isParallelTo(const AcGePlane& other, const AcGeTol& tol) const {
    return normal().isParallelTo(other.normal(), tol);
}

bool AcGePlane::isParallelTo(const AcGeLinearEnt3d& line, const AcGeTol& tol) const {
    return line.direction().isPerpendicularTo(normal(), tol);
}

bool AcGePlane::isPerpendicularTo(const AcGePlane& other, const AcGeTol& tol) const {
    return normal().isPerpendicularTo(other.normal(), tol);
}

bool AcGePlane::isPerpendicularTo(const AcGeLinearEnt3d& line, const AcGeTol& tol) const {
    return line.direction().isParallelTo(normal(), tol);
}

bool AcGePlane::isCoplanarTo(const AcGePlane& other, const AcGeTol& tol) const {
    return isParallelTo(other, tol) && isOn(other.origin_, tol);
}
