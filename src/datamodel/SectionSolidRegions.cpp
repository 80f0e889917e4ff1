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
        auto* region = static_cast<AcDbRegion*>(entry);
        if (region == nullptr) {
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
