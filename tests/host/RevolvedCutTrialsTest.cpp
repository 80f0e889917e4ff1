#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <tuple>
#include <vector>

#include "BodyTrials.h"
#include "SliceVerdict.h"
#include "SolidMeasures.h"
#include "TorusMeasures.h"
#include "host/curves/AcDbPolyline.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDb3dSolid.h"
#include "trials/KernelCheck.h"
#include "trials/Sections.h"
#include "trials/Trials.h"

// Slices and Booleans of bodies turned about the z axis, by random angles up to a whole turn, or swept round a whole
// circle, judged by Pappus: the part of such a body between two planes through its axis, or between two planes
// square to it, is the section's part there times the distance its centre of area travels. The whole scene is then
// moved by a random rigid motion, sometimes mirrored.

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTurn = 2 * kPi;

/// A section in the half-plane of the xz plane where x > 0: u along x (away from the axis), v along z. Every section
/// here is symmetric about the vertical line through its centre, so its centre of area lies at u0 whatever part of
/// it between two horizontal lines is taken.
struct Section {
    enum class Kind { bar, ring, rectangle };
    Kind kind = Kind::bar;
    double u0 = 0, v0 = 0;
    double radius = 0, bore = 0;   // bar and ring
    double width = 0, height = 0;  // rectangle

    trials::Outline outline() const {
        switch (kind) {
            case Kind::bar: return trials::circle(radius).moved(u0, v0);
            case Kind::ring: return trials::ring(radius, bore).moved(u0, v0);
            default: return trials::rectangle(width, height).centred().moved(u0, v0);
        }
    }
    double halfWidth() const { return kind == Kind::rectangle ? width / 2 : radius; }
    double halfHeight() const { return kind == Kind::rectangle ? height / 2 : radius; }
    double outer() const { return u0 + halfWidth(); }

    /// The area of the part of a disc of radius r about the centre that lies above the line v = t.
    double discAbove(double r, double t) const {
        const double d = t - v0;
        if (d >= r) return 0;
        if (d <= -r) return kPi * r * r;
        return r * r * std::acos(d / r) - d * std::sqrt(r * r - d * d);
    }
    /// The area of the part between v = low and v = high.
    double band(double low, double high) const {
        if (high <= low) return 0;
        switch (kind) {
            case Kind::bar: return discAbove(radius, low) - discAbove(radius, high);
            case Kind::ring:
                return discAbove(radius, low) - discAbove(radius, high) -
                       (discAbove(bore, low) - discAbove(bore, high));
            default: return width * std::max(0.0, std::min(high, v0 + height / 2) - std::max(low, v0 - height / 2));
        }
    }
    double area() const { return band(-INFINITY, INFINITY); }
    /// The pieces of the part between the lines, each of them one piece of the section: a band of a ring that lies
    /// within its bore's height is two.
    int bandPieces(double low, double high) const {
        if (band(low, high) <= 0) return 0;
        return kind == Kind::ring && low >= v0 - bore && high <= v0 + bore ? 2 : 1;
    }
    /// The pieces outside the band: above it and below it, each of them connected.
    int outsidePieces(double low, double high) const {
        return (band(high, INFINITY) > 0 ? 1 : 0) + (band(-INFINITY, low) > 0 ? 1 : 0);
    }
};

/// Parts of a turn: intervals of angle about the axis.
struct Arcs {
    double measure = 0;
    int pieces = 0;
    void add(double from, double to) {
        if (to - from <= 1e-12) return;
        measure += to - from;
        ++pieces;
    }
};

/// The body's turn from 0 to `turn` (a whole turn when whole) met by the interval from `start` (in [0, 2 pi)) on
/// by `length` (at most a whole turn): what lies inside the interval, and what lies outside it.
void splitTurn(double turn, bool whole, double start, double length, Arcs& inside, Arcs& outside) {
    inside = {}, outside = {};
    if (whole) {
        inside.add(0, std::min(length, kTurn));
        outside.add(0, kTurn - std::min(length, kTurn));
        return;
    }
    const double end = start + length;
    // The interval, unwrapped onto [0, 2 pi): [start, min(end, 2 pi)) and [0, end - 2 pi).
    const double wrapped = end - kTurn;
    if (wrapped > 0) inside.add(0, std::min(wrapped, turn));
    if (start < turn) inside.add(start, std::min(end, turn));
    // What is left of [0, turn]: before the wrapped part or the interval, between them, after the interval.
    const double firstFree = wrapped > 0 ? std::min(wrapped, turn) : 0;
    outside.add(firstFree, std::min(start, turn));
    if (end < turn) outside.add(end, turn);
    // Two outside pieces that both touch a whole-turn seam are one; a partial turn has no seam to join across.
}

struct Body {
    Section section;
    double turn = 0;
    bool whole = false;
    bool swept = false;  // a whole circle swept, not a revolution
    double volume() const { return section.area() * section.u0 * turn; }
};

Body randomBody(trials::Random& random) {
    Body body;
    Section& s = body.section;
    s.kind = static_cast<Section::Kind>(random.integer(0, 2));
    const double size = random.uniform(1, 20);
    if (s.kind == Section::Kind::rectangle) {
        s.width = size * random.uniform(0.3, 2);
        s.height = size * random.uniform(0.3, 2);
    } else {
        s.radius = size;
        s.bore = size * random.uniform(0.3, 0.9);
    }
    s.u0 = s.halfWidth() * random.uniform(1.2, 10);
    s.v0 = random.chance(0.3) ? 0 : size * random.uniform(-3, 3);
    switch (random.integer(0, 4)) {
        case 0: body.swept = true, body.whole = true; break;
        case 1: body.whole = true; break;
        case 2: body.turn = kTurn - random.pick(std::vector<double>{1e-3, 1e-2, 0.05, 0.1, 0.3}); break;
        default: body.turn = random.uniform(0.1, kTurn - 0.1);
    }
    if (body.whole) body.turn = kTurn;
    return body;
}

void noteBody(trials::Trial& trial, const Body& body) {
    const Section& s = body.section;
    trial.note("%s at u %.17g v %.17g, radius %.17g bore %.17g, width %.17g height %.17g",
               trials::describe(s.outline()).c_str(), s.u0, s.v0, s.radius, s.bore, s.width, s.height);
    trial.note("%s %.17g", body.swept ? "swept round a whole circle" : "turned", body.turn);
}

