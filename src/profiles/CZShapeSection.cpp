/*
 * Draws a Z as one closed loop in one of three forms: plain flanges, flanges with equal lips in a
 * single sheet, or flanges and lips with thicknesses of their own. The base point is the middle of
 * the web, which is off the middle of the width when the flanges differ. The same loop feeds the
 * region and the mesh, and an empty loop makes both report failure.
 */
#include "vantrel/profiles/CZShapeSection.h"

#include <cmath>

#include "ProfilePattern.h"

using namespace profilekey;

namespace {

/// The bottom flange for the width and the conversions: "LEG1" stands in for a "LEG2" below 0.0001.
double bottomFlange(const CZShapeSection& section) {
    return std::abs(section.getLeg2()) < 0.0001 ? section.getLeg1() : section.getLeg2();
}

profile::Box boxOf(const CZShapeSection& section) {
    const double top = section.getLeg1(), sheet = section.getThickness();
    // The sheet is taken off once because both flanges include the web. Flanges of 3 and 2 in a
    // sheet of 0.25 give a width of 4.75 with the web's middle at 2.875. A pick outside 0 to 8 is
    // read as 1, so the insertion point is then at the foot of the web.
    return {top + bottomFlange(section) - sheet, section.getHeight(), top - sheet * 0.5, section.getHeight() * 0.5, 1};
}

}  // namespace

double CZShapeSection::getDepthSteel() const {
    return getHeight();
}
double CZShapeSection::getYbarSteel() const {
    return getHeight() * 0.5;
}
double CZShapeSection::getXbarSteel() const {
    return getLeg1() - getThickness() * 0.5;
}
double CZShapeSection::getWidthSteel() const {
    return getLeg1() + bottomFlange(*this) - getThickness();
}

AcGePoint3dArray CZShapeSection::GetArrayPoint() {
    const profile::Box box = boxOf(*this);
    const double d = getHeight(), t = getThickness(), a = getLeg1(), b = getLeg2();
    const double lip1 = getLip1(), lip2 = getLip2(), leg1 = getFlgThickness1(), leg2 = getFlgThickness2();
    const double lipSheet1 = getLipThickness1(), lipSheet2 = getLipThickness2();
    const AcGePoint3d base = getBasePointToDrawFromInsertPoint();
    if (lip1 == 0.0 && lip2 == 0.0 && leg1 == 0.0 && leg2 == 0.0) {
        // The top flange stands in for a bottom one of exactly 0: with 3 and a sheet of 0.25, the
        // loop ends at 3 + 3 - 0.25 = 5.75, the same as the box's width.
        const double c = b == 0.0 ? a : b;
        return profile::placeOutline(
            *this, base, box,
            {{a - t, 0}, {a - t, d - t}, {0, d - t}, {0, d}, {a, d}, {a, t}, {a + c - t, t}, {a + c - t, 0}});
    }
    // The first lip is not zero here, since the test above has taken that case. Its length serves
    // both ends, and the sheet serves flanges, web and lips alike.
    if (lip2 == 0.0 && leg1 == 0.0 && leg2 == 0.0) {
        return profile::placeOutline(*this, base, box,
                                     {{a - t, 0},
                                      {a - t, d - t},
                                      {t, d - t},
                                      {t, d - lip1},
                                      {0, d - lip1},
                                      {0, d},
                                      {a, d},
                                      {a, t},
                                      {a + b - 2 * t, t},
                                      {a + b - 2 * t, lip1},
                                      {a + b - t, lip1},
                                      {a + b - t, 0}});
    }
    // The product is zero as soon as one of the ten sizes is, so the full form is drawn only when
    // all of them are given.
    if (d * t * a * b * lip1 * lip2 * leg1 * leg2 * lipSheet1 * lipSheet2 == 0.0) return {};
    // The sizes numbered 1 shape the top flange and its lip, those numbered 2 the bottom ones; the
    // web keeps the sheet thickness, from a - t to a.
    return profile::placeOutline(*this, base, box,
                                 {{a - t, 0},
                                  {a - t, d - leg1},
                                  {lipSheet1, d - leg1},
                                  {lipSheet1, d - lip1},
                                  {0, d - lip1},
                                  {0, d},
                                  {a, d},
                                  {a, leg2},
                                  {a + b - t - lipSheet2, leg2},
                                  {a + b - t - lipSheet2, lip2},
                                  {a + b - t, lip2},
                                  {a + b - t, 0}});
}

void CZShapeSection::GetPlaneCutWhenCoping(const AcGePoint3d& p1, const AcGePoint3d& p2, bool& nearFirst,
                                           AcArray<AcGePlane>& planes) {
    const AcGePoint3d base = getBasePointToDrawFromInsertPoint();
    profile::planeCutWhenCoping(*this, profile::webAt(*this, base, getHeight()), p1, p2, nearFirst, planes);
}

bool CZShapeSection::GetPlaneIntersectWithLine(const AcGePoint3d& p1, const AcGePoint3d& p2, AcGePlane& plane,
                                               AcGePoint3d& hit) {
    profile::Face faces[4];
    // The base point is on the web's middle, so half the sheet reaches each of its sides.
    profile::boxFaces(*this, getBasePointToDrawFromInsertPoint(), getThickness() / 2, getHeight() / 2, faces);
    return profile::planeIntersectWithLine(*this, faces, p1, p2, plane, hit);
}

// "LEG2" is taken as stored here, so a Z whose bottom flange stands in for the top one has a negative extent.
AcArray<double> CZShapeSection::CalculateHalfFlg() {
    const double halfSheet = getThickness() * 0.5;
    // Both extents run from the web's middle: flanges of 3 and 2 in a sheet of 0.25 give 2.875 and
    // 1.875, and a stored 0 gives -0.125.
    return profile::halves(getLeg1() - halfSheet, getLeg2() - halfSheet);
}

void CZShapeSection::set_pick_location(const int& location) {
    SteelComponentData::set_pick_location(location);
    // The fallback is 2, the value of the bottom row, in step with the box, which reads an outside
    // pick as 1.
    set_center_line_pos(profile::centreLineRow(location, 2));
}

bool CZShapeSection::createRegions(AcArray<void*>* regions) {
    return profile::regionsFromOutline(*this, GetArrayPoint(), regions);
}

int CZShapeSection::getNumberCollectionMesh() {
    return 1;
}

int CZShapeSection::getCollectionMeshAt(const int& index, AcGePoint3dArray& points) {
    if (index != 0) return -1;
    return profile::appendLoop(GetArrayPoint(), index, points);
}

AcGePoint3d CZShapeSection::getBasePointToDrawFromInsertPoint() {
    return profile::basePoint(*this, boxOf(*this));
}

AcGePoint3d CZShapeSection::getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) {
    return profile::insertPoint(*this, boxOf(*this), basePoint);
}

int CZShapeSection::getProgramCode() {
    return 509;
}
