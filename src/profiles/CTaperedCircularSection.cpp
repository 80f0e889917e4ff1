/*
 * Places a round member whose diameter changes between a start and an end station, and makes the
 * circles that its solid is lofted from. Station 0 uses the insertion point and the section's own
 * frame, while station 1 uses a point and frame asked from station::farStation at each call. The
 * base points feed both the mesh polygons and the regions, and the insert-point methods take the
 * same offset off again. The overall steel sizes come from the start diameter alone.
 */
#include "vantrel/profiles/CTaperedCircularSection.h"

#include "ProfilePattern.h"
#include "StationPattern.h"

double CTaperedCircularSection::getDepthSteel() const {
    return getStartDiameter();
}
double CTaperedCircularSection::getYbarSteel() const {
    return getStartDiameter() * 0.5;
}
double CTaperedCircularSection::getXbarSteel() const {
    return getStartDiameter() * 0.5;
}
double CTaperedCircularSection::getWidthSteel() const {
    return getStartDiameter();
}

void CTaperedCircularSection::set_pick_location(const int& location) {
    SteelComponentData::set_pick_location(location);
    set_center_line_pos(profile::centreLineRow(location, 1));
}

AcArray<double> CTaperedCircularSection::CalculateHalfFlg() {
    // There are no flange halves for a round shape, so the array is empty and a caller must not
    // index it.
    return {};
}

AcGePoint3d CTaperedCircularSection::startCentre() const {
    const double diameter = getStartDiameter();
    // The diameter serves as both width and depth of the box that the offset is taken from.
    return get_insertion_point() + station::pickOffset(*this, station::sectionFrame(*this), diameter, diameter);
}

AcGePoint3d CTaperedCircularSection::getBasePointToDrawFromInsertPoint() {
    return startCentre();
}

AcGePoint3d CTaperedCircularSection::getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) {
    const double diameter = getStartDiameter();
    // This takes off exactly what startCentre adds, so the two conversions undo each other as long
    // as the section is not changed between them.
    return basePoint - station::pickOffset(*this, station::sectionFrame(*this), diameter, diameter);
}

AcGePoint3d CTaperedCircularSection::getBasePointAtSectionToDrawFromInsertPoint(int station) const {
    if (station == 0) return startCentre();
    station::FarStation far;
    // The stations are 0 and 1. Another index, or a far station that cannot be found, gives the
    // origin and no other sign of failure.
    if (station != 1 || !station::farStation(*this, far)) return AcGePoint3d::kOrigin;
    return getBasePointAtSectionToDrawFromInsertPoint(far.point, getEndDiameter(), far.axis, far.frame.x, far.frame.y);
}

// The axis is not used; the offset needs only x, y and the size. The caller chooses the point,
// which lets circleAt pass the far end itself.
AcGePoint3d CTaperedCircularSection::getBasePointAtSectionToDrawFromInsertPoint(AcGePoint3d pt, double size,
                                                                                AcGeVector3d, AcGeVector3d x,
                                                                                AcGeVector3d y) const {
    return pt + station::pickOffset(*this, {x, y}, size, size);
}

AcGePoint3d CTaperedCircularSection::getInsertPointAtSectionFromBaseDrawPoint(AcGePoint3d base, int station) {
    if (station == 0) return getInsertPointFromBaseDrawPoint(base);
    station::FarStation far;
    if (station != 1 || !station::farStation(*this, far)) return AcGePoint3d::kOrigin;
    return getInsertPointAtSectionFromBaseDrawPoint(base, getEndDiameter(), far.axis, far.frame.x, far.frame.y);
}

AcGePoint3d CTaperedCircularSection::getInsertPointAtSectionFromBaseDrawPoint(AcGePoint3d base, double size,
                                                                              AcGeVector3d, AcGeVector3d x,
                                                                              AcGeVector3d y) const {
    return base - station::pickOffset(*this, {x, y}, size, size);
}

