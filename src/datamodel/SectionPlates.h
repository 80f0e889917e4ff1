#pragma once

#include "host/AcArray.h"
#include "host/geometry/AcGePoint3d.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/sections/PlateSection.h"

class AcDbCurve;
class AcDbGripData;
class AcDbObject;

// What the section data base class asks of a plate (section type 143), answered where the section classes are
// known.
namespace section {

/// The plate's create type; -1 for data that is not a plate.
int plateCreateType(const SteelComponentData& data);
/// The plate's outline points; empty for data that is not a plate.
AcGePoint3dArray platePoints(const SteelComponentData& data);
/// The plate's own outline curves, which stay the plate's; empty for data that is not a plate.
AcArray<AcDbCurve*> plateCurves(const SteelComponentData& data);

/// The grips of a plate: one at the middle of each edge of an outline of points or curves, or the four grips of
/// its height above the middle of the path.
void addPlateGrips(SteelComponentData& data, const AcDbObject* entity, AcArray<AcDbGripData*>& grips,
                   const AcGeVector3d& viewDirection);

}  // namespace section
