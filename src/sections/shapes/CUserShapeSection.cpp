/*
 * Serves a section whose shape is a stored region. Depth and width are measured on that region,
 * and the bar distances are half of them. To draw the section, a copy of the region is moved from
 * its own plane into the section's frame, while the stored one stays as it is.
 */
#include "vantrel/sections/CUserShapeSection.h"

#include <memory>

#include "host/modeler/AcDbRegion.h"
#include "profiles/ProfilePattern.h"
#include "sections/shapes/ShapeRegion.h"

AcDbRegion* CUserShapeSection::getRegionSection() const {
    return shape::storedRegion(*this, shapekey::kUserShapeRegion);
}

void CUserShapeSection::setRegionSection(AcDbRegion* region) {
    shape::storeRegion(*this, shapekey::kUserShapeRegion, region);
}

double CUserShapeSection::getDepthSteel() const {
    return shape::regionDepth(getRegionSection());
}
double CUserShapeSection::getYbarSteel() const {
    // Half the depth whatever the shape: a depth of 200 gives 100.
    return getDepthSteel() / 2;
}
double CUserShapeSection::getXbarSteel() const {
    return getWidthSteel() / 2;
}
double CUserShapeSection::getWidthSteel() const {
    return shape::regionWidth(getRegionSection());
}

void CUserShapeSection::GetPlaneCutWhenCoping(const AcGePoint3d& /*p1*/, const AcGePoint3d& /*p2*/, bool& /*nearFirst*/,
                                              AcArray<AcGePlane>& /*planes*/) {}

bool CUserShapeSection::GetPlaneIntersectWithLine(const AcGePoint3d& /*p1*/, const AcGePoint3d& /*p2*/,
                                                  AcGePlane& /*plane*/, AcGePoint3d& /*hit*/) {
    return false;
}

void CUserShapeSection::set_pick_location(const int& location) {
    SteelComponentData::set_pick_location(location);
    // The centre line position is derived from the pick location, so a new location must renew it
    // as well.
    set_center_line_pos(profile::centreLineRow(location, 1));
}

AcArray<double> CUserShapeSection::CalculateHalfFlg() {
    return {};
}

int CUserShapeSection::getCollectionMeshAt(const int& index, AcGePoint3dArray& points) {
    if (index != 0) return -1;
    points.append(getArrayPoint());
    return 1;
}

bool CUserShapeSection::createRegions(AcArray<void*>* regions) {
    const AcDbRegion* stored = getRegionSection();
    if (regions == nullptr || stored == nullptr) return false;
    auto copy = std::make_unique<AcDbRegion>(*stored);
    AcGeVector3d normal;
    // Without a normal there is no frame to align from; the copy is freed on return.
    if (copy->getNormal(normal) != Acad::eOk || normal.isZeroLength()) return false;
    normal.normalize();
    const AcGeVector3d x = -normal.perpVector();
    // The order of the product matters: y = x x normal follows the same rule as v = d x n in
    // PlateFrame.h, and reversing it would mirror the section.
    const AcGeVector3d y = x.crossProduct(normal);
    // The source frame sits at the world origin, so a region point there lands on the insertion
    // point and other points keep their offset from it.
    copy->transformBy(AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, x, y, normal, get_insertion_point(),
                                                  getDirection(), getVertical(), get_normal()));
    // The caller owns the copy from here on.
    regions->append(copy.release());
    return true;
}
