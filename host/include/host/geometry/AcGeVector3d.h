#pragma once

#include "host/AcArray.h"
#include "host/Export.h"
#include "host/geometry/AcGeTol.h"

class AcGeMatrix3d;
class AcGePlane;

/// A vector of space.
class HOST_API AcGeVector3d {
public:
    static const AcGeVector3d kIdentity;  ///< the zero vector
    static const AcGeVector3d kXAxis;
    static const AcGeVector3d kYAxis;
    static const AcGeVector3d kZAxis;

    constexpr AcGeVector3d() = default;
    constexpr AcGeVector3d(double xValue, double yValue, double zValue) : x(xValue), y(yValue), z(zValue) {}

    AcGeVector3d& set(double xValue, double yValue, double zValue) {
        x = xValue;
        y = yValue;
        z = zValue;
        return *this;
    }
    double operator[](int index) const { return index == 0 ? x : index == 1 ? y : z; }
    double& operator[](int index) { return index == 0 ? x : index == 1 ? y : z; }

    AcGeVector3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    AcGeVector3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    AcGeVector3d operator-() const { return {-x, -y, -z}; }
    AcGeVector3d operator*(double factor) const { return {x * factor, y * factor, z * factor}; }
    AcGeVector3d operator/(double divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    AcGeVector3d& operator+=(const AcGeVector3d& v) { return set(x + v.x, y + v.y, z + v.z); }
    AcGeVector3d& operator-=(const AcGeVector3d& v) { return set(x - v.x, y - v.y, z - v.z); }
    AcGeVector3d& operator*=(double factor) { return set(x * factor, y * factor, z * factor); }
    AcGeVector3d& operator/=(double divisor) { return set(x / divisor, y / divisor, z / divisor); }
    AcGeVector3d& negate() { return set(-x, -y, -z); }
    AcGeVector3d& setToSum(const AcGeVector3d& a, const AcGeVector3d& b) { return *this = a + b; }
    /// Equal within the global tolerance.
    bool operator==(const AcGeVector3d& v) const { return isEqualTo(v); }
    bool operator!=(const AcGeVector3d& v) const { return !isEqualTo(v); }

    double length() const;
    double lengthSqrd() const { return x * x + y * y + z * z; }
    double dotProduct(const AcGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
    AcGeVector3d crossProduct(const AcGeVector3d& v) const {
        return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
    }

    /// The unit vector; a vector no longer than the vector tolerance is answered unchanged.
    AcGeVector3d normal(const AcGeTol& tol = AcGeContext::gTol) const;
    AcGeVector3d& normalize(const AcGeTol& tol = AcGeContext::gTol) { return *this = normal(tol); }

    /// The perpendicular that fixes the x axis of every own frame. With n the unit vector: unit(Y x n) when |n.x|
    /// and |n.y| are both below 1/64, else unit(Z x n); the zero vector for a zero vector. So Z gives X, -Z gives -X
    /// and X gives Y.
    AcGeVector3d perpVector() const;

    /// The unsigned angle to v, atan2(|a x v|, a . v), in [0, pi]; never NaN.
    double angleTo(const AcGeVector3d& v) const;
    /// The angle from this vector to v, anticlockwise seen from the tip of reference, in [0, 2pi); exactly 0 for
    /// equal directions.
    double angleTo(const AcGeVector3d& v, const AcGeVector3d& reference) const;

    /// Turned by the angle about the axis, right-handed. A zero axis leaves the vector as it is.
    AcGeVector3d& rotateBy(double angle, const AcGeVector3d& axis);
    /// The rotation that turns this direction onto v's: about the axis when one is given, the directions measured in
    /// the plane normal to it; else about this x v, and a half turn about perpVector() for opposite directions. The
    /// identity when either vector is zero, or its projection is.
    AcGeMatrix3d rotateTo(const AcGeVector3d& v, const AcGeVector3d& axis = kIdentity) const;
    /// The linear part of the matrix applied; translation does not move a vector.
    AcGeVector3d& transformBy(const AcGeMatrix3d& matrix);
    AcGeVector3d& setToProduct(const AcGeMatrix3d& matrix, const AcGeVector3d& v);
    /// Reflected in the plane through the origin with the given normal; a zero normal leaves it as it is.
    AcGeVector3d& mirror(const AcGeVector3d& normalToPlane);
    /// The component perpendicular to the given normal.
    AcGeVector3d orthoProject(const AcGeVector3d& planeNormal) const;

    bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const { return length() <= tol.equalVector(); }
    bool isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const;
    bool isEqualTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const {
        return (*this - v).length() <= tol.equalVector();
    }
    /// These compare unit vectors; a zero vector is parallel, codirectional and perpendicular to nothing.
    bool isParallelTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isCodirectionalTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;

    double x = 0;
    double y = 0;
    double z = 0;
};

inline AcGeVector3d operator*(double factor, const AcGeVector3d& v) {
    return v * factor;
}
HOST_API AcGeVector3d operator*(const AcGeMatrix3d& matrix, const AcGeVector3d& v);

using AcGeVector3dArray = AcArray<AcGeVector3d>;