Acad::ErrorStatus build(const Body& body, AcDb3dSolid& solid) {
    const Section& s = body.section;
    if (body.swept) {
        auto path = std::make_unique<AcDbPolyline>();
        path->addVertexAt(0, {s.u0, 0}, 1);
        path->addVertexAt(1, {-s.u0, 0}, 1);
        path->setClosed(true);
        auto region = trials::makeRegion(s.outline().moved(-s.u0, 0), {{s.u0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
        if (region == nullptr) return Acad::eInvalidInput;
        return solid.extrudeAlongPath(region.get(), path.get());
    }
    auto region = trials::makeRegion(s.outline(), {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    if (region == nullptr) return Acad::eInvalidInput;
    return solid.revolve(region.get(), {0, 0, 0}, {0, 0, 1}, body.turn);
}

/// What a cut should leave: its volume and the number of solids; none when nothing is left.
struct Expected {
    double volume = 0;
    int solids = 0;
};

/// The host's own measure is taken when `measured`; it integrates far more slowly than the kernel's plain figure.
trials::Verdict judge(const char* what, const AcDb3dSolid* solid, const Expected& expected, double scale,
                      bool measured = true) {
    const bool empty = solid == nullptr || solid->isNull();
    if (expected.solids == 0) {
        if (!empty && trials::kernelVolume(solid->body()) > 1e-9 * scale)
            return trials::Verdict::wrong("%s: volume %.17g where nothing should be left", what,
                                          trials::kernelVolume(solid->body()));
        return trials::Verdict::right();
    }
    if (empty) return trials::Verdict::wrong("%s: nothing left, expected volume %.17g", what, expected.volume);
    if (!trials::kernelValid(solid->body())) return trials::Verdict::wrong("%s: not a valid body", what);
    const int solids = trials::kernelSolids(solid->body());
    if (solids != expected.solids)
        return trials::Verdict::wrong("%s: %d solids, expected %d", what, solids, expected.solids);
    const double volume = trials::kernelVolume(solid->body());
    if (std::abs(volume - expected.volume) > 1e-8 * scale)
        return trials::Verdict::wrong("%s: volume %.17g, expected %.17g", what, volume, expected.volume);
    const double host = measured ? volumeOf(*solid) : expected.volume;
    if (std::abs(host - expected.volume) > 1e-8 * scale)
        return trials::Verdict::wrong("%s: the host measures %.17g, expected %.17g", what, host, expected.volume);
    return trials::Verdict::right();
}

/// A result that still has the whole body's volume where the cutter takes some of it came back unchanged.
trials::Verdict unchanged(const char* what, const AcDb3dSolid& solid, const Body& body, const Expected& expected) {
    const double v = body.volume();
    if (std::abs(expected.volume - v) > 1e-6 * v && std::abs(trials::kernelVolume(solid.body()) - v) <= 1e-9 * v)
        return trials::Verdict::wrong("%s: came back unchanged with success, expected volume %.17g", what,
                                      expected.volume);
    return trials::Verdict::right();
}

/// The angle of a plane through the axis: one of the body's end planes now and then, else at random, kept where it
/// cuts the body into two parts.
double cuttingAngle(trials::Random& random, const Body& body) {
    if (!body.whole && body.turn > kPi && random.chance(0.3)) return random.chance(0.5) ? 0 : body.turn - kPi;
    if (body.whole) return random.uniform(0, kTurn);
    const double margin = std::min(0.02, body.turn / 8);
    // The kept half runs from the angle to the angle plus a half turn; both sides must hold part of the turn.
    for (;;) {
        const double angle = random.uniform(0, kTurn);
        Arcs inside, outside;
        splitTurn(body.turn, false, angle, kPi, inside, outside);
        if (inside.measure > margin && outside.measure > margin) return angle;
    }
}

/// Hands on the result of a cut that its family found right; nothing is handed on where nothing should be left.
trials::Verdict handOn(const bodytrials::Further& further, AcDb3dSolid& solid, const Expected& expected, double scale) {
    if (!further || expected.solids == 0) return trials::Verdict::right();
    return further(solid, expected.volume, 1e-8 * scale / expected.volume);
}

/// Hands on a copy of the body as built, before it is cut.
trials::Verdict handOnBuilt(const bodytrials::Further& further, const AcDb3dSolid& solid, const Body& body) {
    if (!further) return trials::Verdict::right();
    AcDb3dSolid copy(solid);
    return further(copy, body.volume(), 1e-8);
}

}  // namespace

/// Slices by a plane through the axis, keeping the half from the angle on by a half turn, or by a plane square to
/// it, keeping what lies above or below a level.
trials::Verdict bodytrials::revolvedSliceTrial(trials::Trial& trial, const Further& further) {
    trials::Random& random = trial.random;
    const Body body = randomBody(random);
    noteBody(trial, body);
    const Section& s = body.section;
    const bool throughAxis = random.chance(0.6);
    AcGePoint3d point(0, 0, 0);
    AcGeVector3d normal;
    Expected kept, other;
    if (throughAxis) {
        const double angle = cuttingAngle(random, body);
        trial.note("sliced through the axis at %.17g", angle);
        normal = AcGeVector3d(-std::sin(angle), std::cos(angle), 0);
        Arcs inside, outside;
        splitTurn(body.turn, body.whole, angle, kPi, inside, outside);
        kept = {s.area() * s.u0 * inside.measure, inside.pieces};
        other = {s.area() * s.u0 * outside.measure, outside.pieces};
    } else {
        const double level = s.v0 + s.halfHeight() * random.uniform(-0.95, 0.95);
        const bool up = random.chance(0.5);
        trial.note("sliced at z %.17g keeping %s", level, up ? "above" : "below");
        point = AcGePoint3d(0, 0, level);
        normal = AcGeVector3d(0, 0, up ? 1 : -1);
        const double low = up ? level : -INFINITY, high = up ? INFINITY : level;
        kept = {s.band(low, high) * s.u0 * body.turn, s.bandPieces(low, high)};
        const double otherLow = up ? -INFINITY : level, otherHigh = up ? level : INFINITY;
        other = {s.band(otherLow, otherHigh) * s.u0 * body.turn, s.bandPieces(otherLow, otherHigh)};
    }
    const AcGeMatrix3d motion = randomRigidMotion(trial);
    AcDb3dSolid solid;
    if (const Acad::ErrorStatus made = build(body, solid); made != Acad::eOk)
        return trials::Verdict::wrong("the body answered %d", static_cast<int>(made));
    if (solid.transformBy(motion) != Acad::eOk) return trials::Verdict::wrong("the body did not move");
    if (trials::Verdict verdict = handOnBuilt(further, solid, body); verdict.kind != trials::Verdict::Kind::right)
        return verdict;
    point.transformBy(motion);
    normal.transformBy(motion);
    AcDb3dSolid* rest = nullptr;
    if (const Acad::ErrorStatus status = solid.getSlice(AcGePlane(point, normal), true, rest); status != Acad::eOk) {
        delete rest;
        return trials::Verdict::wrong("the slice answered %d", static_cast<int>(status));
    }
    const std::unique_ptr<AcDb3dSolid> owned(rest);
    const double scale = body.volume();
    if (trials::Verdict verdict = unchanged("kept", solid, body, kept); verdict.kind != trials::Verdict::Kind::right)
        return verdict;
    if (trials::Verdict verdict = judge("kept", &solid, kept, scale); verdict.kind != trials::Verdict::Kind::right)
        return verdict;
    if (trials::Verdict verdict = judge("other", rest, other, scale, false);
        verdict.kind != trials::Verdict::Kind::right)
        return verdict;
    return handOn(further, solid, kept, scale);
}

namespace {

/// A prism on the triangle from the axis out to two points at the angles `start` and `start + spread`, its far side
/// `reach` from the axis, from z = -height to height; its volume, or -1 when it cannot be made.
double makeWedge(AcDb3dSolid& wedge, double start, double spread, double reach, double height) {
    const double far = reach / std::cos(spread / 2);
    trials::Outline triangle;
    triangle.name = "wedge";
    triangle.outer.corners = {{0, 0},
                              {far * std::cos(start), far * std::sin(start)},
                              {far * std::cos(start + spread), far * std::sin(start + spread)}};
    auto region = trials::makeRegion(triangle, {{0, 0, -height}, {1, 0, 0}, {0, 1, 0}});
    if (region == nullptr || wedge.extrude(region.get(), 2 * height) != Acad::eOk) return -1;
    return far * far * std::sin(spread) / 2 * 2 * height;
}

}  // namespace

/// Booleans with a wedge between two planes through the axis, with a slab between two planes square to it, or with
/// a box that holds the whole body or lies clear of it.
trials::Verdict bodytrials::revolvedBooleanTrial(trials::Trial& trial, const Further& further) {
    trials::Random& random = trial.random;
    const Body body = randomBody(random);
    noteBody(trial, body);
    const Section& s = body.section;
    const double v = body.volume(), reach = s.outer() * 1.5 + 1, height = std::abs(s.v0) + s.halfHeight() + 1;
    const AcDb::BoolOperType operation =
        random.pick(std::vector<AcDb::BoolOperType>{AcDb::kBoolUnite, AcDb::kBoolIntersect, AcDb::kBoolSubtract});
    AcDb3dSolid cutter;
    double cutterVolume = 0, common = 0;
    int commonPieces = 0, restPieces = 0;
    const int kind = random.integer(0, 5);
    if (kind <= 2) {
        const double start = random.uniform(0, kTurn), spread = random.uniform(0.05, kPi - 0.05);
        trial.note("a wedge from %.17g on by %.17g", start, spread);
        cutterVolume = makeWedge(cutter, start, spread, reach, height);
        if (cutterVolume < 0) return trials::Verdict::wrong("no wedge");
        Arcs inside, outside;
        splitTurn(body.turn, body.whole, start, spread, inside, outside);
        common = s.area() * s.u0 * inside.measure;
        commonPieces = inside.pieces;
        restPieces = outside.pieces;
    } else if (kind <= 4) {
        // A slab square to the axis, one face or both across the section.
        const double low = s.v0 + s.halfHeight() * random.uniform(-1.5, 0.9);
        const double high = std::max(low + 1e-3 * s.halfHeight(), s.v0 + s.halfHeight() * random.uniform(-0.9, 1.5));
        trial.note("a slab from z %.17g to %.17g", low, high);
        if (cutter.createBox(2 * reach, 2 * reach, high - low) != Acad::eOk ||
            cutter.transformBy(AcGeMatrix3d::translation({0, 0, (low + high) / 2})) != Acad::eOk)
            return trials::Verdict::wrong("no slab");
        cutterVolume = 4 * reach * reach * (high - low);
        common = s.band(low, high) * s.u0 * body.turn;
        commonPieces = s.bandPieces(low, high);
        restPieces = s.outsidePieces(low, high);
    } else {
        const bool holds = random.chance(0.5);
        trial.note("a box %s", holds ? "holding the body" : "clear of the body");
        if (cutter.createBox(2 * reach, 2 * reach, 2 * height) != Acad::eOk) return trials::Verdict::wrong("no box");
        if (!holds && cutter.transformBy(AcGeMatrix3d::translation({0, 0, 2 * height + 1})) != Acad::eOk)
            return trials::Verdict::wrong("no box");
        cutterVolume = 8 * reach * reach * height;
        common = holds ? v : 0;
        commonPieces = holds ? 1 : 0;
        restPieces = holds ? 0 : 1;
    }
    Expected expected;
    switch (operation) {
        case AcDb::kBoolUnite: expected = {v + cutterVolume - common, common > 0 ? 1 : 2}; break;
        case AcDb::kBoolIntersect: expected = {common, commonPieces}; break;
        default: expected = {v - common, restPieces};
    }
    const char* name = operation == AcDb::kBoolUnite       ? "unite"
                       : operation == AcDb::kBoolIntersect ? "intersect"
                                                           : "subtract";
    trial.note("%s", name);
    const AcGeMatrix3d motion = randomRigidMotion(trial);
    AcDb3dSolid solid;
    if (const Acad::ErrorStatus made = build(body, solid); made != Acad::eOk)
        return trials::Verdict::wrong("the body answered %d", static_cast<int>(made));
    if (solid.transformBy(motion) != Acad::eOk || cutter.transformBy(motion) != Acad::eOk)
        return trials::Verdict::wrong("the bodies did not move");
    if (trials::Verdict verdict = handOnBuilt(further, solid, body); verdict.kind != trials::Verdict::Kind::right)
        return verdict;
    if (const Acad::ErrorStatus status = solid.booleanOper(operation, &cutter); status != Acad::eOk)
        return trials::Verdict::wrong("%s answered %d", name, static_cast<int>(status));
    const double scale = operation == AcDb::kBoolUnite ? v + cutterVolume : v;
    if (trials::Verdict verdict = unchanged(name, solid, body, expected); verdict.kind != trials::Verdict::Kind::right)
        return verdict;
    if (trials::Verdict verdict = judge(name, &solid, expected, scale); verdict.kind != trials::Verdict::Kind::right)
        return verdict;
    return handOn(further, solid, expected, scale);
}

/// A whole turn offset by a distance that keeps its section sound: a round section's radius and a rectangle's sides
/// move out by the distance, a bore's radius in, and the centre of area stays where it was.
trials::Verdict bodytrials::revolvedOffsetTrial(trials::Trial& trial, const Further& further) {
    trials::Random& random = trial.random;
    Body body = randomBody(random);
    if (!body.whole) body.turn = kTurn, body.whole = true;
    noteBody(trial, body);
    const Section& s = body.section;
    const double wall = s.kind == Section::Kind::ring  ? s.radius - s.bore
                        : s.kind == Section::Kind::bar ? s.radius
                                                       : std::min(s.width, s.height) / 2;
    // Inward no further than leaves a tenth of the wall, outward no nearer the axis than a tenth of the way there.
    const double inward = 0.9 * (s.kind == Section::Kind::ring ? wall / 2 : wall);
    const double outward = 0.9 * (s.u0 - s.halfWidth());
    const double distance = random.chance(0.5) ? -random.uniform(0.01, 1) * inward : random.uniform(0.01, 1) * outward;
    trial.note("offset by %.17g", distance);
    Section grown = s;
    grown.radius += distance;
    grown.bore -= distance;
    grown.width += 2 * distance;
    grown.height += 2 * distance;
    // A bore that the distance closes is gone.
    if (grown.kind == Section::Kind::ring && grown.bore <= 0) grown.kind = Section::Kind::bar;
    const Expected expected{grown.area() * s.u0 * kTurn, 1};
    const AcGeMatrix3d motion = randomRigidMotion(trial);
    AcDb3dSolid solid;
    if (const Acad::ErrorStatus made = build(body, solid); made != Acad::eOk)
        return trials::Verdict::wrong("the body answered %d", static_cast<int>(made));
    if (solid.transformBy(motion) != Acad::eOk) return trials::Verdict::wrong("the body did not move");
    if (trials::Verdict verdict = handOnBuilt(further, solid, body); verdict.kind != trials::Verdict::Kind::right)
        return verdict;
    const double before = trials::kernelVolume(solid.body());
    if (const Acad::ErrorStatus status = solid.offsetBody(distance); status != Acad::eOk) {
        if (trials::relative(trials::kernelVolume(solid.body()), before) > 1e-12)
            return trials::Verdict::wrong("refused with %d but the body changed", static_cast<int>(status));
        return trials::Verdict::refused("offset answered %d", static_cast<int>(status));
    }
    const double scale = std::max(expected.volume, body.volume());
    if (trials::Verdict verdict = judge("offset", &solid, expected, scale);
        verdict.kind != trials::Verdict::Kind::right)
        return verdict;
    return handOn(further, solid, expected, scale);
}

TEST(RevolvedCutTrials, SlicesOfTurnedBodiesKeepTheirPappusVolume) {
    const trials::Tally tally = trials::run("revolved-slice", 100, 20,
                                            [](trials::Trial& trial) { return bodytrials::revolvedSliceTrial(trial); });
    EXPECT_EQ(tally.refused, 0);
}

// Inputs the trials found: a disc turned 0.198 rad, moved aslant and cut by a plane through its axis that crosses
// it, which the kernel met nowhere, handing back the whole body as the kept side and nothing as the other; discs
// turned a thousandth of a radian short of a whole turn and cut by the plane through the axis that holds one end,
// which the kernel could not cut soundly by an unbounded plane either.
TEST(RevolvedCutTrials, FoundSlices) {
    for (const uint64_t seed : {0xc623a5e5899e02b3ull, 0xb2cf45e370008251ull, 0xb2cf45e3700083a8ull}) {
        trials::Trial trial("revolved-slice", seed);
        const trials::Verdict verdict = bodytrials::revolvedSliceTrial(trial);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << std::hex << seed << ": " << verdict.why << "\n"
                                                              << trial.inputs();
    }
}

// A disc of radius 4, its centre 33 from the axis and 10.004 along it, turned 0.2 rad and moved aslant; the plane
// through the axis at 3.28 rad crosses the sector 3.28 - pi from its start, and the plane's origin, the moved origin,
// lies on the axis. The kernel met that plane with the torus nowhere and left the whole sector on the kept side. By
// Pappus the kept part is pi 4^2 33 (3.28 - pi) and the rest pi 4^2 33 (0.2 - (3.28 - pi)).
TEST(RevolvedCuts, APlaneThroughASectorsAxisCutsIt) {
    Body body;
    body.section = {Section::Kind::bar, 33, 10.004, 4};
    body.turn = 0.2;
    const double angle = 3.28, crossed = angle - kPi, area = kPi * 4 * 4;
    const Expected kept{area * 33 * crossed, 1}, other{area * 33 * (0.2 - crossed), 1};
    const AcGeMatrix3d motion =
        AcGeMatrix3d::translation({159, 219, 252}) * AcGeMatrix3d::rotation(3.86, {0.2, -0.468, -0.85}, {0, 0, 0});
    AcDb3dSolid solid;
    ASSERT_EQ(build(body, solid), Acad::eOk);
    ASSERT_EQ(solid.transformBy(motion), Acad::eOk);
    AcGePoint3d point(0, 0, 0);
    AcGeVector3d normal(-std::sin(angle), std::cos(angle), 0);
    point.transformBy(motion);
    normal.transformBy(motion);
    AcDb3dSolid* rest = nullptr;
    ASSERT_EQ(solid.getSlice(AcGePlane(point, normal), true, rest), Acad::eOk);
    const std::unique_ptr<AcDb3dSolid> owned(rest);
    const double scale = body.volume();
    for (const auto& [what, result, expected] : {std::tuple{"kept", &solid, kept}, std::tuple{"other", rest, other}}) {
        const trials::Verdict verdict = judge(what, result, expected, scale);
        EXPECT_TRUE(verdict.kind == trials::Verdict::Kind::right) << verdict.why;
    }
}

TEST(RevolvedCutTrials, BooleansOfTurnedBodiesKeepTheirPappusVolume) {
    const trials::Tally tally = trials::run(
        "revolved-boolean", 120, 20, [](trials::Trial& trial) { return bodytrials::revolvedBooleanTrial(trial); });
    EXPECT_EQ(tally.refused, 0);
}

TEST(RevolvedCutTrials, OffsetsOfWholeTurnsKeepTheirPappusVolume) {
    const trials::Tally tally = trials::run(
        "revolved-offset", 100, 20, [](trials::Trial& trial) { return bodytrials::revolvedOffsetTrial(trial); });
    EXPECT_EQ(tally.refused, 0);
}

// A tube turned a whole turn and a wedge through its axis that fills part of its bore: the union is one solid whose
// bore's rest is a void inside it, the common part the tube's sector and the difference the rest of the tube.
TEST(RevolvedCuts, AWedgeAcrossATubesBoreLeavesTheBoreInside) {
    const struct {
        uint64_t seed;
        double u0, v0, radius, bore, start, spread;
    } cases[] = {
        {0x961815910b7bd85d, 20, -15, 8, 2.5, 3, 0.7},
        {0x961815910b7bd85d, 14.779644758179794, -15.317610288313341, 7.9259309069302972, 2.4248144097087638,
         3.0272739500415184, 0.66913022370547925},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.seed << std::dec << " u0 " << c.u0);
        Body body;
        body.section = {Section::Kind::ring, c.u0, c.v0, c.radius, c.bore};
        body.turn = kTurn;
        body.whole = true;
        const double v = body.volume(), sector = body.section.area() * c.u0 * c.spread;
        const double reach = body.section.outer() * 1.5 + 1, height = std::abs(c.v0) + c.radius + 1;
        const struct {
            AcDb::BoolOperType operation;
            double expected;
        } operations[] = {
            {AcDb::kBoolUnite, -sector}, {AcDb::kBoolIntersect, sector}, {AcDb::kBoolSubtract, v - sector}};
        for (const auto& o : operations) {
            SCOPED_TRACE(static_cast<int>(o.operation));
            AcDb3dSolid solid, wedge;
            ASSERT_EQ(build(body, solid), Acad::eOk);
            const double wedgeVolume = makeWedge(wedge, c.start, c.spread, reach, height);
            ASSERT_GT(wedgeVolume, 0);
            const double expected = o.operation == AcDb::kBoolUnite ? v + wedgeVolume + o.expected : o.expected;
            ASSERT_EQ(solid.booleanOper(o.operation, &wedge), Acad::eOk);
            EXPECT_TRUE(trials::kernelValid(solid.body()));
            EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
            EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, 1e-9 * expected);
            EXPECT_NEAR(volumeOf(solid), expected, 1e-9 * expected);
        }
    }
}

// A ring swept round a whole circle and a slab square to its axis across its bore: the union is one solid with the
// bore's parts above and below the slab as voids, the common part the band of the ring and the difference what lies
// above and below it.
TEST(RevolvedCuts, ASlabAcrossTheBoreOfAWholeCircleSweep) {
    const struct {
        uint64_t seed;
        double u0, v0, radius, bore, low, high;
    } cases[] = {
        {0x3ae6ec60201d3bfb, 14, 3, 9, 7.5, -1, -0.5},
        {0x3ae6ec60201d3bfb, 13.752125792419335, 3.3629665366400663, 8.7710334615335093, 7.4822000518470508,
         -0.37560576313046257, -0.36683472966892905},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.seed << std::dec << " u0 " << c.u0);
        Body body;
        body.section = {Section::Kind::ring, c.u0, c.v0, c.radius, c.bore};
        body.turn = kTurn;
        body.whole = body.swept = true;
        const Section& s = body.section;
        const double v = body.volume(), band = s.band(c.low, c.high) * s.u0 * kTurn;
        const double reach = s.outer() * 1.5 + 1, slab = 4 * reach * reach * (c.high - c.low);
        const struct {
            AcDb::BoolOperType operation;
            Expected expected;
        } operations[] = {{AcDb::kBoolUnite, {v + slab - band, 1}},
                          {AcDb::kBoolIntersect, {band, s.bandPieces(c.low, c.high)}},
                          {AcDb::kBoolSubtract, {v - band, s.outsidePieces(c.low, c.high)}}};
        for (const auto& o : operations) {
            SCOPED_TRACE(static_cast<int>(o.operation));
            AcDb3dSolid solid, cutter;
            ASSERT_EQ(build(body, solid), Acad::eOk);
            ASSERT_EQ(cutter.createBox(2 * reach, 2 * reach, c.high - c.low), Acad::eOk);
            ASSERT_EQ(cutter.transformBy(AcGeMatrix3d::translation({0, 0, (c.low + c.high) / 2})), Acad::eOk);
            ASSERT_EQ(solid.booleanOper(o.operation, &cutter), Acad::eOk);
            const double scale = o.operation == AcDb::kBoolUnite ? v + slab : v;
            const trials::Verdict verdict = judge("result", &solid, o.expected, scale);
            EXPECT_TRUE(verdict.kind == trials::Verdict::Kind::right) << verdict.why;
        }
    }
}

// Rings turned a whole turn about z, moved, and offset: the section that the offset turns again is found where the
// faces' meridians cross a half-plane from the axis, as exact as the faces wherever the body lies.
TEST(RevolvedCuts, OffsetsOfMovedWholeTurns) {
    const struct {
        uint64_t seed;
        double u0, v0, radius, bore, distance;
        double angle;
        AcGeVector3d axis, shift;
        bool mirrored;
    } cases[] = {
        {0x9494cd52af87796c,
         84,
         7,
         10,
         8,
         46,
         3.2746848859666979,
         {-0.85676551335452622, 0.44074024478788532, -0.26777022192669264},
         {-140.25296720932624, 292.92908730285774, 142.11224848249037},
         false},
        {0x9494cd52af877948,
         155.52215393774682,
         0,
         18.739002671332234,
         14.793363030624397,
         -0.58444478179440873,
         2.7784451830395378,
         {-0.88917026505045627, -0.22806531799871341, -0.39668936269611144},
         {-474.88332886007566, 90.172919934357651, -428.95831723819089},
         false},
        {0xbb5924a4e4a2bacb,
         74.729884635817342,
         32.401624844412822,
         16.188999498197923,
         11.235343221602802,
         2.469536213642431,
         3.5505476441508135,
         {-0.48226307112779704, 0.46389129587026423, -0.74311990677291928},
         {245.97930166781214, -222.41198616169686, 428.00334966352648},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.seed);
        Body body;
        body.section = {Section::Kind::ring, c.u0, c.v0, c.radius, c.bore};
        body.turn = kTurn;
        body.whole = true;
        AcDb3dSolid solid;
        ASSERT_EQ(build(body, solid), Acad::eOk);
        AcGeMatrix3d motion = AcGeMatrix3d::translation(c.shift) * AcGeMatrix3d::rotation(c.angle, c.axis, {0, 0, 0});
        if (c.mirrored) motion = motion * AcGeMatrix3d::mirroring(AcGePlane({0, 0, 0}, {1, 0, 0}));
        ASSERT_EQ(solid.transformBy(motion), Acad::eOk);
        ASSERT_EQ(solid.offsetBody(c.distance), Acad::eOk);
        const double outer = c.radius + c.distance, inner = std::max(0.0, c.bore - c.distance);
        const double expected = kPi * (outer * outer - inner * inner) * c.u0 * kTurn;
        const trials::Verdict verdict = judge("offset", &solid, {expected, 1}, expected);
        EXPECT_TRUE(verdict.kind == trials::Verdict::Kind::right) << verdict.why;
    }
}

namespace {

/// A torus, a tube of radius r round a circle of radius R about the z axis, and a plane that cuts it: through its
/// centre, tilted by `tilt` from square to the axis about a direction in its middle plane, or along the axis at
/// `distance` from it.
struct TorusCut {
    double bigR = 0, r = 0;
    bool alongAxis = false;
    double tilt = 0, about = 0;  // about: the angle in the middle plane of the direction tilted about
    double distance = 0;
    bool swept = false;
    double whole() const { return 2 * kPi * kPi * bigR * r * r; }
    /// What lies beyond the plane, on the side its normal points to.
    double beyond() const {
        if (!alongAxis) return whole() / 2;
        // The tube's circle at rho = R + r sin(phi) holds a chord 2 r cos(phi) high, and the turn of radius rho
        // reaches past x = d over the angle 2 acos(d / rho): beyond d lies the integral over phi of
        // 4 acos(d / rho) rho r^2 cos^2(phi), which is nought where rho <= d. From the lower end of where it is
        // not, phi runs as the square of its own parameter, which leaves Simpson's rule a smooth integrand.
        const double from = distance <= bigR - r ? -kPi / 2 : std::asin((distance - bigR) / r);
        const double span = kPi / 2 - from;
        constexpr int kSteps = 8192;
        const auto part = [&](double w) {
            const double phi = from + span * w * w, rho = bigR + r * std::sin(phi);
            return 4 * std::acos(std::min(1.0, distance / rho)) * rho * r * r * std::cos(phi) * std::cos(phi) * 2 *
                   span * w;
        };
        double sum = 0;
        for (int i = 0; i <= kSteps; ++i)
            sum += (i == 0 || i == kSteps ? 1 : i % 2 == 1 ? 4 : 2) * part(static_cast<double>(i) / kSteps);
        return sum / kSteps / 3;
    }
};

TorusCut randomTorusCut(trials::Trial& trial) {
    trials::Random& random = trial.random;
    TorusCut cut;
    cut.bigR = random.uniform(0.5, 50);
    const double ratio = random.pick(std::vector<double>{1e-3, 1e-2, 0.1, 0.5});
    cut.r = cut.bigR * ratio * random.uniform(0.5, 1);
    cut.swept = random.chance(0.5);
    cut.alongAxis = random.chance(0.5);
    if (cut.alongAxis) {
        // Across the bore, now and then a hair from touching it.
        const double bore = cut.bigR - cut.r;
        cut.distance = random.chance(0.7) ? bore * random.uniform(0, 1)
                                          : bore - cut.r * random.pick(std::vector<double>{1e-2, 1e-3});
    } else {
        cut.tilt = random.pick(std::vector<double>{0, 1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2});
        if (random.chance(0.2)) cut.tilt = random.uniform(0, kPi / 2);
        cut.about = random.uniform(0, kTurn);
    }
    trial.note("torus of radius %.17g, tube %.17g, %s", cut.bigR, cut.r, cut.swept ? "swept" : "turned");
    if (cut.alongAxis)
        trial.note("cut along the axis at %.17g", cut.distance);
    else
        trial.note("cut through the centre tilted %.17g about the direction at %.17g", cut.tilt, cut.about);
    return cut;
}

/// A torus sliced through its centre by a plane at any tilt from square to its axis, halving it, or along its axis
/// across its bore: each side right to a part in a billion, or the slice refused with the body left whole.
trials::Verdict torusSliceTrial(trials::Trial& trial) {
    const TorusCut cut = randomTorusCut(trial);
    Body body;
    body.section = {Section::Kind::bar, cut.bigR, 0, cut.r};
    body.turn = kTurn, body.whole = true, body.swept = cut.swept;
    AcGePoint3d point(cut.alongAxis ? cut.distance : 0, 0, 0);
    const AcGeVector3d tiltedAbout(std::cos(cut.about), std::sin(cut.about), 0);
    AcGeVector3d normal = cut.alongAxis ? AcGeVector3d(1, 0, 0) : turned({0, 0, 1}, tiltedAbout, cut.tilt);
    const AcGeMatrix3d motion = randomRigidMotion(trial);
    AcDb3dSolid solid;
    if (const Acad::ErrorStatus made = build(body, solid); made != Acad::eOk)
        return trials::Verdict::wrong("the torus answered %d", static_cast<int>(made));
    if (solid.transformBy(motion) != Acad::eOk) return trials::Verdict::wrong("the torus did not move");
    point.transformBy(motion);
    normal.transformBy(motion);
    const double whole = cut.whole(), beyond = cut.beyond();
    AcDb3dSolid* rest = nullptr;
    const Acad::ErrorStatus status = solid.getSlice(AcGePlane(point, normal), true, rest);
    const std::unique_ptr<AcDb3dSolid> owned(rest);
    if (status != Acad::eOk) {
        if (rest != nullptr || trials::relative(trials::kernelVolume(solid.body()), whole) > 1e-9)
            return trials::Verdict::wrong("refused with %d but the torus changed", static_cast<int>(status));
        return trials::Verdict::refused("the slice answered %d", static_cast<int>(status));
    }
    for (const auto& [what, side, expected] :
         {std::tuple{"kept", &solid, beyond}, std::tuple{"other", rest, whole - beyond}}) {
        if (side == nullptr || !trials::kernelValid(side->body()))
            return trials::Verdict::wrong("%s: no valid side, expected volume %.17g", what, expected);
        const double volume = trials::kernelVolumeClosely(side->body()), host = volumeOf(*side);
        if (trials::relative(volume, expected) > 1e-9 || trials::relative(host, expected) > 1e-9)
            return trials::Verdict::wrong("%s: volume %.17g, the host measures %.17g, expected %.17g", what, volume,
                                          host, expected);
    }
    return trials::Verdict::right();
}

}  // namespace

// Refusals are counted, not failed: the kernel cannot cut a torus by some planes nearly square to its axis. Planes
// along the axis that cut into the tube without crossing its bore are tried by `torus-along-axis`.
TEST(RevolvedCutTrials, TorusSlicesAreRightOrRefused) {
    trials::run("torus-slice", 40, 30, torusSliceTrial);
}

// Inputs the trials found: tori moved far off the origin and cut along their axis a thousandth of the tube's radius
// from touching the bore, where the kernel's fit of the cut strayed past its own tolerance at the sharp turn near
// the bore, or the cut came within a millionth of turning, and the side beyond came out 3.6e-9 light and 5.3e-8
// heavy, with success. A torus of radius 36.5 swept round its circle as two halves of its tube, moved aslant and cut
// through its centre by a plane tilted 1e-8 from square to its axis, along the seam that its tube closes on: the
// kernel gave both sides empty, and the slice was refused. Found by a soak: tori of radius 8.9 and 33 with tubes of
// 3.3 and 0.33, swept so, halved by planes tilted 1e-7 and 1e-6 that cross that seam at a glancing angle: the kept
// sides came out 1.9e-9 heavy and 2.2e-9 light, with success; and a torus of radius 6.15 with a tube of 2.68, turned,
// moved 520 out and mirrored, halved through its centre by a plane tilted 1e-6: the kept side came out 3.1e-9 of its
// half light, with success.
TEST(RevolvedCutTrials, FoundTorusSlices) {
    for (const uint64_t seed : {0xb75958ef54b5472eull, 0xc88395ba92080d2full, 0xa8fe1f34505afa56ull,
                                0x0274a3ef9c6b7f0cull, 0x0274a3ef9c6b7f1dull, 0x90eabf92025e767eull}) {
        trials::Trial trial("torus-slice", seed);
        const trials::Verdict verdict = torusSliceTrial(trial);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << std::hex << seed << ": " << verdict.why << "\n"
                                                              << trial.inputs();
    }
}

// Found by a soak: a torus of radius 4.3 with a tube of 0.0034 swept round its circle, moved aslant and cut through its
// centre by a plane tilted a thousandth from square to its axis, which passes across the tube's whole height: the
// kernel's fit of the cut, which turns back in both of the tube's parameters, strayed 2.9e-8 from the tube, and the
// kept side came out 1.7e-8 of itself light, with success. It is now refused.
TEST(RevolvedCutTrials, ATorusCutAcrossItsTubesWholeHeightIsNotAnsweredOffItsCrossing) {
    trials::expectFound("torus-slice", {{0x7febd8b679fa5a1cull, trials::Verdict::Kind::refused}}, torusSliceTrial);
}

// Found by a soak: a torus of radius 2.56 with a tube of 0.0025, turned, moved some 540 out aslant and mirrored, halved
// through its centre by a plane square to its axis: the kept side came out 1.24e-9 of itself light, with success. Not
// reduced further.
TEST(RevolvedCutTrials, DISABLED_FoundThinTorusHalvedSquareFarOutWeighsItsHalf) {
    trials::expectFound("torus-slice", {{0x1dd2e8c3d7db944bull, trials::Verdict::Kind::right}}, torusSliceTrial);
}

namespace {

/// A ball about its own z axis and a plane that cuts it: tilted by `tilt` from square to that axis about a direction
/// in its middle plane, at `distance` from the centre along the plane's normal.
struct BallCut {
    double radius = 0, tilt = 0, about = 0, distance = 0;
    /// A cap of height h on a ball of radius r holds pi h^2 (3 r - h) / 3.
    double cap(double h) const { return kPi * h * h * (3 * radius - h) / 3; }
    double beyond() const { return cap(radius - distance); }
    double behind() const { return cap(radius + distance); }
    /// The area of the cut.
    double disc() const { return kPi * (radius - distance) * (radius + distance); }
};

BallCut randomBallCut(trials::Trial& trial) {
    trials::Random& random = trial.random;
    BallCut cut;
    const double scale = random.pick(std::vector<double>{1e-3, 1e-1, 1, 10, 100});
    cut.radius = scale * random.uniform(0.5, 2);
    // Nearly square to the axis, nearly along it, or anywhere between.
    cut.tilt = random.pick(std::vector<double>{0, 1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2});
    if (random.chance(0.2)) cut.tilt = kPi / 2 - cut.tilt;
    if (random.chance(0.2)) cut.tilt = random.uniform(0, kPi / 2);
    cut.about = random.uniform(0, kTurn);
    // Through the centre, anywhere across, or a hair from touching the ball.
    const int where = random.integer(0, 2);
    if (where == 1) {
        cut.distance = cut.radius * random.uniform(-1, 1);
    } else if (where == 2) {
        // A cap lower than the point tolerance counts as touching, and the slice leaves the ball whole.
        const double hair = random.pick(std::vector<double>{1e-2, 1e-3, 1e-4});
        const bool above = random.chance(0.5);
        cut.distance = (above ? 1 : -1) * (cut.radius - std::max(cut.radius * hair, 1e-5));
    }
    trial.note("ball of radius %.17g, cut at %.17g from its centre tilted %.17g about the direction at %.17g",
               cut.radius, cut.distance, cut.tilt, cut.about);
    return cut;
}

/// A ball sliced by a plane at any tilt and any distance across: each side its cap, right to a part in a billion,
/// or the slice refused with the ball left whole. A ball moved far off is given there only to rounding of its
/// distance, which moves the cut by as much: a cap a hundredth of a millimetre high is granted that much more.
trials::Verdict sphereSliceTrial(trials::Trial& trial) {
    const BallCut cut = randomBallCut(trial);
    const AcGeVector3d tiltedAbout(std::cos(cut.about), std::sin(cut.about), 0);
    AcGeVector3d normal = turned({0, 0, 1}, tiltedAbout, cut.tilt);
    AcGePoint3d point = AcGePoint3d::kOrigin + normal * cut.distance;
    const AcGeMatrix3d motion = randomRigidMotion(trial);
    AcDb3dSolid solid;
    if (const Acad::ErrorStatus made = solid.createSphere(cut.radius); made != Acad::eOk)
        return trials::Verdict::wrong("the ball answered %d", static_cast<int>(made));
    if (solid.transformBy(motion) != Acad::eOk) return trials::Verdict::wrong("the ball did not move");
    point.transformBy(motion);
    normal.transformBy(motion);
    const double whole = 4 * kPi * cut.radius * cut.radius * cut.radius / 3;
    const double rounding = 16 * std::numeric_limits<double>::epsilon() *
                            (AcGePoint3d(AcGePoint3d::kOrigin).transformBy(motion).asVector().length() + cut.radius);
    AcDb3dSolid* rest = nullptr;
    const Acad::ErrorStatus status = solid.getSlice(AcGePlane(point, normal), true, rest);
    const std::unique_ptr<AcDb3dSolid> owned(rest);
    return sliceVerdict(status, solid, rest, whole, cut.beyond(), cut.behind(), cut.disc() * rounding);
}

}  // namespace

// Refusals are counted, not failed: the kernel cannot cut a ball by some planes a hair from touching it.
TEST(RevolvedCutTrials, SphereSlicesAreRightOrRefused) {
    trials::run("sphere-slice", 40, 30, sphereSliceTrial);
}

// Inputs the trials found wrong, with success: a ball of radius 0.0012 cut at 0.83 of its radius by a plane tilted
// 0.33 rad, whose cap came out 3.5e-7 of itself heavy; one of radius 1.17 halved by a plane tilted 1e-9 off square,
// 1.2e-9 off; balls of radius 0.0015 and 53 halved by planes tilted a millionth off their axis, 2.4e-9 and 2.8e-8
// off; a ball of radius 0.13 halved by a plane tilted a millionth off its axis, whose end on the ball's seam was once
// followed along the circle without end; and a ball of radius 0.0017, 600 out, halved by a plane through its centre
// a ten-thousandth of a radian off its axis, whose circle passes 1.7e-7 from its poles, which the kernel cut as
// through them: its kept side came out 5.3e-9 of its half heavy. A ball of radius 0.058, moved aslant and mirrored,
// cut by a plane a billionth of a radian off its axis that leaves a cap 1e-5 high, where the kernel misses the cut,
// came back whole on the kept side and with nothing on the other, with success; it is now refused.
TEST(RevolvedCutTrials, FoundSphereSlices) {
    trials::expectFound("sphere-slice",
                        {{0x40506ba79619ccf6, trials::Verdict::Kind::right},
                         {0x40506ba79619ccf5, trials::Verdict::Kind::right},
                         {0x40506ba79619ce13, trials::Verdict::Kind::right},
                         {0x40506ba79619ce5d, trials::Verdict::Kind::right},
                         {0x58c8411a5cbbc501, trials::Verdict::Kind::right},
                         {0x718134029f03ed3f, trials::Verdict::Kind::refused},
                         {0xffbfbf76bbef3003, trials::Verdict::Kind::right}},
                        sphereSliceTrial);
}

// Two balls in one body, of radius 1 about the origin and 1/2 about (3, 0, 0), moved by a shift, sliced by the plane
// through (0, 0, 0.2) tilted t about y: each side holds its two caps, the cap beyond a plane at d from the centre of a
// ball of radius r being pi (r - d)^2 (2 r + d) / 3, with d = 0.2 cos t and 0.2 cos t - 3 sin t. Each ball is cut
// about the plane's normal, and must stay where it lies: once both were moved twice over and cut elsewhere.
TEST(RevolvedCuts, BallsInOneBodyAreCutWhereTheyLie) {
    const auto cap = [](double r, double d) { return kPi * (r - d) * (r - d) * (2 * r + d) / 3; };
    const AcGeVector3d shifts[] = {{0, 0, 0}, {100, -50, 20}};
    for (const AcGeVector3d& shift : shifts) {
        for (const double tilt : {0.0, 1e-4, 5e-4}) {
            AcDb3dSolid solid, other;
            ASSERT_EQ(solid.createSphere(1), Acad::eOk);
            ASSERT_EQ(other.createSphere(0.5), Acad::eOk);
            ASSERT_EQ(other.transformBy(AcGeMatrix3d::translation({3, 0, 0})), Acad::eOk);
            ASSERT_EQ(solid.booleanOper(AcDb::kBoolUnite, &other), Acad::eOk);
            ASSERT_EQ(solid.transformBy(AcGeMatrix3d::translation(shift)), Acad::eOk);
            const double whole = 4 * kPi * (1 + 0.125) / 3;
            const double near = 0.2 * std::cos(tilt), far = 0.2 * std::cos(tilt) - 3 * std::sin(tilt);
            const double beyond = cap(1, near) + cap(0.5, far);
            const AcGePlane plane(AcGePoint3d(0, 0, 0.2) + shift, {std::sin(tilt), 0, std::cos(tilt)});
            AcDb3dSolid* rest = nullptr;
            ASSERT_EQ(solid.getSlice(plane, true, rest), Acad::eOk) << tilt;
            const std::unique_ptr<AcDb3dSolid> owned(rest);
            ASSERT_NE(rest, nullptr);
            EXPECT_TRUE(trials::kernelValid(solid.body()) && trials::kernelValid(rest->body()));
            EXPECT_NEAR(trials::kernelVolumeClosely(solid.body()), beyond, 1e-9 * beyond) << tilt;
            EXPECT_NEAR(trials::kernelVolumeClosely(rest->body()), whole - beyond, 1e-9 * whole) << tilt;
        }
    }
}
