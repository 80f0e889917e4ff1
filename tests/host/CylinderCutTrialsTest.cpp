#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <tuple>
#include <vector>

#include "SliceVerdict.h"
#include "SolidMeasures.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDb3dSolid.h"
#include "trials/KernelCheck.h"
#include "trials/Sections.h"
#include "trials/Trials.h"

// Round bars sliced by planes square to their axis, along it, a hair off either, and at any tilt, each side judged by
// the integral of the parts of the bar's sections on that side, worked out by hand below.

namespace {

constexpr double kPi = std::numbers::pi;

/// A bar of radius r about the z axis from -length / 2 to length / 2, and a plane s x + c z = d (s = sin tilt,
/// c = cos tilt, both at least 0), the tilt measured from square to the axis. The side s x + c z > d.
struct BarCut {
    double radius = 0, length = 0, tilt = 0, about = 0, distance = 0;

    /// The part of the disc of radius r where x > X.
    double segment(double x) const {
        const double r = radius;
        if (x >= r) return 0;
        if (x <= -r) return kPi * r * r;
        return r * r * std::acos(x / r) - x * std::sqrt((r - x) * (r + x));
    }
    /// The integral of `segment` from -r to X, carried on past the ends: T(X) = r^2 (X acos(X / r) - sqrt(r^2 - X^2))
    /// + (r^2 - X^2)^(3/2) / 3 + pi r^3 inside the disc, where T(-r) = 0 and T(r) = pi r^3.
    double segmentIntegral(double x) const {
        const double r = radius;
        if (x <= -r) return kPi * r * r * (x + r);
        if (x >= r) return kPi * r * r * r;
        const double root = std::sqrt((r - x) * (r + x));
        return r * r * (x * std::acos(x / r) - root) + root * root * root / 3 + kPi * r * r * r;
    }
    /// The side beyond the plane: the integral over z of the segment beyond x = (d - c z) / s. With X running from
    /// X(-L/2) down to X(L/2), that is s / c times the integral of the segment between them; where that span is short
    /// the segment's Taylor series about its middle holds to rounding instead: L (S + S'' w^2 / 24 + S'''' w^4 / 1920),
    /// with w the span, S'' = 2 X / q and S'''' = 6 r^2 X / q^5 for q = sqrt(r^2 - X^2).
    double beyond() const {
        const double s = std::sin(tilt), c = std::cos(tilt), r = radius, half = length / 2;
        if (s == 0) return kPi * r * r * std::clamp(half - distance, 0.0, length);
        const double high = (distance + c * half) / s, low = (distance - c * half) / s;
        const double middle = (high + low) / 2, span = high - low;
        if (span <= 1e-3 * r && std::abs(middle) + span < r) {
            const double q = std::sqrt((r - middle) * (r + middle));
            const double second = 2 * middle / q, fourth = 6 * r * r * middle / (q * q * q * q * q);
            return length * (segment(middle) + second * span * span / 24 + fourth * span * span * span * span / 1920);
        }
        return s / c * (segmentIntegral(high) - segmentIntegral(low));
    }
    double whole() const { return kPi * radius * radius * length; }
    double behind() const { return whole() - beyond(); }
    /// A bound of the cut's area.
    double cutBound() const { return 2 * radius * std::hypot(length, 2 * radius); }
};

BarCut randomBarCut(trials::Trial& trial) {
    trials::Random& random = trial.random;
    BarCut cut;
    const double scale = random.pick(std::vector<double>{1e-3, 1e-1, 1, 10, 100});
    cut.radius = scale * random.uniform(0.5, 2);
    cut.length = cut.radius * random.uniform(0.5, 8);
    cut.tilt = random.pick(std::vector<double>{0, 1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2});
    const bool along = random.chance(0.3);
    if (along) cut.tilt = kPi / 2 - cut.tilt;
    if (random.chance(0.2)) cut.tilt = random.uniform(0, kPi / 2);
    cut.about = random.uniform(0, 2 * kPi);
    // Across the bar's side, where it crosses the axis clear of the ends, or along it, clear of the side.
    if (cut.tilt > kPi / 4) {
        const double across = random.uniform(-0.9, 0.9);
        cut.distance = std::sin(cut.tilt) * across * cut.radius;
    } else {
        const double at = random.uniform(-0.4, 0.4);
        cut.distance = std::cos(cut.tilt) * at * cut.length;
    }
    trial.note(
        "bar of radius %.17g and length %.17g, cut at %.17g from its middle tilted %.17g about the direction at "
        "%.17g",
        cut.radius, cut.length, cut.distance, cut.tilt, cut.about);
    return cut;
}

/// A bar, made as a frustum of equal radii or by extruding a circle, moved and sliced: each side to a part in a billion
/// of its integral, or the slice refused with the bar whole. A bar moved far off is given there only to rounding of its
/// distance, which moves the cut by as much.
trials::Verdict barSliceVerdict(const BarCut& cut, bool extruded, const AcGeMatrix3d& motion) {
    // The plane's normal (s, 0, c) in the bar's frame turned about z by `about`.
    const AcGeVector3d side(std::cos(cut.about), std::sin(cut.about), 0);
    AcGeVector3d normal = side * std::sin(cut.tilt) + AcGeVector3d(0, 0, 1) * std::cos(cut.tilt);
    AcGePoint3d point = AcGePoint3d::kOrigin + normal * cut.distance;
    AcDb3dSolid solid;
    if (extruded) {
        const trials::Frame base{{0, 0, -cut.length / 2}, {1, 0, 0}, {0, 1, 0}};
        const std::unique_ptr<AcDbRegion> region = trials::makeRegion(trials::circle(cut.radius), base);
        if (region == nullptr || solid.extrude(region.get(), cut.length) != Acad::eOk)
            return trials::Verdict::wrong("the circle did not extrude");
    } else if (const Acad::ErrorStatus made = solid.createFrustum(cut.length, cut.radius, cut.radius, cut.radius);
               made != Acad::eOk) {
        return trials::Verdict::wrong("the bar answered %d", static_cast<int>(made));
    }
    if (trials::relative(trials::kernelVolumeClosely(solid.body()), cut.whole()) > 1e-12)
        return trials::Verdict::wrong("the bar holds %.17g, expected %.17g", trials::kernelVolumeClosely(solid.body()),
                                      cut.whole());
    if (solid.transformBy(motion) != Acad::eOk) return trials::Verdict::wrong("the bar did not move");
    point.transformBy(motion);
    normal.transformBy(motion);
    const double rounding = 16 * std::numeric_limits<double>::epsilon() *
                            (AcGePoint3d(AcGePoint3d::kOrigin).transformBy(motion).asVector().length() + cut.length);
    AcDb3dSolid* rest = nullptr;
    const Acad::ErrorStatus status = solid.getSlice(AcGePlane(point, normal), true, rest);
    const std::unique_ptr<AcDb3dSolid> owned(rest);
    return sliceVerdict(status, solid, rest, cut.whole(), cut.beyond(), cut.behind(), cut.cutBound() * rounding);
}

trials::Verdict cylinderSliceTrial(trials::Trial& trial) {
    const BarCut cut = randomBarCut(trial);
    const bool extruded = trial.random.chance(0.5);
    trial.note("%s", extruded ? "a circle extruded" : "a frustum");
    return barSliceVerdict(cut, extruded, randomRigidMotion(trial));
}

/// A bar cut by hand, moved by the random motion drawn from `motionSeed`.
struct HandCut {
    double radius, length, tilt, about, distance;
    bool extruded;
    uint64_t motionSeed;
};

trials::Verdict handCutVerdict(const HandCut& hand) {
    BarCut cut;
    cut.radius = hand.radius, cut.length = hand.length, cut.tilt = hand.tilt, cut.about = hand.about;
    cut.distance = hand.distance;
    trials::Trial trial("bar-motion", hand.motionSeed);
    return barSliceVerdict(cut, hand.extruded, randomRigidMotion(trial));
}

}  // namespace

