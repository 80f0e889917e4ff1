/*
 * Builds a round member with a cone at either end and a tube between, as circles at up to four
 * stations along its path. Station 0 is the start, 1 and 2 are the ends of the tube, and 3 is the
 * far end. layoutOf finds distance, diameter and axis for stations 1 to 3, circleOf adds the
 * centre and handles station 0, and the outlines and regions are made from the resulting Circle. A
 * station that bounds no piece of positive length is skipped, so a member without cones keeps just
 * stations 1 and 2. createRegions gathers the outside circles first and the bores after them.
 */
#include "vantrel/profiles/CHaunchCircularSection.h"

#include "ProfilePattern.h"
#include "StationPattern.h"

namespace {

constexpr int kStations = 4;

/// Where station 1 to 3 lies along the path, how wide it is and the axis of its circle.
struct Layout {
    double length = 0;
    double distance = 0;
    double diameter = 0;
    bool exists = false;
    AcGeVector3d axis;
};

/// False without a path, without a positive run length, or when a cone is longer than the run.
bool placed(const CHaunchCircularSection& section, double& length) {
    // The length is written through the reference before the cones are compared, so callers can
    // use it when the result is true.
    return station::runLength(section, length) && length >= section.getHaunchStartLength() &&
           length >= section.getHaunchEndLength();
}

bool layoutOf(const CHaunchCircularSection& section, int index, Layout& layout) {
    double length = 0;
    if (index < 1 || index >= kStations || !placed(section, length)) return false;
    const double cs = section.getHaunchStartLength(), ce = section.getHaunchEndLength();
    // The tube's share of the run: a length of 10 with cones of 3 and 2 leaves 5, and puts
    // stations 1, 2 and 3 at 3, 8 and 10.
    const double middle = length - ce - cs;
    layout.length = length;
    bool ahead = false;
    if (index == 1) {
        layout.distance = cs;
        layout.diameter = section.getHaunchTubeDiameter();
        // Needed if it closes the start cone or opens the tube. Without a start cone it lies at
        // distance 0 and becomes the first circle.
        layout.exists = middle > 0 || cs > 0;
        // With a tube present the circle faces along the tube; otherwise it takes the chord
        // behind, which belongs to the start cone.
        ahead = middle > 0;
    } else if (index == 2) {
        layout.distance = length - ce;
        layout.diameter = section.getHaunchTubeDiameter();
        layout.exists = middle > 0 || ce > 0;
        // The reverse of station 1: the chord behind when there is a tube, and the one ahead, into
        // the end cone, when there is none. With cones of 6 and 4 on a run of 10, stations 1 and 2
        // meet at 6 and differ in the chord they ask for.
        ahead = !(middle > 0);
    } else {
        layout.distance = length;
        layout.diameter = section.getHaunchEndDiameter();
        layout.exists = ce > 0;
        // The far end has no chord ahead of it, so it takes its own route to the axis and skips
        // the shared call below.
        return station::chordToFarEnd(section, length, layout.axis);
    }
    return station::chordAt(section, layout.distance, length, ahead, layout.axis);
}

}  // namespace

double CHaunchCircularSection::getDepthSteel() const {
    return getHaunchStartDiameter();
}
double CHaunchCircularSection::getYbarSteel() const {
    return getHaunchStartDiameter() * 0.5;
}
double CHaunchCircularSection::getXbarSteel() const {
    return getHaunchStartDiameter() * 0.5;
}
double CHaunchCircularSection::getWidthSteel() const {
    return getHaunchStartDiameter();
}

void CHaunchCircularSection::set_pick_location(const int& location) {
    SteelComponentData::set_pick_location(location);
    set_center_line_pos(profile::centreLineRow(location, 1));
}

AcArray<double> CHaunchCircularSection::CalculateHalfFlg() {
    // Returns an empty array, so a caller must check the length before reading a half from it.
    return {};
}

AcGePoint3d CHaunchCircularSection::startCentre() const {
    const double diameter = getHaunchStartDiameter();
    // The offset depends on the pick location and the start diameter.
    // getInsertPointFromBaseDrawPoint subtracts the same term, so the two must change together.
    return get_insertion_point() + station::pickOffset(*this, station::sectionFrame(*this), diameter, diameter);
}

AcGePoint3d CHaunchCircularSection::getBasePointToDrawFromInsertPoint() {
    return startCentre();
}

AcGePoint3d CHaunchCircularSection::getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) {
    const double diameter = getHaunchStartDiameter();
    return basePoint - station::pickOffset(*this, station::sectionFrame(*this), diameter, diameter);
}

AcGePoint3d CHaunchCircularSection::getBasePointAtSectionToDrawFromInsertPoint(int station) const {
    if (station == 0) return startCentre();
    double length = 0;
    // kOrigin doubles as the failure value here and below, so a caller cannot tell a failed lookup
    // from a point that really lies at the origin.
    if (station < 1 || station >= kStations || !placed(*this, length)) return AcGePoint3d::kOrigin;
    AcGePoint3d point;
    AcGeVector3d axis;
    bool found = false;
    double distance = length;
    if (station == 3) {
        found = station::farEnd(*this, point) && station::chordToFarEnd(*this, length, axis);
    } else {
        distance = station == 1 ? getHaunchStartLength() : length - getHaunchEndLength();
        found = station::pointAt(*this, distance, length, point) &&
                station::chordAt(*this, distance, length, distance == 0, axis);
    }
    if (!found) return AcGePoint3d::kOrigin;
    const station::Frame frame = station::frameAt(*this, distance, axis);
    return getBasePointAtSectionToDrawFromInsertPoint(point, axis, frame.x, frame.y);
}

