#include <cmath>
#include <numbers>

#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGeVector3d.h"

const AcGeVector3d AcGeVector3d::kIdentity{0, 0, 0};
const AcGeVector3d AcGeVector3d::kXAxis{1, 0, 0};
const AcGeVector3d AcGeVector3d::kYAxis{0, 1, 0};
const AcGeVector3d AcGeVector3d::kZAxis{0, 0, 1};

double AcGeVector3d::length() const {
    return std::sqrt(x * x + y * y + z * z);
}

AcGeVector3d AcGeVector3d::normal(const AcGeTol& tol) const {
    const double size = length();
    return size <= tol.equalVector() ? *this : *this / size;
}

AcGeVector3d AcGeVector3d::perpVector() const {
    if (isZeroLength()) return kIdentity;
    const AcGeVector3d n = *this / length();
    constexpr double kArbitraryBound = 1.0 / 64.0;
    const AcGeVector3d& axis = std::abs(n.x) < kArbitraryBound && std::abs(n.y) < kArbitraryBound ? kYAxis : kZAxis;
    return axis.crossProduct(n).normal();
}

double AcGeVector3d::angleTo(const AcGeVector3d& v) const {
    return std::atan2(crossProduct(v).length(), dotProduct(v));
}

double AcGeVector3d::angleTo(const AcGeVector3d& v, const AcGeVector3d& reference) const {
    if (isCodirectionalTo(v)) return 0.0;
    const AcGeVector3d cross = crossProduct(v);
    const double angle = std::atan2(cross.length(), dotProduct(v));
    if (cross.dotProduct(reference) >= 0) return angle;
    constexpr double kTurn = 2 * std::numbers::pi;
    const double turned = kTurn - angle;
    return turned >= kTurn ? 0.0 : turned;
}

AcGeVector3d& AcGeVector3d::rotateBy(double angle, const AcGeVector3d& axis) {
    if (axis.isZeroLength()) return *this;
    const AcGeVector3d k = axis / axis.length();
    const double c = std::cos(angle), s = std::sin(angle);
    return *this = *this * c + k.crossProduct(*this) * s + k * (k.dotProduct(*this) * (1 - c));
}

AcGeMatrix3d AcGeVector3d::rotateTo(const AcGeVector3d& v, const AcGeVector3d& axis) const {
    if (!axis.isZeroLength()) {
        const AcGeVector3d from = orthoProject(axis), to = v.orthoProject(axis);
        if (from.isZeroLength() || to.isZeroLength()) return AcGeMatrix3d::kIdentity;
        return AcGeMatrix3d::rotation(from.angleTo(to, axis), axis);
    }
    if (isZeroLength() || v.isZeroLength() || isCodirectionalTo(v)) return AcGeMatrix3d::kIdentity;
    const AcGeVector3d turnAxis = isParallelTo(v) ? perpVector() : crossProduct(v);
    return AcGeMatrix3d::rotation(angleTo(v), turnAxis);
}

AcGeVector3d& AcGeVector3d::transformBy(const AcGeMatrix3d& matrix) {
    return setToProduct(matrix, *this);
}

AcGeVector3d& AcGeVector3d::setToProduct(const AcGeMatrix3d& matrix, const AcGeVector3d& v) {
    const auto& m = matrix.entry;
    return set(m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
               m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z);
}

AcGeVector3d operator*(const AcGeMatrix3d& matrix, const AcGeVector3d& v) {
    return AcGeVector3d().setToProduct(matrix, v);
}

AcGeVector3d& AcGeVector3d::mirror(const AcGeVector3d& normalToPlane) {
    if (normalToPlane.isZeroLength()) return *this;
    const AcGeVector3d n = normalToPlane / normalToPlane.length();
    return *this -= n * (2 * dotProduct(n));
}

AcGeVector3d AcGeVector3d::orthoProject(const AcGeVector3d& planeNormal) const {
    if (planeNormal.isZeroLength()) return *this;
    const AcGeVector3d n = planeNormal / planeNormal.length();
    return *this - n * dotProduct(n);
}

bool AcGeVector3d::isUnitLength(const AcGeTol& tol) const {
    return std::abs(length() - 1) <= tol.equalVector();
}

bool AcGeVector3d::isParallelTo(const AcGeVector3d& v, const AcGeTol& tol) const {
    if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
    const AcGeVector3d a = normal(tol), b = v.normal(tol);
    return (a - b).length() <= tol.equalVector() || (a + b).length() <= tol.equalVector();
}

bool AcGeVector3d::isCodirectionalTo(const AcGeVector3d& v, const AcGeTol& tol) const {
    if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
    return (normal(tol) - v.normal(tol)).length() <= tol.equalVector();
}

bool AcGeVector3d::isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol) const {
    if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
    return std::abs(normal(tol).dotProduct(v.normal(tol))) <= tol.equalVector();
}
