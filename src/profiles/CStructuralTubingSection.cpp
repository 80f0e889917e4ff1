/*
 * Draws a hollow rectangle as an outer and an inner loop about one centre, and makes its region by
 * cutting the inner loop from the outer. The loops, the pick conversions and the base point all
 * start from the same box, with leg 1 as the depth and leg 2 as the width. The base point is
 * worked out afresh from the insertion point, so nothing has to be refreshed after a dimension
 * changes.
 */
#include "vantrel/profiles/CStructuralTubingSection.h"

#include "ProfilePattern.h"

using namespace profilekey;

namespace {

profile::Box boxOf(const CStructuralTubingSection& section) {
    const double width = section.getLeg2(), depth = section.getLeg1();
    // The base point is the middle of the box. A pick outside 0 to 8 is read as 4, the centre,
    // where the offset from the insertion point is zero.
    return {width, depth, width * 0.5, depth * 0.5, 4};
}

}  // namespace

double CStructuralTubingSection::getDepthSteel() const {
    return getLeg1();
}
double CStructuralTubingSection::getYbarSteel() const {
    return getLeg1() * 0.5;
}
double CStructuralTubingSection::getXbarSteel() const {
    return getLeg2() * 0.5;
}
double CStructuralTubingSection::getWidthSteel() const {
    return getLeg2();
}

AcGePoint3dArray CStructuralTubingSection::GetArrayPointOut() {
    const profile::Box box = boxOf(*this);
    const double w = box.width, d = box.depth;
    return profile::placeOutline(*this, getBasePointToDrawFromInsertPoint(), box, {{0, d}, {w, d}, {w, 0}, {0, 0}});
}

AcGePoint3dArray CStructuralTubingSection::GetArrayPointIn() {
    const profile::Box box = boxOf(*this);
    const double w = box.width, d = box.depth, t = getWallThickness();
    // Each side moves in by the wall: a width of 4, a depth of 6 and a wall of 0.25 give a bore
    // from 0.25 to 3.75 across and 0.25 to 5.75 up.
    return profile::placeOutline(*this, getBasePointToDrawFromInsertPoint(), box,
                                 {{t, d - t}, {w - t, d - t}, {w - t, t}, {t, t}});
}

// A wall that cannot be cut out hands out nothing rather than a solid bar.
bool CStructuralTubingSection::createRegions(AcArray<void*>* regions) {
    if (regions == nullptr) return false;
    profile::OwnedRegions outer, inner;
    if (!profile::ownedOutlineRegions(*this, GetArrayPointOut(), outer)) return false;
    // A wall of exactly half the smaller side leaves fewer than three distinct corners, so no
    // region is made and the call fails.
    if (!profile::ownedOutlineRegions(*this, GetArrayPointIn(), inner)) return false;
    // With no wall the two loops coincide and the cut would leave nothing, so the outer region is
    // handed over whole.
    if (getWallThickness() == 0.0) {
        for (auto& region : outer) regions->append(region.release());
        return true;
    }
    if (outer.front()->booleanOper(AcDb::kBoolSubtract, inner.front().get()) != Acad::eOk) return false;
    // Ownership passes to the caller only after the cut has succeeded; on the earlier failures the
    // two lists delete their regions.
    regions->append(outer.front().release());
    return true;
}

int CStructuralTubingSection::getNumberCollectionMesh() {
    return 2;
}

int CStructuralTubingSection::getCollectionMeshAt(const int& index, AcGePoint3dArray& points) {
    if (index == 0) points.append(GetArrayPointOut());
    if (index == 1) points.append(GetArrayPointIn());
    return points.isEmpty() ? -1 : 1;
}

void CStructuralTubingSection::set_pick_location(const int& location) {
    SteelComponentData::set_pick_location(location);
    set_center_line_pos(profile::centreLineRow(location, 1));
}

AcArray<double> CStructuralTubingSection::CalculateHalfFlg() {
    return profile::halves(getLeg2() * 0.5, getLeg2() * 0.5);
}

AcGePoint3d CStructuralTubingSection::getBasePointToDrawFromInsertPoint() {
    return profile::basePoint(*this, boxOf(*this));
}

AcGePoint3d CStructuralTubingSection::getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) {
    return profile::insertPoint(*this, boxOf(*this), basePoint);
}

int CStructuralTubingSection::getProgramCode() {
    return 505;
}

void CStructuralTubingSection::GetPlaneCutWhenCoping(const AcGePoint3d& p1, const AcGePoint3d& p2, bool& nearFirst,
                                                     AcArray<AcGePlane>& planes) {
    const AcGePoint3d base = getBasePointToDrawFromInsertPoint();
    profile::planeCutWhenCoping(*this, profile::webAt(*this, base, getLeg1()), p1, p2, nearFirst, planes);
}

bool CStructuralTubingSection::GetPlaneIntersectWithLine(const AcGePoint3d& p1, const AcGePoint3d& p2, AcGePlane& plane,
                                                         AcGePoint3d& hit) {
    profile::Face faces[4];
    // Half sizes, since the faces are set out both ways from the centre.
    profile::boxFaces(*this, getBasePointToDrawFromInsertPoint(), getLeg2() / 2, getLeg1() / 2, faces);
    return profile::planeIntersectWithLine(*this, faces, p1, p2, plane, hit);
}
