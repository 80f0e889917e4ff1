/*
 * Places a wall's section at the two ends of its extrusion path and sweeps it into a solid.
 * Station 0 is the path's start and station 1 its end, or the half-way point of a circle.
 * CalculateVectors derives the frame from a short step along the path; sectionBoxAt adds the
 * height and the middle point, from which an outline and then regions are made. create3DSolid
 * needs a region at both stations but sweeps only the start one. Where the top is level, heights
 * run to one elevation and the swept body is cut flat.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbExtents.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/sections/CWallSection.h"

namespace {

/// The distance over which a station's direction of travel is measured.
constexpr double kStep = 0.01;
constexpr int kLevelTop = 0;
constexpr int kOnLeftFace = 0;
constexpr int kOnCentreLine = 1;

bool pointAt(const AcDbCurve& path, double distance, AcGePoint3d& point) {
    return path.getPointAtDist(distance, point) == Acad::eOk;
}

/// How far the section's middle lies from the path across the wall, by "W_POS".
double acrossShift(int position, double width) {
    // For a width of 8 the shifts are 4 on the left face, 0 on the centre line and -4 for any
    // other position.
    if (position == kOnLeftFace) return width / 2;
    if (position == kOnCentreLine) return 0.0;
    return -width / 2;
}

struct StationFrame {
    AcGeVector3d direction, up, across;
};

/// The frame of travel from `from` to `to`, flattened; all zero when they do not differ in plan.
StationFrame frameOfTravel(const SteelComponentData& data, const AcGePoint3d& from, const AcGePoint3d& to) {
    StationFrame frame;
    AcGeVector3d travel = to - from;
    // Only the plan direction counts, so a slope in the path does not tilt the section.
    travel.z = 0;
    if (travel.isZeroLength()) return frame;
    frame.direction = travel.normal();
    const bool mirrored = data.get_is_mirror();
    frame.across = -frame.direction.perpVector();
    if (mirrored) frame.across = -frame.across;
    const double angle = data.get_rotate_angle();
    // Turns across about the direction of travel, so the two stay at right angles and up, taken
    // from their cross product, follows the turn.
    if (angle != 0.0 && angle != 2 * M_PI) frame.across.rotateBy(angle, frame.direction);
    frame.up = frame.across.crossProduct(frame.direction);
    // Mirroring has already reversed across and with it the cross product, so this puts up back
    // where it is without mirroring.
    if (mirrored) frame.up = -frame.up;
    return frame;
}

void deleteAll(AcArray<AcDbRegion*>& regions) {
    for (AcDbRegion* region : regions) delete region;
    regions.removeAll();
}

/// Where the lines through a and b and through c and d cross, in the plane of the section spanned by across and up.
AcGePoint3d crossingOf(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, const AcGePoint3d& d,
                       const AcGeVector3d& across, const AcGeVector3d& up) {
    // Works in two coordinates, across and up, and finds the fraction of the way from a to b. With
    // a (0, 0), b (1, 1), c (4, 0) and d (3, 1) the fraction is 4 / 2 = 2, hence the point (2, 2).
    // The lines must not be parallel, or the denominator is 0.
    const auto flat = [&](const AcGeVector3d& v) { return std::pair{v.dotProduct(across), v.dotProduct(up)}; };
    const auto [ru, rv] = flat(b - a);
    const auto [su, sv] = flat(d - c);
    const auto [wu, wv] = flat(c - a);
    const double denominator = ru * sv - rv * su;
    return a + (b - a) * ((wu * sv - wv * su) / denominator);
}

/// The wall's start region with its top corners carried up `rise` in world Z along the sides that reach them; null
/// where the outline has no such sides or no region can be made. Two sides that meet below there, as a leaning stem's
/// may, end where they meet.
std::unique_ptr<AcDbRegion> raisedStartRegion(CWallSection& wall, double rise) {
    AcGeVector3d direction, up, across;
    wall.CalculateVectors(0, direction, up, across);
    AcGePoint3dArray outline = wall.GetArrayPointAtSection(0);
    const int count = outline.length();
    // The share of up that points along world Z: 1 for an upright section. Near 0 the rise could
    // not be reached by moving along up; a missing frame is caught as well, since up is then zero.
    const double lift = up.dotProduct(AcGeVector3d::kZAxis);
    if (count < 3 || !(lift > 1e-6)) return nullptr;
    double top = -std::numeric_limits<double>::infinity();
    for (const AcGePoint3d& point : outline) top = std::max(top, (point - outline.first()).dotProduct(up));
    // Scaled by the depth, so that corners of one flat top count as level in spite of rounding.
    const double tolerance = 1e-9 * std::max(1.0, wall.getWallDepth());
    const auto height = [&](const AcGePoint3d& point) { return (point - outline.first()).dotProduct(up); };
    const auto isTop = [&](int i) { return height(outline[i]) >= top - tolerance; };
    AcGePoint3dArray points = outline;
    std::vector<int> below(count, -1);
    for (int i = 0; i < count; ++i) {
        if (!isTop(i)) continue;
        // Along the side that comes up to this corner, so that a leaning stem keeps its lean.
        const int before = (i + count - 1) % count, after = (i + 1) % count;
        // The corner before is taken if it lies lower, else the one after; if that is not lower
        // either, the climb test below gives up.
        below[i] = height(outline[before]) < top - tolerance ? before : after;
        const AcGeVector3d side = outline[i] - outline[below[i]];
        const double climb = side.dotProduct(up);
        if (!(climb > tolerance)) return nullptr;
        // rise / lift is the distance to gain along up, and dividing by climb makes it a fraction
        // of the side. For rise 2, lift 1 and a side climbing 8, the corner moves on by a quarter
        // of the side.
        points[i] += side * (rise / lift / climb);
    }
    std::vector<bool> dropped(count, false);
    for (int i = 0; i < count; ++i) {
        const int next = (i + 1) % count;
        if (!isTop(i) || !isTop(next) || below[i] == next || below[next] == i) continue;
        // While the raised top edge still points the old way, the sides have not met. For a top 2
        // wide whose sides each lean in 1 per unit of height, a rise of 3 puts the ends at 3 and
        // -1: the edge is reversed, and the sides meet at 1.
        if ((points[next] - points[i]).dotProduct(outline[next] - outline[i]) > 0.0) continue;
        points[i] = crossingOf(outline[below[i]], outline[i], outline[below[next]], outline[next], across, up);
        dropped[next] = true;
    }
    AcGePoint3dArray kept;
    for (int i = 0; i < count; ++i) {
        if (!dropped[i]) kept.append(points[i]);
    }
    std::vector<std::unique_ptr<AcDbLine>> edges;
    AcArray<void*> curves, made;
    for (int i = 0; i < kept.length(); ++i) {
        edges.push_back(std::make_unique<AcDbLine>(kept[i], kept[(i + 1) % kept.length()]));
        curves.append(edges.back().get());
    }
    const bool ok = wall.createRegionFromEntities(&curves, &made);
    std::unique_ptr<AcDbRegion> region(made.isEmpty() ? nullptr : static_cast<AcDbRegion*>(made.first()));
    for (int i = 1; i < made.length(); ++i) delete static_cast<AcDbRegion*>(made[i]);
    return ok ? std::move(region) : nullptr;
}

}  // namespace

void CWallSection::setPosInsertion(const int& value) {
    set_pick_location(value);
    SetIntegerValueAtField(wallkey::kPosition, value);
}

void CWallSection::set_pick_location(const int& location) {
    SteelComponentData::set_pick_location(location);
    int row = 1;
    // Locations 0 to 2 give row 2 and 6 to 8 give row 0; others, such as 4, keep row 1.
    if (location >= 0 && location <= 2) row = 2;
    if (location >= 6 && location <= 8) row = 0;
    set_center_line_pos(row);
}

double CWallSection::stationHeight(const AcGePoint3d& point) const {
    // With a level top at 12, a path point at z 2 gives a height of 10 and one at z 5 gives 7.
    return getTopOfWall() == kLevelTop ? getWallTopElevation() - point.z : getWallDepth();
}

void CWallSection::CalculateVectors(const int& station, AcGeVector3d& direction, AcGeVector3d& up,
                                    AcGeVector3d& across) {
    // Cleared first, so that each early return leaves zero vectors for callers to test.
    direction = up = across = AcGeVector3d::kIdentity;
    const AcDbCurve* path = get_path_extrude();
    if (path == nullptr || (station != 0 && station != 1)) return;
    const double length = DbxUtils::GetLengthOfAcdbCurve(const_cast<AcDbCurve*>(path));
    AcGePoint3d from, to;
    bool found = false;
    if (station == 0) {
        found = path->getStartPoint(from) == Acad::eOk && pointAt(*path, kStep, to);
    } else if (length > kStep && AcDbCircle::cast(path) != nullptr) {
        // A circle ends where it starts, so its second station is taken half way round.
        found = pointAt(*path, length / 2, to) && pointAt(*path, length / 2 - kStep, from);
    } else if (length > kStep) {
        found = path->getEndPoint(to) == Acad::eOk && pointAt(*path, length - kStep, from);
    }
    if (!found) return;
    const StationFrame frame = frameOfTravel(*this, from, to);
    direction = frame.direction;
    up = frame.up;
    across = frame.across;
}

AcGePoint3d CWallSection::getBasePointAtSectionToDrawFromInsertPoint(int station) {
    const AcDbCurve* path = get_path_extrude();
    if (path == nullptr || (station != 0 && station != 1)) return AcGePoint3d::kOrigin;
    AcGeVector3d direction, up, across;
    CalculateVectors(station, direction, up, across);
    AcGePoint3d point;
    double height = getWallDepth();
    if (station == 0) {
        path->getStartPoint(point);
        if (getTopOfWall() == kLevelTop && getWallTopElevation() > 0) height = getWallTopElevation() - point.z;
    } else {
        if (direction.isZeroLength()) return AcGePoint3d::kOrigin;
        const double length = DbxUtils::GetLengthOfAcdbCurve(const_cast<AcDbCurve*>(path));
        if (AcDbCircle::cast(path) != nullptr) {
            pointAt(*path, length / 2, point);
        } else {
            path->getEndPoint(point);
        }
        height = stationHeight(point);
    }
    // The middle lies half the height up and the shift across: at height 10, width 8 and the left
    // face, 5 up and 4 across.
    return point + up * (height / 2) + across * acrossShift(getPosInsertion(), getWallWidth());
}

AcGePoint3d CWallSection::getInsertPointAtSectionFromBaseDrawPoint(AcGePoint3d basePoint, int station) {
    const int position = getPosInsertion();
    const double width = getWallWidth();
    if (station == 0) {
        // Takes off the start station's offset along the wall's own vertical and direction
        // vectors, with the full wall depth as height.
        return basePoint - getVertical() * (getWallDepth() / 2) - getDirection() * acrossShift(position, width);
    }
    const AcDbCurve* path = get_path_extrude();
    if (station != 1 || path == nullptr) return AcGePoint3d::kOrigin;
    const AcGePoint3d point = getConnectionPoint(2);
    const double length = DbxUtils::GetLengthOfAcdbCurve(const_cast<AcDbCurve*>(path));
    AcGePoint3d before;
    if (length <= kStep || !pointAt(*path, length - kStep, before)) return AcGePoint3d::kOrigin;
    const StationFrame frame = frameOfTravel(*this, before, point);
    return basePoint - frame.up * (stationHeight(point) / 2) - frame.across * acrossShift(position, width);
}

AcGePoint3d CWallSection::getBasePointToDrawFromInsertPoint() {
    AcGePoint3d point = get_insertion_point();
    if (const AcDbCurve* path = get_path_extrude()) path->getStartPoint(point);
    const bool level = getTopOfWall() == kLevelTop && getWallTopElevation() > 0;
    const double height = level ? getWallTopElevation() - point.z : getWallDepth();
    return point + getVertical() * (height / 2) + getDirection() * acrossShift(getPosInsertion(), getWallWidth());
}

AcGePoint3d CWallSection::getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) {
    return getInsertPointAtSectionFromBaseDrawPoint(basePoint, 0);
}

AcGePoint3dArray CWallSection::GetArrayPointAtSection(int /*station*/) {
    return {};
}

