#pragma once

#include "host/AcArray.h"
#include "host/Export.h"
#include "host/geometry/AcGeTol.h"

/// A vector of the plane.
class HOST_API AcGeVector2d {
public:
    static const AcGeVector2d kIdentity;  ///< the zero vector
    static const AcGeVector2d kXAxis;
    static const AcGeVector2d kYAxis;

    constexpr AcGeVector2d() = default;
    constexpr AcGeVector2d(double xValue, double yValue) : x(xValue), y(yValue) {}

    AcGeVector2d& set(double xValue, double yValue) {
        x = xValue;
        y = yValue;
        return *this;
    }

    AcGeVector2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
    AcGeVector2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
    AcGeVector2d operator-() const { return {-x, -y}; }
    AcGeVector2d operator*(double factor) const { return {x * factor, y * factor}; }
    AcGeVector2d operator/(double divisor) const { return {x / divisor, y / divisor}; }
    AcGeVector2d& operator+=(const AcGeVector2d& v) { return set(x + v.x, y + v.y); }
    AcGeVector2d& operator-=(const AcGeVector2d& v) { return set(x - v.x, y - v.y); }
    AcGeVector2d& operator*=(double factor) { return set(x * factor, y * factor); }
    AcGeVector2d& operator/=(double divisor) { return set(x / divisor, y / divisor); }
    AcGeVector2d& negate() { return set(-x, -y); }
    /// Equal within the global tolerance.
    bool operator==(const AcGeVector2d& v) const { return isEqualTo(v); }
    bool operator!=(const AcGeVector2d& v) const { return !isEqualTo(v); }

    double length() const;
    double lengthSqrd() const { return x * x + y * y; }
    double dotProduct(const AcGeVector2d& v) const { return x * v.x + y * v.y; }
    /// A vector no longer than the vector tolerance is answered unchanged.
    AcGeVector2d normal(const AcGeTol& tol = AcGeContext::gTol) const;
    AcGeVector2d& normalize(const AcGeTol& tol = AcGeContext::gTol) { return *this = normal(tol); }
    /// The angle from the x axis, anticlockwise, in [0, 2pi); 0 for the zero vector.
    double angle() const;
    /// The angle from this vector to v, anticlockwise, in [0, 2pi); 0 when either is zero.
    double angleTo(const AcGeVector2d& v) const;
    /// Turned anticlockwise by the angle.
    AcGeVector2d& rotateBy(double angle);

    bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const { return length() <= tol.equalVector(); }
    bool isEqualTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const {
        return (*this - v).length() <= tol.equalVector();
    }
    /// These compare unit vectors; a zero vector is parallel and codirectional to nothing.
    bool isParallelTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isCodirectionalTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;

    double x = 0;
    double y = 0;
};

inline AcGeVector2d operator*(double factor, const AcGeVector2d& v) {
    return v * factor;
}

using AcGeVector2dArray = AcArray<AcGeVector2d>;
