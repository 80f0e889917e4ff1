#pragma once

#include "host/AcArray.h"
#include "host/Export.h"
#include "host/geometry/AcGeTol.h"
#include "host/geometry/AcGeVector3d.h"

class AcGeMatrix3d;
class AcGePlane;
class AcGeLine3d;

/// A point of space.
class HOST_API AcGePoint3d {
public:
    static const AcGePoint3d kOrigin;

    constexpr AcGePoint3d() = default;
    constexpr AcGePoint3d(double xValue, double yValue, double zValue) : x(xValue), y(yValue), z(zValue) {}

    AcGePoint3d& set(double xValue, double yValue, double zValue) {
        x = xValue;
        y = yValue;
        z = zValue;
        return *this;
    }
    double operator[](int index) const { return index == 0 ? x : index == 1 ? y : z; }
    double& operator[](int index) { return index == 0 ? x : index == 1 ? y : z; }

    AcGePoint3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    AcGePoint3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    AcGeVector3d operator-(const AcGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
    /// Scales the position about the origin.
    AcGePoint3d operator*(double factor) const { return {x * factor, y * factor, z * factor}; }
    AcGePoint3d operator/(double divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    AcGePoint3d& operator+=(const AcGeVector3d& v) { return set(x + v.x, y + v.y, z + v.z); }
    AcGePoint3d& operator-=(const AcGeVector3d& v) { return set(x - v.x, y - v.y, z - v.z); }
    AcGePoint3d& operator*=(double factor) { return set(x * factor, y * factor, z * factor); }
    AcGePoint3d& operator/=(double divisor) { return set(x / divisor, y / divisor, z / divisor); }
    AcGePoint3d& setToSum(const AcGePoint3d& p, const AcGeVector3d& v) { return *this = p + v; }
    /// Equal within the global tolerance.
    bool operator==(const AcGePoint3d& p) const { return isEqualTo(p); }
    bool operator!=(const AcGePoint3d& p) const { return !isEqualTo(p); }

    AcGeVector3d asVector() const { return {x, y, z}; }
    double distanceTo(const AcGePoint3d& p) const { return (*this - p).length(); }
    bool isEqualTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const {
        return distanceTo(p) <= tol.equalPoint();
    }

    AcGePoint3d& transformBy(const AcGeMatrix3d& matrix);
    AcGePoint3d& setToProduct(const AcGeMatrix3d& matrix, const AcGePoint3d& p);
    /// Turned by the angle about the axis through the point, right-handed; a zero axis leaves it as it is.
    AcGePoint3d& rotateBy(double angle, const AcGeVector3d& axis, const AcGePoint3d& wrtPoint = kOrigin);
    /// Reflected in the plane.
    AcGePoint3d& mirror(const AcGePlane& plane);
    AcGePoint3d& scaleBy(double factor, const AcGePoint3d& wrtPoint = kOrigin);

    /// The foot of the perpendicular on the plane.
    AcGePoint3d orthoProject(const AcGePlane& plane) const;
    /// Projected on the plane along the direction; the point itself when the direction is zero or parallel to the
    /// plane.
    AcGePoint3d project(const AcGePlane& plane, const AcGeVector3d& direction) const;

    double x = 0;
    double y = 0;
    double z = 0;
};

inline AcGePoint3d operator*(double factor, const AcGePoint3d& p) {
    return p * factor;
}
HOST_API AcGePoint3d operator*(const AcGeMatrix3d& matrix, const AcGePoint3d& p);

using AcGePoint3dArray = AcArray<AcGePoint3d>;
