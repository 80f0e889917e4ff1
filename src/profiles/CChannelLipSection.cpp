#include "vantrel/profiles/CChannelLipSection.h"

#include "ProfilePattern.h"

using namespace profilekey;

namespace {

profile::Box boxOf(const CChannelLipSection& section) {
    const double width = section.getFlgWidth(), xbar = section.getXbar();
    const bool middle = profile::placesAboutMiddle(section.get_neutral_axis_flag()) || xbar == 0.0;
    return {width, section.getDepth(), middle ? width * 0.5 : xbar, section.getDepth() * 0.5, 0};
}

}  // namespace

double CChannelLipSection::getXbar() const {
    const double xbar = GetDoubleValueAtField(kXbar);
    return xbar == 0.0 ? getFlgWidth() * 0.5 : xbar;
}

double CChannelLipSection::getDepthSteel() const {
    return getDepth();
}
double CChannelLipSection::getYbarSteel() const {
    return getDepth() * 0.5;
}
double CChannelLipSection::getXbarSteel() const {
    return getFlgWidth() * 0.5;
}
double CChannelLipSection::getWidthSteel() const {
    return getFlgWidth();
}

AcGePoint3dArray CChannelLipSection::GetArrayPoint() {
    const profile::Box box = boxOf(*this);
    const double w = box.width, d = box.depth, t = getFlgThickness(), lip = getLip();
    return profile::placeOutline(*this, getBasePointToDrawFromInsertPoint(), box,
                                 {{0, 0},
                                  {0, d},
                                  {w, d},
                                  {w, d - lip},
                                  {w - t, d - lip},
                                  {w - t, d - t},
                                  {t, d - t},
                                  {t, t},
                                  {w - t, t},
                                  {w - t, lip},
                                  {w, lip},
                                  {w, 0}});
}

void CChannelLipSection::GetPlaneCutWhenCoping(const AcGePoint3d& p1, const AcGePoint3d& p2, bool& nearFirst,
                                               AcArray<AcGePlane>& planes) {
    const AcGePoint3d web = getBasePointToDrawFromInsertPoint() - getDirection() * (getXbar() - getFlgThickness());
    profile::planeCutWhenCoping(*this, profile::webAt(*this, web, getDepth()), p1, p2, nearFirst, planes);
}

// The web planes are placed as if the draw base point lay at the middle of the width, whatever "XBAR" holds.
bool CChannelLipSection::GetPlaneIntersectWithLine(const AcGePoint3d& p1, const AcGePoint3d& p2, AcGePlane& plane,
                                                   AcGePoint3d& hit) {
    const AcGePoint3d base = getBasePointToDrawFromInsertPoint();
    const AcGeVector3d x = getDirection(), y = getVertical();
    const double halfDepth = getDepth() / 2, halfWidth = getFlgWidth() / 2;
    const profile::Face faces[4] = {{base + y * halfDepth, y},
                                    {base - y * halfDepth, -y},
                                    {base - x * (halfWidth - getFlgThickness()), x},
                                    {base - x * halfWidth, -x}};
    return profile::planeIntersectWithLine(*this, faces, p1, p2, plane, hit);
}

AcArray<double> CChannelLipSection::CalculateHalfFlg() {
    const double xbar = getXbar();
    return profile::halves(xbar, getFlgWidth() - xbar);
}

void CChannelLipSection::set_pick_location(const int& location) {
    SteelComponentData::set_pick_location(location);
    set_center_line_pos(profile::centreLineRow(location, 1));
}

bool CChannelLipSection::createRegions(AcArray<void*>* regions) {
    return profile::regionsFromOutline(*this, GetArrayPoint(), regions);
}

int CChannelLipSection::getNumberCollectionMesh() {
    return 1;
}

int CChannelLipSection::getCollectionMeshAt(const int& index, AcGePoint3dArray& points) {
    if (index != 0) return -1;
    return profile::appendLoop(GetArrayPoint(), index, points);
}

AcGePoint3d CChannelLipSection::getBasePointToDrawFromInsertPoint() {
    return profile::basePoint(*this, boxOf(*this));
}

AcGePoint3d CChannelLipSection::getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) {
    return profile::insertPoint(*this, boxOf(*this), basePoint);
}

int CChannelLipSection::getProgramCode() {
    return 512;
}
