#pragma once

#include <optional>

#include "host/database/AcDbObjectId.h"

namespace stair {

/// What a tread plate of a cylinder stair measures: its length is the stair's width, its width the arc of a tread.
struct TreadPlateSize {
    double length = 0.0;
    double width = 0.0;
};

/// The size for a plate of the assembly entity of the id, when that opens and holds a cylinder stair; nothing
/// otherwise.
std::optional<TreadPlateSize> cylinderTreadPlate(const AcDbObjectId& assembly);

}  // namespace stair