int CWallSection::getCollectionMeshAt(const int& station, AcGePoint3dArray& points) {
    points = GetArrayPointAtSection(station);
    return points.isEmpty() ? -1 : 1;
}

AcArray<AcDbRegion*> CWallSection::CreateRegionAtSection(int station) {
    AcArray<AcDbRegion*> regions;
    const AcGePoint3dArray outline = GetArrayPointAtSection(station);
    const int count = outline.length();
    if (count == 0) return regions;
    std::vector<std::unique_ptr<AcDbLine>> edges;
    AcArray<void*> curves, made;
    for (int i = 0; i < count; ++i) {
        // The modulo closes the loop from the last corner to the first. The lines must live until
        // the region has been made, as curves holds bare pointers.
        edges.push_back(std::make_unique<AcDbLine>(outline[i], outline[(i + 1) % count]));
        curves.append(edges.back().get());
    }
    const bool ok = createRegionFromEntities(&curves, &made);
    for (void* region : made) regions.append(static_cast<AcDbRegion*>(region));
    if (!ok) deleteAll(regions);
    return regions;
}

bool CWallSection::createRegions(AcArray<void*>* regions) {
    if (regions == nullptr) return false;
    AcArray<AcDbRegion*> start = CreateRegionAtSection(0), end = CreateRegionAtSection(1);
    if (!start.isEmpty() && !end.isEmpty()) {
        // Start goes before end, since create3DSolid sweeps the first of the two. Ownership passes
        // to the caller's array.
        regions->append(start.first());
        regions->append(end.first());
        start.removeFirst();
        end.removeFirst();
    }
    deleteAll(start);
    deleteAll(end);
    return !regions->isEmpty();
}

