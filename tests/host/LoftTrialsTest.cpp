#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "BodyTrials.h"
#include "SolidMeasures.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/curves/AcDbSpline.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbLoftOptions.h"
#include "host/modeler/AcDbRegion.h"
#include "trials/KernelCheck.h"
#include "trials/Sections.h"
#include "trials/Trials.h"

// Lofts judged by closed forms. Similar sections scaled by k and lofted straight make a frustum of a cone,
// V = A0 L (1 + k + k^2) / 3, holes and all. Along an arc each slice stands square to it: by Pappus on every slice,
// V is the integral over the angle of the area times the radius at which its centre of area turns. Along a
// polyline the sections keep their width in the path's plane, even about the path, and grow only across it: every
// strip of the width is then ruled along its own length, the mitres add on the outside what they take on the
// inside, and V is the integral of the area along the path.

namespace {

using trials::Outline;

constexpr double kPi = 3.14159265358979323846;

void scaleLoop(trials::Loop& loop, double ku, double kv) {
    for (trials::Point2& corner : loop.corners) corner = {corner.u * ku, corner.v * kv};
    loop.centre = {loop.centre.u * ku, loop.centre.v * kv};
    loop.radius *= ku;
}

Outline scaled(Outline outline, double ku, double kv) {
    scaleLoop(outline.outer, ku, kv);
    for (trials::Loop& hole : outline.holes) scaleLoop(hole, ku, kv);
    return outline;
}

struct Lofted {
    Acad::ErrorStatus status = Acad::eOk;
    AcDb3dSolid solid;
};

/// Lofts the regions, along the path when there is one. A region that cannot be made is reported as such.
trials::Verdict loftAndJudge(const std::vector<std::unique_ptr<AcDbRegion>>& regions, AcDbEntity* path, double expected,
                             double tolerance, const bodytrials::Further& further) {
    AcArray<AcDbEntity*> sections, guides;
    for (const auto& region : regions) {
        if (region == nullptr) return trials::Verdict::wrong("a section's region was refused");
        sections.append(region.get());
    }
    AcDb3dSolid solid;
    if (solid.createBox(1, 1, 1) != Acad::eOk) return trials::Verdict::wrong("no box");
    AcDbLoftOptions options;
    const Acad::ErrorStatus status = solid.createLoftedSolid(sections, guides, path, options);
    if (status != Acad::eOk) {
        if (std::abs(trials::kernelVolume(solid.body()) - 1) > 1e-9)
            return trials::Verdict::wrong("refused with status %d and the old body changed", status);
        return trials::Verdict::refused("status %d", status);
    }
    if (!trials::kernelValid(solid.body())) return trials::Verdict::wrong("the kernel finds the body unsound");
    if (trials::kernelSolids(solid.body()) != 1)
        return trials::Verdict::wrong("%d solids", trials::kernelSolids(solid.body()));
    // The quick integration is taken where it meets the closed form; where it misses, a closer one judges.
    double volume = trials::kernelVolume(solid.body());
    if (trials::relative(volume, expected) > tolerance) volume = trials::kernelVolumeClosely(solid.body());
    if (trials::relative(volume, expected) > tolerance)
        return trials::Verdict::wrong("volume %.17g, expected %.17g", volume, expected);
    const double reported = volumeOf(solid);
    if (trials::relative(reported, expected) > tolerance)
        return trials::Verdict::wrong("the host measures the body %.17g, expected %.17g", reported, expected);
    return further ? further(solid, expected, tolerance) : trials::Verdict::right();
}

/// Of the special corner angles a third of the time, else anything up to 150 degrees.
double cornerAngle(trials::Random& random) {
    const std::vector<double> special{0.0, 1e-9, 1e-6, 1e-3};
    const double angle = random.chance(0.35) ? random.pick(special) : random.uniform(0.01, 150 * kPi / 180);
    return random.chance(0.5) ? angle : -angle;
}

/// Outlines even about v's axis, holes included, for the polyline lofts.
Outline evenOutline(trials::Random& random, double size) {
    const double depth = random.uniform(0.5, 1.5) * size, width = random.uniform(0.3, 1.0) * size;
    const double thin = size / 40;
    switch (random.integer(0, 3)) {
        case 0: return trials::rectangle(width, depth).centred();
        case 1: {
            const double web = random.uniform(thin, width / 3), flange = random.uniform(thin, depth / 4);
            return trials::iSection(depth, width, flange, web).centred();
        }
        case 2: return trials::plus(width, random.uniform(thin, width / 3));
        default: {
            Outline box = trials::rectangle(width, depth).centred();
            box.name = "box";
            const double wall = random.uniform(thin, width / 4);
            trials::Loop hole;
            hole.corners = {{-width / 2 + wall, -depth / 2 + wall},
                            {width / 2 - wall, -depth / 2 + wall},
                            {width / 2 - wall, depth / 2 - wall},
                            {-width / 2 + wall, depth / 2 - wall}};
            box.holes.push_back(hole);
            return box;
        }
    }
}

}  // namespace

trials::Verdict bodytrials::loftLineTrial(trials::Trial& trial, const Further& further) {
    trials::Random& random = trial.random;
    const double size = random.uniform(1, 500);
    const Outline outline = trials::randomOutline(random, size);
    const AcGeVector3d along = random.direction();
    const trials::Frame frame = trials::randomFrame(random, random.point(1000), along);
    const double length = random.uniform(0.05, 5) * size, k = random.uniform(0.3, 1.6);
    // The far section may stand off to the side: the loft is then an oblique frustum of the same volume.
    const double asideY = random.uniform(-1, 1), asideX = random.uniform(-1, 1);
    const AcGeVector3d aside = (frame.x * asideX + frame.y * asideY) * size * 0.3;
    const trials::Frame far{frame.origin + along * length + aside, frame.x, frame.y};
    trial.note("%s; length %.17g, k %.17g", trials::describe(outline).c_str(), length, k);
    trial.note(
        "origin (%.17g, %.17g, %.17g), x (%.17g, %.17g, %.17g), y (%.17g, %.17g, %.17g), aside (%.17g, %.17g, "
        "%.17g)",
        frame.origin.x, frame.origin.y, frame.origin.z, frame.x.x, frame.x.y, frame.x.z, frame.y.x, frame.y.y,
        frame.y.z, aside.x, aside.y, aside.z);
    // Half the time along a line through the first section's origin, square to both sections.
    const bool alongLine = random.chance(0.5);
    if (alongLine) trial.note("along a line");
    AcDbLine line(frame.origin, frame.origin + along * length);
    std::vector<std::unique_ptr<AcDbRegion>> regions;
    regions.push_back(trials::makeRegion(outline, frame));
    regions.push_back(trials::makeRegion(scaled(outline, k, k), far));
    return loftAndJudge(regions, alongLine ? &line : nullptr, outline.area() * length * (1 + k + k * k) / 3, 1e-8,
                        further);
}

