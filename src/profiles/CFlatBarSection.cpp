/*
 * Draws a solid rectangular bar whose wall thickness serves as its width. The box puts the
 * reference point at the centre in both directions, and the outline, coping plane and four side
 * faces are all set out from the base point that follows from it. Regions and the single mesh loop
 * both come from GetArrayPoint.
 */
#include "vantrel/profiles/CFlatBarSection.h"

#include "ProfilePattern.h"

using namespace profilekey;

namespace {

profile::Box boxOf(const CFlatBarSection& section) {
    const double width = section.getWallThickness(), depth = section.getDepth();
    // For a thickness of 0.5 and a depth of 6 the centre offsets are 0.25 and 3; no flag or stored
    // centroid shifts them.
    return {width, depth, width * 0.5, depth * 0.5, 0};
}

}  // namespace

double CFlatBarSection::getDepthSteel() const {
    return getDepth();
}
double CFlatBarSection::getYbarSteel() const {
    return getDepth() * 0.5;
}
double CFlatBarSection::getXbarSteel() const {
    return getWallThickness() * 0.5;
}
double CFlatBarSection::getWidthSteel() const {
    return getWallThickness();
}

AcGePoint3dArray CFlatBarSection::GetArrayPoint() {
    const profile::Box box = boxOf(*this);
    const double w = box.width, d = box.depth;
    // Four corners in sequence from the upper left; the closing edge runs up the left side from
    // (0, 0) to (0, d).
    return profile::placeOutline(*this, getBasePointToDrawFromInsertPoint(), box, {{0, d}, {w, d}, {w, 0}, {0, 0}});
}

void CFlatBarSection::GetPlaneCutWhenCoping(const AcGePoint3d& p1, const AcGePoint3d& p2, bool& nearFirst,
                                            AcArray<AcGePlane>& planes) {
    const AcGePoint3d base = getBasePointToDrawFromInsertPoint();
    profile::planeCutWhenCoping(*this, profile::webAt(*this, base, getDepth()), p1, p2, nearFirst, planes);
}

bool CFlatBarSection::GetPlaneIntersectWithLine(const AcGePoint3d& p1, const AcGePoint3d& p2, AcGePlane& plane,
                                                AcGePoint3d& hit) {
    profile::Face faces[4];
    // The faces are given half sizes because they are measured from the centre: 0.25 and 3 for a
    // 0.5 by 6 bar.
    profile::boxFaces(*this, getBasePointToDrawFromInsertPoint(), getWallThickness() / 2, getDepth() / 2, faces);
    return profile::planeIntersectWithLine(*this, faces, p1, p2, plane, hit);
}

AcArray<double> CFlatBarSection::CalculateHalfFlg() {
    return profile::halves(getWallThickness() * 0.5, getWallThickness() * 0.5);
}

void CFlatBarSection::set_pick_location(const int& location) {
    SteelComponentData::set_pick_location(location);
    set_center_line_pos(profile::centreLineRow(location, 1));
}

bool CFlatBarSection::createRegions(AcArray<void*>* regions) {
    return profile::regionsFromOutline(*this, GetArrayPoint(), regions);
}

int CFlatBarSection::getNumberCollectionMesh() {
    return 1;
}

int CFlatBarSection::getCollectionMeshAt(const int& index, AcGePoint3dArray& points) {
    // The bar has one loop, so an index other than 0 gives -1 and leaves points unchanged.
    if (index != 0) return -1;
    return profile::appendLoop(GetArrayPoint(), index, points);
}

AcGePoint3d CFlatBarSection::getBasePointToDrawFromInsertPoint() {
    return profile::basePoint(*this, boxOf(*this));
}

AcGePoint3d CFlatBarSection::getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) {
    // Must use the same box as getBasePointToDrawFromInsertPoint, or converting a point there and
    // back would shift it.
    return profile::insertPoint(*this, boxOf(*this), basePoint);
}

int CFlatBarSection::getProgramCode() {
    return 507;
}
