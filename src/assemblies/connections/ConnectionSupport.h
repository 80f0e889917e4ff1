#pragma once

#include <cmath>
#include <limits>

#include "host/AcArray.h"
#include "host/database/AcDbObjectId.h"

namespace connection {

/// A count that a connection stores as a double, read back truncated toward zero. A value beyond the range of int
/// (a damaged record) reads as the nearest end of that range, and a NaN as 0.
inline int countFromStored(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kLowest = std::numeric_limits<int>::min();
    constexpr double kHighest = std::numeric_limits<int>::max();
    if (value <= kLowest) return std::numeric_limits<int>::min();
    if (value >= kHighest) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

/// The joint list of a connection kind that keeps one joint id: exactly that id, null included.
inline AcArray<AcDbObjectId> oneJoint(const AcDbObjectId& id) {
    AcArray<AcDbObjectId> ids;
    ids.append(id);
    return ids;
}

}  // namespace connection
