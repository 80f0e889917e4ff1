/*
 * Draws a solid round bar whose box is a square of one diameter with the reference point at its
 * centre. Outline and region both start by forcing the centre-line row to kCentreRow, so drawing
 * changes the object's state and overrides the row that set_pick_location chose. The mesh loop
 * goes through getArrayPoint and has the same effect, whereas coping and line intersection read
 * the base point without touching the row.
 */
#include "vantrel/profiles/CRoundBarSection.h"

#include "ProfilePattern.h"
#include "host/curves/AcDbCircle.h"

using namespace profilekey;

namespace {

profile::Box boxOf(const CRoundBarSection& section) {
    const double diameter = section.getDiameter();
    return {diameter, diameter, diameter * 0.5, diameter * 0.5, 0};
}

/// The bar's centre line always runs through its centre, whatever the pick location chose.
constexpr int kCentreRow = 1;

}  // namespace

double CRoundBarSection::getDepthSteel() const {
    return getDiameter();
}
double CRoundBarSection::getYbarSteel() const {
    return getDiameter() * 0.5;
}
double CRoundBarSection::getXbarSteel() const {
    return getDiameter() * 0.5;
}
double CRoundBarSection::getWidthSteel() const {
    return getDiameter();
}

AcGePoint3dArray CRoundBarSection::getArrayPoint() {
    // Set before the base point is asked for, so the placement is worked out with this row already
    // in force.
    set_center_line_pos(kCentreRow);
    return profile::circlePolygon(*this, getBasePointToDrawFromInsertPoint(), getDiameter() * 0.5);
}

bool CRoundBarSection::createRegions(AcArray<void*>* regions) {
    set_center_line_pos(kCentreRow);
    // A true circle is used here instead of the polygon from getArrayPoint, so the region keeps a
    // curved edge.
    AcDbCircle circle(getBasePointToDrawFromInsertPoint(), get_normal(), getDiameter() * 0.5);
    AcArray<void*> curves;
    // The list holds the address of a local object, which is valid just until this method returns;
    // the circle must not be deleted through the list.
    curves.append(&circle);
    return createRegionFromEntities(&curves, regions);
}

int CRoundBarSection::getNumberCollectionMesh() {
    return 1;
}

int CRoundBarSection::getCollectionMeshAt(const int& index, AcGePoint3dArray& points) {
    // There is one loop; another index returns before getArrayPoint can reset the row.
    if (index != 0) return -1;
    return profile::appendLoop(getArrayPoint(), index, points);
}

void CRoundBarSection::set_pick_location(const int& location) {
    SteelComponentData::set_pick_location(location);
    set_center_line_pos(profile::centreLineRow(location, 1));
}

AcArray<double> CRoundBarSection::CalculateHalfFlg() {
    return profile::halves(getDiameter() * 0.5, getDiameter() * 0.5);
}

AcGePoint3d CRoundBarSection::getBasePointToDrawFromInsertPoint() {
    return profile::basePoint(*this, boxOf(*this));
}

AcGePoint3d CRoundBarSection::getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) {
    return profile::insertPoint(*this, boxOf(*this), basePoint);
}

int CRoundBarSection::getProgramCode() {
    return 506;
}

void CRoundBarSection::GetPlaneCutWhenCoping(const AcGePoint3d& p1, const AcGePoint3d& p2, bool& nearFirst,
                                             AcArray<AcGePlane>& planes) {
    const AcGePoint3d base = getBasePointToDrawFromInsertPoint();
    profile::planeCutWhenCoping(*this, profile::webAt(*this, base, getDiameter()), p1, p2, nearFirst, planes);
}

bool CRoundBarSection::GetPlaneIntersectWithLine(const AcGePoint3d& p1, const AcGePoint3d& p2, AcGePlane& plane,
                                                 AcGePoint3d& hit) {
    profile::Face faces[4];
    // A line is tested against the square around the bar, not its curve: a diameter of 2 puts the
    // four planes 1 away from the centre.
    profile::boxFaces(*this, getBasePointToDrawFromInsertPoint(), getDiameter() / 2, getDiameter() / 2, faces);
    return profile::planeIntersectWithLine(*this, faces, p1, p2, plane, hit);
}