namespace {

/// Similar sections along an arc; with `same`, each station's section is the first one, its scale drawn and left
/// unused, so that the arc turns the section unchanged.
trials::Verdict loftArcTrialOf(trials::Trial& trial, const bodytrials::Further& further, bool same) {
    trials::Random& random = trial.random;
    const double size = random.uniform(1, 300);
    const Outline centred = trials::randomOutline(random, size).centred();
    // Half the time the centre of area stands off the arc, in any direction in the section's plane.
    double offU = 0, offV = 0;
    if (random.chance(0.5)) {
        const double heading = random.uniform(0, 2 * kPi);
        const double off = random.uniform(0, 1) * centred.reach();
        offU = off * std::cos(heading), offV = off * std::sin(heading);
    }
    const Outline outline = centred.moved(offU, offV);
    const double radius = random.uniform(2, 20) * outline.reach();
    const std::vector<double> special{kPi / 180, kPi / 2, kPi, 359 * kPi / 180};
    const double sweep = random.chance(0.3) ? random.pick(special) : random.uniform(kPi / 180, 359 * kPi / 180);
    const AcGePoint3d centre = random.point(1000);
    const AcGeVector3d normal = random.direction();
    const double twist = random.uniform(0, 2 * kPi);
    // Two or three stations, the first at the arc's start and the last at its end.
    std::vector<double> angles{0, sweep}, scales{1, random.uniform(0.3, 1.6)};
    if (random.chance(0.5)) {
        angles.insert(angles.begin() + 1, random.uniform(0.2, 0.8) * sweep);
        scales.insert(scales.begin() + 1, random.uniform(0.3, 1.6));
    }
    if (same) std::fill(scales.begin(), scales.end(), 1.0);
    trial.note("%s; radius %.17g, sweep %.17g, twist %.17g, stations %zu, scales %.17g %.17g %.17g",
               trials::describe(outline).c_str(), radius, sweep, twist, angles.size(), scales[0], scales[1],
               scales.back());
    const AcGeVector3d x = normal.perpVector(), y = normal.crossProduct(x);
    // The width's share toward the arc's centre is -cos(twist), the height's sin(twist).
    const double inward = -offU * std::cos(twist) + offV * std::sin(twist);
    trial.note("offset toward the centre %.17g; centre (%.17g, %.17g, %.17g), normal (%.17g, %.17g, %.17g)", inward,
               centre.x, centre.y, centre.z, normal.x, normal.y, normal.z);
    std::vector<std::unique_ptr<AcDbRegion>> regions;
    double expected = 0;
    for (size_t i = 0; i < angles.size(); ++i) {
        const AcGeVector3d out = x * std::cos(angles[i]) + y * std::sin(angles[i]);
        const AcGeVector3d u = out * std::cos(twist) + normal * std::sin(twist);
        const AcGeVector3d v = normal * std::cos(twist) - out * std::sin(twist);
        regions.push_back(trials::makeRegion(scaled(outline, scales[i], scales[i]), {centre + out * radius, u, v}));
        if (i > 0) {
            const double a = scales[i - 1], b = scales[i];
            expected += outline.area() * radius * (angles[i] - angles[i - 1]) *
                        ((a * a + a * b + b * b) / 3 - inward / radius * (a + b) * (a * a + b * b) / 4);
        }
    }
    AcDbArc arc(centre, normal, radius, 0, sweep);
    return loftAndJudge(regions, &arc, expected, 1e-8, further);
}

}  // namespace

trials::Verdict bodytrials::loftArcTrial(trials::Trial& trial, const Further& further) {
    return loftArcTrialOf(trial, further, false);
}

