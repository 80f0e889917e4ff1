#pragma once

#include <memory>
#include <vector>

#include "vantrel/datamodel/SteelComponentData.h"

class AcDbRegion;

namespace section {

using Regions = std::vector<std::unique_ptr<AcDbRegion>>;

/// Copies of the section's regions, in order, with null for empty entries and for entries that are not regions
/// (which are deleted); empty when the section answers false.
/// Regions that the data's own store holds (a custom section lends its stored region) are copied and left alone;
/// all others are deleted.
bool takeRegions(SteelComponentData& data, Regions& regions);

}  // namespace section
