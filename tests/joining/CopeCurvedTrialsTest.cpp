#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "CopeFixture.h"
#include "EndCutTrials.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbPolyline.h"
#include "host/geometry/AcGePoint2d.h"
#include "host/modeler/AcDbRegion.h"
#include "trials/KernelCheck.h"
#include "trials/Trials.h"
#include "vantrel/sections/CWallSection.h"

// Copes into curved girders: members of every everyday section coped into rolled, hollow and solid sections and into
// tapered and haunched ones, each on an arc of random radius in a level or a tilted plane, approached at random angles,
// square to the arc across it or along the section's vertical where they meet.

namespace {

constexpr double kPi = 3.14159265358979323846;

class CopeCurvedTrials : public MemberTest {};

/// A circle about `centre` in the plane square to the unit `normal`.
struct Circle {
    AcGePoint3d centre;
    AcGeVector3d normal;
    double radius = 0;

    double distanceTo(const AcGePoint3d& p) const {
        const AcGeVector3d offset = p - centre;
        const double height = offset.dotProduct(normal);
        const double out = (offset - normal * height).length();
        return std::hypot(out - radius, height);
    }
};

/// Whether the line from `joined` along the unit `away`, `length` long, leaves the circle's neighbourhood of the
/// `reach` once and for all before its middle, short of it by `margin`.
bool leavesForGood(const Circle& circle, const AcGePoint3d& joined, const AcGeVector3d& away, double length,
                   double reach, double margin) {
    const int steps = 4000;
    double leftAt = -1;
    for (int i = 0; i <= steps; ++i) {
        const double t = length * i / steps;
        const bool near = circle.distanceTo(joined + away * t) <= reach;
        if (near && leftAt >= 0) return false;
        if (!near && leftAt < 0) leftAt = t;
    }
    return leftAt >= 0 && leftAt + margin <= length / 2;
}

enum class Approach { kOblique, kAcross, kAlongVertical };

const char* nameOf(Approach approach) {
    switch (approach) {
        case Approach::kAcross: return "square across the arc";
        case Approach::kAlongVertical: return "along the vertical";
        default: return "oblique";
    }
}

/// A cope of a random member into a cutter on an arc: of a rolled, hollow or solid section, or with `lofted` of a
/// tapered or haunched one.
trials::Verdict curvedCope(trials::Trial& trial, bool lofted) {
    trials::Random& r = trial.random;
    const double arcLength = r.uniform(2000, 4000);
    const endcut::Section cutterSection = lofted ? endcut::randomTapered(r, arcLength) : endcut::randomSection(r);
    const endcut::Section copedSection = endcut::randomSection(r);
    const double cutterRotation = r.chance(0.5) ? 0.0 : kPi / 2 * r.integer(1, 3);
    const bool cutterMirrored = r.chance(0.3);
    const double copedRotation = r.chance(0.5) ? 0.0 : r.uniform(0, 2 * kPi);
    const bool copedMirrored = r.chance(0.3);
    const AcGePoint3d centre = r.point(2000);
    const AcGeVector3d normal = r.chance(0.5) ? AcGeVector3d::kZAxis * (r.chance(0.5) ? 1 : -1) : r.direction();
    // Radii from a few times the section's size to straight enough to pass for a line, evenly on a log scale.
    const double logRadius = r.uniform(std::log(500.0), std::log(40000.0));
    const double startAngle = r.uniform(0, 2 * kPi);
    auto probe = endcut::memberOf(cutterSection, AcGePoint3d::kOrigin, AcGePoint3d(1000, 0, 0), 0, false);
    const double reachB = std::hypot(probe->GetDepthSteel(), probe->GetWidthSteel()) / 2;
    const double radius = std::max(std::exp(logRadius), 3 * reachB + 200);
    const double sweep = std::min(arcLength / radius, 1.5 * kPi);
    const Circle circle{centre, normal, radius};
    trial.note("cutter %s (%d)%s rotation %.17g mirrored %d", cutterSection.name.c_str(), cutterSection.type,
               endcut::keysOf(cutterSection).c_str(), cutterRotation, cutterMirrored ? 1 : 0);
    trial.note("arc about (%.17g, %.17g, %.17g) normal (%.17g, %.17g, %.17g) radius %.17g from %.17g through %.17g",
               centre.x, centre.y, centre.z, normal.x, normal.y, normal.z, radius, startAngle, sweep);
    auto b = endcut::memberOn(cutterSection,
                              std::make_unique<AcDbArc>(centre, normal, radius, startAngle, startAngle + sweep),
                              cutterRotation, cutterMirrored);
    if (!b) return trials::Verdict::wrong("no cutter");

    // Where a meets b, and b's frame there: a sweep round an arc turns its section about the arc's normal.
    const double at = sweep * r.uniform(0.3, 0.7);
    AcGePoint3d start;
    b->getExtrudePath()->getStartPoint(start);
    const AcGePoint3d joint = AcGePoint3d(start).rotateBy(at, normal, centre);
    const AcGeVector3d outward = (joint - centre).normal();
    const AcGeVector3d tangent = normal.crossProduct(outward);
    const AcGeVector3d vertical = AcGeVector3d(b->getVVertical()).rotateBy(at, normal).normal();

    auto probeA = endcut::memberOf(copedSection, AcGePoint3d::kOrigin, AcGePoint3d(1000, 0, 0), 0, false);
    const double reachA = std::hypot(probeA->GetDepthSteel(), probeA->GetWidthSteel()) / 2;
    auto approach = static_cast<Approach>(r.integer(0, 2));
    AcGeVector3d away;
    AcGePoint3d joined;
    double length = 0;
    bool clear = false;
    // An approach whose member comes back near the circle, across it or round it, is drawn again; a member leaving
    // the circle outward square to it always leaves it for good.
    for (int attempt = 0; attempt < 20 && !clear; ++attempt) {
        const double flip = r.chance(0.5) ? 1 : -1;
        double sine = 1;
        switch (approach) {
            case Approach::kAcross: away = outward * flip; break;
            case Approach::kAlongVertical: away = vertical * flip; break;
            default: {
                const double angle = r.uniform(10, 170) * kPi / 180;
                away = tangent * std::cos(angle) + r.squareTo(tangent) * std::sin(angle);
                sine = std::sin(angle);
                break;
            }
        }
        const AcGeVector3d offset = r.squareTo(away) * (r.uniform(0, 1.0) * reachB);
        joined = joint + offset + away * (r.uniform(-0.8, 1.0) * reachB);
        length = 2 * (3 * reachB + 900) / sine + r.uniform(500, 1500);
        clear = leavesForGood(circle, joined, away, length, reachA + reachB + 50, reachA + 100);
        if (!clear && attempt == 18) approach = Approach::kAcross;
    }
    if (!clear) {
        away = outward;
        joined = joint + outward * (0.5 * reachB);
        length = 2 * (3 * reachB + 900) + 1000;
    }
    const bool joinedAtStart = r.chance(0.5);
    const double gap = r.chance(0.5) ? 0.0 : r.uniform(1, 15);
    const double setback = r.chance(0.7) ? 0.0 : r.uniform(1, 20);
    const AcGePoint3d far = joined + away * length;
    auto a = joinedAtStart ? endcut::memberOf(copedSection, joined, far, copedRotation, copedMirrored)
                           : endcut::memberOf(copedSection, far, joined, copedRotation, copedMirrored);
    trial.note("coped %s (%d)%s rotation %.17g mirrored %d, %s %.17g along the sweep", copedSection.name.c_str(),
               copedSection.type, endcut::keysOf(copedSection).c_str(), copedRotation, copedMirrored ? 1 : 0,
               nameOf(approach), at);
    trial.note("from (%.17g, %.17g, %.17g) to (%.17g, %.17g, %.17g), gap %.17g, setback %.17g", a->getStartPoint().x,
               a->getStartPoint().y, a->getStartPoint().z, a->getEndPoint().x, a->getEndPoint().y, a->getEndPoint().z,
               gap, setback);
    // A tapered or haunched cutter on an arc cannot be grown in time to judge the clearance by; the clearance round
    // such a cutter is judged by a case of its own.
    return endcut::judgeCope(trial, *a, *b, gap, AcGePlane(joined + away * (length / 2), away), joinedAtStart ? 0 : 1,
                             setback, !lofted);
}

TEST_F(CopeCurvedTrials, CopesIntoCurvedCuttersLeaveOneBodyClearOfTheCutter) {
    const trials::Tally tally =
        trials::run("cope-curved", 24, 30.0, [](trials::Trial& trial) { return curvedCope(trial, false); });
    EXPECT_EQ(tally.wrong, 0);
}

// Each of these copes takes some seconds, its lofts and Booleans being along arcs, and under a full machine a few take
// more than half a minute: a dozen, each bounded by a minute, keep the test inside CTest's bound.
TEST_F(CopeCurvedTrials, CopesIntoCurvedTaperedCuttersLeaveOneBodyClearOfTheCutter) {
    const trials::Tally tally =
        trials::run("cope-curved-lofted", 12, 60.0, [](trials::Trial& trial) { return curvedCope(trial, true); });
    EXPECT_EQ(tally.wrong, 0);
}

// A pipe 329 across coped square across a tapered round cutter, 131 across at its start widening to 310, on a tilted
// arc of radius 629 took most of its trial's bound of a minute, over half of that uniting 17 lofted faces of the
// cutter one at a time, each union meeting the new face afresh along the edges that it shares with those before it,
// though they all come from one solid.
TEST_F(CopeCurvedTrials, ACopeIntoATaperedCutterOnATightArcTakesHalfItsBound) {
    trials::Trial trial("cope-curved-lofted", 0x29519a741db995d5ull);
    const double start = trials::threadSeconds();
    const trials::Verdict verdict = curvedCope(trial, true);
    EXPECT_NE(verdict.kind, trials::Verdict::Kind::wrong) << verdict.why << "\n" << trial.inputs();
    EXPECT_LT(trials::threadSeconds() - start, (trials::sanitized() ? 4 : 1) * 30.0);
}

// A girder 300 deep on an arc of radius 5000 in a tilted plane, a beam coming square across it out of the arc or into
// it and ending on the girder's axis half a radian along. The girder's body is its start section turned about the
// arc's normal; the copy that the cope lengthens along the arc took for its new start the frame that the new tangent
// alone gives, turned about the tangent from the body's, and the beam was left inside the girder wherever it met it.
TEST_F(CopeCurvedTrials, AGirderOnAnArcInATiltedPlaneCopesItsBeamsWhereTheyMeetIt) {
    const endcut::Section girder{kWideFlange, {{L"DEPTH", 300}, {L"WIDTH", 150}, {L"TF", 12}, {L"TW", 8}}};
    const endcut::Section beam{kWideFlange, {{L"DEPTH", 200}, {L"WIDTH", 100}, {L"TF", 10}, {L"TW", 6}}};
    const double radius = 5000;
    for (const AcGeVector3d& normal :
         {AcGeVector3d(0.26905, -0.06247, 0.96110), AcGeVector3d(0.34069, 0.77005, -0.53941)}) {
        for (const double from : {0.0, 1.0, 3.0}) {
            for (const double out : {1.0, -1.0}) {
                SCOPED_TRACE("normal z " + std::to_string(normal.z) + " from " + std::to_string(from) + " out " +
                             std::to_string(out));
                auto b = endcut::memberOn(
                    girder, std::make_unique<AcDbArc>(AcGePoint3d::kOrigin, normal.normal(), radius, from, from + 1), 0,
                    false);
                AcGePoint3d start;
                b->getExtrudePath()->getStartPoint(start);
                const AcGePoint3d joint = AcGePoint3d(start).rotateBy(0.5, normal.normal(), AcGePoint3d::kOrigin);
                const AcGeVector3d away = joint.asVector().normal() * out;
                auto a = endcut::memberOf(beam, joint, joint + away * 2000, 0, false);
                trials::Trial trial("cope-curved", 0);
                const trials::Verdict verdict =
                    endcut::judgeCope(trial, *a, *b, 0, AcGePlane(joint + away * 1000, away), 0);
                EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
            }
        }
    }
}

// A channel 300 deep on an arc of radius 3000, level or in a tilted plane, and a wide flange 300 wide coming square
// across it half a radian along, out of the arc or into it, ending on the channel's axis, coped with a setback. The
// back of the channel's web, which the beam meets, is a cylinder about the arc's axis, and bends 3.75 toward the
// beam across its half width where it meets it from inside the bend: a cut fitted to its flanges on the plane there
// would leave them within the setback, or in the channel where the setback is 3. The chain fitted so was closed
// across the channel along the way the face looks at the channel's start, which the arc has turned by the time it
// reaches the beam: the outline lay off its plane, and the cope was refused. So were a flat bar coped along the
// vertical of a channel and a channel coped along the vertical of a wide flange, each on a tilted arc of radius near
// 10000, whose outlines lay 0.008 and 0.85 off their planes (66cb, 6702); a tee coped along the vertical of a tee
// turned a quarter turn, from inside a level arc of radius 4420, with a gap of 11.4 and a setback of 3.45, was left
// within the setback once its chain closed in its plane (69b5).
TEST_F(CopeCurvedTrials, ASetbackCopeIntoAFaceThatBendsWithTheArcKeepsTheSetbackAcrossTheMember) {
    const endcut::Section channel{kChannel, {{L"DEPTH", 300}, {L"BF", 90}, {L"TF", 12}, {L"TW", 8}, {L"XBAR", 22}}};
    const endcut::Section beam{kWideFlange, {{L"DEPTH", 300}, {L"WIDTH", 300}, {L"TF", 19}, {L"TW", 11}}};
    const double radius = 3000;
    const struct { double gap, setback; } spacings[] = {{0, 10}, {5, 10}, {10, 3}};
    for (const AcGeVector3d& normal : {AcGeVector3d::kZAxis, AcGeVector3d(0.26905, -0.06247, 0.96110).normal()}) {
        for (const double out : {1.0, -1.0}) {
            for (const auto& spacing : spacings) {
                SCOPED_TRACE("normal z " + std::to_string(normal.z) + " out " + std::to_string(out) + " gap " +
                             std::to_string(spacing.gap) + " setback " + std::to_string(spacing.setback));
                auto b = endcut::memberOn(
                    channel, std::make_unique<AcDbArc>(AcGePoint3d::kOrigin, normal, radius, 0, 1), 0, false);
                ASSERT_TRUE(b);
                AcGePoint3d start;
                b->getExtrudePath()->getStartPoint(start);
                const AcGePoint3d joint = AcGePoint3d(start).rotateBy(0.5, normal, AcGePoint3d::kOrigin);
                const AcGeVector3d away = joint.asVector().normal() * out;
                auto a = endcut::memberOf(beam, joint, joint + away * 2000, 0, false);
                trials::Trial trial("cope-curved", 0);
                const trials::Verdict verdict = endcut::judgeCope(
                    trial, *a, *b, spacing.gap, AcGePlane(joint + away * 1000, away), 0, spacing.setback);
                EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
            }
        }
    }
    trials::expectFound("cope-curved",
                        {{0x22fd8f3abc6466cbull, trials::Verdict::Kind::right},
                         {0x22fd8f3abc646702ull, trials::Verdict::Kind::right},
                         {0x22fd8f3abc6469b5ull, trials::Verdict::Kind::right}},
                        [](trials::Trial& trial) { return curvedCope(trial, false); });
}

/// Where a beam meets a path of a straight run 3000 long and an arc of radius 3000 turning through half a radian: on
/// the run after the arc, whose faces are flat but turned from the path's start; on the arc after the run, whose
/// start section the run does not turn; and on the run just short of the arc, where the face the beam meets is flat
/// under most of its width and bends under the rest. Each segment's parameter runs from 0 to 1 along it.
struct RunAndArcPlace {
    const char* name;
    bool arcFirst;
    double param;
};
constexpr RunAndArcPlace kRunAndArcPlaces[] = {{"on the run after the arc", true, 1.5},
                                               {"on the arc after the run", false, 1.5},
                                               {"on the run just short of the arc", false, 1 - 1.0 / 3000}};

/// The channel 300 deep of the case above on such a path in the plane square to `normal`, and the same beam coming
/// square across it at the place, out of the bend or into it (`out` -1), ending on the channel's axis, coped with the
/// gap and setback.
trials::Verdict copeOnRunAndArc(const AcGeVector3d& normal, const RunAndArcPlace& place, double out, double gap,
                                double setback) {
    const endcut::Section channel{kChannel, {{L"DEPTH", 300}, {L"BF", 90}, {L"TF", 12}, {L"TW", 8}, {L"XBAR", 22}}};
    const endcut::Section beam{kWideFlange, {{L"DEPTH", 300}, {L"WIDTH", 300}, {L"TF", 19}, {L"TW", 11}}};
    const double radius = 3000, turn = 0.5, run = 3000;
    // The arc from the origin along x, turning left about (0, radius).
    const AcGePoint2d arcEnd(radius * std::sin(turn), radius * (1 - std::cos(turn)));
    auto path = std::make_unique<AcDbPolyline>();
    path->setNormal(normal);
    if (place.arcFirst) {
        path->addVertexAt(0, AcGePoint2d(0, 0), std::tan(turn / 4));
        path->addVertexAt(1, arcEnd);
        path->addVertexAt(2, AcGePoint2d(arcEnd.x + run * std::cos(turn), arcEnd.y + run * std::sin(turn)));
    } else {
        path->addVertexAt(0, AcGePoint2d(-run, 0));
        path->addVertexAt(1, AcGePoint2d(0, 0), std::tan(turn / 4));
        path->addVertexAt(2, arcEnd);
    }
    AcGePoint3d joint;
    AcGeVector3d tangent;
    if (path->getPointAtParam(place.param, joint) != Acad::eOk ||
        path->getFirstDeriv(place.param, tangent) != Acad::eOk) {
        return trials::Verdict::wrong("no point on the path");
    }
    // Toward the arc's centre, whichever segment the beam meets.
    const AcGeVector3d away = -normal.crossProduct(tangent).normal() * out;
    auto b = endcut::memberOn(channel, std::move(path), 0, false);
    if (!b) return trials::Verdict::wrong("no cutter");
    auto a = endcut::memberOf(beam, joint, joint + away * 2000, 0, false);
    trials::Trial trial("cope-curved", 0);
    return endcut::judgeCope(trial, *a, *b, gap, AcGePlane(joint + away * 1000, away), 0, setback);
}

// Level, the beam's end keeps the setback off the channel wherever it meets it; so it does in a tilted plane without
// a gap.
TEST_F(CopeCurvedTrials, ASetbackCopeIntoAChannelOnARunAndAnArcKeepsTheSetbackWhereverTheBeamMeetsIt) {
    const AcGeVector3d tilted = AcGeVector3d(0.26905, -0.06247, 0.96110).normal();
    const struct {
        AcGeVector3d normal;
        double gap, setback;
    } spacings[] = {
        {AcGeVector3d::kZAxis, 0, 10}, {AcGeVector3d::kZAxis, 5, 10}, {AcGeVector3d::kZAxis, 10, 3}, {tilted, 0, 10}};
    for (const auto& spacing : spacings) {
        for (const RunAndArcPlace& place : kRunAndArcPlaces) {
            for (const double out : {1.0, -1.0}) {
                SCOPED_TRACE(std::string(place.name) + " normal z " + std::to_string(spacing.normal.z) + " out " +
                             std::to_string(out) + " gap " + std::to_string(spacing.gap) + " setback " +
                             std::to_string(spacing.setback));
                const trials::Verdict verdict =
                    copeOnRunAndArc(spacing.normal, place, out, spacing.gap, spacing.setback);
                EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
            }
        }
    }
}

// In a tilted plane, with a gap, with or without a setback, the beam is coped wherever it meets the path. No cope
// solid came out: the modeler could not grow the channel, nor the cutting bodies swept along its path, by the gap,
// the kernel's offset failing on faces turned about the arc's tilted axis.
TEST_F(CopeCurvedTrials, ACopeWithAGapIntoAChannelOnATiltedRunAndArcIsMade) {
    const AcGeVector3d tilted = AcGeVector3d(0.26905, -0.06247, 0.96110).normal();
    const struct { double gap, setback; } spacings[] = {{5, 0}, {5, 10}, {10, 3}};
    for (const auto& spacing : spacings) {
        for (const RunAndArcPlace& place : kRunAndArcPlaces) {
            for (const double out : {1.0, -1.0}) {
                SCOPED_TRACE(std::string(place.name) + " out " + std::to_string(out) + " gap " +
                             std::to_string(spacing.gap) + " setback " + std::to_string(spacing.setback));
                const trials::Verdict verdict = copeOnRunAndArc(tilted, place, out, spacing.gap, spacing.setback);
                EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
            }
        }
    }
}

// A beam 200 deep coming down along the vertical onto a haunched round cutter on a line, ending on its axis over a
// cone, 500 along the start cone of 1000 that narrows from 600 to 300: the cones take part in the cut as the tube
// does. The cutter was cut by its tube alone, and the beam was left inside the cone.
TEST_F(CopeCurvedTrials, AHaunchedRoundCutterCutsWithItsCones) {
    const endcut::Section haunch{kHaunchCircular,
                                 {{L"DIA_START", 600},
                                  {L"DIA_MIDDLE", 300},
                                  {L"DIA_END", 600},
                                  {L"CONE_LENGTH_START", 1000},
                                  {L"CONE_LENGTH_END", 1000},
                                  {L"THK", 12}}};
    const endcut::Section beam{kWideFlange, {{L"DEPTH", 200}, {L"WIDTH", 100}, {L"TF", 10}, {L"TW", 6}}};
    auto b = endcut::memberOf(haunch, AcGePoint3d::kOrigin, AcGePoint3d(3000, 0, 0), 0, false);
    const AcGeVector3d up = AcGeVector3d(b->getVVertical()).normal();
    for (const double at : {500.0, 2500.0}) {
        for (const double gap : {0.0, 5.0}) {
            SCOPED_TRACE("at " + std::to_string(at) + " gap " + std::to_string(gap));
            const AcGePoint3d joint(at, 0, 0);
            auto a = endcut::memberOf(beam, joint, joint + up * 2000, 0, false);
            trials::Trial trial("cope-curved-lofted", 0);
            const trials::Verdict verdict = endcut::judgeCope(trial, *a, *b, gap, AcGePlane(joint + up * 1000, up), 0);
            EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << "\n" << trial.inputs();
        }
    }
}

// A beam 200 deep coming square across a haunched round cutter on a level arc of radius 5000, out of the arc, and
// ending on the axis of its tube 300 across, half way along: coped with a gap of 10, the beam keeps at least the gap
// clear of the tube, a ring of radius 150 turned about the arc's axis, and is cut no more than a millimetre past it.
// The cutter's tube was lofted straight from end to end and the beam was left inside it.
TEST_F(CopeCurvedTrials, ABeamCopedIntoAHaunchedRoundCutterOnAnArcKeepsTheGapRoundItsTube) {
    const endcut::Section haunch{kHaunchCircular,
                                 {{L"DIA_START", 400},
                                  {L"DIA_MIDDLE", 300},
                                  {L"DIA_END", 400},
                                  {L"CONE_LENGTH_START", 600},
                                  {L"CONE_LENGTH_END", 600},
                                  {L"THK", 12}}};
    const endcut::Section beam{kWideFlange, {{L"DEPTH", 200}, {L"WIDTH", 100}, {L"TF", 10}, {L"TW", 6}}};
    const double radius = 5000, sweep = 0.6, gap = 10;
    auto b = endcut::memberOn(haunch, std::make_unique<AcDbArc>(AcGePoint3d::kOrigin, radius, 0, sweep), 0, false);
    ASSERT_TRUE(b);
    const AcGeVector3d out(std::cos(sweep / 2), std::sin(sweep / 2), 0);
    const AcGePoint3d joint = AcGePoint3d::kOrigin + out * radius;
    auto a = endcut::memberOf(beam, joint, joint + out * 2000, 0, false);
    const CopeResult result = cope(*a, *b, gap, 0);
    ASSERT_FALSE(result.solids.empty());
    const std::unique_ptr<AcDb3dSolid> coped = copedBody(*a, result);
    ASSERT_TRUE(coped);
    EXPECT_EQ(trials::kernelSolids(coped->body()), 1);
    // The tube's ring grown by the radius given, over the tube's stretch of the arc, from 600 to 2400 along it.
    const auto ring = [&](double tube) {
        const double from = 600 / radius, to = (3000 - 600) / radius;
        AcDbArc stretch(AcGePoint3d::kOrigin, radius, from, to);
        AcDbCircle circle(AcGePoint3d(radius * std::cos(from), radius * std::sin(from), 0),
                          AcGeVector3d(-std::sin(from), std::cos(from), 0), tube);
        AcDbVoidPtrArray curves, regions;
        curves.append(&circle);
        auto solid = std::make_unique<AcDb3dSolid>();
        if (AcDbRegion::createFromCurves(curves, regions) != Acad::eOk || regions.length() != 1) return solid;
        const std::unique_ptr<AcDbRegion> region(AcDbRegion::cast(static_cast<AcDbEntity*>(regions[0])));
        solid->extrudeAlongPath(region.get(), &stretch, 0.0);
        return solid;
    };
    const auto inner = ring(150 + gap - 0.5), outer = ring(150 + gap + 1);
    ASSERT_FALSE(inner->isNull());
    ASSERT_FALSE(outer->isNull());
    EXPECT_NEAR(sharedVolume(*coped, *inner), 0, 1e-3);
    EXPECT_GT(sharedVolume(*coped, *outer), 1);
}

// A round bar 6 across passing square across the start face of a cone of one diameter, 200, on a level arc of radius
// 2000 from (2000, 0, 0), its axis on the cone's start section's horizontal line, 3 + `off` before that face: the cut
// reaches past the cone's start by no more than the bar's size, 6, and is grown by the gap of 10 round its sides alone,
// so it takes nothing from the bar. 8 off, the bar lies within the gap of the face over the cone's 200 across: the cope
// is not made. 13 off, it lies clear of the gap, and the cut that takes nothing is handed out.
TEST_F(CopeCurvedTrials, ACopeThatTakesNothingFromAMemberWithinItsGapIsNotMade) {
    const endcut::Section cone{kTaperedCircular, {{L"DIAS", 200}, {L"DIAE", 200}, {L"THK_CONE", 20}}};
    auto b = endcut::memberOn(cone, std::make_unique<AcDbArc>(AcGePoint3d::kOrigin, 2000, 0, 0.5), 0, false);
    ASSERT_TRUE(b);
    const struct {
        double off;
        bool made;
    } cases[] = {{8, false}, {13, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.off);
        const double y = -(c.off + 3);
        auto a = memberOf(kRoundBar, {{L"DEPTH", 6}}, AcGePoint3d(2000, y, 0), AcGePoint3d(5000, y, 0));
        ASSERT_TRUE(a);
        const double before = massOf(*a).volume;
        const CopeResult result = cope(*a, *b, 10, 0);
        EXPECT_NEAR(massOf(*a).volume, before, 1e-9 * before);
        EXPECT_EQ(!result.solids.empty(), c.made);
    }
}

/// A haunched girder on a level arc of radius 3000 about the origin, from (3000, 0, 0) through a radian, its top level
/// at 200: 400 deep over its first 300 along the arc, then at once 300 deep, its bottom flange's top face at
/// 200 - 300 + 20 = -80 from there on. Where the depth steps, the stations before and after the step stand at one
/// place and no stretch is lofted between them.
std::unique_ptr<VantrelSteelComponent> steppedGirder() {
    const endcut::Section girder{kHaunchWideFlange,
                                 {{L"DS", 400},
                                  {L"DH", 300},
                                  {L"DE", 500},
                                  {L"LS", 300},
                                  {L"GRADST", 0},
                                  {L"LE", 300},
                                  {L"GRADED", 200},
                                  {L"BF_TOP", 200},
                                  {L"TF_TOP", 20},
                                  {L"BF_BOT", 200},
                                  {L"TF_BOT", 20},
                                  {L"TW", 10}}};
    return endcut::memberOn(girder, std::make_unique<AcDbArc>(AcGePoint3d::kOrigin, 3000, 0, 1.0), 0, false);
}

// A beam 150 deep (z from -75 to 75) coming square out of the stepped girder's arc across its step, its end 50 short
// of the girder's axis, lies 5 above the bottom flange past the step: coped with a gap of 10, it must be cut clear of
// the gap there, or not coped at all. The cuts made beside the lost stretch left it 5 from the flange.
TEST_F(CopeCurvedTrials, ACopeThatLostAStretchLeavesNoPartOfTheMemberWithinTheGap) {
    const endcut::Section beam{kWideFlange, {{L"DEPTH", 150}, {L"WIDTH", 80}, {L"TF", 8}, {L"TW", 5}}};
    auto b = steppedGirder();
    ASSERT_TRUE(b);
    const AcGeVector3d out(std::cos(0.1), std::sin(0.1), 0);
    auto a = endcut::memberOf(beam, AcGePoint3d::kOrigin + out * 3050, AcGePoint3d::kOrigin + out * 6000, 0, false);
    ASSERT_TRUE(a);
    const double before = massOf(*a).volume;
    const CopeResult result = cope(*a, *b, 10, 0);
    EXPECT_NEAR(massOf(*a).volume, before, 1e-9 * before);
    if (result.solids.empty()) return;
    auto coped = copedBody(*a, result);
    ASSERT_TRUE(coped);
    AcDb3dSolid grown(*coped);
    ASSERT_EQ(grown.offsetBody(9.5), Acad::eOk);
    EXPECT_LT(sharedVolume(grown, *b), 1e-3);
}

// The beam standing upright on the stepped girder's top across the step, its foot at 100: coped with a gap of 10,
// it is cut back to 200 + 10 = 210 on both sides of the step, 110 of its 1950 of section. The girder on its arc
// cannot be grown by the gap, so the check of the lost stretch grows what is left of the beam, whose cut end is the
// two lofted cuts' faces side by side in one plane. The modeler refused to grow it, the beam was taken to lie within
// the gap, and the cope was not made.
TEST_F(CopeCurvedTrials, ACopeThatLostAStretchAndKeepsTheGapIsMade) {
    const endcut::Section beam{kWideFlange, {{L"DEPTH", 150}, {L"WIDTH", 80}, {L"TF", 8}, {L"TW", 5}}};
    auto b = steppedGirder();
    ASSERT_TRUE(b);
    const AcGePoint3d foot(3000 * std::cos(0.1), 3000 * std::sin(0.1), 100);
    auto a = endcut::memberOf(beam, foot, foot + AcGeVector3d(0, 0, 2900), 0, false);
    ASSERT_TRUE(a);
    const double before = massOf(*a).volume;
    const CopeResult result = cope(*a, *b, 10, 0);
    ASSERT_FALSE(result.solids.empty());
    auto coped = copedBody(*a, result);
    ASSERT_TRUE(coped);
    EXPECT_NEAR(before - massOf(*coped).volume, 110 * 1950, 1e-6 * before);
}

// A square bar 400 across coming straight out of a tube 200 square on a level arc of radius 600, its end on the tube's
// axis half way along the arc: the face cut, closed twice the bar's size behind the tube's outer face, reaches 100 past
// the arc's axis, and a region turned about an axis it crosses passes through itself. The cut stops short of the axis
// and is made: the bar is cut back to the cylinder of radius 700 about the axis, the tube's outer face turned, which
// takes the bar's 400 across (y) between its end at 600 and the cylinder, 400 x the integral over |y| <= 200 of
// (sqrt(700^2 - y^2) - 600). The cope was not made.
TEST_F(CopeCurvedTrials, ACutThatWouldReachAcrossTheArcsAxisStopsShortOfIt) {
    const endcut::Section tube{kStructuralTubing, {{L"DEPTH", 200}, {L"WIDTH", 200}, {L"TDES", 10}}};
    const endcut::Section bar{kFlatBar, {{L"WIDTH", 400}, {L"TDES", 400}}};
    const double radius = 600, sweep = 2.0, length = 2000;
    for (const double turn : {kPi / 2, 3 * kPi / 2}) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        auto b = endcut::memberOn(tube, std::make_unique<AcDbArc>(AcGePoint3d::kOrigin, radius, 0, sweep), turn, false);
        ASSERT_TRUE(b);
        const AcGeVector3d out(std::cos(sweep / 2), std::sin(sweep / 2), 0);
        const AcGePoint3d joint = AcGePoint3d::kOrigin + out * radius;
        auto a = endcut::memberOf(bar, joint, joint + out * length, 0, false);
        const CopeResult result = cope(*a, *b, 0, 0);
        ASSERT_FALSE(result.solids.empty());
        const std::unique_ptr<AcDb3dSolid> coped = copedBody(*a, result);
        ASSERT_TRUE(coped);
        EXPECT_EQ(trials::kernelSolids(coped->body()), 1);
        EXPECT_NEAR(sharedVolume(*coped, *b), 0, 1e-3);
        const double half = 200, cylinder = 700;
        const double under =
            half * std::sqrt(cylinder * cylinder - half * half) + cylinder * cylinder * std::asin(half / cylinder);
        const double taken = 400 * (under - 2 * half * radius);
        EXPECT_NEAR(massOf(*coped).volume, 400.0 * 400.0 * length - taken, 1e-6 * taken);
    }
}