trials::Verdict bodytrials::loftPolylineTrial(trials::Trial& trial, const Further& further) {
    trials::Random& random = trial.random;
    const double size = random.uniform(1, 300);
    const Outline outline = evenOutline(random, size);
    const double reach = outline.reach();
    // A turtle's walk: straight legs meet at corners, arcs run on tangent to what they join. A straight leg
    // is long enough that the mitres at its two ends stay apart, each reaching reach * tan(turn / 2).
    struct Leg {
        bool arc;
        double length, turn;  // turn: an arc's sweep, or a corner's angle before a straight leg
        AcGePoint2d start;
        double heading;   // at the leg's start, past the corner before it
        double from, to;  // the stretch of a straight leg clear of its mitres
    };
    const int count = random.integer(2, 5);
    std::vector<Leg> legs;
    for (int i = 0; i < count; ++i) {
        const bool arc = i > 0 && !legs.back().arc && random.chance(0.35);
        double turn = 0;
        if (arc) {
            const int side = random.chance(0.5) ? 1 : -1;
            turn = side * random.uniform(10, 180) * kPi / 180;
        } else if (i > 0 && !legs.back().arc) {
            turn = cornerAngle(random);
        }
        legs.push_back({arc, 0, turn, {}, 0, 0, 0});
    }
    for (size_t i = 0; i < legs.size(); ++i) {
        Leg& leg = legs[i];
        if (leg.arc) {
            leg.length = random.uniform(2, 10) * reach * std::abs(leg.turn);
            continue;
        }
        const double before = reach * std::tan(std::abs(leg.turn) / 2);
        const double after =
            i + 1 < legs.size() && !legs[i + 1].arc ? reach * std::tan(std::abs(legs[i + 1].turn) / 2) : 0;
        leg.from = before + 0.2 * reach;
        leg.to = leg.from + random.uniform(1, 5) * reach;
        leg.length = leg.to + after + 0.2 * reach;
    }
    const double atY = random.uniform(-500, 500), atX = random.uniform(-500, 500);
    AcGePoint2d at(atX, atY);
    double heading = random.uniform(0, 2 * kPi);
    for (Leg& leg : legs) {
        if (!leg.arc) heading += leg.turn;
        leg.start = at, leg.heading = heading;
        if (leg.arc) {
            const double radius = leg.length / std::abs(leg.turn);
            const AcGeVector2d left(-std::sin(heading), std::cos(heading));
            const AcGePoint2d centre = at + left * (leg.turn > 0 ? radius : -radius);
            const AcGeVector2d spoke = at - centre;
            const double c = std::cos(leg.turn), s = std::sin(leg.turn);
            at = centre + AcGeVector2d(spoke.x * c - spoke.y * s, spoke.x * s + spoke.y * c);
            heading += leg.turn;
        } else {
            at = at + AcGeVector2d(std::cos(heading), std::sin(heading)) * leg.length;
        }
    }
    AcDbPolyline path;
    for (size_t i = 0; i < legs.size(); ++i) {
        // A leg's bulge sits on the vertex it starts from; a corner before a straight leg is its start vertex.
        const double bulge = legs[i].arc ? std::tan(legs[i].turn / 4) : 0;
        path.addVertexAt(static_cast<unsigned>(i), legs[i].start, bulge);
    }
    path.addVertexAt(static_cast<unsigned>(legs.size()), at);
    // Stations at the ends and, half the time, one in the middle of a leg.
    struct Station {
        double along;
        AcGePoint2d point;
        double heading;
    };
    double total = 0;
    for (const Leg& leg : legs) total += leg.length;
    std::vector<Station> stations{{0, legs.front().start, legs.front().heading}, {total, at, heading}};
    if (random.chance(0.5)) {
        const size_t index = static_cast<size_t>(random.integer(0, static_cast<int>(legs.size()) - 1));
        const Leg& leg = legs[index];
        double before = 0;
        for (size_t i = 0; i < index; ++i) before += legs[i].length;
        const double part = leg.arc ? random.uniform(0.2, 0.8) : random.uniform(leg.from, leg.to) / leg.length;
        Station middle{before + part * leg.length, leg.start, leg.heading};
        if (leg.arc) {
            const double radius = leg.length / std::abs(leg.turn);
            const AcGeVector2d left(-std::sin(leg.heading), std::cos(leg.heading));
            const AcGePoint2d centre = leg.start + left * (leg.turn > 0 ? radius : -radius);
            const AcGeVector2d spoke = leg.start - centre;
            const double angle = part * leg.turn, c = std::cos(angle), s = std::sin(angle);
            middle.point = centre + AcGeVector2d(spoke.x * c - spoke.y * s, spoke.x * s + spoke.y * c);
            middle.heading = leg.heading + angle;
        } else {
            middle.point = leg.start + AcGeVector2d(std::cos(leg.heading), std::sin(leg.heading)) * part * leg.length;
        }
        stations.insert(stations.begin() + 1, middle);
    }
    std::vector<double> scales;
    for (size_t i = 0; i < stations.size(); ++i) scales.push_back(i == 0 ? 1.0 : random.uniform(0.3, 1.6));
    trial.note("%s; %zu legs, stations %zu, scales %.17g %.17g %.17g", trials::describe(outline).c_str(), legs.size(),
               stations.size(), scales[0], scales[1], scales.back());
    for (const Leg& leg : legs)
        trial.note("leg %s from (%.17g, %.17g) heading %.17g: length %.17g turn %.17g", leg.arc ? "arc" : "line",
                   leg.start.x, leg.start.y, leg.heading, leg.length, leg.turn);
    std::vector<std::unique_ptr<AcDbRegion>> regions;
    double expected = 0;
    for (size_t i = 0; i < stations.size(); ++i) {
        const Station& station = stations[i];
        const AcGeVector3d left(-std::sin(station.heading), std::cos(station.heading), 0);
        regions.push_back(
            trials::makeRegion(scaled(outline, 1, scales[i]),
                               {AcGePoint3d(station.point.x, station.point.y, 0), left, AcGeVector3d::kZAxis}));
        if (i > 0)
            expected += outline.area() * (station.along - stations[i - 1].along) * (scales[i] + scales[i - 1]) / 2;
    }
    return loftAndJudge(regions, &path, expected, 1e-7, further);
}

// Equal sections, holes and round outlines included, centred on a 3-D polyline whose corners turn about any
// axis: each mitre adds outside what it takes inside, so V = A L.
trials::Verdict bodytrials::loftSpacePolylineTrial(trials::Trial& trial, const Further& further) {
    trials::Random& random = trial.random;
    const double size = random.uniform(1, 300);
    const Outline outline = trials::randomOutline(random, size).centred();
    const double reach = outline.reach();
    const int legs = random.integer(2, 5);
    std::vector<AcGeVector3d> directions{random.direction()};
    std::vector<double> turns{0};
    for (int i = 1; i < legs; ++i) {
        const double turn = cornerAngle(random);
        AcGeVector3d next = directions.back();
        next.rotateBy(turn, random.squareTo(directions.back()));
        directions.push_back(next);
        turns.push_back(std::abs(turn));
    }
    turns.push_back(0);
    AcGePoint3dArray vertices;
    vertices.append(random.point(1000));
    double length = 0;
    for (int i = 0; i < legs; ++i) {
        const double leg =
            reach * (std::tan(turns[i] / 2) + std::tan(turns[i + 1] / 2)) + random.uniform(0.5, 5) * reach;
        vertices.append(vertices.last() + directions[i] * leg);
        length += leg;
    }
    // The far section is the first carried over the corners without twist.
    AcGeVector3d u = random.squareTo(directions.front());
    AcGeVector3d v = directions.front().crossProduct(u);
    const trials::Frame first{vertices.first(), u, v};
    for (int i = 1; i < legs; ++i) {
        const AcGeVector3d axis = directions[i - 1].crossProduct(directions[i]);
        if (axis.length() <= 1e-300) continue;
        const double angle = directions[i - 1].angleTo(directions[i]);
        u.rotateBy(angle, axis.normal());
        v.rotateBy(angle, axis.normal());
    }
    trial.note("%s; %d legs, length %.17g", trials::describe(outline).c_str(), legs, length);
    for (int i = 0; i <= legs; ++i)
        trial.note("vertex (%.17g, %.17g, %.17g)", vertices[i].x, vertices[i].y, vertices[i].z);
    std::vector<std::unique_ptr<AcDbRegion>> regions;
    regions.push_back(trials::makeRegion(outline, first));
    regions.push_back(trials::makeRegion(outline, {vertices.last(), u, v}));
    AcDb3dPolyline path(AcDb::k3dSimplePoly, vertices);
    return loftAndJudge(regions, &path, outline.area() * length, 1e-7, further);
}

