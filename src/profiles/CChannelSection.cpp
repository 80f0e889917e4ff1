/*
 * Places a channel cross-section about a member's insertion point and derives its outline,
 * regions, mesh loop and cutting planes from that placement. boxOf condenses the stored dimensions
 * into one box, and both the base point and the outline are worked out from it, so a change there
 * moves them together. Regions and the mesh loop reuse getArrayPoint, while coping and line
 * intersection start from the base point and measure across the section with getXBAR.
 */
#include "vantrel/profiles/CChannelSection.h"

#include "ProfilePattern.h"

using namespace profilekey;

namespace {

profile::Box boxOf(const CChannelSection& section) {
    const double width = section.getFlgWidth();
    // The neutral-axis flag picks the horizontal reference: with a width of 4 and an XBAR of 1.2,
    // left is 2 when placing about the middle and 1.2 otherwise.
    const double left = profile::placesAboutMiddle(section.get_neutral_axis_flag()) ? width * 0.5 : section.getXBAR();
    return {width, section.getDepth(), left, section.getDepth() / 2, 0};
}

}  // namespace

double CChannelSection::getXBAR() const {
    const double xbar = GetDoubleValueAtField(kXbar);
    // A stored zero counts as not set and falls back to half the width, so a width of 4 gives 2.
    return xbar == 0.0 ? getFlgWidth() * 0.5 : xbar;
}

double CChannelSection::getDepthSteel() const {
    return getDepth();
}
double CChannelSection::getYbarSteel() const {
    return getDepth() * 0.5;
}
// Stored members are placed by the middle of the flange width, whatever "XBAR" holds.
double CChannelSection::getXbarSteel() const {
    return getFlgWidth() * 0.5;
}
double CChannelSection::getWidthSteel() const {
    return getFlgWidth();
}

AcGePoint3dArray CChannelSection::getArrayPoint() {
    const profile::Box box = boxOf(*this);
    const double w = box.width, d = box.depth, flange = getFlgThickness(), web = getWebThickness();
    return profile::placeOutline(
        *this, getBasePointToDrawFromInsertPoint(), box,
        {{0, 0}, {0, d}, {w, d}, {w, d - flange}, {web, d - flange}, {web, flange}, {w, flange}, {w, 0}});
}

void CChannelSection::GetPlaneCutWhenCoping(const AcGePoint3d& p1, const AcGePoint3d& p2, bool& nearFirst,
                                            AcArray<AcGePlane>& planes) {
    const AcGePoint3d web = getBasePointToDrawFromInsertPoint() - getDirection() * (getXBAR() - getWebThickness());
    profile::planeCutWhenCoping(*this, profile::webAt(*this, web, getDepth()), p1, p2, nearFirst, planes);
}

bool CChannelSection::GetPlaneIntersectWithLine(const AcGePoint3d& p1, const AcGePoint3d& p2, AcGePlane& plane,
                                                AcGePoint3d& hit) {
    const AcGePoint3d base = getBasePointToDrawFromInsertPoint();
    const AcGeVector3d x = getDirection(), y = getVertical();
    const double halfDepth = getDepth() / 2, xbar = getXBAR();
    // There is no face for the open side at the flange tips.
    const profile::Face faces[4] = {{base + y * halfDepth, y},
                                    {base - y * halfDepth, -y},
                                    {base - x * (xbar - getWebThickness()), x},
                                    {base - x * xbar, -x}};
    return profile::planeIntersectWithLine(*this, faces, p1, p2, plane, hit);
}

AcArray<double> CChannelSection::CalculateHalfFlg() {
    const double xbar = getXBAR();
    // The split follows XBAR: a width of 4 and an XBAR of 1.2 give 1.2 and 2.8.
    return profile::halves(xbar, getFlgWidth() - xbar);
}

void CChannelSection::set_pick_location(const int& location) {
    SteelComponentData::set_pick_location(location);
    set_center_line_pos(profile::centreLineRow(location, 1));
}

bool CChannelSection::createRegions(AcArray<void*>* regions) {
    return profile::regionsFromOutline(*this, getArrayPoint(), regions);
}

int CChannelSection::getNumberCollectionMesh() {
    return 1;
}

int CChannelSection::getCollectionMeshAt(const int& index, AcGePoint3dArray& points) {
    if (index != 0) return -1;
    return profile::appendLoop(getArrayPoint(), index, points);
}

AcGePoint3d CChannelSection::getBasePointToDrawFromInsertPoint() {
    return profile::basePoint(*this, boxOf(*this));
}

AcGePoint3d CChannelSection::getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) {
    return profile::insertPoint(*this, boxOf(*this), basePoint);
}

int CChannelSection::getProgramCode() {
    return 502;
}