// Bars reaching near the axis of a tube 200 square on a level arc of radius 2000, whose cuts reach farther: a square
// bar 800 across turned 45 degrees, a corner towards the axis, and a flat bar 1200 by 100 standing across the arc, each
// coming down onto the tube, their middles 1400 from the axis, their inner edges 834 and 800 from it, their ends 50
// below the tube's middle; and a square bar 600 across coming square across out of the arc, its end 920 from the axis.
// The face cut takes all of a bar below the tube's top face over the face widened by twice the bar's size to either
// side, so each coming down is left from the top face up, 800 x 800 x 2850 and 1200 x 100 x 2850; the side cut, closed
// 1200 behind the tube's outer face, takes all of the third bar inside the cylinder of radius 2100 about the axis,
// 600 x the integral over |y| <= 300 of (4920 - sqrt(2100^2 - y^2)). The flat bar's cut reaches across the axis and
// cannot be turned: its cope is made right or not at all. The two coming down, the same in a tilted plane, down being
// along the arc's normal and the tube turned to it. Cut short halfway to the axis, the cuts left what lies nearer the
// axis than that: hanging below the top face, with success, or apart from the bar, and the cope was not made.
TEST_F(CopeCurvedTrials, AMemberReachingNearTheArcsAxisIsCutAsFarAsItsCopeReachesOrNotAtAll) {
    const endcut::Section tube{kStructuralTubing, {{L"DEPTH", 200}, {L"WIDTH", 200}, {L"TDES", 10}}};
    const double half = 300, outer = 2100;
    const double inside = half * std::sqrt(outer * outer - half * half) + outer * outer * std::asin(half / outer);
    // Points as (out from the axis at the arc's middle, along the arc's normal).
    const struct {
        double width, thickness, turn;
        AcGePoint2d from, to;
        double left;
        bool made;
    } cases[] = {
        {800, 800, kPi / 4, {1400, -50}, {1400, 2950}, 800.0 * 800 * 2850, true},
        {1200, 100, kPi / 2, {1400, -50}, {1400, 2950}, 1200.0 * 100 * 2850, false},
        {600, 600, 0, {920, 0}, {4920, 0}, 600 * (4920 * 2 * half - inside), true},
    };
    for (const AcGeVector3d& normal : {AcGeVector3d::kZAxis, AcGeVector3d(0.3, -0.5, 0.8).normal()}) {
        for (const auto& c : cases) {
            const bool down = c.from.x == c.to.x;
            if (!down && normal != AcGeVector3d::kZAxis) continue;
            SCOPED_TRACE("normal z " + std::to_string(normal.z) + ", bar " + std::to_string(c.width) + " by " +
                         std::to_string(c.thickness));
            // An arc's angles run from its own x axis, which is the normal's perpendicular vector. The tube is turned
            // about its path so that its vertical is the arc's normal, as on a level arc.
            const AcGeVector3d out = normal.perpVector();
            const auto at = [&](const AcGePoint2d& p) { return AcGePoint3d::kOrigin + out * p.x + normal * p.y; };
            const auto tubeTurnedBy = [&](double turn) {
                return endcut::memberOn(tube, std::make_unique<AcDbArc>(AcGePoint3d::kOrigin, normal, 2000, -1.0, 1.0),
                                        turn, false);
            };
            auto b = tubeTurnedBy(0);
            ASSERT_TRUE(b);
            const double turn = AcGeVector3d(b->getVVertical()).angleTo(normal);
            if (turn > 1e-9) {
                b = tubeTurnedBy(turn);
                if (!AcGeVector3d(b->getVVertical()).isCodirectionalTo(normal)) b = tubeTurnedBy(-turn);
            }
            ASSERT_TRUE(AcGeVector3d(b->getVVertical()).isCodirectionalTo(normal));
            const endcut::Section bar{kFlatBar, {{L"WIDTH", c.width}, {L"TDES", c.thickness}}};
            auto a = endcut::memberOf(bar, at(c.from), at(c.to), c.turn, false);
            const double before = massOf(*a).volume;
            const CopeResult result = cope(*a, *b, 0, 0);
            EXPECT_NEAR(massOf(*a).volume, before, 1e-6 * before);
            EXPECT_TRUE(!c.made || !result.solids.empty());
            if (result.solids.empty()) continue;
            const std::unique_ptr<AcDb3dSolid> coped = copedBody(*a, result);
            ASSERT_TRUE(coped);
            EXPECT_EQ(trials::kernelSolids(coped->body()), 1);
            EXPECT_NEAR(sharedVolume(*coped, *b), 0, 1e-3);
            EXPECT_NEAR(massOf(*coped).volume, c.left, 1e-7 * c.left);
        }
    }
}

