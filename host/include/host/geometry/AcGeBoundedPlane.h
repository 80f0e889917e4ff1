#pragma once

#include "host/Export.h"
#include "host/geometry/AcGePlane.h"

/// The parallelogram with corners origin, uPoint, vPoint and uPoint + vPoint - origin. It includes its boundary.
class HOST_API AcGeBoundedPlane {
public:
    AcGeBoundedPlane(const AcGePoint3d& origin, const AcGePoint3d& uPoint, const AcGePoint3d& vPoint);

    /// The point where the line (a segment within its ends) crosses the parallelogram. False, with the point
    /// untouched, when it misses, runs parallel, or the parallelogram is degenerate.
    bool intersectWith(const AcGeLinearEnt3d& line, AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const;

private:
    AcGePoint3d origin_;
    AcGeVector3d u_;
    AcGeVector3d v_;
};