TEST(LoftTrials, SimilarSectionsAlongALineMakeAFrustum) {
    const trials::Tally tally =
        trials::run("loft-line", 200, 20, [](trials::Trial& trial) { return bodytrials::loftLineTrial(trial); });
    EXPECT_EQ(tally.refused, 0);
}

TEST(LoftTrials, SimilarSectionsAlongAnArcFollowIt) {
    const trials::Tally tally =
        trials::run("loft-arc", 80, 30, [](trials::Trial& trial) { return bodytrials::loftArcTrial(trial); });
    EXPECT_EQ(tally.refused, 0);
}

// A section lofted to itself round an arc turns the sides of a polygon as the planes, cylinders and cones they sweep:
// V = A R theta (1 - e / R), e its centre of area's offset toward the arc's centre.
TEST(LoftTrials, SectionsLoftedToThemselvesRoundAnArcTurnUnchanged) {
    const trials::Tally tally =
        trials::run("loft-arc-same", 40, 30, [](trials::Trial& trial) { return loftArcTrialOf(trial, {}, true); });
    EXPECT_EQ(tally.refused, 0);
}

TEST(LoftTrials, SectionsAlongAPolylineGoLegByLeg) {
    const trials::Tally tally = trials::run("loft-polyline", 150, 20,
                                            [](trials::Trial& trial) { return bodytrials::loftPolylineTrial(trial); });
    EXPECT_EQ(tally.refused, 0);
}

TEST(LoftTrials, EqualSectionsAlongASpacePolylineAreMitred) {
    const trials::Tally tally = trials::run(
        "loft-space-polyline", 100, 20, [](trials::Trial& trial) { return bodytrials::loftSpacePolylineTrial(trial); });
    EXPECT_EQ(tally.refused, 0);
}

// Similar sections scaled by k from one end of an arc to the other, centred on it: by Pappus on each slice
// V = A R sweep (1 + k + k^2) / 3. A T along 359 degrees of an arc of radius 2092 was 4e-9 light, its faces following
// the arc through points 2 degrees apart, and the kernel's integration to 1e-10 over their many spans found it 1.1e-7
// light.
TEST(LoftTrials, FixedCasesAlongArcs) {
    struct Case {
        const char* name;
        Outline outline;
        double radius, sweep, twist, k;
    };
    const Case cases[] = {
        {"T along nearly a whole turn",
         trials::tee(155.33248697169432, 132.45747120206804, 10.577595807066728, 8.9689055131898456).centred(),
         2091.7529973069863, 6.2657320146596422, 2.3263286946305932, 0.65563783352591021},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AcGeVector3d normal = AcGeVector3d::kZAxis, x = normal.perpVector(), y = normal.crossProduct(x);
        std::vector<std::unique_ptr<AcDbRegion>> regions;
        for (const double angle : {0.0, c.sweep}) {
            const double scale = angle > 0 ? c.k : 1;
            const AcGeVector3d out = x * std::cos(angle) + y * std::sin(angle);
            const AcGeVector3d u = out * std::cos(c.twist) + normal * std::sin(c.twist);
            const AcGeVector3d v = normal * std::cos(c.twist) - out * std::sin(c.twist);
            regions.push_back(
                trials::makeRegion(scaled(c.outline, scale, scale), {AcGePoint3d::kOrigin + out * c.radius, u, v}));
        }
        AcDbArc arc(AcGePoint3d::kOrigin, normal, c.radius, 0, c.sweep);
        const double expected = c.outline.area() * c.radius * c.sweep * (1 + c.k + c.k * c.k) / 3;
        const trials::Verdict verdict = loftAndJudge(regions, &arc, expected, 1e-9, {});
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
    }
    // A rectangle with a square and a round hole, its centre of area 49 off the arc and scaled to 0.31 along 8
    // degrees of it, came out 2.2e-8 light.
    trials::expectFound("loft-arc", {{0x2d6100ecc4204908ull, trials::Verdict::Kind::right}},
                        [](trials::Trial& trial) { return bodytrials::loftArcTrial(trial); });
}

