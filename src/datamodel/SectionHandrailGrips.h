#pragma once

#include "host/AcArray.h"
#include "host/geometry/AcGeVector3d.h"
#include "vantrel/datamodel/SteelComponentData.h"

class AcDbGripData;
class AcDbObject;

// What the section data base class asks of the handrail that a member belongs to, answered where the assembly
// classes are known.
namespace section {

/// The grips of a member of a handrail assembly: posts get their end and offset grips, rails of a bent handrail one
/// grip per straight run, other members one at their middle, connectors and end forms none. Nothing for a member of
/// another assembly or one whose assembly does not open.
void addHandrailGrips(SteelComponentData& data, const AcDbObject* entity, AcArray<AcDbGripData*>& grips,
                      const AcGeVector3d& viewDirection);

}  // namespace section