// Random copes into curved cutters that went wrong: a tube, a tee and an angle on arcs in tilted planes, each coped
// across or along the cutter's vertical and left inside it, as above (6692, 66a0, 66a9); a wide flange 588 deep coped
// obliquely round a round bar on a level arc of radius 1133, whose side cut, closed twice the member's size across the
// bar, would reach across the arc's axis: the modeler refuses to turn it, and the face cut alone went out and left the
// bar inside the member (66e4). A cope that cannot make one of its cuts is not made. A flat bar coped into a tube on an
// arc with a gap, judged against the tube grown by it, ran past its time bound (66fd): the modeler took over a minute
// to grow the tube, and failed. Copes refused because a cut, closed twice the member's size behind the cutter, reached
// across the axis of an arc of radius 530 to 1150 and could not be turned about it, or came within a few tens of
// millimetres of it and could not be grown by the gap: tubes 362 and 342 deep coped square across a tee and an angle
// (66a4, 66be), a pipe 334 across coped square across an angle (66b6), a wide flange 889 deep square across a tube
// (66bc), a tube along a tee's vertical (66c9), the wide flange of 66e4, and a pipe square across a channel, both of
// whose cuts crossed the axis (66f9). A round bar 11 across square across a round bar on an arc, which it does not
// reach, lost a sliver of 3 mm3 to the cut and is not coped (66a9); whether its cut comes to the bar at all hangs on
// rounding, so it is either not coped or coped taking nothing, and never loses the sliver.
TEST_F(CopeCurvedTrials, RandomCurvedCopesThatWentWrong) {
    trials::Trial clear("cope-curved", 0x22fd8f3abc6466a9ull);
    EXPECT_NE(curvedCope(clear, false).kind, trials::Verdict::Kind::wrong) << clear.inputs();
    trials::expectFound("cope-curved",
                        {{0x22fd8f3abc646692ull, trials::Verdict::Kind::right},
                         {0x22fd8f3abc6466a0ull, trials::Verdict::Kind::right},
                         {0x22fd8f3abc6466fdull, trials::Verdict::Kind::right},
                         {0x22fd8f3abc6466a4ull, trials::Verdict::Kind::right},
                         {0x22fd8f3abc6466beull, trials::Verdict::Kind::right},
                         {0x22fd8f3abc6466b6ull, trials::Verdict::Kind::right},
                         {0x22fd8f3abc6466bcull, trials::Verdict::Kind::right},
                         {0x22fd8f3abc6466c9ull, trials::Verdict::Kind::right},
                         {0x22fd8f3abc6466e4ull, trials::Verdict::Kind::right},
                         {0x22fd8f3abc6466f9ull, trials::Verdict::Kind::right}},
                        [](trials::Trial& trial) { return curvedCope(trial, false); });
}

