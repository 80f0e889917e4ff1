#pragma once

#include <memory>
#include <vector>

#include "host/AcArray.h"
#include "host/curves/AcDbCurve.h"
#include "host/curves/AcDbPolyline.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePoint3d.h"

class PlateSection;

// The working outline that a plate of points or curves shows as its stretch points and stretches.
namespace plate {

using Curves = std::vector<std::unique_ptr<AcDbCurve>>;

/// One line from each point to the next and from the last back to the first.
Curves linesAround(const AcGePoint3dArray& points);

/// New curves of the plate's outline: lines around its points (create type 0) or copies of its curves (create
/// type 1); none for other create types.
Curves outlineCurves(const PlateSection& plate);

/// The outline curves joined into one lightweight polyline in their own plane, or null when they cannot be
/// joined. The curves are turned into the XY plane on the way and stay turned.
std::unique_ptr<AcDbPolyline> joinOutline(Curves& curves);

AcArray<AcDbCurve*> pointersOf(const Curves& curves);

}  // namespace plate
