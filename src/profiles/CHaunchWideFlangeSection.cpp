/*
 * Builds an I-shaped member whose depth changes near its ends, as outlines at up to six stations
 * along its path. Stations 0 and 1 carry the start depth, 2 and 3 the haunch depth, and 4 and 5
 * the end depth, with the transitions lying between 1 and 2 and between 3 and 4. layoutOf decides
 * where a station lies, whether it is needed and which chord its outline faces;
 * GetArrayPointAtSection turns that into points, and regions and mesh loops are both taken from
 * those points. Flange and web sizes stay the same along the member.
 */
#include "vantrel/profiles/CHaunchWideFlangeSection.h"

#include "ProfilePattern.h"
#include "StationPattern.h"

namespace {

constexpr int kStations = 6;

/// Where station 1 to 5 lies along the path and how deep it is.
struct Layout {
    double length = 0;
    double distance = 0;
    double depth = 0;
    bool exists = false;
    bool ahead = false;  // the outline's chord runs ahead of the station
};

/// False without a path, without a positive run length, or when a haunch is longer than the run. `strict` asks
/// for the run to be longer than each haunch.
bool layoutOf(const CHaunchWideFlangeSection& section, int index, bool strict, Layout& layout) {
    if (index < 1 || index >= kStations) return false;
    double length = 0;
    if (!station::runLength(section, length)) return false;
    const double ls = section.getHaunchStartLength(), le = section.getHaunchEndLength();
    const double gs = section.getHaunchStartTran(), ge = section.getHaunchEndTran();
    // With a run of 20 and a start haunch of 20, the plain test passes and the strict one fails.
    // Only the haunch lengths are compared here, not the transitions.
    if (strict ? (length <= ls || length <= le) : (length < ls || length < le)) return false;
    // a is the run left after the start haunch and its transition, b the run left before the end
    // ones. With length 100, ls 20, gs 10, le 15 and ge 5, a is 70, b is 80, and stations 1 to 5
    // lie at 20, 30, 80, 85 and 100.
    const double a = length - ls - gs, b = length - le - ge;
    layout.length = length;
    switch (index) {
        // The braces fill Layout in the order its fields are declared, so swapping two of its
        // double fields would silently mix up distance and depth. The station faces into the
        // transition if there is one, and back along the haunch if not.
        case 1: layout = {length, ls, section.getStartDepth(), ls > 0 || gs > 0, gs > 0}; break;
        case 2:
            // When a is not negative, the outline faces back along what leads up to it. If ls + gs
            // is 0 the station sits at the start of the path, and it must look ahead instead.
            layout = {length, ls + gs, section.getHaunchDepth(), a >= 0 || b > 0, a >= 0 ? ls + gs <= 0 : true};
            break;
        case 3:
            // Faces ahead into the end transition or haunch. If le and ge are both 0 the station
            // is at the far end of the run, so it looks back.
            layout = {length, length - le - ge, section.getHaunchDepth(), a > 0 || b >= 0, b >= 0 && le + ge > 0};
            break;
        case 4: layout = {length, length - le, section.getEndDepth(), le > 0 || ge > 0, false}; break;
        // Station 5 closes the end haunch. Without one, station 4 already lies at the far end, or
        // station 3 does when there is no transition either.
        default: layout = {length, length, section.getEndDepth(), le > 0, false}; break;
    }
    return true;
}

station::ISize sizeOf(const CHaunchWideFlangeSection& section) {
    return {section.getTopFlgWidth(), section.getTopFlgThick(), section.getBottomFlgWidth(),
            section.getBottomFlgThick(), section.getWebThick()};
}

}  // namespace

double CHaunchWideFlangeSection::getDepthSteel() const {
    return getStartDepth();
}
double CHaunchWideFlangeSection::getYbarSteel() const {
    return getStartDepth() * 0.5;
}
double CHaunchWideFlangeSection::getXbarSteel() const {
    // Width and pick offset follow the top flange alone; the bottom flange's width enters through
    // sizeOf.
    return getTopFlgWidth() * 0.5;
}
double CHaunchWideFlangeSection::getWidthSteel() const {
    return getTopFlgWidth();
}

void CHaunchWideFlangeSection::set_pick_location(const int& location) {
    SteelComponentData::set_pick_location(location);
    set_center_line_pos(profile::centreLineRow(location, 1));
}

AcArray<double> CHaunchWideFlangeSection::CalculateHalfFlg() {
    return {};
}

AcGePoint3d CHaunchWideFlangeSection::startCentre() const {
    return get_insertion_point() +
           station::pickOffset(*this, station::sectionFrame(*this), getTopFlgWidth(), getStartDepth());
}

AcGePoint3d CHaunchWideFlangeSection::getBasePointToDrawFromInsertPoint() {
    return startCentre();
}

