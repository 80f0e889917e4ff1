/*
 * Opens a stair assembly by its id and takes the size of a tread plate from its data, answering
 * with nothing at the first check that fails.
 */
#include "assemblies/access/StairTreadPlate.h"

#include "host/database/AcDbOpen.h"
#include "vantrel/assemblies/ProxyAssemblyComponent.h"
#include "vantrel/assemblies/SteelStairComponnent.h"

std::optional<stair::TreadPlateSize> stair::cylinderTreadPlate(const AcDbObjectId& assembly) {
    if (assembly.isNull()) return std::nullopt;
    const AcDbObjectPointer<ProxyAssemblyComponent> entity(assembly);
    if (!entity || entity->getAssemblyType() != kAssemblyStair) return std::nullopt;
    const auto* stairData = dynamic_cast<const SteelStairComponnent*>(entity->get_steel_data_for_read());
    // A stair by points is refused here, though the handrail checks count it as a cylinder stair.
    if (stairData == nullptr || stairData->get_stair_type() != kStairCylinder) return std::nullopt;
    return TreadPlateSize{stairData->getWidth(), stairData->GetLengthArcOfTread()};
}