AcGePoint3dArray CTaperedCircularSection::GetArrayPointStart() const {
    // Without a normal the plane of the circle is unknown. The empty array becomes -1 in
    // getCollectionMeshAt.
    if (get_normal().isZeroLength()) return {};
    return station::circlePolygon(startCentre(), getDirection(), get_normal(), getStartDiameter() / 2);
}

// The polygon starts from the station's own frame, so that it is the end circle on a curved path too.
AcGePoint3dArray CTaperedCircularSection::GetArrayPointEnd() const {
    station::FarStation far;
    if (!station::farStation(*this, far)) return {};
    const AcGePoint3d centre = getBasePointAtSectionToDrawFromInsertPoint(1);
    return station::circlePolygon(centre, far.frame.x, far.axis, getEndDiameter() / 2);
}

namespace {

/// The circle of a station `shrink` less across than its outside diameter.
profile::OwnedRegions circleAt(CTaperedCircularSection& section, int index, double shrink) {
    // An empty list means that the station has no circle, and createRegions counts on this when it
    // compares bores with outsides.
    profile::OwnedRegions regions;
    if (index == 0) {
        if (section.get_normal().isZeroLength()) return regions;
        station::circleRegions(section, section.getBasePointAtSectionToDrawFromInsertPoint(0), section.get_normal(),
                               (section.getStartDiameter() - shrink) / 2, regions);
        return regions;
    }
    station::FarStation far;
    AcGePoint3d end;
    if (index != 1 || !station::farStation(section, far) || !station::farEnd(section, end)) return regions;
    // The circle sits on the far end itself; the outlines use the point at the run length.
    const AcGePoint3d centre = section.getBasePointAtSectionToDrawFromInsertPoint(end, section.getEndDiameter(),
                                                                                  far.axis, far.frame.x, far.frame.y);
    station::circleRegions(section, centre, far.axis, (section.getEndDiameter() - shrink) / 2, regions);
    return regions;
}

}  // namespace

profile::OwnedRegions CTaperedCircularSection::CreateRegionOutAtSection(int station) {
    return circleAt(*this, station, 0);
}

profile::OwnedRegions CTaperedCircularSection::CreateRegionInAtSection(int station) {
    const double wall = getConePlateThick();
    if (wall <= 0) return {};
    // The shrink comes off the diameter, so the wall counts twice: a diameter of 10 and a wall of
    // 1 give a bore radius of (10 - 2) / 2 = 4. With no wall both stations stay empty and the cone
    // is solid.
    return circleAt(*this, station, 2 * wall);
}

// A wall that closes the bore at one end but not at the other leaves a bore for one outside station only, which the
// loft would take for a third outside station: the tube would come back solid. A wall that closes it at both ends
// fills the cone.
bool CTaperedCircularSection::createRegions(AcArray<void*>* regions) {
    if (regions == nullptr) return false;
    profile::OwnedRegions stations[4] = {CreateRegionOutAtSection(0), CreateRegionOutAtSection(1),
                                         CreateRegionInAtSection(0), CreateRegionInAtSection(1)};
    // Diameters of 10 and 4 with a wall of 2 leave bore radii of 3 and 0. If the second gives no
    // region, there is 1 bore against 2 outsides and the section is refused.
    const int outside = (stations[0].empty() ? 0 : 1) + (stations[1].empty() ? 0 : 1);
    const int bores = (stations[2].empty() ? 0 : 1) + (stations[3].empty() ? 0 : 1);
    // The refusal comes before anything is handed over, so the caller's list is unchanged and the
    // circles are deleted with the array.
    if (bores != 0 && bores != outside) return false;
    // The order is both outsides, then both bores, each from start to end.
    station::handFirst(stations, 4, regions);
    return !regions->isEmpty();
}

int CTaperedCircularSection::getCollectionMeshAt(const int& index, AcGePoint3dArray& points) {
    // The polygon replaces what the array held and is not added to it.
    if (index == 0) points = GetArrayPointStart();
    if (index == 1) points = GetArrayPointEnd();
    return points.isEmpty() ? -1 : 1;
}