AcGePoint3d CHaunchWideFlangeSection::getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) {
    return basePoint - station::pickOffset(*this, station::sectionFrame(*this), getTopFlgWidth(), getStartDepth());
}

AcGePoint3d CHaunchWideFlangeSection::getBasePointAtSectionToDrawFromInsertPoint(int station) const {
    if (station == 0) return startCentre();
    Layout layout;
    AcGePoint3d point;
    AcGeVector3d axis;
    // At distance 0 there is no chord behind the station, so the one ahead is requested.
    if (!layoutOf(*this, station, false, layout) || !station::pointAt(*this, layout.distance, layout.length, point) ||
        !station::chordAt(*this, layout.distance, layout.length, layout.distance <= 0, axis))
        return AcGePoint3d::kOrigin;
    const station::Frame frame = station::frameAt(*this, layout.distance, axis);
    return getBasePointAtSectionToDrawFromInsertPoint(point, layout.depth, axis, frame.x, frame.y);
}

AcGePoint3d CHaunchWideFlangeSection::getBasePointAtSectionToDrawFromInsertPoint(AcGePoint3d pt, double depth,
                                                                                 AcGeVector3d, AcGeVector3d x,
                                                                                 AcGeVector3d y) const {
    const double start = getStartDepth();
    // The second term keeps the +y edge level while the depth changes. With a start depth of 10
    // and a local depth of 16 the centre moves by -3, so that edge stays at -3 + 8 = 5, where the
    // start section has it, and the whole change shows on the other side.
    return pt + station::pickOffset(*this, {x, y}, getTopFlgWidth(), start) + y * ((start - depth) / 2);
}

AcGePoint3d CHaunchWideFlangeSection::getInsertPointAtSectionFromBaseDrawPoint(AcGePoint3d base, int station) {
    if (station == 0) return getInsertPointFromBaseDrawPoint(base);
    Layout layout;
    AcGeVector3d axis;
    // Asks for the strict test, so a run exactly as long as one of its haunches gives kOrigin here
    // although the outlines accept it.
    if (!layoutOf(*this, station, true, layout) ||
        !station::chordAt(*this, layout.distance, layout.length, false, axis))
        return AcGePoint3d::kOrigin;
    const station::Frame frame = station::frameAt(*this, layout.distance, axis);
    return getInsertPointAtSectionFromBaseDrawPoint(base, layout.depth, axis, frame.x, frame.y);
}

AcGePoint3d CHaunchWideFlangeSection::getInsertPointAtSectionFromBaseDrawPoint(AcGePoint3d base, double depth,
                                                                               AcGeVector3d, AcGeVector3d x,
                                                                               AcGeVector3d y) const {
    return base - station::pickOffset(*this, {x, y}, getTopFlgWidth(), depth);
}

AcGePoint3dArray CHaunchWideFlangeSection::GetArrayPointAtSection(int station) const {
    if (station == 0) {
        // Without a start haunch there is no outline at station 0, and the member opens at station
        // 1 or 2.
        if (getHaunchStartLength() <= 0 || get_normal().isZeroLength()) return {};
        return station::iOutline(startCentre(), station::sectionFrame(*this), sizeOf(*this), getStartDepth());
    }
    Layout layout;
    AcGeVector3d axis;
    if (!layoutOf(*this, station, false, layout) || !layout.exists ||
        !station::chordAt(*this, layout.distance, layout.length, layout.ahead, axis))
        return {};
    // The centre already includes the shift that keeps the +y edge level, so the outline needs
    // just the local depth around it.
    const AcGePoint3d centre = getBasePointAtSectionToDrawFromInsertPoint(station);
    return station::iOutline(centre, station::frameAt(*this, layout.distance, axis), sizeOf(*this), layout.depth);
}

profile::OwnedRegions CHaunchWideFlangeSection::CreateRegionAtSection(int station) {
    profile::OwnedRegions regions;
    const AcGePoint3dArray outline = GetArrayPointAtSection(station);
    // Clearing after a failure keeps a partly filled list from being handed on as a valid station.
    if (outline.isEmpty() || !profile::ownedOutlineRegions(*this, outline, regions)) regions.clear();
    return regions;
}

bool CHaunchWideFlangeSection::createRegions(AcArray<void*>* regions) {
    if (regions == nullptr) return false;
    profile::OwnedRegions stations[kStations];
    // Missing stations stay as empty entries, so the array index remains the station number until
    // handFirst collects the regions in path order.
    for (int i = 0; i < kStations; ++i) stations[i] = CreateRegionAtSection(i);
    station::handFirst(stations, kStations, regions);
    return !regions->isEmpty();
}

int CHaunchWideFlangeSection::getCollectionMeshAt(const int& index, AcGePoint3dArray& points) {
    // A valid index replaces what points held, and a station without an outline leaves it empty
    // and gives -1.
    if (index >= 0 && index < kStations) points = GetArrayPointAtSection(index);
    return points.isEmpty() ? -1 : 1;
}