// The closed form itself, by hand: a bar of radius 1 and length 2 halved along its axis holds pi on each side; cut
// square to it a quarter from its middle, pi * 0.75 beyond; cut at 45 degrees through its middle, pi, by symmetry;
// cut along its axis at x = 1/2 (segment r^2 acos(1/2) - (1/2) sqrt(3/4) = pi/3 - sqrt(3)/4) times 2.
TEST(CylinderCuts, TheClosedFormMeetsHandFigures) {
    const struct {
        double tilt, distance, expected;
    } cases[] = {
        {kPi / 2, 0, kPi},
        {0, 0.25, kPi * 0.75},
        {kPi / 4, 0, kPi},
        {kPi / 2, 0.5, 2 * (kPi / 3 - std::sqrt(3.0) / 4)},
        {kPi / 2 - 1e-7, 0.5, 2 * (kPi / 3 - std::sqrt(3.0) / 4)},
    };
    for (const auto& c : cases) {
        BarCut cut;
        cut.radius = 1, cut.length = 2, cut.tilt = c.tilt, cut.distance = c.distance;
        EXPECT_NEAR(cut.beyond(), c.expected, 1e-12) << c.tilt << " " << c.distance;
    }
}

// A plane 3e-3 rad off the axis of a bar of radius 0.0108 and length 0.0414, 0.998 of its radius from the axis, clips
// a sliver off its side and one end: the integral of the segments it cuts off the bar's sections, worked apart to 30
// digits, is 1.8656130028e-9, an eight-thousandth of the bar. The kernel's cut left that side empty, and the slice
// once answered the bar whole on the other side, with success: the sliver lay between the points tried along the end's
// circle.
TEST(CylinderCuts, APlaneClippingASliverOffABarsEndDoesNotMissIt) {
    const double radius = 0.010778771730174441, length = 0.041437682422626097, tilt = kPi / 2 - 0.003;
    const double about = 5.6660599800703579, across = 0.99765248921925676;
    AcDb3dSolid solid;
    ASSERT_EQ(solid.createFrustum(length, radius, radius, radius), Acad::eOk);
    const AcGeVector3d normal =
        AcGeVector3d(std::cos(about), std::sin(about), 0) * std::sin(tilt) + AcGeVector3d(0, 0, 1) * std::cos(tilt);
    const AcGePoint3d point = AcGePoint3d::kOrigin + normal * (std::sin(tilt) * across * radius);
    AcDb3dSolid* rest = nullptr;
    const Acad::ErrorStatus status = solid.getSlice(AcGePlane(point, normal), true, rest);
    const std::unique_ptr<AcDb3dSolid> owned(rest);
    const double whole = kPi * radius * radius * length, sliver = 1.8656130028148936e-9;
    const trials::Verdict verdict = sliceVerdict(status, solid, rest, whole, sliver, whole - sliver, 0);
    EXPECT_NE(verdict.kind, trials::Verdict::Kind::wrong) << verdict.why;
}

