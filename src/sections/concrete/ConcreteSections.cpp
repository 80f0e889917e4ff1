#include "host/curves/AcDbCircle.h"
#include "host/modeler/AcDbRegion.h"
#include "profiles/ProfilePattern.h"
#include "vantrel/sections/CConcreteCircular.h"
#include "vantrel/sections/CconcreteRegtangular.h"

// Both sections follow the round bar's and the rectangular tube's rules: the section's centre lies at the middle
// of a 3 x 3 grid whose pick point is the insertion point.

namespace {

/// Pick locations outside 0 to 8 act as 0, the bottom left.
constexpr int kOutsidePick = 0;
constexpr int kCentreRow = 1;

profile::Box boxOf(double width, double height) {
    return {width, height, width / 2, height / 2, kOutsidePick};
}

}  // namespace

AcGePoint3dArray CConcreteCircular::getArrayPoint() {
    set_center_line_pos(kCentreRow);
    return profile::circlePolygon(*this, getBasePointToDrawFromInsertPoint(), getDiameter() / 2);
}

bool CConcreteCircular::createRegions(AcArray<void*>* regions) {
    set_center_line_pos(kCentreRow);
    AcDbCircle circle(getBasePointToDrawFromInsertPoint(), get_normal(), getDiameter() / 2);
    AcArray<void*> curves;
    curves.append(&circle);
    return createRegionFromEntities(&curves, regions);
}

int CConcreteCircular::getCollectionMeshAt(const int& index, AcGePoint3dArray& points) {
    if (index != 0) return -1;
    return profile::appendLoop(getArrayPoint(), index, points);
}

AcArray<double> CConcreteCircular::CalculateHalfFlg() {
    return profile::halves(getDiameter() / 2, getDiameter() / 2);
}

AcGePoint3d CConcreteCircular::getBasePointToDrawFromInsertPoint() {
    return profile::basePoint(*this, boxOf(getDiameter(), getDiameter()));
}

AcGePoint3d CConcreteCircular::getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) {
    return profile::insertPoint(*this, boxOf(getDiameter(), getDiameter()), basePoint);
}

void CConcreteCircular::GetPlaneCutWhenCoping(const AcGePoint3d& p1, const AcGePoint3d& p2, bool& nearFirst,
                                              AcArray<AcGePlane>& planes) {
    const AcGePoint3d base = getBasePointToDrawFromInsertPoint();
    profile::planeCutWhenCoping(*this, profile::webAt(*this, base, getDiameter()), p1, p2, nearFirst, planes);
}

bool CConcreteCircular::GetPlaneIntersectWithLine(const AcGePoint3d& p1, const AcGePoint3d& p2, AcGePlane& plane,
                                                  AcGePoint3d& hit) {
    profile::Face faces[4];
    profile::boxFaces(*this, getBasePointToDrawFromInsertPoint(), getDiameter() / 2, getDiameter() / 2, faces);
    return profile::planeIntersectWithLine(*this, faces, p1, p2, plane, hit);
}

AcGePoint3dArray CconcreteRegtangular::GetArrayPoint() {
    const double width = getRectWidth(), height = getRectLength();
    const AcGeVector3d across = getDirection(), up = getVertical();
    const AcGePoint3d topLeft = getBasePointToDrawFromInsertPoint() + up * (height / 2) - across * (width / 2);
    AcGePoint3dArray points;
    points.append(topLeft);
    points.append(topLeft + across * width);
    points.append(points.last() - up * height);
    points.append(points.last() - across * width);
    return points;
}

bool CconcreteRegtangular::createRegions(AcArray<void*>* regions) {
    if (regions == nullptr) return false;
    profile::OwnedRegions made;
    const bool ok = profile::ownedOutlineRegions(*this, GetArrayPoint(), made);
    if (ok && !made.empty()) regions->append(made.front().release());
    return ok;
}

int CconcreteRegtangular::getCollectionMeshAt(const int& /*index*/, AcGePoint3dArray& points) {
    points = GetArrayPoint();
    return points.isEmpty() ? -1 : 1;
}

AcArray<double> CconcreteRegtangular::CalculateHalfFlg() {
    return profile::halves(getRectLength() / 2, getRectLength() / 2);
}

AcGePoint3d CconcreteRegtangular::getBasePointToDrawFromInsertPoint() {
    return profile::basePoint(*this, boxOf(getRectWidth(), getRectLength()));
}

AcGePoint3d CconcreteRegtangular::getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) {
    return profile::insertPoint(*this, boxOf(getRectWidth(), getRectLength()), basePoint);
}

void CconcreteRegtangular::GetPlaneCutWhenCoping(const AcGePoint3d& p1, const AcGePoint3d& p2, bool& nearFirst,
                                                 AcArray<AcGePlane>& planes) {
    const AcGePoint3d base = getBasePointToDrawFromInsertPoint();
    profile::planeCutWhenCoping(*this, profile::webAt(*this, base, getRectLength()), p1, p2, nearFirst, planes);
}

bool CconcreteRegtangular::GetPlaneIntersectWithLine(const AcGePoint3d& p1, const AcGePoint3d& p2, AcGePlane& plane,
                                                     AcGePoint3d& hit) {
    profile::Face faces[4];
    profile::boxFaces(*this, getBasePointToDrawFromInsertPoint(), getRectWidth() / 2, getRectLength() / 2, faces);
    return profile::planeIntersectWithLine(*this, faces, p1, p2, plane, hit);
}