AcGePoint3d CHaunchCircularSection::getBasePointAtSectionToDrawFromInsertPoint(AcGePoint3d pt, AcGeVector3d,
                                                                               AcGeVector3d x, AcGeVector3d y) const {
    const double diameter = getHaunchStartDiameter();
    // The start diameter is used at every station, not the local one. The offset from the path
    // then keeps its size along the member, and cones and tube stay concentric on a straight run
    // instead of stepping sideways where the diameter changes.
    return pt + station::pickOffset(*this, {x, y}, diameter, diameter);
}

AcGePoint3d CHaunchCircularSection::getInsertPointAtSectionFromBaseDrawPoint(AcGePoint3d base, int station) {
    if (station == 0) return getInsertPointFromBaseDrawPoint(base);
    double length = 0;
    if (station < 1 || station >= kStations || !station::runLength(*this, length)) return AcGePoint3d::kOrigin;
    // Both arrays are indexed by station. Slot 0 is a filler that is not read, because station 0
    // has already returned.
    const double distance[] = {0, getHaunchStartLength(), length - getHaunchEndLength(), length};
    const double size[] = {0, getHaunchStartDiameter(), getHaunchTubeDiameter(), getHaunchEndDiameter()};
    AcGeVector3d axis;
    if (!station::chordAt(*this, distance[station], length, false, axis)) return AcGePoint3d::kOrigin;
    const station::Frame frame = station::frameAt(*this, distance[station], axis);
    return getInsertPointAtSectionFromBaseDrawPoint(base, size[station], axis, frame.x, frame.y);
}

AcGePoint3d CHaunchCircularSection::getInsertPointAtSectionFromBaseDrawPoint(AcGePoint3d base, double size,
                                                                             AcGeVector3d, AcGeVector3d x,
                                                                             AcGeVector3d y) const {
    return base - station::pickOffset(*this, {x, y}, size, size);
}

namespace {

/// A station's centre, axis, start spoke and outside diameter; false when the station does not exist.
struct Circle {
    AcGePoint3d centre;
    AcGeVector3d axis;
    AcGeVector3d spoke;
    double diameter = 0;
};

bool circleOf(const CHaunchCircularSection& section, int index, Circle& circle) {
    if (index == 0) {
        // Station 0 is the wide or narrow end of the start cone, so without that cone it has no
        // circle and station 1 opens the member. A zero normal is refused because it gives the
        // circle no axis.
        if (section.getHaunchStartLength() <= 0 || section.get_normal().isZeroLength()) return false;
        circle = {section.getBasePointAtSectionToDrawFromInsertPoint(0), section.get_normal(), section.getDirection(),
                  section.getHaunchStartDiameter()};
        return true;
    }
    Layout layout;
    if (!layoutOf(section, index, layout) || !layout.exists) return false;
    circle = {section.getBasePointAtSectionToDrawFromInsertPoint(index), layout.axis,
              station::frameAt(section, layout.distance, layout.axis).x, layout.diameter};
    return true;
}

}  // namespace

AcGePoint3dArray CHaunchCircularSection::GetArrayPointAtSection(int station) const {
    Circle circle;
    // A missing station gives an empty array, which getCollectionMeshAt turns into -1.
    if (!circleOf(*this, station, circle)) return {};
    return station::circlePolygon(circle.centre, circle.spoke, circle.axis, circle.diameter / 2);
}

profile::OwnedRegions CHaunchCircularSection::CreateRegionOutAtSection(int station) {
    profile::OwnedRegions regions;
    Circle circle;
    if (circleOf(*this, station, circle))
        station::circleRegions(*this, circle.centre, circle.axis, circle.diameter / 2, regions);
    return regions;
}

profile::OwnedRegions CHaunchCircularSection::CreateRegionInAtSection(int station) {
    profile::OwnedRegions regions;
    Circle circle;
    const double wall = getHaunchConePlateThick();
    // A wall of zero or less means a solid member and gives no bore. Otherwise the wall is taken
    // off on both sides: a diameter of 20 and a wall of 1 give a bore radius of 9.
    if (wall > 0 && circleOf(*this, station, circle))
        station::circleRegions(*this, circle.centre, circle.axis, (circle.diameter - 2 * wall) / 2, regions);
    return regions;
}

// A hollow member needs a bore for every outside station: the loft splits the list by halves, so an uneven list
// would put an outside circle into the bore.
bool CHaunchCircularSection::createRegions(AcArray<void*>* regions) {
    if (regions == nullptr) return false;
    // Slots 0 to 3 hold the outside circles and 4 to 7 the bores, so slot i and slot 4 + i belong
    // to the same station.
    profile::OwnedRegions stations[2 * kStations];
    int outside = 0, inside = 0;
    for (int i = 0; i < kStations; ++i) {
        stations[i] = CreateRegionOutAtSection(i);
        stations[kStations + i] = CreateRegionInAtSection(i);
        outside += stations[i].empty() ? 0 : 1;
        inside += stations[kStations + i].empty() ? 0 : 1;
    }
    // Four outside circles with three bores are refused before anything is handed over; the
    // regions built so far are freed with the array. A solid member skips the test, as its inside
    // count is 0.
    if (getHaunchConePlateThick() > 0 && inside != outside) return false;
    station::handFirst(stations, 2 * kStations, regions);
    return !regions->isEmpty();
}

int CHaunchCircularSection::getCollectionMeshAt(const int& index, AcGePoint3dArray& points) {
    // Assignment replaces what points held. An index outside 0 to 3 fails in layoutOf and also
    // ends as an empty array.
    points = GetArrayPointAtSection(index);
    return points.isEmpty() ? -1 : 1;
}