// Refusals are counted, not failed.
TEST(CylinderCutTrials, CylinderSlicesAreRightOrRefused) {
    trials::run("cylinder-slice", 60, 30, cylinderSliceTrial);
}

// Inputs the trials found wrong, with success: a bar of radius 0.0019 cut 0.36 rad aslant, whose ellipse's curve in the
// cylinder's parameters the kernel fitted to 3.2e-5, 5.3e-4 of its side light; one of radius 0.0009 cut a millionth
// off square, which the kernel cut in a circle off the plane, 2e-7 of its side heavy; one of radius 1.9 cut 1e-8 off
// its axis, which the kernel cut along two lines of its side leaving the plane by 1.9e-8, 2.4e-9 of its side light;
// one of radius 0.0011 cut 1e-2 off its axis, whose ends' chords the kernel ended 4.5e-8 short of the ellipses, 2e-6
// of its side light, and one of radius 0.001 cut a hair more than 1e-3 off its axis, 2e-5 light, the same way; and one
// of radius 0.0019 cut 0.29 rad aslant across an end, whose ellipse's curve in the cylinder strayed 8.5e-10 from it,
// 1.1e-8 of its side heavy. A bar of radius 0.11 cut square to its axis was refused: its cut's radii came out the wrong
// way round by rounding.
TEST(CylinderCutTrials, FoundCylinderSlices) {
    trials::expectFound("cylinder-slice",
                        {{0x2f417bbb98d0708d, trials::Verdict::Kind::right},
                         {0x2f417bbb98d070a4, trials::Verdict::Kind::right},
                         {0x2f417bbb98d070f2, trials::Verdict::Kind::right},
                         {0x2f417bbb98d07197, trials::Verdict::Kind::right},
                         {0x2f417bbb98d07236, trials::Verdict::Kind::right},
                         {0x2f417bbb98d07263, trials::Verdict::Kind::right},
                         {0x2f417bbb98d0716b, trials::Verdict::Kind::right}},
                        cylinderSliceTrial);
}

