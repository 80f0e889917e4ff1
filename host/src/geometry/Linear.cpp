#include <algorithm>
#include <cmath>

#include "host/geometry/AcGeLine3d.h"
#include "host/geometry/AcGeLineSeg3d.h"
#include "host/geometry/AcGeLinearEnt3d.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"

namespace {

/// The parameter of the foot of the perpendicular from the point on the unbounded line.
double footParam(const AcGePoint3d& origin, const AcGeVector3d& vector, const AcGePoint3d& point) {
    const double size = vector.lengthSqrd();
    return size == 0 ? 0.0 : (point - origin).dotProduct(vector) / size;
}

}  // namespace

AcGeLinearEnt3d& AcGeLinearEnt3d::transformBy(const AcGeMatrix3d& matrix) {
    origin_.transformBy(matrix);
    vector_.transformBy(matrix);
    return *this;
}

bool AcGeLinearEnt3d::isOn(const AcGePoint3d& point, const AcGeTol& tol) const {
    if (vector_.isZeroLength(tol)) return point.isEqualTo(origin_, tol);
    const double param = footParam(origin_, vector_, point);
    return point.distanceTo(evalPoint(param)) <= tol.equalPoint() && withinBounds(param, tol);
}

bool AcGeLinearEnt3d::isOn(const AcGePlane& plane, const AcGeTol& tol) const {
    if (vector_.isZeroLength(tol)) return false;
    return plane.isOn(origin_, tol) && plane.isOn(origin_ + direction(), tol);
}

double AcGeLinearEnt3d::paramOf(const AcGePoint3d& point, const AcGeTol&) const {
    return clampParam(footParam(origin_, vector_, point));
}

AcGePoint3d AcGeLinearEnt3d::closestPointTo(const AcGePoint3d& point, const AcGeTol& tol) const {
    return evalPoint(paramOf(point, tol));
}

double AcGeLinearEnt3d::length(double fromParam, double toParam, double) const {
    return std::abs(toParam - fromParam) * vector_.length();
}

bool AcGeLinearEnt3d::intersectWith(const AcGeLinearEnt3d& other, AcGePoint3d& point, const AcGeTol& tol) const {
    if (vector_.isZeroLength(tol) || other.vector_.isZeroLength(tol) || isParallelTo(other, tol)) return false;
    // They meet when the distance across the common normal vanishes; measured from the difference of the origins, it
    // does not suffer the rounding of points far from the world origin.
    const AcGeVector3d between = origin_ - other.origin_;
    const AcGeVector3d across = vector_.crossProduct(other.vector_);
    if (std::abs(between.dotProduct(across)) > tol.equalPoint() * across.length()) return false;
    const double a = vector_.lengthSqrd(), b = vector_.dotProduct(other.vector_), c = other.vector_.lengthSqrd();
    const double d = vector_.dotProduct(between), e = other.vector_.dotProduct(between);
    const double denominator = a * c - b * b;
    if (denominator <= 0) return false;
    const double own = (b * e - c * d) / denominator, theirs = (a * e - b * d) / denominator;
    if (!withinBounds(own, tol) || !other.withinBounds(theirs, tol)) return false;
    const AcGePoint3d here = evalPoint(own), there = other.evalPoint(theirs);
    point = here + (there - here) * 0.5;
    return true;
}

bool AcGeLinearEnt3d::intersectWith(const AcGePlane& plane, AcGePoint3d& point, const AcGeTol& tol) const {
    return plane.intersectWith(*this, point, tol);
}

bool AcGeLinearEnt3d::isParallelTo(const AcGeLinearEnt3d& other, const AcGeTol& tol) const {
    return vector_.isParallelTo(other.vector_, tol);
}

bool AcGeLinearEnt3d::isParallelTo(const AcGePlane& plane, const AcGeTol& tol) const {
    return plane.isParallelTo(*this, tol);
}

bool AcGeLinearEnt3d::isPerpendicularTo(const AcGeLinearEnt3d& other, const AcGeTol& tol) const {
    return vector_.isPerpendicularTo(other.vector_, tol);
}

bool AcGeLinearEnt3d::isColinearTo(const AcGeLinearEnt3d& other, const AcGeTol& tol) const {
    if (!isParallelTo(other, tol)) return false;
    const AcGePoint3d foot = origin_ + vector_ * footParam(origin_, vector_, other.origin_);
    return foot.distanceTo(other.origin_) <= tol.equalPoint();
}

AcGeLine3d& AcGeLine3d::set(const AcGePoint3d& point, const AcGeVector3d& vector) {
    origin_ = point;
    vector_ = vector;
    return *this;
}

AcGeLineSeg3d& AcGeLineSeg3d::set(const AcGePoint3d& start, const AcGePoint3d& end) {
    origin_ = start;
    end_ = end;
    vector_ = end - start;
    return *this;
}

AcGePoint3d AcGeLineSeg3d::evalPoint(double param) const {
    return param == 1 ? end_ : origin_ + vector_ * param;
}

bool AcGeLineSeg3d::hasStartPoint(AcGePoint3d& point) const {
    point = origin_;
    return true;
}

bool AcGeLineSeg3d::hasEndPoint(AcGePoint3d& point) const {
    point = end_;
    return true;
}

AcGePoint3d AcGeLineSeg3d::midPoint() const {
    return origin_ + vector_ * 0.5;
}

AcGeLineSeg3d& AcGeLineSeg3d::transformBy(const AcGeMatrix3d& matrix) {
    origin_.transformBy(matrix);
    end_.transformBy(matrix);
    vector_ = end_ - origin_;
    return *this;
}

bool AcGeLineSeg3d::withinBounds(double param, const AcGeTol& tol) const {
    const double slack = tol.equalPoint() / vector_.length();
    return param >= -slack && param <= 1 + slack;
}

double AcGeLineSeg3d::clampParam(double param) const {
    return std::clamp(param, 0.0, 1.0);
}

AcGePoint3d AcGeLineSeg3d::projClosestPointTo(const AcGePoint3d& point, const AcGeVector3d& projectDirection,
                                              const AcGeTol& tol) const {
    const AcGeVector3d direction = projectDirection.normal(tol);
    const auto flatten = [&](const AcGeVector3d& v) { return v - direction * v.dotProduct(direction); };
    const AcGeVector3d along = flatten(end_ - origin_);
    const double lengthSquared = along.dotProduct(along);
    if (lengthSquared <= tol.equalPoint() * tol.equalPoint()) return origin_;
    const double t = std::clamp(flatten(point - origin_).dotProduct(along) / lengthSquared, 0.0, 1.0);
    if (t == 1.0) return end_;
    return origin_ + (end_ - origin_) * t;
}
