/*
 * Draws a T as one closed loop of eight corners and serves picks, coping and line hits for it. Two
 * heights are kept apart: the pick grid is centred on half the depth, while the steel hangs from
 * the flange top that GetYBar sets. The base point comes from the grid, and the outline and faces
 * are then laid out from that point by the flange top. The same loop feeds the region and the
 * mesh.
 */
#include "vantrel/profiles/CTeeSection.h"

#include <cmath>

#include "ProfilePattern.h"

using namespace profilekey;

namespace {

// The pick grid's rows lie half the depth above and below the draw base point, whatever "YBAR " holds.
profile::Box boxOf(const CTeeSection& section) {
    const double width = section.getFlgWidth(), depth = section.getDepth();
    // A pick outside 0 to 8 is read as 5, the right column of the middle row. With a flange width
    // of 8, the base point then lies 4 back along the direction from the insertion point, at the
    // same height.
    return {width, depth, width / 2, depth / 2, 5};
}

/// The flange top's height above the draw base point: "YBAR ", or half the depth when it is exactly 0.
double flangeTop(const CTeeSection& section) {
    const double ybar = section.GetYBar();
    return ybar == 0.0 ? section.getDepth() * 0.5 : ybar;
}

}  // namespace

double CTeeSection::getDepthSteel() const {
    return getDepth();
}

double CTeeSection::getYbarSteel() const {
    const double ybar = GetYBar();
    // This is the height of the base point above the foot of the stem: a depth of 8 with a bar of
    // 2 gives 6. A bar within 0.0001 of zero gives half the depth.
    return std::abs(ybar) < 0.0001 ? getDepth() * 0.5 : getDepth() - ybar;
}

double CTeeSection::getXbarSteel() const {
    return getFlgWidth() * 0.5;
}
double CTeeSection::getWidthSteel() const {
    return getFlgWidth();
}

AcGePoint3dArray CTeeSection::GetArrayPoint() {
    profile::Box box = boxOf(*this);
    const double w = box.width, d = box.depth, flange = getFlgThickness(), stem = getWebThickness();
    // Only this copy of the box changes, so picks keep their centred grid. With a depth of 8 and a
    // flange top of 2, the bottom becomes 6: the flange top lands 2 above the base point and the
    // foot of the stem 6 below.
    box.bottom = d - flangeTop(*this);
    const double stemLeft = (w - stem) / 2, stemRight = (w + stem) / 2;
    return profile::placeOutline(*this, getBasePointToDrawFromInsertPoint(), box,
                                 {{0, d},
                                  {w, d},
                                  {w, d - flange},
                                  {stemRight, d - flange},
                                  {stemRight, 0},
                                  {stemLeft, 0},
                                  {stemLeft, d - flange},
                                  {0, d - flange}});
}

void CTeeSection::GetPlaneCutWhenCoping(const AcGePoint3d& p1, const AcGePoint3d& p2, bool& nearFirst,
                                        AcArray<AcGePlane>& planes) {
    const AcGePoint3d base = getBasePointToDrawFromInsertPoint();
    const AcGeVector3d y = getVertical();
    const double ybar = GetYBar();
    // The three points are the origin, the top and the bottom, in that order; the flange cut is
    // placed at one of the last two.
    profile::planeCutWhenCoping(*this, {base, base + y * ybar, base - y * (getDepth() - ybar)}, p1, p2, nearFirst,
                                planes);
}

bool CTeeSection::GetPlaneIntersectWithLine(const AcGePoint3d& p1, const AcGePoint3d& p2, AcGePlane& plane,
                                            AcGePoint3d& hit) {
    const AcGePoint3d base = getBasePointToDrawFromInsertPoint();
    const AcGeVector3d x = getDirection(), y = getVertical();
    const double top = flangeTop(*this), halfStem = getWebThickness() / 2;
    // The candidates are the flange's top and underside and the two sides of the stem, with
    // normals pointing out of the steel. The foot of the stem and the flange edges are not tried.
    const profile::Face faces[4] = {{base + y * top, y},
                                    {base + y * (top - getFlgThickness()), -y},
                                    {base + x * halfStem, x},
                                    {base - x * halfStem, -x}};
    return profile::planeIntersectWithLine(*this, faces, p1, p2, plane, hit);
}

AcArray<double> CTeeSection::CalculateHalfFlg() {
    return profile::halves(getFlgWidth() * 0.5, getFlgWidth() * 0.5);
}

void CTeeSection::set_pick_location(const int& location) {
    SteelComponentData::set_pick_location(location);
    set_center_line_pos(profile::centreLineRow(location, 1));
}

bool CTeeSection::createRegions(AcArray<void*>* regions) {
    return profile::regionsFromOutline(*this, GetArrayPoint(), regions);
}

int CTeeSection::getNumberCollectionMesh() {
    return 1;
}

int CTeeSection::getCollectionMeshAt(const int& index, AcGePoint3dArray& points) {
    if (index != 0) return -1;
    return profile::appendLoop(GetArrayPoint(), index, points);
}

AcGePoint3d CTeeSection::getBasePointToDrawFromInsertPoint() {
    return profile::basePoint(*this, boxOf(*this));
}

AcGePoint3d CTeeSection::getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) {
    return profile::insertPoint(*this, boxOf(*this), basePoint);
}

int CTeeSection::getProgramCode() {
    return 504;
}
