#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/geometry/AcGeCircArc3d.h"
#include "host/geometry/AcGeLinearEnt3d.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"

namespace {

constexpr double kTurn = 2 * std::numbers::pi;

}  // namespace

AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, double radius) {
    set(center, normal, radius);
}

AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& refVec,
                             double radius, double startAngle, double endAngle) {
    set(center, normal, refVec, radius, startAngle, endAngle);
}

AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& start, const AcGePoint3d& through, const AcGePoint3d& end) {
    set(start, through, end);
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& center, const AcGeVector3d& normal, double radius) {
    return set(center, normal, normal.perpVector(), radius, 0, kTurn);
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& refVec,
                                  double radius, double startAngle, double endAngle) {
    center_ = center;
    radius_ = radius;
    setAxes(normal, refVec);
    return setAngles(startAngle, endAngle);
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& start, const AcGePoint3d& through, const AcGePoint3d& end) {
    const AcGeVector3d a = through - start, b = end - start, axb = a.crossProduct(b);
    if (a.isZeroLength() || b.isZeroLength() || a.isParallelTo(b)) {
        center_ = start;
        radius_ = 0;
        return setAngles(0, 0);
    }
    // The circumcentre of the triangle, relative to its first corner.
    const AcGeVector3d offset =
        (b.crossProduct(axb) * a.lengthSqrd() + axb.crossProduct(a) * b.lengthSqrd()) / (2 * axb.lengthSqrd());
    center_ = start + offset;
    radius_ = offset.length();
    normal_ = axb.normal();
    refVec_ = normal_.perpVector();
    const double startAngle = refVec_.angleTo(start - center_, normal_);
    double endAngle = refVec_.angleTo(end - center_, normal_);
    if (endAngle <= startAngle) endAngle += kTurn;
    startAngle_ = startAngle;
    endAngle_ = endAngle;
    return *this;
}

AcGeCircArc3d& AcGeCircArc3d::setCenter(const AcGePoint3d& center) {
    center_ = center;
    return *this;
}

AcGeCircArc3d& AcGeCircArc3d::setRadius(double radius) {
    radius_ = radius;
    return *this;
}

AcGeCircArc3d& AcGeCircArc3d::setAngles(double startAngle, double endAngle) {
    startAngle_ = startAngle;
    endAngle_ = endAngle;
    if (endAngle_ < startAngle_) endAngle_ += kTurn * std::ceil((startAngle_ - endAngle_) / kTurn);
    if (endAngle_ - startAngle_ > kTurn) endAngle_ = startAngle_ + kTurn;
    return *this;
}

AcGeCircArc3d& AcGeCircArc3d::setAxes(const AcGeVector3d& normal, const AcGeVector3d& refVec) {
    if (normal.isZeroLength()) return *this;
    normal_ = normal.normal();
    const AcGeVector3d inPlane = refVec.orthoProject(normal_);
    refVec_ = inPlane.isZeroLength() ? normal_.perpVector() : inPlane.normal();
    return *this;
}

AcGePlane AcGeCircArc3d::getPlane() const {
    return {center_, refVec_, normal_.crossProduct(refVec_)};
}

AcGeCircArc3d& AcGeCircArc3d::transformBy(const AcGeMatrix3d& matrix) {
    const AcGeVector3d xAxis = matrix * refVec_, yAxis = matrix * normal_.crossProduct(refVec_);
    center_.transformBy(matrix);
    radius_ *= xAxis.length();
    const AcGeVector3d normal = xAxis.crossProduct(yAxis);
    if (!xAxis.isZeroLength() && !normal.isZeroLength()) {
        normal_ = normal.normal();
        refVec_ = xAxis.normal();
    }
    return *this;
}

double AcGeCircArc3d::angleOf(const AcGeVector3d& direction) const {
    const double angle = refVec_.angleTo(direction.orthoProject(normal_), normal_);
    double offset = std::fmod(angle - startAngle_, kTurn);
    if (offset < 0) offset += kTurn;
    if (offset >= kTurn) offset = 0;
    return startAngle_ + offset;
}

bool AcGeCircArc3d::isOn(const AcGePoint3d& point, const AcGeTol& tol) const {
    const AcGeVector3d fromCenter = point - center_;
    if (std::abs(fromCenter.dotProduct(normal_)) > tol.equalPoint()) return false;
    const AcGeVector3d inPlane = fromCenter.orthoProject(normal_);
    if (std::abs(inPlane.length() - radius_) > tol.equalPoint()) return false;
    return withinSweep(inPlane, tol);
}

