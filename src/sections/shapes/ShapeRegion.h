#pragma once

#include "host/system/CString.h"

class AcDbRegion;
class SteelComponentData;

/// What the custom section and the user shape do alike, each on the region under its own key.
namespace shape {

/// The region under the key; null without one or when the field holds another type.
AcDbRegion* storedRegion(const SteelComponentData& data, const CString& key);
/// The store adopts the region under the key; null is ignored.
void storeRegion(SteelComponentData& data, const CString& key, AcDbRegion* region);

/// The region's extent across, and along, the host's perpendicular of its normal; 0 without a region.
double regionDepth(const AcDbRegion* region);
double regionWidth(const AcDbRegion* region);

}  // namespace shape
