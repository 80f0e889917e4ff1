#pragma once

#include "host/Export.h"
#include "host/geometry/AcGePoint3d.h"

/// The angle of the line from `from` to `to` in the XY plane, anticlockwise from +X, in radians in [0, 2 pi);
/// the z values are not read. 0 when the two points coincide in XY.
HOST_API double acutAngle(const AcGePoint3d& from, const AcGePoint3d& to);