/// Stations that run back along the path, as those of overlapping slopes do, cannot be lofted through in order
/// without the body folding back on itself: every path must refuse them and keep the old body.
trials::Verdict turningBackTrial(trials::Trial& trial) {
    trials::Random& random = trial.random;
    const double size = random.uniform(1, 300);
    const int kind = random.integer(0, 5);
    const char* const kinds[] = {"line",  "straight polyline", "straight 3-D polyline", "cornered polyline", "arc",
                                 "spline"};
    // The kernel's pipe along a spline takes no holes.
    const Outline outline =
        (kind == 5 ? trials::randomPolygon(random, size) : trials::randomOutline(random, size)).centred();
    const double reach = outline.reach();
    // A cornered polyline turns after `length` and runs on as far again; stations keep clear of the mitre.
    const double turn = (random.chance(0.5) ? 1 : -1) * random.uniform(10, 150) * kPi / 180;
    const double clear = kind == 3 ? reach * std::tan(std::abs(turn) / 2) + 0.1 * reach : 0;
    const double length = random.uniform(2, 20) * reach + 4 * clear;
    const AcGePoint3d origin(random.uniform(-500, 500), random.uniform(-500, 500), 0);
    const double heading = random.uniform(0, 2 * kPi);
    const AcGeVector3d flat(std::cos(heading), std::sin(heading), 0);
    const AcGeVector3d along = kind == 2 || kind == 5 ? random.direction() : flat;
    AcGeVector3d onward = along;
    onward.rotateBy(turn, AcGeVector3d::kZAxis);
    // An arc's angles are kept within a turn, so a longer one would wrap round to a short arc on which the
    // stations can run one way, and at a whole turn its end comes back to its start, where a section at one end
    // stands at the other as well. Short of that an arc holds any sweep, so it stays a thousandth of a radian short
    // of a turn: its ends then lie at least 2e-3 of the section's reach apart (the radius is at least twice the
    // reach), clear of the ten-thousandth of a section's size, under 5e-4 of that reach, that a section may lie past
    // an end and still stand there.
    const double drawnRadius = random.uniform(2, 20) * reach;
    const double radius = kind == 4 ? std::max(drawnRadius, length / (2 * kPi - 1e-3)) : drawnRadius;
    const double bow = random.chance(0.5) ? random.uniform(0, 0.02) : 0;
    struct Place {
        AcGePoint3d point;
        AcGeVector3d tangent;
    };
    const auto place = [&](double distance) -> Place {
        switch (kind) {
            case 3:
                if (distance > length) return {origin + along * length + onward * (distance - length), onward};
                return {origin + along * distance, along};
            case 4: {
                const double angle = distance / radius;
                const AcGeVector3d left = AcGeVector3d::kZAxis.crossProduct(flat);
                return {origin + (flat * std::sin(angle) - left * std::cos(angle)) * radius + left * radius,
                        flat * std::cos(angle) + left * std::sin(angle)};
            }
            default: return {origin + along * distance, along};
        }
    };
    // Stations spread over the run, clear of a corner, each at least 0.6 of their spacing from the next; then one
    // neighbouring pair swapped, so that they turn back.
    const int count = random.integer(3, 5);
    const double span = (kind == 3 ? 2 * length : length) - 2 * clear, spacing = span / (count - 1);
    std::vector<double> stations;
    for (int i = 0; i < count; ++i) {
        const double spread = std::clamp(spacing * (i + random.uniform(-0.2, 0.2)), 0.0, span);
        stations.push_back(spread < length - clear ? spread : spread + 2 * clear);
    }
    const size_t swapped = static_cast<size_t>(random.integer(0, count - 2));
    std::swap(stations[swapped], stations[swapped + 1]);
    if (random.chance(0.5)) std::reverse(stations.begin(), stations.end());
    trial.note("%s along a %s; length %.17g, turn %.17g, radius %.17g, bow %.17g", trials::describe(outline).c_str(),
               kinds[kind], length, turn, radius, bow);
    for (const double station : stations) trial.note("station %.17g", station);
    std::unique_ptr<AcDbCurve> path;
    const auto at = [&](double distance) { return place(distance).point; };
    switch (kind) {
        case 0: path = std::make_unique<AcDbLine>(at(0), at(length)); break;
        case 1:
        case 3: {
            auto polyline = std::make_unique<AcDbPolyline>();
            const double corner = kind == 3 ? length : random.uniform(0.2, 0.8) * length;
            const double end = kind == 3 ? 2 * length : length;
            for (const double distance : {0.0, corner, end})
                polyline->addVertexAt(polyline->numVerts(), AcGePoint2d(at(distance).x, at(distance).y));
            path = std::move(polyline);
            break;
        }
        case 2: {
            AcGePoint3dArray vertices;
            for (const double distance : {0.0, random.uniform(0.2, 0.8) * length, length})
                vertices.append(at(distance));
            path = std::make_unique<AcDb3dPolyline>(AcDb::k3dSimplePoly, vertices);
            break;
        }
        case 4: {
            const AcGeVector3d left = AcGeVector3d::kZAxis.crossProduct(flat);
            const AcGePoint3d centre = origin + left * radius;
            const double start = AcGeVector3d::kXAxis.angleTo(-left, AcGeVector3d::kZAxis);
            path = std::make_unique<AcDbArc>(centre, AcGeVector3d::kZAxis, radius, start, start + length / radius);
            break;
        }
        default: {
            const AcGeVector3d side = random.squareTo(along);
            AcGePoint3dArray fit;
            for (int i = 0; i <= 4; ++i) {
                const double t = i / 4.0;
                fit.append(at(t * length) + side * (4 * bow * length * t * (1 - t)));
            }
            path = std::make_unique<AcDbSpline>(fit);
        }
    }
    std::vector<std::unique_ptr<AcDbRegion>> regions;
    for (const double station : stations) {
        const Place p = place(station);
        const AcGeVector3d x = random.squareTo(p.tangent);
        const double k = random.uniform(0.3, 1.6);
        regions.push_back(trials::makeRegion(scaled(outline, k, k), {p.point, x, p.tangent.crossProduct(x)}));
    }
    const trials::Verdict verdict = loftAndJudge(regions, path.get(), 0, 0, {});
    if (verdict.kind == trials::Verdict::Kind::refused) return trials::Verdict::right();
    if (verdict.kind == trials::Verdict::Kind::wrong && verdict.why.find("old body") != std::string::npos)
        return verdict;
    return trials::Verdict::wrong("stations that turn back were lofted");
}

TEST(LoftTrials, SectionsThatTurnBackAlongThePathAreRefused) {
    const trials::Tally tally = trials::run("loft-turning-back", 200, 20, turningBackTrial);
    EXPECT_EQ(tally.refused, 0);
}

// Arcs drawn longer than a whole turn, 9.16 and 9.57 rad, wrapped round to arcs of 2.88 and 3.29 rad on which the
// stations ran one way: the loft was sound, and the trial expected a refusal.
TEST(LoftTrials, SectionsThatTurnBackAlongAnArcOfLessThanATurnAreRefused) {
    trials::expectFound(
        "loft-turning-back",
        {{0x1b7df516c83e2823ull, trials::Verdict::Kind::right}, {0x1b7df516c83e3929ull, trials::Verdict::Kind::right}},
        turningBackTrial);
}

