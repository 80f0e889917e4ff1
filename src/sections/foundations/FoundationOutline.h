#pragma once

#include "host/AcArray.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"

class SteelComponentData;

/// The plan outlines that the footing parts share, in the data's frame (d direction, v vertical, n normal).
namespace foundation {

/// The plan shape of a footing part, keyed "TYPE" (the pile cap's "P_C_TYPE_SHAPE").
enum ConcreteShapeType : int { kRectangle = 0, kCircle = 1, kPolygon = 2 };

/// p1 = c + v*length/2 - d*width/2, then along +d, -v and -d: clockwise seen from +n when d x v = n.
AcGePoint3dArray rectangle(const SteelComponentData& data, const AcGePoint3d& centre, double width, double length);
/// `sides` vertices c + r*rot(d, i*2*pi/sides), i = 1 to sides, turning about n; an inscribed polygon has its
/// vertices at `radius`, any other its side middles. Empty for fewer than one side or more than
/// `counts::kMostPolygonSides`.
AcGePoint3dArray polygon(const SteelComponentData& data, const AcGePoint3d& centre, int sides, double radius,
                         bool inscribed);
/// The region of the closed outline, appended to `regions` (the caller owns it); false for an empty outline or
/// when none is made.
bool outlineRegion(SteelComponentData& data, const AcGePoint3dArray& outline, AcArray<void*>* regions);
/// The region of a circle about the centre with the data's normal; false when none is made.
bool circleRegion(SteelComponentData& data, const AcGePoint3d& centre, double radius, AcArray<void*>* regions);

}  // namespace foundation
