#include "vantrel/profiles/CAngleSection.h"

#include "ProfilePattern.h"

using namespace profilekey;

namespace {

profile::Box boxOf(const CAngleSection& section) {
    const double width = section.getLeg2(), depth = section.getLeg1();
    if (profile::placesAboutMiddle(section.get_neutral_axis_flag())) return {width, depth, width * 0.5, depth * 0.5, 0};
    return {width, depth, section.GetX(), section.getYbarSteel(), 0};
}

}  // namespace

double CAngleSection::GetX() const {
    const double xbar = GetDoubleValueAtField(kXbar);
    return xbar == 0.0 ? getLeg2() * 0.5 : xbar;
}

double CAngleSection::getDepthSteel() const {
    return getLeg1();
}

double CAngleSection::getYbarSteel() const {
    const double ybar = GetY();
    return ybar == 0.0 ? getLeg1() * 0.5 : ybar;
}

double CAngleSection::getXbarSteel() const {
    const double xbar = GetX();
    return xbar == 0.0 ? getLeg2() * 0.5 : xbar;
}

double CAngleSection::getWidthSteel() const {
    return getLeg2();
}

AcGePoint3dArray CAngleSection::getArrayPoint() {
    const profile::Box box = boxOf(*this);
    const double w = box.width, d = box.depth, t = getFlgThickness();
    return profile::placeOutline(*this, getBasePointToDrawFromInsertPoint(), box,
                                 {{0, 0}, {0, d}, {t, d}, {t, t}, {w, t}, {w, 0}});
}

void CAngleSection::GetPlaneCutWhenCoping(const AcGePoint3d& p1, const AcGePoint3d& p2, bool& nearFirst,
                                          AcArray<AcGePlane>& planes) {
    const AcGePoint3d leg = getBasePointToDrawFromInsertPoint() - getDirection() * (GetX() - getFlgThickness());
    profile::planeCutWhenCoping(*this, profile::webAt(*this, leg, getLeg1()), p1, p2, nearFirst, planes);
}

bool CAngleSection::GetPlaneIntersectWithLine(const AcGePoint3d& p1, const AcGePoint3d& p2, AcGePlane& plane,
                                              AcGePoint3d& hit) {
    const AcGePoint3d base = getBasePointToDrawFromInsertPoint();
    const AcGeVector3d x = getDirection(), y = getVertical();
    const double xbar = getXbarSteel(), ybar = getYbarSteel(), t = getFlgThickness();
    const profile::Face faces[4] = {
        {base - y * (ybar - t), y}, {base - y * ybar, -y}, {base - x * (xbar - t), x}, {base - x * xbar, -x}};
    return profile::planeIntersectWithLine(*this, faces, p1, p2, plane, hit);
}

AcArray<double> CAngleSection::CalculateHalfFlg() {
    const double xbar = GetX();
    return profile::halves(xbar, getLeg2() - xbar);
}

void CAngleSection::set_pick_location(const int& location) {
    SteelComponentData::set_pick_location(location);
    set_center_line_pos(profile::centreLineRow(location, 1));
}

bool CAngleSection::createRegions(AcArray<void*>* regions) {
    return profile::regionsFromOutline(*this, getArrayPoint(), regions);
}

int CAngleSection::getNumberCollectionMesh() {
    return 1;
}

int CAngleSection::getCollectionMeshAt(const int& index, AcGePoint3dArray& points) {
    if (index != 0) return -1;
    return profile::appendLoop(getArrayPoint(), index, points);
}

AcGePoint3d CAngleSection::getBasePointToDrawFromInsertPoint() {
    return profile::basePoint(*this, boxOf(*this));
}

AcGePoint3d CAngleSection::getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) {
    return profile::insertPoint(*this, boxOf(*this), basePoint);
}

int CAngleSection::getProgramCode() {
    return 503;
}
