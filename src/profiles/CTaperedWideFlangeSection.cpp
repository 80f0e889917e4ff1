#include "vantrel/profiles/CTaperedWideFlangeSection.h"

#include "ProfilePattern.h"
#include "StationPattern.h"

namespace {

// The depth is left out because it is the one size that differs by station; it is passed beside
// this one.
station::ISize sizeOf(const CTaperedWideFlangeSection& section) {
    return {section.getTopFlgWidth(), section.getTopFlgThick(), section.getBottomFlgWidth(),
            section.getBottomFlgThick(), section.getWebThick()};
}

}  // namespace

double CTaperedWideFlangeSection::getDepthSteel() const {
    return getStartDepth();
}
double CTaperedWideFlangeSection::getYbarSteel() const {
    return getStartDepth() * 0.5;
}
double CTaperedWideFlangeSection::getXbarSteel() const {
    return getTopFlgWidth() * 0.5;
}
double CTaperedWideFlangeSection::getWidthSteel() const {
    return getTopFlgWidth();
}

void CTaperedWideFlangeSection::set_pick_location(const int& location) {
    SteelComponentData::set_pick_location(location);
    set_center_line_pos(profile::centreLineRow(location, 1));
}

AcArray<double> CTaperedWideFlangeSection::CalculateHalfFlg() {
    return profile::halves(getTopFlgWidth() * 0.5, getTopFlgWidth() * 0.5);
}

AcGePoint3d CTaperedWideFlangeSection::startCentre() const {
    // The offset is taken from a box as wide as the top flange, so a bottom flange of another
    // width does not move the base point.
    return get_insertion_point() +
           station::pickOffset(*this, station::sectionFrame(*this), getTopFlgWidth(), getStartDepth());
}

AcGePoint3d CTaperedWideFlangeSection::getBasePointToDrawFromInsertPoint() {
    return startCentre();
}

AcGePoint3d CTaperedWideFlangeSection::getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) {
    // The arguments must stay the same as in startCentre, or a point converted there and back
    // would drift.
    return basePoint - station::pickOffset(*this, station::sectionFrame(*this), getTopFlgWidth(), getStartDepth());
}

AcGePoint3d CTaperedWideFlangeSection::getBasePointAtSectionToDrawFromInsertPoint(int station) const {
    if (station == 0) return startCentre();
    station::FarStation far;
    // An index other than 0 or 1, or a far station that cannot be found, gives the origin.
    if (station != 1 || !station::farStation(*this, far)) return AcGePoint3d::kOrigin;
    return getBasePointAtSectionToDrawFromInsertPoint(far.point, getEndDepth(), far.axis, far.frame.x, far.frame.y);
}

// Here the size is the depth at the station, while the width is the top flange's at both ends. The
// axis is not used.
AcGePoint3d CTaperedWideFlangeSection::getBasePointAtSectionToDrawFromInsertPoint(AcGePoint3d pt, double size,
                                                                                  AcGeVector3d, AcGeVector3d x,
                                                                                  AcGeVector3d y) const {
    return pt + station::pickOffset(*this, {x, y}, getTopFlgWidth(), size);
}

AcGePoint3d CTaperedWideFlangeSection::getInsertPointAtSectionFromBaseDrawPoint(AcGePoint3d base, int station) {
    if (station == 0) return getInsertPointFromBaseDrawPoint(base);
    station::FarStation far;
    if (station != 1 || !station::farStation(*this, far)) return AcGePoint3d::kOrigin;
    return getInsertPointAtSectionFromBaseDrawPoint(base, getEndDepth(), far.axis, far.frame.x, far.frame.y);
}

AcGePoint3d CTaperedWideFlangeSection::getInsertPointAtSectionFromBaseDrawPoint(AcGePoint3d base, double size,
                                                                                AcGeVector3d, AcGeVector3d x,
                                                                                AcGeVector3d y) const {
    return base - station::pickOffset(*this, {x, y}, getTopFlgWidth(), size);
}

AcGePoint3dArray CTaperedWideFlangeSection::GetArrayPointAtSection(int station) const {
    if (station == 0) {
        // A section without a normal has no frame to draw in, so it gives no outline.
        if (get_normal().isZeroLength()) return {};
        return station::iOutline(startCentre(), station::sectionFrame(*this), sizeOf(*this), getStartDepth());
    }
    station::FarStation far;
    if (station != 1 || !station::farStation(*this, far)) return {};
    const AcGePoint3d centre =
        getBasePointAtSectionToDrawFromInsertPoint(far.point, getEndDepth(), far.axis, far.frame.x, far.frame.y);
    // With depths of 24 and 12, the start outline is drawn with 24 and this one with 12, both with
    // the same flanges and web.
    return station::iOutline(centre, far.frame, sizeOf(*this), getEndDepth());
}

profile::OwnedRegions CTaperedWideFlangeSection::CreateRegionAtSection(int station) {
    profile::OwnedRegions regions;
    const AcGePoint3dArray outline = GetArrayPointAtSection(station);
    // A region call that fails can still have made some regions. Clearing deletes them, so a list
    // that is not empty means success.
    if (outline.isEmpty() || !profile::ownedOutlineRegions(*this, outline, regions)) regions.clear();
    return regions;
}

bool CTaperedWideFlangeSection::createRegions(AcArray<void*>* regions) {
    if (regions == nullptr) return false;
    profile::OwnedRegions stations[2] = {CreateRegionAtSection(0), CreateRegionAtSection(1)};
    // When one station has no region nothing is handed over, and the region made for the other is
    // deleted with the array.
    if (!stations[0].empty() && !stations[1].empty()) station::handFirst(stations, 2, regions);
    return !regions->isEmpty();
}

int CTaperedWideFlangeSection::getCollectionMeshAt(const int& index, AcGePoint3dArray& points) {
    if (index == 0 || index == 1) points = GetArrayPointAtSection(index);
    return points.isEmpty() ? -1 : 1;
}