// Random copes into tapered and haunched cutters on arcs that went wrong once the cuts followed the arc: a haunched
// round cutter coped with a gap ran past its time bound, the modeler grinding for ten seconds on growing each loft
// along the arc and then failing (16e0); a channel coped square across a tapered wide flange turned a half turn in a
// tilted plane kept 22.7 mm3 inside it, the copy lengthened at its start having taken the frame of the new tangent
// alone (16e9); an angle coming along the vertical of a haunched wide flange turned a quarter turn was left in two
// pieces, the face cut closed twice the flange's width behind the near face, short of the haunch's far face (16f0).
TEST_F(CopeCurvedTrials, RandomCopesIntoCurvedTaperedCuttersThatWentWrong) {
    trials::expectFound("cope-curved-lofted",
                        {{0x43a54bcc4d2416e0ull, trials::Verdict::Kind::right},
                         {0x43a54bcc4d2416e9ull, trials::Verdict::Kind::right},
                         {0x43a54bcc4d2416f0ull, trials::Verdict::Kind::right}},
                        [](trials::Trial& trial) { return curvedCope(trial, true); });
}

// A seed at which a cope ran past its time bound of a minute: a tee 316 deep, mirrored and turned, coped into a round
// cutter tapering from 416 to 175 across along 127 degrees of an arc of radius 1082 in a tilted plane. Most of its
// time went into uniting the lofted faces of its cut one by one, each B-spline face met with every other along the
// arc. It takes close to that bound of processor time on a loaded machine, which a machine running every suite at
// once can push past it, so it is held to twice that bound; under the sanitizers, where it takes about four times as
// long, the suite's own time limit holds it.
TEST_F(CopeCurvedTrials, ATeeCopedIntoATaperedRoundCutterOnAnArcEndsInTime) {
    const double start = trials::threadSeconds();
    trials::expectFound("cope-curved-lofted", {{0x6b60587c3deebd0full, trials::Verdict::Kind::right}},
                        [](trials::Trial& trial) { return curvedCope(trial, true); });
    if (!trials::sanitized()) {
        EXPECT_LT(trials::threadSeconds() - start, 120.0);
    }
}

