#pragma once

// Boxes that stand square in a frame of their own, and what their boxes alone tell of two bodies: the cope asks the
// modeler whether a member comes near its cutter only where the boxes cannot say.

#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"

class AcDb3dSolid;

namespace cope {

/// A box square to the axes of a rigid frame: the motion from the world into the frame, and the box's least and
/// greatest corners there.
struct FramedBox {
    AcGeMatrix3d toOwn;
    AcGePoint3d low, high;
};

/// The box about the body in the frame that `toOwn` carries the world into; false where the modeler cannot move or
/// bound the body.
bool boxIn(const AcDb3dSolid& body, const AcGeMatrix3d& toOwn, FramedBox& box);

/// The box moved out by `by` on every side (in, for a negative `by`).
FramedBox grownBy(const FramedBox& box, double by);

/// The box as a solid; false where the modeler cannot make it.
bool boxSolid(const FramedBox& box, AcDb3dSolid& solid);

/// What two boxes alone tell: they lie apart, they share more than a sliver, or they lie too near either for the
/// boxes to tell, each within far more than the rounding of its corners and the modeler's own fuzz.
enum class BoxesMeet { kApart, kOverlap, kUnknown };

/// Whether the boxes lie apart along some axis (of either frame, or square to an axis of each), or overlap along
/// every such axis by enough that they share a ball; unknown where neither shows.
BoxesMeet boxesMeet(const FramedBox& one, const FramedBox& other);

}  // namespace cope
