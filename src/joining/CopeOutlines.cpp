// Cut outlines of the rolled, cold-formed and rectangular cutters.
//
// Each section type has one rule for each case: the minus side (M), the plus side (P), the first face (F1, the
// +V side) and the second face (F2). A rule is one of three kinds of chain:
//  - an outline chain follows part of b's outline, its end points pushed out by multiples of a's size s; with a
//    setback its starred points move by a multiple of the gap g and the setback t;
//  - a two-point chain is one face line of b lengthened by 2s at both ends (an outline chain of two points);
//  - a fitted chain is built from the flange faces of a, brought onto a plane through one outline point of b.

#include <cmath>
#include <vector>

#include "host/geometry/AcGePlane.h"
#include "joining/CopeSection.h"
#include "joining/CopeWork.h"
#include "vantrel/datamodel/SectionType.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/profiles/ProfileKeys.h"

namespace cope {
namespace {

enum class Along { kV, kD };

enum class Source {
    kOutline,     // o[index]
    kSecondLoop,  // u[index], the second angle of a double angle
    kFoot,        // the foot of the perpendicular from o[index] on the line through o[other] along D
};

struct ChainPoint {
    Source source;
    int index;
    int other;
    double reach;  // times s along `axis`
    Along axis;
    bool moves;  // moved by the setback form
};

/// (perGap * g + perSetback * t) along the axis.
struct Shift {
    double perGap;
    double perSetback;
    Along axis;
};

struct OutlineRule {
    std::vector<ChainPoint> points;
    Shift shift;
    double threshold;   // the setback form applies when t exceeds it
    bool marksSetback;  // the setback form sets the setback flag
};

enum class FitBase { kQ1, kQ2, kQ3, kQ4, kInnerTop };

struct FittedPoint {
    FitBase base;
    double perGap;
    double perSetback;
    Along axis;
    double reachA;  // times s along a's vertical
};

enum class Approach { kVertical, kSide };  // w1 or w2

struct FittedRule {
    int through;  // the outline point the plane passes through
    Approach normal;
    std::vector<FittedPoint> points;
    // For a chain inside b, between its flanges: the outline points whose levels along V bound the room that a must
    // fit into; -1 for a chain on a face of b.
    int roomFrom = -1, roomTo = -1;
};

/// The fitted rule for a chain between b's flanges, from o[from] to o[to] along V.
FittedRule between(FittedRule rule, int from, int to) {
    rule.roomFrom = from;
    rule.roomTo = to;
    return rule;
}

enum class When { kNever, kSetback, kColumnSetback };

struct CaseRule {
    When fittedWhen;
    FittedRule fitted;
    OutlineRule outline;
};

struct SectionRules {
    std::vector<int> types;
    int points;  // the least number of outline points; exact for the Z shapes
    bool exact;
    CaseRule cases[4];  // M, P, F1, F2
};

constexpr double kNoThreshold = 0.0;

// Outline point o[index], pushed out by reach * s along the axis; `moved` also shifts it with the setback.
ChainPoint at(int index, double reach = 0.0, Along axis = Along::kV, bool moves = false) {
    return {Source::kOutline, index, 0, reach, axis, moves};
}
ChainPoint moved(int index, double reach = 0.0, Along axis = Along::kV) {
    return at(index, reach, axis, true);
}
// Point u[index] of the second angle.
ChainPoint second(int index, double reach = 0.0, Along axis = Along::kV, bool moves = false) {
    return {Source::kSecondLoop, index, 0, reach, axis, moves};
}
ChainPoint foot(int from, int through, bool moves) {
    return {Source::kFoot, from, through, 0.0, Along::kV, moves};
}

/// fit6(k, n, X, sign): Q3 + sign t X, Q1 + sign t X, Q1 - sign (g - t) X, Q2 - sign (g - t) X, Q2 + sign t X,
/// Q4 + sign t X.
FittedRule fit6(int through, Approach normal, Along x, double sign) {
    return {through,
            normal,
            {{FitBase::kQ3, 0, sign, x, 0},
             {FitBase::kQ1, 0, sign, x, 0},
             {FitBase::kQ1, -sign, sign, x, 0},
             {FitBase::kQ2, -sign, sign, x, 0},
             {FitBase::kQ2, 0, sign, x, 0},
             {FitBase::kQ4, 0, sign, x, 0}}};
}

CaseRule plain(std::vector<ChainPoint> points, Shift shift = {0, 0, Along::kD}, bool marks = false,
               double threshold = kNoThreshold) {
    return {When::kNever, {}, {std::move(points), shift, threshold, marks}};
}

CaseRule fittedOr(When when, FittedRule fitted, CaseRule otherwise) {
    otherwise.fittedWhen = when;
    otherwise.fitted = std::move(fitted);
    return otherwise;
}

const Shift kPlusGapD{1, -1, Along::kD};   // + (g - t) D
const Shift kMinusGapD{-1, 1, Along::kD};  // - (g - t) D
const Shift kPlusGapV{1, -1, Along::kV};   // + (g - t) V
const Shift kMinusGapV{-1, 1, Along::kV};  // - (g - t) V
const Shift kMinusSetD{0, -1, Along::kD};  // - t D
const Shift kPlusSetV{0, 1, Along::kV};    // + t V
const Shift kMinusSetV{0, -1, Along::kV};  // - t V
constexpr bool kMarks = true;
constexpr Along V = Along::kV;
constexpr Along D = Along::kD;

const std::vector<SectionRules> kSectionRules = {
    {{kWideFlange},
     12,
     false,
     {fittedOr(When::kColumnSetback, between(fit6(10, Approach::kVertical, D, -1), 9, 10),
               plain({at(0, 3), at(11), moved(10), moved(9), at(8), at(7, -3)}, kPlusGapD, kMarks)),
      fittedOr(When::kColumnSetback, between(fit6(3, Approach::kVertical, D, 1), 4, 3),
               plain({at(1, 3), at(2), moved(3), moved(4), at(5), at(6, -3)}, kMinusGapD, kMarks)),
      fittedOr(When::kSetback, fit6(0, Approach::kVertical, V, 1), plain({at(0, -2, D), at(1, 2, D)})),
      fittedOr(When::kSetback, fit6(7, Approach::kVertical, V, -1), plain({at(7, -2, D), at(6, 2, D)}))}},
    {{kChannel},
     8,
     false,
     {fittedOr(When::kSetback, fit6(1, Approach::kSide, D, -1), plain({at(0, -2), at(1, 2)})),
      fittedOr(When::kSetback, between(fit6(5, Approach::kSide, D, 1), 5, 4),
               plain({at(2, 2), at(3), at(4), at(5), at(6), at(7, -2)})),
      fittedOr(When::kSetback, fit6(1, Approach::kVertical, V, 1), plain({at(1, -2, D), at(2, 2, D)})),
      fittedOr(When::kSetback, fit6(0, Approach::kVertical, V, -1), plain({at(0, -2, D), at(7, 2, D)}))}},
    {{kAngle},
     6,
     false,
     {fittedOr(When::kSetback,
               {1,
                Approach::kSide,
                {{FitBase::kQ1, 1, -1, D, 2},
                 {FitBase::kQ2, 1, -1, D, 0},
                 {FitBase::kQ2, 0, -1, D, 0},
                 {FitBase::kQ4, 0, -1, D, 0}}},
               plain({at(1, 2), at(0, -2)})),
      plain({moved(2, 2), moved(3), at(4), at(5, -2)}, kMinusGapD, kMarks),
      plain({at(1, -2, D), at(2), at(3), at(4, 2, D)}),
      fittedOr(When::kSetback,
               {0,
                Approach::kVertical,
                {{FitBase::kInnerTop, 1, -1, V, 2},
                 {FitBase::kQ2, 1, -1, V, 0},
                 {FitBase::kQ2, 0, -1, V, 0},
                 {FitBase::kQ4, 0, -1, V, 0}}},
               plain({at(0, -2, D), at(5, 2, D)}))}},
    {{kTee},
     8,
     false,
     {plain({at(0, 2), at(7), moved(6), moved(5, -2)}, kPlusGapD, kMarks),
      plain({at(1, 2), at(2), moved(3), moved(4, -2)}, kMinusGapD, kMarks),
      // The fitted chain starts above a's top flange, so that it spans the whole of a.
      fittedOr(When::kSetback,
               {0,
                Approach::kVertical,
                {{FitBase::kQ3, 0, 1, V, 0},
                 {FitBase::kQ1, 0, 1, V, 0},
                 {FitBase::kQ1, -1, 1, V, 0},
                 {FitBase::kQ2, -1, 1, V, -2}}},
               plain({at(0, -2, D), at(1, 2, D)})),
      plain({at(7, -2, D), at(6), at(5), at(4), at(3), at(2, 2, D)})}},
    {{kStructuralTubing, kFlatBar, kConcreteRectangular, kWallRectangle},
     4,
     false,
     {plain({moved(0, 2), moved(3, -2)}, kPlusGapD, kMarks), plain({moved(1, 2), moved(2, -2)}, kMinusGapD, kMarks),
      plain({moved(0, -2, D), moved(1, 2, D)}, kMinusGapV, kMarks),
      plain({moved(3, -2, D), moved(2, 2, D)}, kPlusGapV, kMarks, 0.0001)}},
    {{kChannelLip},
     12,
     false,
     {plain({moved(1, 2), moved(0, -2)}, kMinusSetD),
      plain({at(2, 2), at(3), foot(6, 3, true), foot(7, 9, true), at(10), at(11, -2)}, kMinusGapD),
      plain({moved(1, -2, D), moved(2, 2, D)}, kPlusSetV), plain({moved(0, -2, D), moved(11, 2, D)}, kMinusSetV)}},
    {{kAngleLip},
     10,
     false,
     {plain({moved(1, 2), moved(0, -2)}, kMinusSetD),
      plain({at(2, 2), at(3), foot(6, 4, true), moved(7), at(8), at(9, -2)}, kMinusGapD),
      plain({moved(1, -2, D), moved(2, 2, D)}, kPlusSetV),
      // The setback takes the cut under the top leg down toward a, as on every other face; moved up it would
      // leave a inside the top leg.
      plain({at(0, -2, D), at(9), foot(9, 5, true), moved(5), at(4), at(3, 2, D)}, kPlusGapV)}},
    {{kZShape},
     8,
     true,
     {plain({at(3, 2), at(2), moved(1), moved(0, -2)}, kPlusGapD),
      plain({moved(4, 2), moved(5), at(6), at(7, -2)}, kMinusGapD), plain({at(3, -2, D), at(4), at(5), at(6, 2, D)}),
      plain({at(2, -2, D), at(1), at(0), at(7, 2, D)})}},
    {{kZShape},
     12,
     true,
     {plain({at(2, 2), at(2), at(1), at(0, -2)}), plain({at(6, 2), at(7), at(8), at(8, -2)}),
      plain({at(5, -2, D), at(6), at(7), at(8), at(9), at(10, 2, D)}),
      plain({at(3, -2, D), at(3), at(2), at(1), at(0), at(11, 2, D)})}},
    {{kDoubleAngle},
     6,
     false,
     {plain({moved(4, 3), moved(3), at(2), at(1, -3)}, kPlusGapD, kMarks),
      plain({second(4, 3, V, true), second(3, 0, V, true), second(2), second(1, -3)}, kMinusGapD, kMarks),
      plain({at(2, -2, D), at(3), at(4), second(4), second(3), second(2, 2, D)}),
      // The plain second face runs under both toes.
      fittedOr(When::kSetback,
               {1,
                Approach::kVertical,
                {{FitBase::kQ1, 1, -1, V, 0},
                 {FitBase::kQ2, 1, -1, V, 0},
                 {FitBase::kQ2, 0, -1, V, 0},
                 {FitBase::kQ4, 0, -1, V, 0}}},
               plain({at(1, -2, D), second(1, 2, D)}))}},
};

const SectionRules* rulesFor(int type, int points) {
    for (const SectionRules& entry : kSectionRules) {
        bool listed = false;
        for (const int t : entry.types) listed = listed || t == type;
        if (listed && (!entry.exact || entry.points == points)) return &entry;
    }
    return nullptr;
}

/// What a rule needs besides the working values: the second loop of a double angle.
struct Outlines {
    const AcGePoint3dArray& first;
    AcGePoint3dArray second;
};

AcGeVector3d unitOf(const CopeWork& work, Along axis) {
    return axis == Along::kV ? work.vertical : work.direction;
}

/// The axis along which an outline chain reaches past b's outline and its setback form moves points.
AcGeVector3d reachOf(const CopeWork& work, Along axis) {
    const AcGeVector3d& reach = axis == Along::kV ? work.reachVertical : work.reachDirection;
    return reach.isZeroLength() ? unitOf(work, axis) : reach;
}

AcGePoint3d pointOf(const CopeWork& work, const Outlines& loops, const ChainPoint& p) {
    switch (p.source) {
        case Source::kSecondLoop: return loops.second[p.index];
        case Source::kFoot:
            return DbxUtils::ProjectPointToVector(loops.first[p.index], loops.first[p.other], work.direction);
        case Source::kOutline: break;
    }
    return loops.first[p.index];
}

/// The rule's chain; with `setbackForm` false, its points stay where they lie without a setback.
AcGePoint3dArray outlineChain(CopeWork& work, const Outlines& loops, const OutlineRule& rule, bool setbackForm = true) {
    setbackForm = setbackForm && work.setback > rule.threshold;
    const double g = work.gap, t = work.setback, s = work.size;
    const AcGeVector3d shift = reachOf(work, rule.shift.axis) * (rule.shift.perGap * g + rule.shift.perSetback * t);
    AcGePoint3dArray chain;
    bool moved = false;
    for (const ChainPoint& p : rule.points) {
        AcGePoint3d point = pointOf(work, loops, p) + reachOf(work, p.axis) * (p.reach * s);
        if (setbackForm && p.moves) {
            point += shift;
            moved = true;
        }
        chain.append(point);
    }
    if (moved && rule.marksSetback) work.flags.setbackMoved = true;
    if (moved && rule.shift.perGap != 0.0) work.flags.setbackHeld = true;
    return chain;
}

/// The normal of the plane that the fitted chain lies on: w1 or w2, laid along the axis of b that the chain's setback
/// runs along, so that the plane is the face of b that a meets. An approach component that the analysis left
/// oblique (w itself, where it lies square to b's other axis) would tilt the plane into b; zero where it lies
/// square to that axis.
AcGeVector3d planeNormal(const CopeWork& work, const FittedRule& rule) {
    const AcGeVector3d approach = rule.normal == Approach::kVertical ? work.approachVertical : work.approachSide;
    if (rule.points.empty()) return {};
    const AcGeVector3d face = unitOf(work, rule.points.front().axis).normal();
    const double along = approach.dotProduct(face);
    if (std::abs(along) < 1e-9) return {};
    return along > 0 ? face : -face;
}

/// a's flange faces brought onto the plane through o[k] with normal w1 or w2.
struct FittedFrame {
    AcGeVector3d up;     // a's vertical laid in the plane
    AcGeVector3d shift;  // b's axis that the setback runs along, turned square to a's vertical; one long along it
    AcGeVector3d run;    // the way the prism runs: along the plane and along a's flange faces
    AcGePoint3d q1, q2, q3, q4, innerTop;
};

/// The frame of a fitted chain. For a member a little off square, its flange faces cross the plane a little farther
/// from its axis than they lie, and lean out of it: the points are put where the faces cross the plane, and the steps
/// between them and the prism's run kept in the faces, so that a step lies on a face and leaves no sliver of it.
bool fittedFrame(const CopeWork& work, const Outlines& loops, const FittedRule& rule, FittedFrame& frame) {
    const SteelComponentData* dataA = work.coped->get_steel_data_for_read();
    const AcGeVector3d n = planeNormal(work, rule);
    if (dataA == nullptr || n.isZeroLength()) return false;
    // a is brought to the section where the outline was drawn, and the chain taken back to a afterwards.
    const AcGeMatrix3d toStart = work.startToStation.inverse();
    const AcGeVector3d vertical = AcGeVector3d(work.coped->getVVertical()).transformBy(toStart).normal();
    // Reaches along a's vertical laid in the plane stay on it.
    AcGeVector3d up = vertical - n * vertical.dotProduct(n);
    if (up.isZeroLength()) return false;
    up = up.normal();
    const double lean = up.dotProduct(vertical);
    const double faceAcross = n.dotProduct(vertical);
    AcGeVector3d run = n.crossProduct(vertical);
    if (run.isZeroLength() || lean < 1e-3) return false;
    run = run.normal();
    if (run.dotProduct(AcGeVector3d(work.coped->getDirection()).transformBy(toStart)) < 0) run = -run;
    const double half = work.coped->GetDepthSteel() / 2;
    const double flange = dataA->GetDoubleValueAtField(profilekey::kFlangeThickness);
    const AcGePlane plane(loops.first[rule.through], n);
    // a's base point is carried along a's axis onto the plane: a member meeting the plane a little off square has its
    // flanges there where its axis meets the plane, not where they would lie brought along the normal from its
    // insertion point, which may be the whole member away.
    AcGePoint3d base = toStart * work.coped->GetBasePointToDrawFromInsertPoint();
    const AcGeVector3d axis = (work.endA - work.startA).normal();
    const double across = axis.dotProduct(n);
    if (std::abs(across) > 1e-6) {
        base += axis * ((plane.pointOnPlane() - base).dotProduct(n) / across);
    } else {
        base = base.project(plane, n);
    }
    // A level of a's section, taken along its vertical, where it crosses the plane.
    const auto level = [&](double offset) { return base + up * (offset / lean); };
    const double g = work.gap, t = work.setback, s = work.size;
    const double gapFace = flange > g && t > g ? -g : g;
    frame.up = up;
    frame.shift = (n - vertical * faceAcross) / (1 - faceAcross * faceAcross);
    if (frame.shift.dotProduct(unitOf(work, rule.points.front().axis)) < 0) frame.shift = -frame.shift;
    frame.run = run;
    frame.innerTop = level(half - flange);
    frame.q1 = level(half - flange + gapFace);
    frame.q2 = level(-(half - flange + gapFace));
    frame.q3 = level(half + flange) + up * (2 * s);
    frame.q4 = level(-(half + flange)) - up * (2 * s);
    return true;
}

AcGePoint3d fitBase(const FittedFrame& frame, FitBase base) {
    switch (base) {
        case FitBase::kQ1: return frame.q1;
        case FitBase::kQ2: return frame.q2;
        case FitBase::kQ3: return frame.q3;
        case FitBase::kQ4: return frame.q4;
        case FitBase::kInnerTop: break;
    }
    return frame.innerTop;
}

/// The fitted chain, and the way its prism runs, both where a meets b.
AcGePoint3dArray fittedChain(CopeWork& work, const Outlines& loops, const FittedRule& rule, AcGeVector3d& run) {
    FittedFrame frame;
    if (!fittedFrame(work, loops, rule, frame)) return {};
    const double g = work.gap, t = work.setback, s = work.size;
    AcGePoint3dArray chain;
    for (const FittedPoint& p : rule.points) {
        chain.append(work.startToStation * (fitBase(frame, p.base) + frame.shift * (p.perGap * g + p.perSetback * t) +
                                            frame.up * (p.reachA * s)));
    }
    run = AcGeVector3d(frame.run).transformBy(work.startToStation);
    work.flags.fitted = true;
    return chain;
}

bool fittedApplies(CopeWork& work, When when) {
    switch (when) {
        case When::kSetback: return work.setback > 0.0;
        case When::kColumnSetback: return work.setback > 0.0 && work.cutter->IsColumn();
        case When::kNever: break;
    }
    return false;
}

/// Whether a meets the plane of the fitted chain square, to within a few degrees. The chain's prism runs across a
/// along the plane, cutting a's flanges level with it, which fits a's end to b only when a runs along its normal.
bool meetsSquare(const CopeWork& work, const FittedRule& rule) {
    const AcGeVector3d axis = (work.endA - work.startA).normal();
    return planeNormal(work, rule).isParallelTo(axis, work.coarse);
}

/// Whether the face of b that the fitted chain's plane lies on is flat where a meets it. The chain's prism is flat, and
/// fits a's end to that face only there: a face that turns with b's path (the face of a member on an arc that looks
/// across the arc or along its run, a cylinder or a cone about the arc's axis) bends away from the plane across a,
/// toward a where a meets it from inside the bend, and would take the setback from it. The face is flat where its
/// normal does not turn between b's start section and a: always on a line, on an arc where it looks along the axis.
bool meetsFlatFace(const CopeWork& work, const FittedRule& rule) {
    const AcGeVector3d n = planeNormal(work, rule).normal();
    return (AcGeVector3d(n).transformBy(work.startToStation) - n).length() <= 1e-9;
}

/// Whether a fits between b's flanges, clear of them by the gap, where a chain fitted to a's flanges must lie
/// inside b; true for a chain on a face of b. A member deeper than the room would keep its flanges inside b's. a is
/// judged where it runs between the flanges, from the chain's plane out to b's toes: a member a little off square
/// that fits the room where it is inserted, a whole member away, may not fit it there.
bool fitsBetween(const CopeWork& work, const Outlines& loops, const FittedRule& rule) {
    if (rule.roomFrom < 0) return true;
    SteelComponentData* dataA = work.coped->get_steel_data_for_read();
    if (dataA == nullptr) return false;
    const AcGeVector3d v = work.vertical.normal(), n = planeNormal(work, rule).normal();
    const AcGeVector3d axis = (work.endA - work.startA).normal();
    const double across = axis.dotProduct(n);
    if (std::abs(across) < 1e-6) return false;
    const AcGePoint3d& origin = loops.first[rule.through];
    const double bound[2] = {(loops.first[rule.roomFrom] - origin).dotProduct(v),
                             (loops.first[rule.roomTo] - origin).dotProduct(v)};
    const double low = std::min(bound[0], bound[1]) + work.gap, high = std::max(bound[0], bound[1]) - work.gap;
    double toes = 0.0;
    for (const AcGePoint3d& point : loops.first) toes = std::max(toes, (point - origin).dotProduct(n));
    const AcGeMatrix3d toStart = work.startToStation.inverse();
    // A point's level, carried along a's axis onto the plane and `out` beyond it, runs linearly with the point: along
    // `slope`, and that much farther per length out.
    const AcGeVector3d slope = v - n * (axis.dotProduct(v) / across);
    const double perOut = axis.dotProduct(v) / across;
    const bool round = isRoundSection(work.coped->getSectionType());
    for (int loop = 0; loop < dataA->getNumberCollectionMesh(); ++loop) {
        AcGePoint3dArray points;
        if (dataA->getCollectionMeshAt(loop, points) != 1) continue;
        // A round loop is a polygon inside a's circle, whose body bulges past it toward b's flanges.
        LoopCircle circle;
        if (round && circleOf(points, circle)) {
            const AcGePoint3d centre = toStart * circle.centre;
            const AcGeVector3d normal = AcGeVector3d(circle.normal).transformBy(toStart);
            const double reach = circle.radius * (slope - normal * slope.dotProduct(normal)).length();
            for (const double out : {0.0, toes}) {
                const double level = (centre - origin).dotProduct(slope) + out * perOut;
                if (level - reach < low || level + reach > high) return false;
            }
            continue;
        }
        for (const AcGePoint3d& point : points) {
            const AcGePoint3d inserted = toStart * point;
            // The level changes linearly along a, so the two ends of the stretch bound it.
            for (const double out : {0.0, toes}) {
                const AcGePoint3d there = inserted + axis * ((origin - inserted).dotProduct(n) + out) / across;
                const double level = (there - origin).dotProduct(v);
                if (level < low || level > high) return false;
            }
        }
    }
    return true;
}

/// The chain of the case; `fitted` tells whether it was fitted to a's flanges, and `run` is then the way its prism
/// runs. A fitted chain fits a's end to b only when a meets its plane square, on a face of b that is flat there: an
/// oblique a, or one meeting a face that bends with b's path, is cut by the case's plain chain instead, moved toward a
/// (`towardA`) by the setback less the gap, so that its end keeps the setback off that face. A face cut beyond b
/// (`towardA` zero), which a does not butt against, and a side cut that a hint chose are then not made.
AcGePoint3dArray chainFor(CopeWork& work, const Outlines& loops, const CaseRule& rule, const AcGeVector3d& towardA,
                          bool& fitted, AcGeVector3d& run) {
    fitted = false;
    if (fittedApplies(work, rule.fittedWhen)) {
        if (meetsSquare(work, rule.fitted) && meetsFlatFace(work, rule.fitted) &&
            fitsBetween(work, loops, rule.fitted)) {
            fitted = true;
            return fittedChain(work, loops, rule.fitted, run);
        }
        if (towardA.isZeroLength() || work.meeting == Meeting::kHinted) return {};
        // Its own setback form would move some points twice.
        AcGePoint3dArray chain = outlineChain(work, loops, rule.outline, false);
        const AcGeVector3d shift = towardA * (work.setback - work.gap);
        for (AcGePoint3d& point : chain) point += shift;
        work.flags.setbackMoved = work.flags.setbackHeld = true;
        return chain;
    }
    return outlineChain(work, loops, rule.outline);
}

void buildCases(CopeWork& work, const Outlines& loops, const SectionRules& rules) {
    const CopeFlags flags = work.flags;
    const AcGeVector3d &d = work.direction, &v = work.vertical;
    const bool both = flags.sideCut && flags.faceCut;
    if (flags.sideCut) {
        if (flags.minusSide) {
            work.minusSideOutline = chainFor(work, loops, rules.cases[0], -d, work.sideFitted, work.sideFittedRun);
        } else if (flags.plusSide) {
            work.plusSideOutline = chainFor(work, loops, rules.cases[1], d, work.sideFitted, work.sideFittedRun);
        }
    }
    if (flags.faceCut) {
        const AcGeVector3d beyond;
        if (flags.firstFace) {
            work.firstFaceOutline =
                chainFor(work, loops, rules.cases[2], both ? beyond : v, work.faceFitted, work.faceFittedRun);
        } else if (flags.secondFace) {
            work.secondFaceOutline =
                chainFor(work, loops, rules.cases[3], both ? beyond : -v, work.faceFitted, work.faceFittedRun);
        }
    }
}

}  // namespace

void buildRolledOutlines(CopeWork& work) {
    const int count = work.outline.length();
    const SectionRules* rules = rulesFor(work.sectionType, count);
    if (rules == nullptr || count < rules->points) return;
    Outlines loops{work.outline, {}};
    if (work.sectionType == kDoubleAngle) {
        work.cutterCopy->get_steel_data_for_read()->getCollectionMeshAt(1, loops.second);
        if (loops.second.length() < rules->points) return;
    }
    buildCases(work, loops, *rules);
}

void buildRectangleOutlines(CopeWork& work) {
    buildRolledOutlines(work);
}

}  // namespace cope