// Random copes into tapered and haunched cutters on arcs that were left in two pieces, with success: a round bar 10
// across coped obliquely into a haunched round cutter on a tilted arc of radius 2713 passes through it, and the face
// cut, reaching twice the bar's size past the cutter's sides, left the joined end's first 65 mm apart (1747); a round
// bar 25 across, mirrored and turned, coped square across a haunched wide flange on a tilted arc of radius 2193 with
// a gap of 4.8, crosses its section aslant, and the face cut over the top flange left its joined end's first 224 mm
// apart (172b). Such copes are not made. A pipe 192 across coped obliquely with a gap of 2.4 into a tapered wide
// flange on a level arc of radius 3971 (1700), and, found by soaks, a tee coming along the vertical of a tapered wide
// flange on a tilted arc of radius 1507 (0c54) and a pipe 51 across coped obliquely into a tapered wide flange on a
// level arc of radius 2273 (0c62), left in pieces once, must not be wrong either.
TEST_F(CopeCurvedTrials, RandomCopesIntoCurvedTaperedCuttersThatWouldLeavePiecesAreNotMade) {
    for (const uint64_t seed : {0x43a54bcc4d241700ull, 0x43a54bcc4d241747ull, 0x43a54bcc4d24172bull,
                                0xb836054dc0890c54ull, 0xb836054dc0890c62ull}) {
        trials::Trial trial("cope-curved-lofted", seed);
        const trials::Verdict verdict = curvedCope(trial, true);
        EXPECT_NE(verdict.kind, trials::Verdict::Kind::wrong) << verdict.why << "\n" << trial.inputs();
    }
}