/// Splines through points of an arc, in any plane, or of a helix. Along the arc's spline similar sections scaled
/// from one station to the next make, by Pappus on each slice, the arc's frustums; along the helix's equal
/// sections make V = A L with the helix's length. Stations lie anywhere along the spline, in either order; the
/// spline runs within 3.4e-7 of the radius of the curve it is fitted to, nearest its ends, and between fit points
/// within a few parts in 10^8.
trials::Verdict splineTrial(trials::Trial& trial) {
    trials::Random& random = trial.random;
    const double size = random.uniform(1, 300);
    const Outline outline = trials::randomPolygon(random, size).centred();
    const double radius = random.uniform(4, 20) * outline.reach();
    const double sweep = random.uniform(20, 300) * kPi / 180;
    const bool helix = random.chance(0.4);
    const double rise = helix ? random.uniform(-1, 1) * radius : 0;  // along the axis over the sweep
    const AcGePoint3d centre = random.point(1000);
    const AcGeVector3d axis = random.direction(), x = random.squareTo(axis), y = axis.crossProduct(x);
    const double length = std::hypot(radius * sweep, rise);
    const auto pointAt = [&](double angle) {
        return centre + (x * std::cos(angle) + y * std::sin(angle)) * radius + axis * (rise * angle / sweep);
    };
    const auto tangentAt = [&](double angle) {
        return ((y * std::cos(angle) - x * std::sin(angle)) * radius + axis * (rise / sweep)).normal();
    };
    // The section's width carried along without twist: about the normal to the axis, turned against the normal
    // by the torsion c / (r^2 + c^2) times the distance, which is c angle / sqrt(r^2 + c^2), c the rise per radian.
    const double twist = random.uniform(0, 2 * kPi), perRadian = rise / sweep;
    const auto widthAt = [&](double angle) {
        const AcGeVector3d normal = -(x * std::cos(angle) + y * std::sin(angle));
        const AcGeVector3d binormal = tangentAt(angle).crossProduct(normal);
        const double turn = twist - perRadian * angle / std::hypot(radius, perRadian);
        return normal * std::cos(turn) + binormal * std::sin(turn);
    };
    AcGePoint3dArray fit;
    const int points = 8 + static_cast<int>(std::ceil(sweep / (kPi / 48)));
    for (int i = 0; i <= points; ++i) fit.append(pointAt(sweep * i / points));
    AcDbSpline path(fit);
    const int count = random.integer(2, 4);
    std::vector<double> at;
    for (int i = 0; i < count; ++i) at.push_back(random.uniform(0, 1));
    if (random.chance(0.4)) at.front() = 0;
    if (random.chance(0.4)) at.back() = 1;
    std::sort(at.begin(), at.end());
    bool apart = true;
    for (size_t i = 1; i < at.size(); ++i) apart = apart && at[i] - at[i - 1] > 0.05;
    if (!apart) return trials::Verdict::right();
    if (random.chance(0.5)) std::reverse(at.begin(), at.end());
    std::vector<double> scales;
    for (int i = 0; i < count; ++i) scales.push_back(helix ? 1.0 : random.uniform(0.5, 1.5));
    trial.note("%s; radius %.17g, sweep %.17g, rise %.17g, twist %.17g, %d stations", trials::describe(outline).c_str(),
               radius, sweep, rise, twist, count);
    for (int i = 0; i < count; ++i) trial.note("station at %.17g, scale %.17g", at[i], scales[i]);
    std::vector<std::unique_ptr<AcDbRegion>> regions;
    double expected = 0;
    for (int i = 0; i < count; ++i) {
        const double angle = sweep * at[i];
        const AcGeVector3d tangent = tangentAt(angle);
        const AcGeVector3d u = widthAt(angle);
        regions.push_back(
            trials::makeRegion(scaled(outline, scales[i], scales[i]), {pointAt(angle), u, tangent.crossProduct(u)}));
        if (i > 0) {
            const double a = scales[i - 1], b = scales[i];
            expected += outline.area() * length * std::abs(at[i] - at[i - 1]) * (a * a + a * b + b * b) / 3;
        }
    }
    return loftAndJudge(regions, &path, expected, 1e-6, {});
}

/// The volume of similar sections of area `area` at scale 1 lofted along a plane spline from the point `from` to the
/// point `to`, scaled from a to b linearly with the distance along it, their centre of area `inward` toward the
/// spline's centre of curvature at scale 1. By Pappus on each slice square to the spline, V is the integral over the
/// length of A0 s^2 (1 - kappa s e), kappa the spline's own curvature, worked out here by Simpson's rule.
double volumeAlongSpline(const AcDbSpline& path, const AcGePoint3d& from, const AcGePoint3d& to, double area,
                         double inward, double a, double b) {
    double first = 0, last = 0;
    if (path.getParamAtPoint(from, first) != Acad::eOk || path.getParamAtPoint(to, last) != Acad::eOk) return -1;
    constexpr int kSteps = 2000;
    const auto speedAndCurvature = [&](double t) {
        AcGeVector3d d1, d2;
        path.getFirstDeriv(t, d1);
        path.getSecondDeriv(t, d2);
        return std::pair{d1.length(), d1.crossProduct(d2).length() / std::pow(d1.length(), 3)};
    };
    const double step = (last - first) / kSteps;
    std::vector<double> distance(kSteps + 1, 0.0), speed(kSteps + 1), curvature(kSteps + 1);
    for (int i = 0; i <= kSteps; ++i) std::tie(speed[i], curvature[i]) = speedAndCurvature(first + step * i);
    for (int i = 1; i <= kSteps; ++i) {
        const double middle = speedAndCurvature(first + step * (i - 0.5)).first;
        distance[i] = distance[i - 1] + std::abs(step) / 6 * (speed[i - 1] + 4 * middle + speed[i]);
    }
    const auto slice = [&](int i) {
        const double scale = a + (b - a) * distance[i] / distance[kSteps];
        return area * scale * scale * (1 - curvature[i] * scale * inward) * speed[i];
    };
    double volume = 0;
    for (int i = 0; i + 2 <= kSteps; i += 2)
        volume += std::abs(step) / 3 * (slice(i) + 4 * slice(i + 1) + slice(i + 2));
    return volume;
}

