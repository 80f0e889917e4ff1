/*
 * Holds a plane position as two doubles and keeps positions apart from displacements: subtracting
 * points gives a vector, and adding a vector to a point gives a point. Equality goes through the
 * distance, so it depends on a tolerance.
 */
#pragma once

#include "host/AcArray.h"
#include "host/Export.h"
#include "host/geometry/AcGeTol.h"
#include "host/geometry/AcGeVector2d.h"

/// A point of the plane.
class HOST_API AcGePoint2d {
public:
    static const AcGePoint2d kOrigin;

    constexpr AcGePoint2d() = default;
    constexpr AcGePoint2d(double xValue, double yValue) : x(xValue), y(yValue) {}

    AcGePoint2d& set(double xValue, double yValue) {
        x = xValue;
        y = yValue;
        return *this;
    }

    AcGePoint2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
    AcGePoint2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
    AcGeVector2d operator-(const AcGePoint2d& p) const { return {x - p.x, y - p.y}; }
    // Scales the position about the origin: (1, 2) * 3 is (3, 6).
    AcGePoint2d operator*(double factor) const { return {x * factor, y * factor}; }
    AcGePoint2d operator/(double divisor) const { return {x / divisor, y / divisor}; }
    AcGePoint2d& operator+=(const AcGeVector2d& v) { return set(x + v.x, y + v.y); }
    AcGePoint2d& operator-=(const AcGeVector2d& v) { return set(x - v.x, y - v.y); }
    /// Equal within the global tolerance.
    bool operator==(const AcGePoint2d& p) const { return isEqualTo(p); }
    bool operator!=(const AcGePoint2d& p) const { return !isEqualTo(p); }

    AcGeVector2d asVector() const { return {x, y}; }
    double distanceTo(const AcGePoint2d& p) const { return (*this - p).length(); }
    bool isEqualTo(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const {
        // The limit itself counts as equal, so a zero tolerance still matches identical points.
        // Equality does not chain: at 1e-10, points with x 0, 0.8e-10 and 1.6e-10 match their
        // neighbours, but the first and last differ.
        return distanceTo(p) <= tol.equalPoint();
    }

    double x = 0;
    double y = 0;
};

inline AcGePoint2d operator*(double factor, const AcGePoint2d& p) {
    return p * factor;
}

using AcGePoint2dArray = AcArray<AcGePoint2d>;