// A tube 305 by 281 coming square across a haunched round cutter, 696 across at its start narrowing to 512 and 392,
// on an arc of radius 1677 in a tilted plane, overlaps the cutter along its start cone, and was handed two cope solids
// that take nothing from it, with success (537a): the side cut, closed twice the cutter's width behind it, reached
// across the arc's axis at the cutter's wide start, its stretch along the start cone could not be lofted, and the
// stretches beyond it were handed out alone. The build under the sanitizers draws another member from this seed; it
// must not be wrong either.
TEST_F(CopeCurvedTrials, ACopeIntoACurvedHaunchedCutterTakesTheCutterOutOfTheMember) {
    trials::Trial trial("cope-curved-lofted", 0x97c5cd0fcdae537aull);
    const trials::Verdict verdict = curvedCope(trial, true);
    EXPECT_NE(verdict.kind, trials::Verdict::Kind::wrong) << verdict.why << "\n" << trial.inputs();
}

// A round bar 60 across coming square across a haunched round cutter on a level arc of radius 1650, out of the arc,
// and ending on the cutter's axis 0.45 rad along, where the start cone narrows from 740 to 500 over 1400. The cutter
// is turned an eighth of a turn, so that its side cut closes twice its width, some 1,500, behind it and toward the
// arc's axis, the chain's far end the nearer to the axis the wider the station: at the cone's wide start it passed the
// axis, the stretch along the cone could not be lofted, and the stretches beyond it, which the bar does not reach,
// were handed out alone. Closed short of that axis, the cut takes the bar from the cutter's axis out to the cone: the
// integral of sqrt(rc(y)^2 - z^2) over the bar's disc, rc(y) the cone's radius y along the arc from the joint (to
// within the arc's bend, 0.3 across the bar).
TEST_F(CopeCurvedTrials, ABarCopedIntoAWideHaunchOnATightArcIsCutAlongItsCone) {
    const double radius = 1650, rod = 30, at = 0.45, start = 740, middle = 500, cone = 1400;
    const endcut::Section haunch{kHaunchCircular,
                                 {{L"DIA_START", start},
                                  {L"DIA_MIDDLE", middle},
                                  {L"DIA_END", middle},
                                  {L"CONE_LENGTH_START", cone},
                                  {L"CONE_LENGTH_END", 300},
                                  {L"THK", 20}}};
    auto b = endcut::memberOn(haunch, std::make_unique<AcDbArc>(AcGePoint3d::kOrigin, radius, 0, 2.0), kPi / 4, false);
    ASSERT_TRUE(b);
    const AcGeVector3d out(std::cos(at), std::sin(at), 0);
    const AcGePoint3d joint = AcGePoint3d::kOrigin + out * radius;
    auto a = endcut::memberOf({kRoundBar, {{L"DEPTH", 2 * rod}}}, joint, joint + out * 3000, 0, false);
    trials::Trial trial("cope-curved-lofted", 0);
    const trials::Verdict verdict = endcut::judgeCope(trial, *a, *b, 0, AcGePlane(joint + out * 1500, out), 0);
    EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why << "\n" << trial.inputs();
    const double slope = (middle - start) / 2 / cone;
    double removed = 0;
    const int steps = 400;
    const double cell = 2 * rod / steps;
    for (int i = 0; i < steps; ++i) {
        for (int j = 0; j < steps; ++j) {
            const double y = -rod + (i + 0.5) * cell, z = -rod + (j + 0.5) * cell;
            const double rc = start / 2 + slope * (at * radius + y);
            if (y * y + z * z <= rod * rod) removed += std::sqrt(rc * rc - z * z) * cell * cell;
        }
    }
    const CopeResult result = cope(*a, *b, 0, 0);
    ASSERT_EQ(result.solids.size(), 3u);
    const std::unique_ptr<AcDb3dSolid> coped = copedBody(*a, result);
    ASSERT_TRUE(coped);
    EXPECT_NEAR(massOf(*a).volume - massOf(*coped).volume, removed, 0.01 * removed);
}

// Random copes into curved cutters that went wrong, each judged where the member meets the cutter, with a cope that
// would leave pieces not made: a wide flange 560 deep and a round bar 61 across, each coped obliquely round a round
// bar on a level arc of radius 4837 and 2620, were left in two pieces (6adb, f544); a pipe 249 across coped obliquely
// with a gap of 5.2 into a tee on its side on an arc of radius 19,279 in a tilted plane kept 19,427 mm3 of the tee
// within its gap (9d4e); a tee 353 deep, mirrored, rising at 26 degrees obliquely into a wide flange 432 deep on a
// level arc of radius 1434, its end inside the flange, lost 11,181 mm3 from its far half to the cope solid closed
// past the flange's underside (690c).
TEST_F(CopeCurvedTrials, RandomCurvedCopesJudgedWhereTheMemberMeetsTheCutter) {
    for (const uint64_t seed :
         {0xf23d218651d96adbull, 0x3fe9e554b76ff544ull, 0xb041b8745e9d9d4eull, 0x3880db2e3f8d690cull}) {
        trials::Trial trial("cope-curved", seed);
        const trials::Verdict verdict = curvedCope(trial, false);
        EXPECT_NE(verdict.kind, trials::Verdict::Kind::wrong) << verdict.why << "\n" << trial.inputs();
    }
}