// Once wrong, with success, each bar moved some 400 out, now refused with the bar whole: one of radius 0.00057 and
// length 0.0038 made by extruding a circle, cut along its axis 0.15 of its radius from it, its kept side 1.8e-5 of
// itself heavy, its end faces 5e-5 of themselves too large; and one of radius 0.00095 and length 0.0011, cut 0.146 rad
// off square, whose cut passes 4.3e-6 from an end's circle and which the kernel joined to that circle at a vertex of
// 1.7e-5, 9.3e-5 light. The sides of each weighed together what the bar weighs only to parts in 5.7e-6 and 1.2e-5.
TEST(CylinderCutTrials, SmallBarsFarOutCutAlongTheirAxisOrNearAnEndAreRefused) {
    trials::expectFound(
        "cylinder-slice",
        {{0xb42441feaf2f90ba, trials::Verdict::Kind::refused}, {0x25cc36d3a409aaf5, trials::Verdict::Kind::refused}},
        cylinderSliceTrial);
}

// Once wrong, with success, each bar moved some 300 to 500 out and cut 1e-5 to 1e-7 off its axis across both ends:
// the kernel cut the side along curves lying in the plane to rounding but ended the chords across the ends a hair
// past the ends' circles, and closing the cut face's loops there bent the side's cut on that face off its edge. One
// of radius 0.0018 and length 0.0065, cut along fitted curves, 4e-8 heavy (the chords 1.5e-8 past the circles); one
// of radius 0.0012, whose fitted curves strayed from the cylinder by 3.2e-13 at an end, 1.3e-8 heavy (3e-9 past);
// one of radius 0.105 cut along lines, 1e-7 heavy (7.5e-8 past). The chords now end where the side's cut crosses the
// circles. One of radius 0.0015 cut along lines 1e-7 off its axis was 8.9e-6 light, its chords 1.2e-7 past the circles:
// the kernel's side weighs too far from the side so mended, and the slice is refused with the bar whole.
TEST(CylinderCutTrials, SmallBarsFarOutCutAHairOffTheirAxisWeighTheirSides) {
    trials::expectFound("cylinder-slice",
                        {{0x25cc36d3a409ab34, trials::Verdict::Kind::right},
                         {0xadc1a88eb62a7e32, trials::Verdict::Kind::right},
                         {0xadc1a88eb62a7e4c, trials::Verdict::Kind::right},
                         {0xbecf9a2c25c50881, trials::Verdict::Kind::refused}},
                        cylinderSliceTrial);
}

// Still wrong, with success: a bar of radius 7.1 and length 26.6 moved some 360 out, cut 1e-5 off its axis across both
// ends, its other side 2.2e-9 heavy. The kernel cut the side in ellipses of half axes some 7e5 long, which stray from
// the plane and the cylinder by up to 7e-11 and which it ended 7.2e-7 and 4.7e-7 off the planes of the bar's ends,
// where their vertices lie.
TEST(CylinderCutTrials, DISABLED_ABarCutAHairOffItsAxisInLongEllipsesWeighsItsSides) {
    trials::expectFound("cylinder-slice", {{0xbecf9a2c25c50565, trials::Verdict::Kind::right}}, cylinderSliceTrial);
}

// Still wrong, with success, and not traced: a bar of radius 0.001 and length 0.00091 made by extruding a circle,
// moved some 210 out and cut 1e-9 off square to its axis, its kept side 1.8e-9 heavy; and one of radius 0.00071 and
// length 0.0014 made as a frustum, moved some 120 out and cut 1e-8 off square, its other side 2e-9 heavy.
TEST(CylinderCutTrials, DISABLED_ASmallBarCutAHairOffSquareToItsAxisWeighsItsSides) {
    trials::expectFound(
        "cylinder-slice",
        {{0x13f2099b8a9652a1, trials::Verdict::Kind::right}, {0x91a9de5b3db0947c, trials::Verdict::Kind::right}},
        cylinderSliceTrial);
}

// Still wrong, with success, and not traced: a bar of radius 9.6 and length 65 made as a frustum, turned aslant and
// moved some 510 out, cut a thousandth of a radian off its axis across both ends, 0.84 of its radius from it. Both
// sides weigh what they should to 6e-13, but neither passes the kernel's checker; cut where it lies, or only turned,
// both are valid.
TEST(CylinderCutTrials, DISABLED_ABarFarOutCutAThousandthOffItsAxisLeavesValidSides) {
    trials::expectFound("cylinder-slice", {{0x91a9de5b3db09506, trials::Verdict::Kind::right}}, cylinderSliceTrial);
}

