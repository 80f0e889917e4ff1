#pragma once

#include "host/Export.h"
#include "host/geometry/AcGeEntity3d.h"

/// A parametric curve of space.
class HOST_API AcGeCurve3d : public AcGeEntity3d {
public:
    AcGeCurve3d* copy() const override = 0;

    /// The point at the parameter.
    virtual AcGePoint3d evalPoint(double param) const = 0;
    /// The parameter of the point of the curve nearest the given one.
    virtual double paramOf(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const = 0;
    /// The point of the curve nearest the given one.
    virtual AcGePoint3d closestPointTo(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const = 0;
    /// The length between two parameters, whichever comes first; tol bounds the error of an approximate length.
    virtual double length(double fromParam, double toParam, double tol = AcGeContext::gTol.equalPoint()) const = 0;
    /// False for an unbounded curve, and then point is untouched.
    virtual bool hasStartPoint(AcGePoint3d& point) const = 0;
    virtual bool hasEndPoint(AcGePoint3d& point) const = 0;
    virtual bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const = 0;

    double distanceTo(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const {
        return point.distanceTo(closestPointTo(point, tol));
    }

protected:
    AcGeCurve3d() = default;
    AcGeCurve3d(const AcGeCurve3d&) = default;
    AcGeCurve3d& operator=(const AcGeCurve3d&) = default;
};
