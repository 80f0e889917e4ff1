#include "geometry/PathTravel.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCurve.h"
#include "host/curves/AcDbLine.h"
#include "host/geometry/AcGePlane.h"

namespace path_travel {

namespace {

bool ok(Acad::ErrorStatus status) {
    return status == Acad::eOk;
}

bool lengthOf(const AcDbCurve& curve, double& length) {
    double end = 0;
    return ok(curve.getEndParam(end)) && ok(curve.getDistAtParam(end, length));
}

bool tangentAtParam(const AcDbCurve& curve, double param, AcGeVector3d& tangent) {
    if (!ok(curve.getFirstDeriv(param, tangent))) return false;
    tangent = tangent.normal();
    return !tangent.isZeroLength();
}

/// The motion along one line, arc or other curve from its start to `distance` along it, or to its end with `whole`.
bool pieceMotion(const AcDbCurve& curve, double distance, bool whole, AcGeMatrix3d& motion) {
    AcGePoint3d start, end;
    if (!ok(curve.getStartPoint(start))) return false;
    if (whole ? !ok(curve.getEndPoint(end)) : !ok(curve.getPointAtDist(distance, end))) return false;
    if (AcDbLine::cast(&curve) != nullptr) {
        motion.setToTranslation(end - start);
        return true;
    }
    if (const AcDbArc* arc = AcDbArc::cast(&curve)) {
        double sweep = arc->endAngle() - arc->startAngle();
        while (sweep <= 0) sweep += 2 * M_PI;
        if (!whole) sweep = distance / arc->radius();
        motion.setToRotation(sweep, arc->normal(), arc->center());
        return true;
    }
    // Two reflections a small step apart, the first carrying each point onto the next and the second its tangent
    // onto the next, follow the curve's own turning without twist, to the fourth power of the step; a single least
    // turn from end to end would not, where the tangent turns by half a turn or leaves a plane.
    // The steps are equal in the curve's parameter: finding a point by its distance along a free-form curve
    // integrates the length up to it, and would do so twice a step.
    constexpr int kSteps = 64;
    double length = 0, first = 0, last = 0;
    if (!lengthOf(curve, length) || !ok(curve.getStartParam(first))) return false;
    if (whole ? !ok(curve.getEndParam(last)) : !ok(curve.getParamAtDist(std::clamp(distance, 0.0, length), last)))
        return false;
    AcGePoint3d from = start;
    AcGeVector3d tangent;
    if (!tangentAtParam(curve, first, tangent)) return false;
    AcGeMatrix3d carried;
    for (int step = 1; step <= kSteps; ++step) {
        const double param = step < kSteps ? first + (last - first) * step / kSteps : last;
        AcGePoint3d point = end;
        if (step < kSteps && !ok(curve.getPointAtParam(param, point))) return false;
        AcGeVector3d next;
        if (!tangentAtParam(curve, param, next)) return false;
        const AcGeVector3d chord = point - from;
        const double chordSquare = chord.dotProduct(chord);
        if (chordSquare > 0) {
            const AcGeVector3d reflected = tangent - chord * (2 * chord.dotProduct(tangent) / chordSquare);
            carried.preMultBy(AcGeMatrix3d::mirroring(AcGePlane(from + chord / 2, chord)));
            const AcGeVector3d turn = next - reflected;
            if (turn.length() > 1e-15) carried.preMultBy(AcGeMatrix3d::mirroring(AcGePlane(point, turn)));
        }
        from = point;
        tangent = next;
    }
    motion = carried;
    return true;
}

/// The curve's pieces in order: a polyline's lines and arcs, without those of no length, or the curve itself.
bool piecesOf(const AcDbCurve& path, std::vector<std::unique_ptr<AcDbCurve>>& pieces, bool& exploded) {
    exploded = false;
    if (AcDbLine::cast(&path) != nullptr || AcDbArc::cast(&path) != nullptr) return true;
    AcDbVoidPtrArray items;
    const bool done = ok(path.explode(items));
    bool curves = done && !items.isEmpty();
    for (void* item : items) {
        std::unique_ptr<AcDbEntity> entity(static_cast<AcDbEntity*>(item));
        if (AcDbCurve::cast(entity.get()) == nullptr) {
            curves = false;
            continue;
        }
        std::unique_ptr<AcDbCurve> curve(AcDbCurve::cast(entity.release()));
        double length = 0;
        if (!lengthOf(*curve, length)) curves = false;
        if (length > 0) pieces.push_back(std::move(curve));
    }
    exploded = curves && !pieces.empty();
    return true;
}

/// The least turn about the joint from the end of one piece onto the start of the next.
bool cornerTurn(const AcDbCurve& before, const AcDbCurve& after, AcGeMatrix3d& turn) {
    double end = 0, start = 0;
    AcGeVector3d in, out;
    AcGePoint3d joint;
    if (!ok(before.getEndParam(end)) || !ok(after.getStartParam(start)) || !tangentAtParam(before, end, in) ||
        !tangentAtParam(after, start, out) || !ok(after.getStartPoint(joint)))
        return false;
    turn = turnOnto(in, out, joint);
    return true;
}

/// The motion along the path to `distance`, or to its end with `whole`.
bool travel(const AcDbCurve& path, double distance, bool whole, AcGeMatrix3d& motion) {
    std::vector<std::unique_ptr<AcDbCurve>> pieces;
    bool exploded = false;
    if (!piecesOf(path, pieces, exploded)) return false;
    if (!exploded) {
        double length = 0;
        if (!whole && (!lengthOf(path, length) || distance < 0 || distance > length)) return false;
        return pieceMotion(path, distance, whole, motion);
    }
    AcGeMatrix3d carried;
    double done = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            AcGeMatrix3d turn;
            if (!cornerTurn(*pieces[i - 1], *pieces[i], turn)) return false;
            carried.preMultBy(turn);
        }
        double length = 0;
        if (!lengthOf(*pieces[i], length)) return false;
        const bool last = i + 1 == pieces.size();
        // A distance at a corner stands at the end of the leg before it, short of the corner's turn.
        if (!whole && (distance <= done + length || last)) {
            const double along = distance - done;
            if (along < 0 || along > length * (1 + 1e-12) + 1e-9) return false;
            AcGeMatrix3d step;
            if (!pieceMotion(*pieces[i], std::min(along, length), false, step)) return false;
            motion = step * carried;
            return true;
        }
        AcGeMatrix3d step;
        if (!pieceMotion(*pieces[i], length, true, step)) return false;
        carried.preMultBy(step);
        done += length;
    }
    motion = carried;
    return true;
}

}  // namespace

AcGeMatrix3d turnOnto(const AcGeVector3d& from, const AcGeVector3d& to, const AcGePoint3d& about) {
    AcGeMatrix3d turn;
    const AcGeVector3d axis = from.crossProduct(to);
    if (axis.length() > 1e-12)
        turn.setToRotation(from.angleTo(to), axis.normal(), about);
    else if (from.dotProduct(to) < 0)
        turn.setToRotation(M_PI, from.perpVector(), about);
    return turn;
}

bool motionTo(const AcDbCurve& path, double distance, AcGeMatrix3d& motion) {
    return travel(path, distance, false, motion);
}

bool motionToEnd(const AcDbCurve& path, AcGeMatrix3d& motion) {
    return travel(path, 0, true, motion);
}

}  // namespace path_travel
