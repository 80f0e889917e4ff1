#pragma once

#include "host/Export.h"
#include "host/database/tables/ResultBuffer.h"

class AcGeMatrix3d;

/// Converts a point, or with `displacement` set a vector, from the current user coordinate system to world
/// coordinates. `to` may be `from`. Answers RTNORM.
HOST_API int acdbUcs2Wcs(const ads_point from, ads_point to, int displacement);

namespace host {

/// The current user coordinate system, as the matrix from it to world coordinates; the identity until set.
HOST_API const AcGeMatrix3d& currentUcs();
/// Sets the current user coordinate system; a singular matrix is refused and answers false.
HOST_API bool setCurrentUcs(const AcGeMatrix3d& ucsToWorld);

}  // namespace host