/// A cope of `coped`, joined at its start, into `cutter` on the arc, judged with its far half beyond its middle.
trials::Verdict arcCope(const endcut::Section& cutter, const endcut::Section& coped, const AcDbArc& arc,
                        const AcGePoint3d& start, const AcGePoint3d& end, double gap) {
    auto b = endcut::memberOn(
        cutter, std::make_unique<AcDbArc>(arc.center(), arc.normal(), arc.radius(), arc.startAngle(), arc.endAngle()),
        0, false);
    auto a = endcut::memberOf(coped, start, end, 0, false);
    trials::Trial trial("cope-curved", 0);
    return endcut::judgeCope(trial, *a, *b, gap, AcGePlane(start + (end - start) * 0.5, (end - start).normal()), 0);
}

// A member that meets a cutter on an arc obliquely is judged in the cutter's section where it meets it: a round bar
// 60 across rising at 24 degrees over a bar 90 across on an arc of radius 2620, 23 degrees off the arc, judged in the
// bar's section nearest its middle, 2.2 m along the arc, was left in two pieces.
TEST_F(CopeCurvedTrials, AMemberMeetingACurvedCutterObliquelyIsJudgedWhereItMeetsIt) {
    const AcDbArc arc(AcGePoint3d::kOrigin, -AcGeVector3d::kZAxis, 2620, 0.464, 0.464 + 1.5);
    const trials::Verdict verdict = arcCope({kRoundBar, {{L"DEPTH", 90}}}, {kRoundBar, {{L"DEPTH", 60}}}, arc,
                                            {-1045, 2451, -11.5}, {-4163, -765, 1968}, 0);
    EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
}

// A wide flange 560 deep coming down at 28 degrees onto a round bar 30 across on a level arc of radius 4837, 21
// degrees off the arc, is cut along the bar for half a metre, where the arc has turned away from the section at the
// joint by some 24 mm: with a gap of 2.5 the bottom flange's tip is left as a sliver in the corner of the cut, judged
// at the joint or at the member's middle. A cope that leaves the member in pieces is not made, and the member keeps
// its body; with a gap of 2 the cut is whole.
TEST_F(CopeCurvedTrials, ACopeAlongACurvedBarThatWouldLeavePiecesIsNotMade) {
    const AcDbArc arc(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 4837, 5.45, 5.45 + 0.81);
    const endcut::Section bar{kRoundBar, {{L"DEPTH", 30}}};
    const endcut::Section beam{kWideFlange, {{L"DEPTH", 560}, {L"WIDTH", 430}, {L"TF", 35}, {L"TW", 26}}};
    const struct {
        double gap;
        trials::Verdict::Kind kind;
    } cases[] = {{2.5, trials::Verdict::Kind::refused}, {2, trials::Verdict::Kind::right}};
    for (const auto& c : cases) {
        SCOPED_TRACE("gap " + std::to_string(c.gap));
        const trials::Verdict verdict = arcCope(bar, beam, arc, {4289, -2252, 15.6}, {4494, 1631, 1974}, c.gap);
        EXPECT_EQ(verdict.kind, c.kind) << verdict.why;
    }
}

// A pipe 249 across coped obliquely with a gap of 5.2 into a tee on its side on an arc of radius 19,279 in a tilted
// plane, judged in the tee's section nearest the pipe's middle, 4.8 m along the pipe from where it meets the tee,
// kept 19,237 mm3 of the tee within its gap.
TEST_F(CopeCurvedTrials, APipeCopedIntoATeeOnAWideArcKeepsItsGap) {
    const AcDbArc arc(AcGePoint3d::kOrigin, AcGeVector3d(0.42217, 0.88484, -0.19704).normal(), 19279, 5.4853,
                      5.4853 + 0.1262);
    const endcut::Section tee{kTee, {{L"DEPTH", 133}, {L"WIDTH", 75}, {L"TF", 4.8}, {L"TW", 2.5}, {L"YBAR ", 45.5}}};
    auto b = endcut::memberOn(
        tee, std::make_unique<AcDbArc>(arc.center(), arc.normal(), arc.radius(), arc.startAngle(), arc.endAngle()),
        kPi / 2, false);
    const AcGePoint3d start(-14054, 3996, -12551), end(-17823, 10070, -6159);
    auto a = endcut::memberOf({kStructuralPipe, {{L"DEPTH", 249}, {L"TDES", 15.6}}}, start, end, 0, false);
    trials::Trial trial("cope-curved", 0);
    const trials::Verdict verdict =
        endcut::judgeCope(trial, *a, *b, 5.2, AcGePlane(start + (end - start) * 0.5, (end - start).normal()), 0);
    EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
}

// A round bar 10 across rising at 45 degrees out of a tapered round cutter on a level arc of radius 3000, narrowing
// from 440 to 360, meets it square to the arc half way along, where it is 400 across: the bar passes through the
// cutter and its joined end lies below it. The side cut reaches twice the bar's size above and below the cutter,
// 220 from its axis. With the joined end 200 below the axis the cut takes it; 260 below, the cut left its first
// 55 mm apart, with success: such a cope is not made, and the bar keeps its body.
TEST_F(CopeCurvedTrials, ACopeIntoATaperedCutterOnAnArcThatWouldLeaveTheJoinedEndApartIsNotMade) {
    const AcDbArc arc(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 3000, 0, 1);
    const endcut::Section cone{kTaperedCircular, {{L"DIAS", 440}, {L"DIAE", 360}, {L"THK_CONE", 20}}};
    const AcGeVector3d out(std::cos(0.5), std::sin(0.5), 0);
    const AcGePoint3d joint = AcGePoint3d::kOrigin + out * 3000;
    const AcGeVector3d away = (out + AcGeVector3d::kZAxis).normal();
    const struct {
        double below;
        trials::Verdict::Kind kind;
    } cases[] = {{200, trials::Verdict::Kind::right}, {260, trials::Verdict::Kind::refused}};
    for (const auto& c : cases) {
        SCOPED_TRACE("joined end " + std::to_string(c.below) + " below the axis");
        const AcGePoint3d start = joint - out * 50 - AcGeVector3d::kZAxis * c.below;
        const trials::Verdict verdict =
            arcCope(cone, {kRoundBar, {{L"DEPTH", 10}}}, arc, start, start + away * 3000, 0);
        EXPECT_EQ(verdict.kind, c.kind) << verdict.why;
    }
}

// The same bar rising at 45 degrees out of the same tapered round cutter, now on a line 3000 long, meeting it half
// way along where it is 400 across: with its joined end 260 below the axis, 60 below the cutter and 40 beyond the
// side cut's reach, the cut must not leave the joined end apart with success.
TEST_F(CopeCurvedTrials, ACopeIntoAStraightTaperedCutterThatWouldLeaveTheJoinedEndApartIsNotMade) {
    const endcut::Section cone{kTaperedCircular, {{L"DIAS", 440}, {L"DIAE", 360}, {L"THK_CONE", 20}}};
    auto b = endcut::memberOf(cone, AcGePoint3d::kOrigin, AcGePoint3d(3000, 0, 0), 0, false);
    const AcGeVector3d out = AcGeVector3d::kYAxis;
    const AcGePoint3d joint(1500, 0, 0);
    const AcGeVector3d away = (out + AcGeVector3d::kZAxis).normal();
    for (const double below : {200.0, 260.0}) {
        SCOPED_TRACE("joined end " + std::to_string(below) + " below the axis");
        const AcGePoint3d start = joint - out * 50 - AcGeVector3d::kZAxis * below, end = start + away * 3000;
        auto a = endcut::memberOf({kRoundBar, {{L"DEPTH", 10}}}, start, end, 0, false);
        trials::Trial trial("cope-curved-lofted", 0);
        const trials::Verdict verdict =
            endcut::judgeCope(trial, *a, *b, 0, AcGePlane(start + (end - start) * 0.5, away), 0);
        EXPECT_NE(verdict.kind, trials::Verdict::Kind::wrong) << verdict.why;
    }
}