/// Similar sections, holes and round outlines included, their centre of area off a spline fitted to an arc in any
/// direction in their plane, scaled about the arc's point from one station to the next, their width carried without
/// twist. The slice square to the arc at each angle is scaled by s, linear in the angle from a to b, and its centre of
/// area lies s e nearer the arc's centre, e at scale 1: by Pappus on each slice a span of length L along the arc would
/// hold V = A0 L [(a^2 + ab + b^2) / 3 - (e / R) (a + b) (a^2 + b^2) / 4]. A spline through points of an arc strays
/// from it most near its ends, over 300 degrees by 3.4e-7 of the radius and 3.7e-5 rad in direction, and between fit
/// points by 3e-8 of the radius and 1.5e-6 rad; a station there moves a tapered section's volume at first order in
/// that. At a fit point clear of the ends the spline lies on the arc and runs along it within 1e-10 rad: the stations
/// stand at fit points, and the spline runs on eight fit points past the outer ones. Its curvature between fit points
/// still ripples about 1/R by parts in 10^5, which a steep taper weighs unevenly: the slices are integrated along the
/// spline's own length and curvature instead.
trials::Verdict splineAsideTrial(trials::Trial& trial) {
    constexpr int kRunPast = 8;
    trials::Random& random = trial.random;
    const double size = random.uniform(1, 300);
    const Outline centred = trials::randomOutline(random, size).centred();
    const double heading = random.uniform(0, 2 * kPi);
    const double off = random.uniform(0, 1) * centred.reach();
    const double offU = off * std::cos(heading), offV = off * std::sin(heading);
    const Outline outline = centred.moved(offU, offV);
    const double radius = random.uniform(4, 20) * outline.reach();
    const double sweep = random.uniform(20, 300) * kPi / 180;
    const AcGePoint3d centre = random.point(1000);
    const AcGeVector3d axis = random.direction(), x = random.squareTo(axis), y = axis.crossProduct(x);
    const double twist = random.uniform(0, 2 * kPi);
    const auto out = [&](double angle) { return x * std::cos(angle) + y * std::sin(angle); };
    const int points = 8 + static_cast<int>(std::ceil(sweep / (kPi / 48)));
    AcGePoint3dArray fit;
    for (int i = -kRunPast; i <= points + kRunPast; ++i) fit.append(centre + out(sweep * i / points) * radius);
    AcDbSpline path(fit);
    // Stations at fit points more than a twentieth of the fit points apart.
    const int count = random.integer(2, 4), gap = static_cast<int>(0.05 * points) + 1;
    std::vector<int> at;
    for (int i = 0; i < count; ++i) at.push_back(random.integer(0, points - (count - 1) * gap));
    std::sort(at.begin(), at.end());
    for (int i = 0; i < count; ++i) at[i] += i * gap;
    if (random.chance(0.5)) std::reverse(at.begin(), at.end());
    std::vector<double> scales;
    for (int i = 0; i < count; ++i) scales.push_back(random.uniform(0.5, 1.5));
    // The width's share toward the arc's centre is cos(twist), the height's -sin(twist).
    const double inward = offU * std::cos(twist) - offV * std::sin(twist);
    trial.note("%s; radius %.17g, sweep %.17g, %d fit points, twist %.17g, offset toward the centre %.17g",
               trials::describe(outline).c_str(), radius, sweep, points, twist, inward);
    for (int i = 0; i < count; ++i) trial.note("station at fit point %d, scale %.17g", at[i], scales[i]);
    std::vector<std::unique_ptr<AcDbRegion>> regions;
    double expected = 0;
    const auto stationAt = [&](int i) { return centre + out(sweep * at[i] / points) * radius; };
    for (int i = 0; i < count; ++i) {
        const double angle = sweep * at[i] / points;
        const AcGeVector3d tangent = axis.crossProduct(out(angle));
        const AcGeVector3d u = -out(angle) * std::cos(twist) + axis * std::sin(twist);
        regions.push_back(
            trials::makeRegion(scaled(outline, scales[i], scales[i]), {stationAt(i), u, tangent.crossProduct(u)}));
        if (i > 0) {
            const double span = volumeAlongSpline(path, stationAt(i - 1), stationAt(i), outline.area(), inward,
                                                  scales[i - 1], scales[i]);
            if (span < 0) return trials::Verdict::wrong("a station lies off the spline");
            expected += span;
        }
    }
    return loftAndJudge(regions, &path, expected, 1e-7, {});
}

TEST(LoftTrials, SectionsAlongASplineRunFromTheFirstToTheLastRuled) {
    const trials::Tally tally = trials::run("loft-spline", 60, 30, splineTrial);
    EXPECT_EQ(tally.refused, 0);
}

// A rectangle 1.7 across through three stations on a spline fitted to an arc of radius 17.7 came out 1.3e-6 short,
// the pipes between its stations having been made to the kernel's own 1e-4.
TEST(LoftTrials, SmallSectionsAlongASplineKeepTheirVolume) {
    trials::expectFound("loft-spline", {{0x751ad4473c6046e8ull, trials::Verdict::Kind::right}}, splineTrial);
}

TEST(LoftTrials, SectionsOffASplineFollowIt) {
    const trials::Tally tally = trials::run("loft-spline-aside", 60, 30, splineAsideTrial);
    EXPECT_EQ(tally.refused, 0);
}

// An L 77 by 159 with legs 5.7 thick, equal and centred at fit points 4 and 78 of 87 of a spline fitted to 295 degrees
// of an arc of radius 1495 and run on 8 fit points past them, its legs turned 68 degrees from the radius: V = A L,
// less the 1.7e-8 by which the spline is shorter than the arc. It came out 1.1e-7 short, its faces meeting only within
// 4.8e-4, so that its volume moved by 1e-7 with the point it was worked out about.
TEST(LoftTrials, AThinLAlongALongStretchOfASplineKeepsItsVolume) {
    const double radius = 1495.3794593300042, sweep = 5.1418147835594894, twist = 1.1924112491476899;
    const int points = 87, runPast = 8, from = 4, to = 78;
    const Outline outline = trials::angle(77.2234, 158.591, 5.7137).centred();
    const auto out = [&](double angle) { return AcGeVector3d(std::cos(angle), std::sin(angle), 0); };
    AcGePoint3dArray fit;
    for (int i = -runPast; i <= points + runPast; ++i)
        fit.append(AcGePoint3d::kOrigin + out(sweep * i / points) * radius);
    AcDbSpline path(fit);
    std::vector<std::unique_ptr<AcDbRegion>> regions;
    for (const int at : {from, to}) {
        const double angle = sweep * at / points;
        const AcGeVector3d tangent = AcGeVector3d::kZAxis.crossProduct(out(angle));
        const AcGeVector3d u = -out(angle) * std::cos(twist) + AcGeVector3d::kZAxis * std::sin(twist);
        regions.push_back(
            trials::makeRegion(outline, {AcGePoint3d::kOrigin + out(angle) * radius, u, tangent.crossProduct(u)}));
    }
    const double length = radius * sweep * (to - from) / points;
    const trials::Verdict verdict = loftAndJudge(regions, &path, outline.area() * length, 3e-8, {});
    EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
}

