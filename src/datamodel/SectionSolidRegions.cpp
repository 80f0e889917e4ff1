#include "SectionSolidRegions.h"

#include "host/modeler/AcDbRegion.h"

namespace section {

namespace {

bool isStoreRegion(const SteelComponentData& data, const AcDbRegion* region) {
    for (const DataField* field : data.get_steel_data()) {
        if (field != nullptr && field->GetRegionValue() == region) return true;
    }
    return false;
}

}  // namespace

bool takeRegions(SteelComponentData& data, Regions& regions) {
    AcArray<void*> made;
    const bool answered = data.createRegions(&made);
    for (void* entry : made) {
        // The list holds entity pointers; an entry that is no region counts as empty and, being handed over, is
        // deleted.
        auto* entity = static_cast<AcDbEntity*>(entry);
        AcDbRegion* region = AcDbRegion::cast(entity);
        if (region == nullptr) {
            delete entity;
            regions.emplace_back();
        } else if (isStoreRegion(data, region)) {
            regions.emplace_back(new AcDbRegion(*region));
        } else {
            regions.emplace_back(region);
        }
    }
    if (!answered) regions.clear();
    return answered;
}

}  // namespace section
