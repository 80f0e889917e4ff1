/*
 * Finds where a section stands along an extrusion path, which way it faces there, and the outline
 * or circle it has at that place. The run length bounds the distances; a distance gives a point
 * and a unit axis, and the axis gives the frame on which sizes are laid out. farStation runs that
 * chain for the far end. No state is kept between calls: the path and the placement settings are
 * read from the data each time.
 */
#include "StationPattern.h"

#include "geometry/PathTravel.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbCurve.h"
#include "host/curves/AcDbLine.h"
#include "host/geometry/AcGeMatrix3d.h"

namespace station {

namespace {

// Both the step between the two points of a chord and the shortest run that can have one.
// chordBetween counts on its two points being this far apart.
constexpr double kChord = 0.01;

/// The curve's unit tangent at the distance along it; zero where it has none.
AcGeVector3d tangentAt(const AcDbCurve& path, double distance) {
    double param = 0;
    AcGeVector3d tangent;
    if (path.getParamAtDist(distance, param) != Acad::eOk || path.getFirstDeriv(param, tangent) != Acad::eOk ||
        tangent.isZeroLength())
        return {};
    return tangent.normal();
}

/// The unit chord from `first` to `second`, the path's points at `from` and 0.01 further. Where the path runs
/// straight there it is the path's own direction: worked out from two points 0.01 apart it would be tilted by their
/// rounding, parts in 10^11, and stations that stand on one straight axis would no longer share it.
AcGeVector3d chordBetween(const SteelComponentData& data, double from, const AcGePoint3d& first,
                          const AcGePoint3d& second) {
    const AcGeVector3d chord = (second - first).normal();
    const AcDbCurve* path = data.get_path_extrude();
    if (path == nullptr || chord.isZeroLength()) return chord;
    if (const AcDbLine* line = AcDbLine::cast(path)) {
        const AcGeVector3d along = (line->endPoint() - line->startPoint()).normal();
        if (!along.isZeroLength() && chord.dotProduct(along) > 0) return along;
        return chord;
    }
    // Straight where the tangents just inside both ends lie along the chord: on an arc they part from it by half
    // the chord over the radius.
    const double inside = kChord / 100;
    // Both ends are tested because a chord may start on a straight piece and finish on a bend. On
    // an arc of radius 10 each tangent is about 0.0049 / 10 = 0.00049 radians off the chord, far
    // above the 1e-9 limit, so the chord stands.
    const AcGeVector3d head = tangentAt(*path, from + inside), tail = tangentAt(*path, from + kChord - inside);
    constexpr double kStraight = 1e-9;
    if (head.isZeroLength() || tail.isZeroLength() || head.angleTo(chord) > kStraight ||
        tail.angleTo(chord) > kStraight)
        return chord;
    return head;
}

}  // namespace

// Mirroring reverses x only: y comes from the reversed x, so its own sign change brings it back to
// the unmirrored direction.
Frame frameAbout(const SteelComponentData& data, const AcGeVector3d& axis) {
    AcGeVector3d x = -axis.perpVector();
    if (data.get_is_mirror()) x = -x;
    x.rotateBy(data.get_rotate_angle(), axis);
    AcGeVector3d y = x.crossProduct(axis);
    if (data.get_is_mirror()) y = -y;
    return {x, y};
}

Frame sectionFrame(const SteelComponentData& data) {
    return {data.getDirection(), data.getVertical()};
}

Frame frameAt(const SteelComponentData& data, double distance, const AcGeVector3d& axis) {
    const Frame ruled = frameAbout(data, axis);
    const AcDbCurve* path = data.get_path_extrude();
    AcGeMatrix3d motion;
    // Without a path, or a motion along it, the rule's frame is the fallback, so a frame always
    // comes back.
    if (path == nullptr || !path_travel::motionTo(*path, distance, motion)) return ruled;
    const AcGeVector3d carriedNormal = AcGeVector3d(data.get_normal()).transformBy(motion).normal();
    const AcGeMatrix3d onto = path_travel::turnOnto(carriedNormal, axis, AcGePoint3d::kOrigin);
    Frame carried = sectionFrame(data);
    // The order matters: the turn onto the axis is worked out from the normal after the motion, so
    // it fits only vectors that have already been moved.
    carried.x.transformBy(motion).transformBy(onto);
    carried.y.transformBy(motion).transformBy(onto);
    constexpr double kSame = 1e-9;
    // Equal within rounding, the ruled frame is returned itself, so stations on one straight axis
    // get identical vectors.
    if (ruled.x.angleTo(carried.x) <= kSame && ruled.y.angleTo(carried.y) <= kSame) return ruled;
    return carried;
}

AcGeVector3d pickOffset(const SteelComponentData& data, const Frame& frame, double width, double depth) {
    int location = data.get_pick_location();
    if (location < 0 || location > 8) location = 0;
    // Location 5 gives column 2 and row 1: the centre lies half the width against x from the
    // insertion point and level with it in y.
    const int column = location % 3, row = location / 3;
    const double along = column == 0 ? width / 2 : column == 1 ? 0.0 : -width / 2;
    const double up = row == 0 ? depth / 2 : row == 1 ? 0.0 : -depth / 2;
    return frame.x * along + frame.y * up;
}

bool farEnd(const SteelComponentData& data, AcGePoint3d& point) {
    const AcDbCurve* path = data.get_path_extrude();
    if (path == nullptr) return false;
    AcGePoint3d start, end;
    if (path->getStartPoint(start) != Acad::eOk || path->getEndPoint(end) != Acad::eOk) return false;
    point = end.isEqualTo(data.get_insertion_point()) ? start : end;
    return true;
}

bool runLength(const SteelComponentData& data, double& length) {
    AcGePoint3d end;
    if (!farEnd(data, end)) return false;
    double distance = 0;
    // A failed query counts as distance 0 and so ends in false. So does a path whose far end is
    // its own start point.
    if (data.get_path_extrude()->getDistAtPoint(end, distance) != Acad::eOk) distance = 0;
    length = distance;
    return length > 0;
}

bool pointAt(const SteelComponentData& data, double distance, double length, AcGePoint3d& point) {
    const AcDbCurve* path = data.get_path_extrude();
    if (path == nullptr || distance < 0 || distance > length) return false;
    return path->getPointAtDist(distance, point) == Acad::eOk;
}

bool chordAt(const SteelComponentData& data, double distance, double length, bool ahead, AcGeVector3d& axis) {
    if (length < kChord || distance < 0 || distance > length) return false;
    if (ahead && distance + kChord > length) ahead = false;
    // Tested after the switch above, so a run too short on both sides ends up ahead and fails in
    // pointAt: with length 0.015 and distance 0.008, the chord would end at 0.018.
    if (!ahead && distance - kChord < 0) ahead = true;
    // The chord runs from the lower distance to the higher in both cases, so the axis points along
    // the path whichever side was taken.
    const double from = ahead ? distance : distance - kChord;
    AcGePoint3d first, second;
    if (!pointAt(data, from, length, first) || !pointAt(data, from + kChord, length, second)) return false;
    axis = chordBetween(data, from, first, second);
    return !axis.isZeroLength();
}

bool chordToFarEnd(const SteelComponentData& data, double length, AcGeVector3d& axis) {
    AcGePoint3d before, end;
    if (length < kChord || !pointAt(data, length - kChord, length, before) || !farEnd(data, end)) return false;
    axis = chordBetween(data, length - kChord, before, end);
    return !axis.isZeroLength();
}

// The frame is built last because it needs the axis. On false, `far` may already hold its point.
bool farStation(const SteelComponentData& data, FarStation& far) {
    double length = 0;
    if (!runLength(data, length) || !pointAt(data, length, length, far.point) ||
        !chordAt(data, length, length, false, far.axis))
        return false;
    far.frame = frameAt(data, length, far.axis);
    return true;
}

AcGePoint3dArray iOutline(const AcGePoint3d& centre, const Frame& frame, const ISize& size, double depth) {
    const double top = depth / 2, bottom = -depth / 2;
    const double bt = size.topWidth / 2, bb = size.bottomWidth / 2, tw = size.web / 2;
    // For depth 300 and topThick 10, the underside of the top flange is at 150 - 10 = 140. The
    // first corner is not repeated at the end.
    const double corners[12][2] = {{-bt, top},
                                   {bt, top},
                                   {bt, top - size.topThick},
                                   {tw, top - size.topThick},
                                   {tw, bottom + size.bottomThick},
                                   {bb, bottom + size.bottomThick},
                                   {bb, bottom},
                                   {-bb, bottom},
                                   {-bb, bottom + size.bottomThick},
                                   {-tw, bottom + size.bottomThick},
                                   {-tw, top - size.topThick},
                                   {-bt, top - size.topThick}};
    AcGePoint3dArray outline;
    for (const auto& corner : corners) outline.append(centre + frame.x * corner[0] + frame.y * corner[1]);
    return outline;
}

AcGePoint3dArray circlePolygon(const AcGePoint3d& centre, AcGeVector3d start, const AcGeVector3d& axis, double radius) {
    constexpr int kPoints = 16;
    constexpr double kStep = 0.41887902047863906;
    AcGePoint3dArray points;
    for (int k = 0; k < kPoints; ++k) {
        points.append(centre + start * radius);
        // Fifteen steps of 24 degrees make 360, so the sixteenth point falls on the first, within
        // rounding, and closes the polygon. `start` is a copy, turned in place.
        start.rotateBy(kStep, axis);
    }
    return points;
}

bool circleRegions(SteelComponentData& data, const AcGePoint3d& centre, const AcGeVector3d& axis, double radius,
                   profile::OwnedRegions& regions) {
    if (radius <= 0) return false;
    AcDbCircle circle(centre, axis, radius);
    AcArray<void*> curves;
    // The array holds the address of a local circle, which lives only until this function returns.
    curves.append(&circle);
    return profile::ownedRegions(data, curves, regions) && !regions.empty();
}

void handFirst(profile::OwnedRegions* lists, int count, AcArray<void*>* regions) {
    // Empty lists are skipped, so a region's position in `regions` need not match its list's
    // index. A list handed from keeps a null first entry.
    for (int i = 0; i < count; ++i)
        if (!lists[i].empty()) regions->append(lists[i].front().release());
}

int replaceLoop(const AcGePoint3dArray& outline, AcGePoint3dArray& points) {
    // Assigned before the test, so an empty outline also clears the points the caller had.
    points = outline;
    return points.isEmpty() ? -1 : 1;
}

}  // namespace station
