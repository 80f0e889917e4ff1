#include "vantrel/profiles/CWideFlangeSection.h"

#include "ProfilePattern.h"

using namespace profilekey;

namespace {

profile::Box boxOf(const CWideFlangeSection& section) {
    const double width = section.getFlgWidth(), depth = section.getDepth();
    // A pick outside 0 to 8 is read as 0, which makes the insertion point the lower left corner: a
    // width of 8 and a depth of 12 put the base point 4 along and 6 up from it.
    return {width, depth, width / 2, depth / 2, 0};
}

}  // namespace

double CWideFlangeSection::getDepthSteel() const {
    return getDepth();
}
double CWideFlangeSection::getYbarSteel() const {
    return getDepth() * 0.5;
}
double CWideFlangeSection::getXbarSteel() const {
    return getFlgWidth() * 0.5;
}
double CWideFlangeSection::getWidthSteel() const {
    return getFlgWidth();
}

AcGePoint3dArray CWideFlangeSection::getArrayPoint() {
    const profile::Box box = boxOf(*this);
    const double w = box.width, d = box.depth, flange = getFlgThickness(), web = getWebThickness();
    // The web is centred on the flanges: a width of 8 and a web of 0.5 put its sides at 3.75 and
    // 4.25.
    const double webLeft = (w - web) / 2, webRight = (w + web) / 2;
    // Neighbouring points become edges, so the order must follow the contour. With a depth of 10
    // and flanges of 6, the upper underside at 4 falls below the lower flange's top at 6, and the
    // region code refuses the loop.
    return profile::placeOutline(*this, getBasePointToDrawFromInsertPoint(), box,
                                 {{0, d},
                                  {w, d},
                                  {w, d - flange},
                                  {webRight, d - flange},
                                  {webRight, flange},
                                  {w, flange},
                                  {w, 0},
                                  {0, 0},
                                  {0, flange},
                                  {webLeft, flange},
                                  {webLeft, d - flange},
                                  {0, d - flange}});
}

void CWideFlangeSection::GetPlaneCutWhenCoping(const AcGePoint3d& p1, const AcGePoint3d& p2, bool& nearFirst,
                                               AcArray<AcGePlane>& planes) {
    const AcGePoint3d base = getBasePointToDrawFromInsertPoint();
    profile::planeCutWhenCoping(*this, profile::webAt(*this, base, getDepth()), p1, p2, nearFirst, planes);
}

bool CWideFlangeSection::GetPlaneIntersectWithLine(const AcGePoint3d& p1, const AcGePoint3d& p2, AcGePlane& plane,
                                                   AcGePoint3d& hit) {
    profile::Face faces[4];
    // Half the web goes in, not half the flange, so the side faces are those of the web while the
    // other two are the outer flange faces.
    profile::boxFaces(*this, getBasePointToDrawFromInsertPoint(), getWebThickness() / 2, getDepth() / 2, faces);
    return profile::planeIntersectWithLine(*this, faces, p1, p2, plane, hit);
}

void CWideFlangeSection::set_pick_location(const int& location) {
    SteelComponentData::set_pick_location(location);
    // Picks 0 to 2 give 2, picks 3 to 5 give 1 and picks 6 to 8 give 0; others fall back to 1.
    set_center_line_pos(profile::centreLineRow(location, 1));
}

AcArray<double> CWideFlangeSection::CalculateHalfFlg() {
    return profile::halves(getFlgWidth() * 0.5, getFlgWidth() * 0.5);
}

bool CWideFlangeSection::createRegions(AcArray<void*>* regions) {
    return profile::regionsFromOutline(*this, getArrayPoint(), regions);
}

int CWideFlangeSection::getNumberCollectionMesh() {
    return 1;
}

int CWideFlangeSection::getCollectionMeshAt(const int& index, AcGePoint3dArray& points) {
    if (index != 0) return -1;
    return profile::appendLoop(getArrayPoint(), index, points);
}

AcGePoint3d CWideFlangeSection::getBasePointToDrawFromInsertPoint() {
    return profile::basePoint(*this, boxOf(*this));
}

AcGePoint3d CWideFlangeSection::getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) {
    return profile::insertPoint(*this, boxOf(*this), basePoint);
}

int CWideFlangeSection::getProgramCode() {
    return 501;
}
