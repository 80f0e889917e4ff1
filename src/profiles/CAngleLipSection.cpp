#include "vantrel/profiles/CAngleLipSection.h"

#include "ProfilePattern.h"

using namespace profilekey;

namespace {

double plainYbar(const CAngleLipSection& section) {
    const double ybar = section.GetYBar();
    return ybar == 0.0 ? section.getLeg1() * 0.5 : ybar;
}

profile::Box boxOf(const CAngleLipSection& section) {
    const double width = section.getLeg2(), depth = section.getLeg1();
    if (profile::placesAboutMiddle(section.get_neutral_axis_flag())) return {width, depth, width * 0.5, depth * 0.5, 0};
    return {width, depth, section.GetXBar(), plainYbar(section), 0};
}

}  // namespace

double CAngleLipSection::GetXBar() const {
    const double xbar = GetDoubleValueAtField(kXbar);
    return xbar == 0.0 ? getLeg2() * 0.5 : xbar;
}

double CAngleLipSection::getDepthSteel() const {
    return getLeg1();
}
double CAngleLipSection::getYbarSteel() const {
    return plainYbar(*this);
}
double CAngleLipSection::getXbarSteel() const {
    return GetXBar();
}
double CAngleLipSection::getWidthSteel() const {
    return getLeg2();
}

AcGePoint3dArray CAngleLipSection::GetArrayPoint() {
    const profile::Box box = boxOf(*this);
    const double w = box.width, d = box.depth, t = getThick(), lip = getLip();
    return profile::placeOutline(*this, getBasePointToDrawFromInsertPoint(), box,
                                 {{0, 0},
                                  {0, d},
                                  {w, d},
                                  {w, d - lip},
                                  {w - t, d - lip},
                                  {w - t, d - t},
                                  {t, d - t},
                                  {t, t},
                                  {lip, t},
                                  {lip, 0}});
}

void CAngleLipSection::GetPlaneCutWhenCoping(const AcGePoint3d& p1, const AcGePoint3d& p2, bool& nearFirst,
                                             AcArray<AcGePlane>& planes) {
    const AcGePoint3d leg = getBasePointToDrawFromInsertPoint() - getDirection() * (GetXBar() - getThick());
    profile::planeCutWhenCoping(*this, profile::webAt(*this, leg, getLeg1()), p1, p2, nearFirst, planes);
}

// The face planes follow the placement about the middle when the neutral-axis flag asks for it.
bool CAngleLipSection::GetPlaneIntersectWithLine(const AcGePoint3d& p1, const AcGePoint3d& p2, AcGePlane& plane,
                                                 AcGePoint3d& hit) {
    const profile::Box box = boxOf(*this);
    const AcGePoint3d base = getBasePointToDrawFromInsertPoint();
    const AcGeVector3d x = getDirection(), y = getVertical();
    const profile::Face faces[4] = {{base + y * (box.depth - box.bottom), y},
                                    {base - y * box.bottom, -y},
                                    {base - x * (box.left - getThick()), x},
                                    {base - x * box.left, -x}};
    return profile::planeIntersectWithLine(*this, faces, p1, p2, plane, hit);
}

AcArray<double> CAngleLipSection::CalculateHalfFlg() {
    const double xbar = GetXBar();
    return profile::halves(xbar, getLeg2() - xbar);
}

void CAngleLipSection::set_pick_location(const int& location) {
    SteelComponentData::set_pick_location(location);
    set_center_line_pos(profile::centreLineRow(location, 1));
}

bool CAngleLipSection::createRegions(AcArray<void*>* regions) {
    return profile::regionsFromOutline(*this, GetArrayPoint(), regions);
}

int CAngleLipSection::getNumberCollectionMesh() {
    return 1;
}

int CAngleLipSection::getCollectionMeshAt(const int& index, AcGePoint3dArray& points) {
    if (index != 0) return -1;
    return profile::appendLoop(GetArrayPoint(), index, points);
}

AcGePoint3d CAngleLipSection::getBasePointToDrawFromInsertPoint() {
    return profile::basePoint(*this, boxOf(*this));
}

AcGePoint3d CAngleLipSection::getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) {
    return profile::insertPoint(*this, boxOf(*this), basePoint);
}

int CAngleLipSection::getProgramCode() {
    return 513;
}