bool CWallSection::create3DSolid(AcDb3dSolid* solid) {
    AcDbCurve* path = get_path_extrude();
    if (path == nullptr || solid == nullptr) return false;
    removeListCurvesOrigin();
    std::unique_ptr<AcDbCurve> along(AcDbCurve::cast(path->clone()));
    if (!along) return false;
    AcArray<void*> made;
    createRegions(&made);
    std::vector<std::unique_ptr<AcDbRegion>> regions;
    for (void* region : made) regions.emplace_back(static_cast<AcDbRegion*>(region));
    if (regions.size() < 2) return false;
    const bool level = getTopOfWall() == kLevelTop;
    AcGePoint3d start;
    along->getStartPoint(start);
    AcDbExtents extents;
    // How far the path sinks below its start. A swept section sinks with it, so for a path from z
    // 0 down to -3 with depth 10 the start top is raised by 3 to 13, and the body still reaches 10
    // at the low end.
    const double dip = level && along->getGeomExtents(extents) == Acad::eOk ? start.z - extents.minPoint().z : 0.0;
    std::unique_ptr<AcDbRegion> raised;
    if (dip > 1e-9 * std::max(1.0, getWallDepth())) raised = raisedStartRegion(*this, dip);
    const AcDbRegion* swept = raised ? raised.get() : regions.front().get();
    if (solid->extrudeAlongPath(swept, along.get(), 0.0) != Acad::eOk) return false;
    if (level) {
        AcDb3dSolid* other = nullptr;
        // The downward normal makes the part below the plane the one that solid keeps.
        solid->getSlice(AcGePlane(start + AcGeVector3d::kZAxis * getWallDepth(), -AcGeVector3d::kZAxis), false, other);
        delete other;
    }
    return true;
}

bool CWallSection::sectionBoxAt(int station, AcGePoint3d& base, double& height, AcGeVector3d& up,
                                AcGeVector3d& across) {
    AcGeVector3d direction;
    CalculateVectors(station, direction, up, across);
    const AcDbCurve* path = get_path_extrude();
    // On false, base and height are not set; the outline builders then return no points.
    if (direction.isZeroLength() || path == nullptr) return false;
    AcGePoint3d point = get_insertion_point();
    if (station == 1) path->getEndPoint(point);
    height = stationHeight(point);
    base = getBasePointAtSectionToDrawFromInsertPoint(station);
    return true;
}