struct ArcPlace {
    const char* what;
    AcGePoint3d center;
    double radius, startAngle, endAngle, at;
};

void expectCopedSquareToArc(const std::vector<ArcPlace>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const AcDbArc arc(c.center, AcGeVector3d::kZAxis, c.radius, c.startAngle, c.endAngle);
        const AcGeVector3d out(std::cos(c.at), std::sin(c.at), 0);
        const trials::Verdict verdict = arcCope({kRoundBar, {{L"DEPTH", 90}}}, {kRoundBar, {{L"DEPTH", 60}}}, arc,
                                                c.center + out * c.radius, c.center + out * (c.radius + 3000), 0);
        EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
    }
}

// A round bar 60 across running out square from a round bar 90 across on an arc, level and joined on the arc's axis,
// is coped round the bar and stays one body wherever along the arc it meets it: by either end of the arc, half way
// round an arc of nearly a whole turn, and on a small radius.
TEST_F(CopeCurvedTrials, AMemberSquareToAnArcIsCopedWhereverAlongTheArcItMeetsIt) {
    expectCopedSquareToArc({
        {"by the arc's start", AcGePoint3d::kOrigin, 2620, 0.4, 1.9, 0.45},
        {"by the arc's end", AcGePoint3d::kOrigin, 2620, 0.4, 1.9, 1.85},
        {"half way round nearly a whole turn", AcGePoint3d::kOrigin, 2620, 0.05, 2 * kPi - 0.05, kPi},
        {"small radius", AcGePoint3d::kOrigin, 400, 0, kPi, 2.5},
    });
}

// The same on an arc of radius 1 km, where the cutting body's cones are two million across, and on an arc 500 m above
// the origin, or 1 km beside it: the member is coped as near the origin.
TEST_F(CopeCurvedTrials, AMemberSquareToAnArcFarFromTheOriginOrOfAHugeRadiusIsCoped) {
    expectCopedSquareToArc({
        {"huge radius", AcGePoint3d::kOrigin, 1.0e6, 0, 0.01, 0.007},
        {"500 m above the origin", AcGePoint3d(0, 0, 5.0e5), 2620, 0.4, 1.9, 1.2},
        {"1 km beside the origin", AcGePoint3d(1.0e6, 0, 0), 2620, 0.4, 1.9, 1.2},
    });
}

}  // namespace

namespace {

// A round bar 60 across running out square from a round bar 90 across, on a level arc of radius 2620 or on the line
// along the arc where they meet, and joined on its axis, is cut back to the bar's face with a hint toward its side as
// without one, by either of its ends: the cut takes 2 * integral of sqrt(900 - z^2) sqrt(2025 - z^2) over z in
// (-30, 30) from it (to within the arc's bend, 0.17 across the member). A hint leaves the coped end to the caller: a
// cope by the member's end was judged as if by its start, its cut as steel taken from the far half, and not made.
TEST_F(CopeCurvedTrials, AHintedCopeIsJudgedAtTheEndThatMeetsTheCutter) {
    const double radius = 2620, rod = 30, bar = 45, length = 3000;
    double removed = 0;
    const int steps = 20000;
    for (int i = 0; i < steps; ++i) {
        const double z = -rod + 2 * rod * (i + 0.5) / steps;
        removed += 2 * std::sqrt(rod * rod - z * z) * std::sqrt(bar * bar - z * z) * (2 * rod / steps);
    }
    const AcGeVector3d out(std::cos(1.2), std::sin(1.2), 0);
    const AcGePoint3d joint = AcGePoint3d::kOrigin + out * radius;
    const AcGeVector3d tangent(-out.y, out.x, 0);
    const endcut::Section cutter{kRoundBar, {{L"DEPTH", 2 * bar}}};
    for (const bool curved : {true, false}) {
        auto b = curved ? endcut::memberOn(cutter, std::make_unique<AcDbArc>(AcGePoint3d::kOrigin, radius, 0.4, 1.9), 0,
                                           false)
                        : endcut::memberOf(cutter, joint - tangent * 1500, joint + tangent * 1500, 0, false);
        ASSERT_TRUE(b);
        for (const bool byItsEnd : {false, true}) {
            for (const AcGeVector3d& hint : {AcGeVector3d(), out}) {
                SCOPED_TRACE(std::string(curved ? "on the arc" : "on a line") +
                             (byItsEnd ? ", by its end" : ", by its start") +
                             (hint.isZeroLength() ? ", no hint" : ", a hint"));
                auto a =
                    byItsEnd
                        ? endcut::memberOf({kRoundBar, {{L"DEPTH", 2 * rod}}}, joint + out * length, joint, 0, false)
                        : endcut::memberOf({kRoundBar, {{L"DEPTH", 2 * rod}}}, joint, joint + out * length, 0, false);
                const CopeResult result = cope(*a, *b, 0, 0, hint);
                const std::unique_ptr<AcDb3dSolid> coped = copedBody(*a, result);
                if (result.solids.empty() || !coped) {
                    ADD_FAILURE() << "not coped";
                    continue;
                }
                EXPECT_EQ(trials::kernelSolids(coped->body()), 1);
                EXPECT_NEAR(massOf(*coped).volume, kPi * rod * rod * length - removed, 0.01 * removed);
            }
        }
    }
}

}  // namespace

namespace {

// A tee wall 2000 high on a flange 400 wide and 100 thick, its stem 200 thick centred on a level arc of radius 2000
// about the origin through 1.5 radians, plain or with its stem sides leaning in by 2 and 1 degrees. A round bar 40
// across comes straight up into its foot, 0.4 or 0.6 of the way round, 30 inside or 40 outside the arc, its end 300
// above the foot, inside the stem: the cope takes the bar from its end down to the foot grown by the gap, 300 + gap
// of it. The cut's foot, turned round the arc as a fitted surface, met the bar in a fitted edge, and the bar came
// out up to 0.14 mm3, 4.2e-8 of what is left of it, light.
TEST_F(CopeCurvedTrials, ABarComingUpIntoTheFootOfATeeWallOnAnArcIsCutAtTheFoot) {
    const double radius = 2000, sweep = 1.5, bar = 20, length = 3000, disc = kPi * bar * bar;
    for (const int type : {kWallTee, kWallTaperedTee}) {
        endcut::Section wall{
            type,
            {{L"DEPTH", 2000}, {L"WIDTH", 400}, {L"TF", 100}, {L"FLANGELEFTWIDTH", 100}, {L"FLANGERIGHTWIDTH", 100}}};
        if (type == kWallTaperedTee) {
            wall.keys.push_back({L"LEFTANGLE", 2.0});
            wall.keys.push_back({L"RIGHTANGLE", 1.0});
        }
        auto b = endcut::memberOn(wall, std::make_unique<AcDbArc>(AcGePoint3d::kOrigin, radius, 0.0, sweep), 0, false);
        ASSERT_TRUE(b);
        auto* data = dynamic_cast<CWallSection*>(b->get_steel_data_for_write());
        ASSERT_NE(data, nullptr);
        data->setTopOfWall(1);
        data->setPosInsertion(1);
        b->updateSolid();
        for (const double share : {0.4, 0.6}) {
            for (const double off : {-30.0, 40.0}) {
                const double angle = sweep * share;
                const AcGePoint3d joined((radius + off) * std::cos(angle), (radius + off) * std::sin(angle), 300);
                auto a = endcut::memberOf(endcut::Section{kRoundBar, {{L"DEPTH", 2 * bar}}}, joined,
                                          joined - AcGeVector3d::kZAxis * length, 0, false);
                ASSERT_TRUE(a);
                for (const double gap : {0.0, 5.0}) {
                    SCOPED_TRACE(std::to_string(type) + ", " + std::to_string(share) + " round, " +
                                 std::to_string(off) + " out, gap " + std::to_string(gap));
                    const CopeResult result = cope(*a, *b, gap, 0);
                    const std::unique_ptr<AcDb3dSolid> coped = copedBody(*a, result);
                    ASSERT_TRUE(coped && !result.solids.empty());
                    EXPECT_TRUE(trials::kernelValid(coped->body()));
                    EXPECT_EQ(trials::kernelSolids(coped->body()), 1);
                    const double expected = disc * (length - 300 - gap);
                    EXPECT_NEAR(trials::kernelVolume(coped->body()), expected, 1e-10 * expected);
                }
            }
        }
    }
}

}  // namespace