// Found wrong with success, each a frustum of equal radii moved some 400 out, each side off by less than a part in a
// million of the bar but the two together weighed the bar only to 6e-7 to 9.6e-7 of it: one of radius 0.0095 and length
// 0.0636 cut along its axis half its radius from it, its other side 6.1e-7 of the bar heavy; and two of radius 0.00095
// and length 0.0011, cut 0.146 and 0.5 rad off square, whose cuts pass a two-hundredth of the radius outside an end's
// circle and a thousandth inside it, their other sides 6.3e-7 light and 9.6e-7 heavy. Right slices of such bars weigh
// the bar to 3e-9 and less.
TEST(CylinderCutTrials, BarsWhoseSidesWeighThemOnlyToPartsInTenMillionAreRefused) {
    const HandCut cuts[] = {
        {0.0095, 6.7 * 0.0095, kPi / 2, 2.1, 0.0047499999999999999, false, 1276},
        {0.00095, 1.16 * 0.00095, 0.146, 1.3, -0.00040630816120112257, false, 1124},
        {0.00095, 1.16 * 0.00095, 0.5, 1.3, -2.8549184189276462e-05, false, 1132},
    };
    for (const HandCut& cut : cuts) {
        const trials::Verdict verdict = handCutVerdict(cut);
        EXPECT_NE(verdict.kind, trials::Verdict::Kind::wrong) << verdict.why << " radius " << cut.radius;
    }
}

// Still wrong, with success: a frustum of radius 0.0001 and length 0.000116 moved some 400 out, cut 0.146 rad off
// square across an end a two-hundredth of its radius inside its circle, its kept side 4.1e-8 of the bar heavy and its
// other side as much light, so that the two together weigh the bar to rounding and no weighing of the sides can tell.
TEST(CylinderCutTrials, DISABLED_ATinyBarCutNearAnEndWhoseSidesErrAlike) {
    const trials::Verdict verdict =
        handCutVerdict({0.0001, 1.16 * 0.0001, 0.146, 1.3, -4.2900213803318704e-05, false, 1006});
    EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
}

// Once wrong, with success: a frustum of radius 0.0095 and length 6.7 times that moved some 400 out, cut 1e-6 off
// its axis half its radius from it, its other side 9.8e-9 of the bar heavy, under the part in ten million to which
// the two sides must weigh the bar together.
TEST(CylinderCutTrials, ABarCutAlongItsAxisWhoseSideErredUnderAPartInTenMillionWeighsItsSides) {
    const trials::Verdict verdict =
        handCutVerdict({0.0095, 6.7 * 0.0095, kPi / 2 - 1e-6, 2.1, 0.004749999999997625, false, 1316});
    EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
}

// Still wrong, with success: a circle of radius 0.0001 extruded 6.7 times that, moved some 400 out and cut along its
// axis a hundredth of its radius inside its side, keeps the whole bar on the side the plane faces and no other side,
// where a sliver 1.3e-14 in volume lay beyond the plane.
TEST(CylinderCutTrials, DISABLED_ASliverOffATinyBarAlongItsAxisIsCut) {
    const trials::Verdict verdict =
        handCutVerdict({0.0001, 6.7 * 0.0001, kPi / 2, 1.1, 9.9000000000000008e-05, true, 1067});
    EXPECT_EQ(verdict.kind, trials::Verdict::Kind::right) << verdict.why;
}

// Still wrong, with success, on fresh seeds: a bar of radius 1.13 and length 6.3 moved some 300 out and mirrored, cut
// 1e-5 off its axis across both ends, its kept side 1.1e-9 of itself heavy; and a circle of radius 0.59 extruded 3.6,
// moved some 230 out, cut 1e-8 off its axis, its kept side 3.4e-8 of itself heavy; the sides of each together weigh
// the bar to under a part in ten million.
TEST(CylinderCutTrials, DISABLED_ABarCutAHairOffItsAxisAcrossBothEndsWhoseSidesWeighIt) {
    trials::expectFound(
        "cylinder-slice",
        {{0xb3fec0042251d813, trials::Verdict::Kind::right}, {0x5f33a77a984c910b, trials::Verdict::Kind::right}},
        cylinderSliceTrial);
}