bool AcGeCircArc3d::withinSweep(const AcGeVector3d& inPlane, const AcGeTol& tol) const {
    if (isClosed() || radius_ <= tol.equalPoint()) return true;
    const double slack = tol.equalPoint() / radius_;
    const double angle = angleOf(inPlane);
    return angle <= endAngle_ + slack || angle >= startAngle_ + kTurn - slack;
}

AcGePoint3d AcGeCircArc3d::evalPoint(double angle) const {
    const AcGeVector3d yAxis = normal_.crossProduct(refVec_);
    return center_ + (refVec_ * std::cos(angle) + yAxis * std::sin(angle)) * radius_;
}

double AcGeCircArc3d::paramOf(const AcGePoint3d& point, const AcGeTol&) const {
    const double angle = angleOf(point - center_);
    if (angle <= endAngle_) return angle;
    return point.distanceTo(startPoint()) <= point.distanceTo(endPoint()) ? startAngle_ : endAngle_;
}

AcGePoint3d AcGeCircArc3d::closestPointTo(const AcGePoint3d& point, const AcGeTol& tol) const {
    const AcGeVector3d inPlane = (point - center_).orthoProject(normal_);
    if (inPlane.isZeroLength(tol)) return startPoint();
    const double angle = paramOf(point, tol);
    if (angle == startAngle_ || angle == endAngle_) return evalPoint(angle);
    return center_ + inPlane.normal() * radius_;
}

double AcGeCircArc3d::length(double fromParam, double toParam, double) const {
    return radius_ * std::abs(toParam - fromParam);
}

bool AcGeCircArc3d::hasStartPoint(AcGePoint3d& point) const {
    point = startPoint();
    return true;
}

bool AcGeCircArc3d::hasEndPoint(AcGePoint3d& point) const {
    point = endPoint();
    return true;
}

bool AcGeCircArc3d::isClosed(const AcGeTol& tol) const {
    return endAngle_ - startAngle_ >= kTurn - tol.equalVector();
}

bool AcGeCircArc3d::intersectWith(const AcGeLinearEnt3d& line, int& count, AcGePoint3d& first, AcGePoint3d& second,
                                  const AcGeTol& tol) const {
    count = 0;
    const AcGePoint3d origin = line.origin_;
    const AcGeVector3d along = line.vector_;
    if (along.isZeroLength(tol)) return false;
    double params[2];
    int candidates = 0;
    const double height = (origin - center_).dotProduct(normal_);
    if (along.isPerpendicularTo(normal_, tol)) {
        // Parallel to the arc's plane: it meets the circle only in that plane, at the foot of the centre's
        // perpendicular or half a chord either side of it.
        if (std::abs(height) > tol.equalPoint()) return false;
        const double foot = (center_ - origin).dotProduct(along) / along.lengthSqrd();
        const double reach = (origin + along * foot - center_).orthoProject(normal_).length();
        if (reach > radius_ + tol.equalPoint()) return false;
        const double halfChord = reach >= radius_ ? 0.0 : std::sqrt(radius_ * radius_ - reach * reach);
        const double step = halfChord / along.length();
        params[candidates++] = foot - step;
        if (halfChord > tol.equalPoint()) params[candidates++] = foot + step;
    } else {
        params[candidates++] = -height / along.dotProduct(normal_);
    }
    AcGePoint3d hits[2];
    for (int i = 0; i < candidates; ++i) {
        if (!line.withinBounds(params[i], tol)) continue;
        const AcGePoint3d hit = line.evalPoint(params[i]);
        const AcGeVector3d inPlane = (hit - center_).orthoProject(normal_);
        if (std::abs(inPlane.length() - radius_) > tol.equalPoint() || !withinSweep(inPlane, tol)) continue;
        hits[count++] = hit;
    }
    if (count > 0) first = hits[0];
    if (count > 1) second = hits[1];
    return count > 0;
}

void AcGeCircArc3d::getSamplePoints(int count, AcGePoint3dArray& points) const {
    if (count < 1) return;
    if (count == 1) {
        points.append(startPoint());
        return;
    }
    const double sweep = endAngle_ - startAngle_;
    for (int k = 0; k < count; ++k) {
        points.append(k == count - 1 ? endPoint() : evalPoint(startAngle_ + sweep * k / (count - 1)));
    }
}
