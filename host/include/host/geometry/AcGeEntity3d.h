#pragma once

#include "host/Export.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeTol.h"

class AcGeMatrix3d;

/// What every geometric curve and surface of space answers.
class HOST_API AcGeEntity3d {
public:
    virtual ~AcGeEntity3d() = default;

    /// A new copy of the same class; the caller owns it.
    virtual AcGeEntity3d* copy() const = 0;
    /// Bounded entities include their boundary.
    virtual bool isOn(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const = 0;
    virtual AcGeEntity3d& transformBy(const AcGeMatrix3d& matrix) = 0;

protected:
    AcGeEntity3d() = default;
    AcGeEntity3d(const AcGeEntity3d&) = default;
    AcGeEntity3d& operator=(const AcGeEntity3d&) = default;
};
