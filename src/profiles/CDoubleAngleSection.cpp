/*
 * Draws a pair of angles standing back to back across a gap, as two separate outlines that share
 * one box. Because boxOf spans both legs and the gap, the base point falls on the middle of the
 * gap, and either outline can be placed without knowing about the other. Regions and mesh loops
 * are built from those two outlines, and half_ decides whether the second region is handed over.
 */
#include "vantrel/profiles/CDoubleAngleSection.h"

#include <cmath>

#include "ProfilePattern.h"

using namespace profilekey;

namespace {

profile::Box boxOf(const CDoubleAngleSection& section) {
    const double leg = section.getFlgWidth(), gap = section.getGap();
    return {2 * leg + gap, section.getDepth(), leg + gap * 0.5, section.getYbarSteel(), 0};
}

}  // namespace

double CDoubleAngleSection::getDepthSteel() const {
    return getDepth();
}

double CDoubleAngleSection::getYbarSteel() const {
    const double ybar = GetYParam();
    // A stored value within 0.0001 of zero counts as not set and gives half the depth; a negative
    // value beyond that is kept as it is.
    return std::abs(ybar) >= 0.0001 ? ybar : getDepth() * 0.5;
}

double CDoubleAngleSection::getXbarSteel() const {
    return getFlgWidth() + getGap() * 0.5;
}

double CDoubleAngleSection::getWidthSteel() const {
    return 2 * getFlgWidth() + getGap();
}

AcGePoint3dArray CDoubleAngleSection::GetArrayPointLeft() {
    const profile::Box box = boxOf(*this);
    const double w = getFlgWidth(), d = box.depth, t = getFlgThickness();
    // The upright leg ends at x = w, facing the gap. With w 3 and t 0.25 it fills x from 2.75 to
    // 3, and the flat leg fills y from 0 to 0.25.
    return profile::placeOutline(*this, getBasePointToDrawFromInsertPoint(), box,
                                 {{w, 0}, {0, 0}, {0, t}, {w - t, t}, {w - t, d}, {w, d}});
}

AcGePoint3dArray CDoubleAngleSection::GetArrayPointRight() {
    const profile::Box box = boxOf(*this);
    const double w = getFlgWidth(), s = getGap(), d = box.depth, t = getFlgThickness();
    // Mirror image of the left angle about the middle of the gap, x = w + s / 2: with w 3, s 0.5
    // and t 0.25, the upright leg fills x from 3.5 to 3.75.
    return profile::placeOutline(
        *this, getBasePointToDrawFromInsertPoint(), box,
        {{w + s, 0}, {2 * w + s, 0}, {2 * w + s, t}, {w + s + t, t}, {w + s + t, d}, {w + s, d}});
}

void CDoubleAngleSection::GetPlaneCutWhenCoping(const AcGePoint3d& p1, const AcGePoint3d& p2, bool& nearFirst,
                                                AcArray<AcGePlane>& planes) {
    profile::planeCutWhenCoping(*this, profile::webAt(*this, getBasePointToDrawFromInsertPoint(), getDepth()), p1, p2,
                                nearFirst, planes);
}

void CDoubleAngleSection::set_pick_location(const int& location) {
    SteelComponentData::set_pick_location(location);
    // The row is fixed at 1 and does not follow the location.
    set_center_line_pos(1);
}

AcArray<double> CDoubleAngleSection::CalculateHalfFlg() {
    const double half = getXbarSteel();
    return profile::halves(half, half);
}

bool CDoubleAngleSection::createRegions(AcArray<void*>* regions) {
    if (regions == nullptr) return false;
    profile::OwnedRegions left, right;
    // Both angles must build before either is handed over, even when half_ drops the right one, so
    // a failure leaves the caller's list untouched.
    if (!profile::ownedOutlineRegions(*this, GetArrayPointLeft(), left) || left.empty() ||
        !profile::ownedOutlineRegions(*this, GetArrayPointRight(), right) || right.empty())
        return false;
    regions->append(left.front().release());
    // release() passes ownership to the caller's raw list; an undelivered right region is freed
    // with its holder.
    if (!half_) regions->append(right.front().release());
    return true;
}

int CDoubleAngleSection::getCollectionMeshAt(const int& index, AcGePoint3dArray& points) {
    if (index == 0) points.append(GetArrayPointLeft());
    if (index == 1) points.append(GetArrayPointRight());
    return points.isEmpty() ? -1 : 1;
}

AcGePoint3d CDoubleAngleSection::getBasePointToDrawFromInsertPoint() {
    return profile::basePoint(*this, boxOf(*this));
}

AcGePoint3d CDoubleAngleSection::getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) {
    return profile::insertPoint(*this, boxOf(*this), basePoint);
}
