/*
 * Draws a round pipe from its diameter and wall thickness, with the reference point at the centre
 * of a square box. createRegions delivers a ring, cut from an outer and an inner disc, or a plain
 * disc when the wall is zero. The mesh loop, coping plane and side faces depend on the outer
 * diameter alone. Discs are held in OwnedRegions while they are worked on, so an early return
 * frees them.
 */
#include "vantrel/profiles/CStructuralPipeSection.h"

#include "ProfilePattern.h"
#include "host/curves/AcDbCircle.h"

using namespace profilekey;

namespace {

profile::Box boxOf(const CStructuralPipeSection& section) {
    const double diameter = section.getDiameter();
    return {diameter, diameter, diameter * 0.5, diameter * 0.5, 0};
}

bool circleRegions(SteelComponentData& data, const AcGePoint3d& centre, double radius, profile::OwnedRegions& regions) {
    // The circle lives on the stack and the list merely borrows its address, so neither may be
    // kept after this call.
    AcDbCircle circle(centre, data.get_normal(), radius);
    AcArray<void*> curves;
    curves.append(&circle);
    return profile::ownedRegions(data, curves, regions);
}

}  // namespace

double CStructuralPipeSection::getDepthSteel() const {
    return getDiameter();
}
double CStructuralPipeSection::getYbarSteel() const {
    return getDiameter() * 0.5;
}
double CStructuralPipeSection::getXbarSteel() const {
    return getDiameter() * 0.5;
}
double CStructuralPipeSection::getWidthSteel() const {
    return getDiameter();
}

AcGePoint3dArray CStructuralPipeSection::getArrayPoint() {
    // Traces the outer circle; the bore is not part of this loop.
    return profile::circlePolygon(*this, getBasePointToDrawFromInsertPoint(), getDiameter() * 0.5);
}

// One ring on every path: the solid pipeline unites the regions it is given, so a pair of discs would fill the bore.
bool CStructuralPipeSection::createRegions(AcArray<void*>* regions) {
    if (regions == nullptr) return false;
    const AcGePoint3d centre = getBasePointToDrawFromInsertPoint();
    const double diameter = getDiameter(), wall = getWallThick();
    profile::OwnedRegions outer, inner;
    // An exact zero means a solid section. Without this branch the inner disc would be as large as
    // the outer one and the subtraction would leave nothing.
    if (wall == 0.0) {
        const bool ok = circleRegions(*this, centre, diameter * 0.5, outer);
        // release() gives up ownership as the pointer enters the caller's list, which prevents a
        // second delete when outer goes out of scope.
        for (auto& region : outer) regions->append(region.release());
        return ok;
    }
    if (!circleRegions(*this, centre, diameter * 0.5, outer) ||
        !circleRegions(*this, centre, (diameter - 2 * wall) * 0.5, inner))
        return false;
    // The subtraction changes the outer region in place, so that region becomes the ring. The
    // caller's list has not been touched yet, and a failure up to here adds nothing to it.
    if (outer.front()->booleanOper(AcDb::kBoolSubtract, inner.front().get()) != Acad::eOk) return false;
    regions->append(outer.front().release());
    return true;
}

int CStructuralPipeSection::getNumberCollectionMesh() {
    return 1;
}

int CStructuralPipeSection::getCollectionMeshAt(const int& index, AcGePoint3dArray& points) {
    // The pipe has a single loop, so another index gives -1 and leaves points as they were.
    if (index != 0) return -1;
    return profile::appendLoop(getArrayPoint(), index, points);
}

// The pipe keeps its centre-line row whatever the pick location.
void CStructuralPipeSection::set_pick_location(const int& location) {
    SteelComponentData::set_pick_location(location);
}

AcArray<double> CStructuralPipeSection::CalculateHalfFlg() {
    return profile::halves(getDiameter() * 0.5, getDiameter() * 0.5);
}

AcGePoint3d CStructuralPipeSection::getBasePointToDrawFromInsertPoint() {
    return profile::basePoint(*this, boxOf(*this));
}

AcGePoint3d CStructuralPipeSection::getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) {
    // Uses the same box as the method above, so that converting to a base point and back returns
    // to the insertion point.
    return profile::insertPoint(*this, boxOf(*this), basePoint);
}

int CStructuralPipeSection::getProgramCode() {
    return 508;
}

void CStructuralPipeSection::GetPlaneCutWhenCoping(const AcGePoint3d& p1, const AcGePoint3d& p2, bool& nearFirst,
                                                   AcArray<AcGePlane>& planes) {
    const AcGePoint3d base = getBasePointToDrawFromInsertPoint();
    profile::planeCutWhenCoping(*this, profile::webAt(*this, base, getDiameter()), p1, p2, nearFirst, planes);
}

bool CStructuralPipeSection::GetPlaneIntersectWithLine(const AcGePoint3d& p1, const AcGePoint3d& p2, AcGePlane& plane,
                                                       AcGePoint3d& hit) {
    profile::Face faces[4];
    // The faces form the square around the pipe, half a diameter from its centre; neither the
    // curve nor the bore is considered.
    profile::boxFaces(*this, getBasePointToDrawFromInsertPoint(), getDiameter() / 2, getDiameter() / 2, faces);
    return profile::planeIntersectWithLine(*this, faces, p1, p2, plane, hit);
}