// Sections tapered steeply between neighbouring fit points of a spline fitted to an arc, their centre of area off it,
// come out a few parts in 10^7 off the volume along the arc, and within 4e-13 of the volume along the spline's own
// curvature. The first is the seed of a rectangle 7.9 by 23.6 with a rectangular and a round hole, scaled from 1.33
// to 0.64 between fit points 3.2 apart on a spline fitted to 22 degrees of an arc of radius 116, its centre of area 8
// off the spline: 1.8e-7 over. The second is the same rectangle without its holes, square to a level arc and 8 nearer
// its centre: 2.2e-7 under.
TEST(LoftTrials, SectionsTaperedBetweenNeighbouringFitPointsOffASplineFollowItsCurvature) {
    trials::expectFound("loft-spline-aside", {{0xe7691533647fb451ull, trials::Verdict::Kind::right}}, splineAsideTrial);
    constexpr int kPoints = 14, kRunPast = 8;
    const double radius = 116, sweep = 22 * kPi / 180, inward = 8, scales[] = {1.33, 0.64};
    const Outline outline = trials::rectangle(7.9, 23.6).centred().moved(inward, 0);
    const auto pointAt = [&](int fit) {
        const double angle = sweep * fit / kPoints;
        return AcGePoint3d(radius * std::cos(angle), radius * std::sin(angle), 0);
    };
    AcGePoint3dArray fit;
    for (int i = -kRunPast; i <= kPoints + kRunPast; ++i) fit.append(pointAt(i));
    AcDbSpline path(fit);
    std::vector<std::unique_ptr<AcDbRegion>> regions;
    for (int s = 0; s < 2; ++s) {
        const double angle = sweep * (9 - s) / kPoints;
        const AcGeVector3d toCentre(-std::cos(angle), -std::sin(angle), 0);
        regions.push_back(trials::makeRegion(scaled(outline, scales[s], scales[s]),
                                             {pointAt(9 - s), toCentre, AcGeVector3d::kZAxis}));
    }
    const double expected =
        volumeAlongSpline(path, pointAt(9), pointAt(8), outline.area(), inward, scales[0], scales[1]);
    const trials::Verdict verdict = loftAndJudge(regions, &path, expected, 1e-9, {});
    EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
}

TEST(LoftTrials, FixedCasesAlongSplines) {
    // A U, equal at both ends of a spline through points of an arc or a helix, its width carried without twist: V = A
    // L. The first was refused while the spline was fitted through points along it with a hook near its start; the
    // second, after the trial of seed 0x751ad4473c6044ad, came out 1.5e-5 short in the kernel's corrected Frenet frame.
    struct Case {
        const char* name;
        double radius, sweep, rise, twist;
        int points;
    };
    const Case cases[] = {
        {"arc of one radian", 1000, 1, 0, 0, 24},
        {"steep helix", 1238.2704505545216, 3.7928951545290248, -1035.545858022143, 2.9306730149397482, 66},
    };
    const Outline outline = trials::channel(236.17, 259.19, 16.86, 40.52).centred();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double perRadian = c.rise / c.sweep, spread = std::hypot(c.radius, perRadian);
        const auto pointAt = [&](double angle) {
            return AcGePoint3d(c.radius * std::cos(angle), c.radius * std::sin(angle), perRadian * angle);
        };
        const auto tangentAt = [&](double angle) {
            return AcGeVector3d(-c.radius * std::sin(angle), c.radius * std::cos(angle), perRadian).normal();
        };
        const auto widthAt = [&](double angle) {
            const AcGeVector3d normal(-std::cos(angle), -std::sin(angle), 0);
            const double turn = c.twist - perRadian * angle / spread;
            return normal * std::cos(turn) + tangentAt(angle).crossProduct(normal) * std::sin(turn);
        };
        AcGePoint3dArray fit;
        for (int i = 0; i <= c.points; ++i) fit.append(pointAt(c.sweep * i / c.points));
        AcDbSpline path(fit);
        std::vector<std::unique_ptr<AcDbRegion>> regions;
        for (const double angle : {0.0, c.sweep}) {
            const AcGeVector3d u = widthAt(angle);
            regions.push_back(trials::makeRegion(outline, {pointAt(angle), u, tangentAt(angle).crossProduct(u)}));
        }
        const trials::Verdict verdict = loftAndJudge(regions, &path, outline.area() * spread * c.sweep, 1e-7, {});
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
    }
}

TEST(LoftTrials, RingsAlongASplineKeepTheirBore) {
    // Rings scaled by k from one end of a spline through points of an arc to the other, centred on it: by Pappus on
    // each slice V = A0 R sweep (1 + k + k^2) / 3, holes included. The bore had been cut from the outer loft, which
    // for a wall 2e-4 of the diameter took seconds. The kernel's pipe places each face within the sewing tolerance,
    // 2e-7 / wall of the volume.
    const double radius = 1000, sweep = 1, k = 0.6;
    const auto pointAt = [&](double angle) {
        return AcGePoint3d(radius * std::cos(angle), radius * std::sin(angle), 0);
    };
    AcGePoint3dArray fit;
    for (int i = 0; i <= 24; ++i) fit.append(pointAt(sweep * i / 24));
    AcDbSpline path(fit);
    for (const double wall : {10.0, 0.02}) {
        SCOPED_TRACE(wall);
        const double outer = 50, inner = outer - wall;
        std::vector<std::unique_ptr<AcDbRegion>> regions;
        for (const double angle : {0.0, sweep}) {
            const double scale = angle > 0 ? k : 1;
            const AcGeVector3d tangent(-std::sin(angle), std::cos(angle), 0);
            const AcGeVector3d start =
                angle > 0 ? AcGeVector3d::kZAxis : AcGeVector3d(std::cos(angle), std::sin(angle), 0);
            regions.push_back(trials::makeRegion(scaled(trials::ring(outer, inner), scale, scale),
                                                 {pointAt(angle), start, tangent.crossProduct(start)}));
        }
        const double area = kPi * (outer * outer - inner * inner);
        const trials::Verdict verdict =
            loftAndJudge(regions, &path, area * radius * sweep * (1 + k + k * k) / 3, 1e-7 + 2e-7 / (wall * k), {});
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
    }
}
