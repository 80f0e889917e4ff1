#pragma once

#include "host/Export.h"
#include "host/geometry/AcGeEntity3d.h"

/// A surface of space. A surface taken from a face of a body is trimmed to that face.
class HOST_API AcGeSurface : public AcGeEntity3d {
public:
    AcGeSurface* copy() const override = 0;

    /// The point of the surface nearest the given one.
    virtual AcGePoint3d closestPointTo(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const = 0;

    double distanceTo(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const {
        return point.distanceTo(closestPointTo(point, tol));
    }

protected:
    AcGeSurface() = default;
    AcGeSurface(const AcGeSurface&) = default;
    AcGeSurface& operator=(const AcGeSurface&) = default;
};
