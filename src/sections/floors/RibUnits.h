#pragma once

#include "host/AcArray.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"

class SteelComponentData;

/// The repeated rib units that the deck and the slab on a detailed deck share.
namespace ribs {

/// The number of whole pitches that cover `total`, one more when a part is left over (exact test), and the width
/// they cover. False when the count is not finite or exceeds the ceiling of rib units.
bool wholeUnits(double total, double step, int& units, double& covered);
/// True when every coordinate is finite.
bool allFinite(const AcGePoint3dArray& points);
/// The region of a closed 3-D polyline through the outline, with a copy moved by each offset united into it,
/// appended to `regions` (the caller owns them). False for an empty outline or when no region is made.
bool unitedUnits(SteelComponentData& data, const AcGePoint3dArray& outline, const AcArray<AcGeVector3d>& offsets,
                 AcArray<void*>* regions);

}  // namespace ribs
