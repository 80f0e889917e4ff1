/*
 * Takes a section's dimensions from one stored region: depth and width are measured on it, and the
 * two bar values are half of each. The same region goes out through createRegions, so a section
 * without one measures 0 and yields no region. The coping hooks do nothing, and the mesh has a
 * single collection, at index 0.
 */
#include "vantrel/sections/CustomSectionData.h"

#include <memory>

#include "host/modeler/AcDbRegion.h"
#include "profiles/ProfilePattern.h"
#include "sections/shapes/ShapeRegion.h"

AcDbRegion* CustomSectionData::getRegionSection() const {
    return shape::storedRegion(*this, shapekey::kCustomRegion);
}

void CustomSectionData::setRegionSection(AcDbRegion* region) {
    shape::storeRegion(*this, shapekey::kCustomRegion, region);
}

double CustomSectionData::getDepthSteel() const {
    return shape::regionDepth(getRegionSection());
}
double CustomSectionData::getYbarSteel() const {
    return getDepthSteel() / 2;
}
double CustomSectionData::getXbarSteel() const {
    return getWidthSteel() / 2;
}
double CustomSectionData::getWidthSteel() const {
    return shape::regionWidth(getRegionSection());
}

void CustomSectionData::GetPlaneCutWhenCoping(const AcGePoint3d& /*p1*/, const AcGePoint3d& /*p2*/, bool& /*nearFirst*/,
                                              AcArray<AcGePlane>& /*planes*/) {}

bool CustomSectionData::GetPlaneIntersectWithLine(const AcGePoint3d& /*p1*/, const AcGePoint3d& /*p2*/,
                                                  AcGePlane& /*plane*/, AcGePoint3d& /*hit*/) {
    return false;
}

void CustomSectionData::set_pick_location(const int& location) {
    SteelComponentData::set_pick_location(location);
    // The centre line row follows the pick location, so both are set together.
    set_center_line_pos(profile::centreLineRow(location, 1));
}

AcArray<double> CustomSectionData::CalculateHalfFlg() {
    return {};
}

int CustomSectionData::getCollectionMeshAt(const int& index, AcGePoint3dArray& points) {
    if (index != 0) return -1;
    points.append(getArrayPoint());
    return 1;
}

bool CustomSectionData::createRegions(AcArray<void*>* regions) {
    AcDbRegion* region = getRegionSection();
    if (regions == nullptr || region == nullptr) return false;
    // Appends the pointer that getRegionSection returns, without cloning it here.
    regions->append(region);
    return true;
}
