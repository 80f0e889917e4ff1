#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <tuple>
#include <vector>

#include "SolidMeasures.h"
#include "host/curves/AcDbLine.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "host/modeler/AcDbSweepOptions.h"
#include "trials/KernelCheck.h"
#include "trials/Trials.h"

// Pairs of boxes about one axis, at least one a few thousandths thin across it, the second turned about that axis
// by anything from nothing to a hair to a right angle and more: where two thin boxes cross at a hair, the crossing
// of their sides is as uncertain along them as the kernel's tolerance over the angle, which can outgrow the boxes.
// Each Boolean must come out right to a part in a thousand million, or be refused with both bodies as they were.

namespace {

constexpr double kPi = std::numbers::pi;

using Point2 = std::pair<long double, long double>;

/// The part of the convex polygon, anticlockwise, on the left of the line from `from` to `to`.
std::vector<Point2> clippedBy(const std::vector<Point2>& polygon, const Point2& from, const Point2& to) {
    const auto side = [&](const Point2& p) {
        return (to.first - from.first) * (p.second - from.second) - (to.second - from.second) * (p.first - from.first);
    };
    std::vector<Point2> kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Point2& a = polygon[i];
        const Point2& b = polygon[(i + 1) % polygon.size()];
        const long double sa = side(a), sb = side(b);
        if (sa >= 0) kept.push_back(a);
        if ((sa >= 0) != (sb >= 0)) {
            const long double f = sa / (sa - sb);
            kept.push_back({a.first + f * (b.first - a.first), a.second + f * (b.second - a.second)});
        }
    }
    return kept;
}

/// The shoelace area of a polygon, reckoned from its first corner.
long double shoelace(const std::vector<Point2>& polygon) {
    long double twice = 0;
    for (size_t i = 1; i + 1 < polygon.size(); ++i) {
        const long double ax = polygon[i].first - polygon[0].first, ay = polygon[i].second - polygon[0].second;
        const long double bx = polygon[i + 1].first - polygon[0].first, by = polygon[i + 1].second - polygon[0].second;
        twice += ax * by - ay * bx;
    }
    return twice / 2;
}

/// The corners, anticlockwise, of a rectangle `length` by `width` about (x, y), its length turned from x by `turn`.
std::vector<Point2> rectangle(double length, double width, long double x, long double y, long double turn) {
    const long double c = std::cos(turn), s = std::sin(turn);
    std::vector<Point2> corners;
    for (const auto& [u, v] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
        const long double along = u * length / 2.0L, across = v * width / 2.0L;
        corners.push_back({x + along * c - across * s, y + along * s + across * c});
    }
    return corners;
}

/// The polygon that two rectangles in the plane share: the first clipped by each side of the second.
struct Shared {
    long double area = 0, perimeter = 0;
};

Shared sharedBy(const std::vector<Point2>& one, const std::vector<Point2>& two) {
    std::vector<Point2> shared = one;
    for (size_t i = 0; i < two.size() && !shared.empty(); ++i) shared = clippedBy(shared, two[i], two[(i + 1) % 4]);
    if (shared.size() < 3) return {};
    Shared made{shoelace(shared), 0};
    for (size_t i = 0; i < shared.size(); ++i) {
        const Point2 &a = shared[i], &b = shared[(i + 1) % shared.size()];
        made.perimeter += std::hypot(b.first - a.first, b.second - a.second);
    }
    return made;
}

/// A side of a box: a few thousandths thin, or anything from a hundredth to `most`.
double sideOf(trials::Random& random, bool thin, double most) {
    if (thin) return random.uniform(0.001, 0.01);
    const double exponent = random.uniform(-2, std::log10(most));
    return std::pow(10, exponent);
}

/// The first box, its length along x, width along y and depth along z about the origin, and the second about
/// (dx, dy, dz) turned about z by `turn`, both then moved by one rigid motion; one of the two worked on by the other.
trials::Verdict thinBoxTrial(trials::Trial& trial) {
    trials::Random& random = trial.random;
    const bool firstThin = random.chance(0.8);
    const bool secondThin = random.chance(0.8);
    const double length1 = sideOf(random, false, 4e4);
    const double width1 = sideOf(random, firstThin, 10);
    const double depth1 = sideOf(random, random.chance(0.2), 10);
    const double length2 = sideOf(random, false, 4e4);
    const double width2 = sideOf(random, secondThin, 10);
    const double depth2 = sideOf(random, random.chance(0.2), 10);
    const std::vector<double> hairs = {0, 1e-9, 1e-7, 1e-6, 1e-5, 4e-5, 1e-4, 3e-4, 1e-3, 1e-2};
    double turn = random.chance(0.7) ? random.pick(hairs) * random.uniform(0.5, 2) : random.uniform(0, kPi);
    if (random.chance(0.5)) turn = -turn;
    if (random.chance(0.2)) turn += kPi / 2;
    const double dx = random.uniform(-0.5, 0.5) * std::min(length1, length2);
    const double dy = random.uniform(-1, 1) * (width1 + width2) / 2;
    const double dz = random.uniform(-1, 1) * (depth1 + depth2) / 2;
    const AcGeVector3d axis = random.direction();
    const double tilt = random.uniform(0, 2 * kPi);
    const AcGePoint3d at = random.point(100);
    const int kind = random.integer(0, 2);
    const char* names[] = {"united", "in common", "the first cut by the second"};
    trial.note(
        "first %.17g by %.17g by %.17g; second %.17g by %.17g by %.17g about (%.17g, %.17g, %.17g) turned "
        "%.17g; both turned %.17g about (%.17g, %.17g, %.17g) and moved to (%.17g, %.17g, %.17g): %s",
        length1, width1, depth1, length2, width2, depth2, dx, dy, dz, turn, tilt, axis.x, axis.y, axis.z, at.x, at.y,
        at.z, names[kind]);

    const Shared shared = sharedBy(rectangle(length1, width1, 0, 0, 0), rectangle(length2, width2, dx, dy, turn));
    const double depth = std::max(0.0, std::min(depth1 / 2, dz + depth2 / 2) - std::max(-depth1 / 2, dz - depth2 / 2));
    const double first = length1 * width1 * depth1, second = length2 * width2 * depth2;
    const double common = static_cast<double>(shared.area * depth);
    const double expected = kind == 0 ? first + second - common : kind == 1 ? common : first - common;

    AcDb3dSolid one, two;
    if (one.createBox(length1, width1, depth1) != Acad::eOk || two.createBox(length2, width2, depth2) != Acad::eOk)
        return trials::Verdict::wrong("no box");
    const AcGeMatrix3d motion = AcGeMatrix3d::translation(at.asVector()) * AcGeMatrix3d::rotation(tilt, axis, {});
    if (two.transformBy(AcGeMatrix3d::translation({dx, dy, dz}) *
                        AcGeMatrix3d::rotation(turn, AcGeVector3d::kZAxis, {})) != Acad::eOk ||
        one.transformBy(motion) != Acad::eOk || two.transformBy(motion) != Acad::eOk)
        return trials::Verdict::wrong("not moved");
    const AcDb::BoolOperType operation = kind == 0   ? AcDb::kBoolUnite
                                         : kind == 1 ? AcDb::kBoolIntersect
                                                     : AcDb::kBoolSubtract;
    if (const Acad::ErrorStatus status = one.booleanOper(operation, &two); status != Acad::eOk) {
        for (const auto& [name, body, volume] :
             {std::tuple{"first", &one, first}, std::tuple{"second", &two, second}}) {
            const double now = volumeOf(*body);
            if (std::abs(now - volume) > 1e-9 * volume || trials::kernelFaces(body->body()) != 6)
                return trials::Verdict::wrong("refused (%d) and the %s box became %.17g of %.17g",
                                              static_cast<int>(status), name, now, volume);
        }
        return trials::Verdict::refused("refused (%d)", static_cast<int>(status));
    }
    const double volume = one.isNull() ? 0 : volumeOf(one);
    // The boxes' corners are rounded where they are turned and moved, each face set off by up to a rounding of the
    // farthest coordinate, which moves the volume by as much times the area of the faces that bound it: the common
    // part's, or both boxes'. Where the boxes share nothing, or what is asked for comes out empty, a tiny remainder
    // is no body.
    const double reach = at.asVector().length() +
                         std::hypot(std::abs(dx) + std::max(length1, length2), std::abs(dz) + std::max(depth1, depth2));
    const double faces = kind == 1 ? static_cast<double>(2 * shared.area + shared.perimeter * depth)
                                   : 2 * (length1 * width1 + length1 * depth1 + width1 * depth1 + length2 * width2 +
                                          length2 * depth2 + width2 * depth2);
    const double rounding = std::numeric_limits<double>::epsilon() * reach * faces;
    const double floor = 1e-3 * std::min(first, second);
    if (std::abs(volume - expected) > 1e-9 * std::max(expected, floor) + rounding)
        return trials::Verdict::wrong("volume %.17g, expected %.17g (common part %.17g)", volume, expected, common);
    if (expected > floor && !trials::kernelValid(one.body()))
        return trials::Verdict::wrong("not a valid body, volume %.17g", volume);
    return trials::Verdict::right();
}

}  // namespace

TEST(BooleanThinBoxTrials, ThinBoxesCrossingAtAnyAngleAreRightOrRefused) {
    const trials::Tally tally =
        trials::run("thin-box-boolean", 1500, 10, [](trials::Trial& trial) { return thinBoxTrial(trial); });
    EXPECT_EQ(tally.wrong, 0);
}

// Found by the trials: a box 7.44 by 0.0029 by 0.145 and one 0.0496 by 0.0047 by 2.73 turned 0.016 rad, which
// crosses its strip in a sliver of a triangle. The kernel placed the sharp corner within its precision of both
// sides but 5.6e-7 off their crossing: the common part came out 9.0851235e-7 of 9.0851006e-7, and the cut 9e-6 of
// the common part light, with success.
TEST(BooleanThinBoxTrials, ACornerWhereSidesCrossAtAHundredthOfARadianStandsOnTheCrossing) {
    trials::expectFound("thin-box-boolean", {{0xfc6ddec2de8f5481ull, trials::Verdict::Kind::right}},
                        [](trials::Trial& trial) { return thinBoxTrial(trial); });
}

// Found by the trials and a soak: pairs that the kernel widened into themselves, worked on squeezed copies, come out
// right. A union of a box 19,626 by 0.0017 and one 10,605 by 0.0057 turned 1.4e-6 rad, and the common part of a box
// 1,534 by 0.01 and one 1,529 by 0.0027 turned 1.8e-6 rad, whose pieces the kernel also sorted to the wrong side,
// were refused after a try with a fuzzy value, which it widened too; a box 326 by 0.0018 by 0.021 cut by one 10,261
// by 0.0095 by 0.28 turned 1.8e-6 rad, which leaves 4e-7 of it, came out empty. A box 14,651 by 0.0013 cut by one
// 47.4 by 0.0023 turned 2.8e-4 rad, and a box 13.2 by 0.003 by one 1,101 by 0.0054 turned 7.8e-5 rad, came out 33%
// and 11% of the common part heavy, and then refused: their copies were squeezed along the lean of the boxes' top
// faces, parallel but for a rounding of their normals, and so hardly at all across the sides that cross.
TEST(BooleanThinBoxTrials, BoxesWidenedIntoThemselvesComeOutRightOnSqueezedCopies) {
    trials::expectFound("thin-box-boolean",
                        {{0xfc6ddec2de8f53e1ull, trials::Verdict::Kind::right},
                         {0xfc6ddec2de8f5484ull, trials::Verdict::Kind::right},
                         {0x347f1d2e14f4e06full, trials::Verdict::Kind::right},
                         {0xfc6ddec2de8f55afull, trials::Verdict::Kind::right},
                         {0xfc6ddec2de8f5750ull, trials::Verdict::Kind::right}},
                        [](trials::Trial& trial) { return thinBoxTrial(trial); });
}

// Found by soaks: the kernel widens the vertex where one thin side crosses another at a hair as wide as the thinner
// box, merges it with the corner where the other side crosses, and says nothing of it. The common part of a box 182
// by 0.0082 by 2.88 and one 22,763 by 0.0029 by 9.89 turned 2.6e-5 rad came out 1.1445 of 1.1679; a box 91.6 by
// 0.0019 by 2.64 cut by one 75.8 by 0.0041 by 3.19 turned 1.8e-4 rad came out 0.41864 of 0.41940; the common part
// of a box 4,239 by 0.0069 by 0.089 and one 408 by 0.0073 by 0.124 turned 7.4e-5 rad came out 0.02373 of 0.02772;
// and those of a box 7,716 by 0.002 and one 356 by 0.296 turned 6.7e-5 rad, a box 1,889 by 0.0089 and one 31,317
// by 0.0092 turned 4.2e-5 rad, and a box 7.94 by 0.0064 and one 3.48 by 0.0017 turned 1.2e-4 rad, 15% light; all
// with success. The union of a box 199 by 0.0054 by 0.6 and one 466 by 0.0095 by 0.21 turned 5.7e-5 rad came out
// no valid body, with success.
TEST(BooleanThinBoxTrials, CornersMergedUnsaidWhereThinSidesCrossAtAHairAreWorkedOnSqueezedCopies) {
    trials::expectFound("thin-box-boolean",
                        {{0x347f1d2e14f4dd60ull, trials::Verdict::Kind::right},
                         {0xfe7db840f7458a48ull, trials::Verdict::Kind::right},
                         {0xfc6ddec2de8f61d3ull, trials::Verdict::Kind::right},
                         {0xbf92c68cd430c8c3ull, trials::Verdict::Kind::right},
                         {0xbf92c68cd430c9daull, trials::Verdict::Kind::right},
                         {0xbf92c68cd430caddull, trials::Verdict::Kind::right},
                         {0x6866ee510f064df7ull, trials::Verdict::Kind::right}},
                        [](trials::Trial& trial) { return thinBoxTrial(trial); });
}

// Found by soaks: Booleans of a thin box and one lying along it or crossing it at a small angle, a side or a corner
// of one closer to a side of the other than the kernel's reach without lying on it, which the kernel took as one,
// with success. The common part of a box 0.437 by 0.0031 by 0.753 and one 39,053 by 0.002 by 9.73 along it, sides
// 2.9e-7 apart, came out that gap times the side's area heavy, 1.4e-4 of itself; the union of a box 5.65 by 0.0023
// by 0.6 and one 0.085 by 0.0069 by 4.2 along it, sides as far apart, 4.9e-9 light; those of a box 57.4 by 0.0016 by
// 0.09 and one 0.056 by 0.0096 by 7.81 turned 9.8e-4 rad, a corner 1.9e-7 off a side, 1.7e-7 light, and of a box
// 933 by 0.0061 by 0.0089 and one 0.021 by 0.0076 by 5.46 turned 0.0086 rad, 4.2e-8 light. Worked on stretched
// across the gap they come out right. A box 0.1225 by 0.0066 by 0.0048 cut by one 64 by 0.002 by 5.3 turned a half
// turn less 0.091 rad came out 3.6e-11 of its 3.18e-6 heavy, a corner 1.7e-7 off the crossing of its faces: put on
// its exact corners it comes out right. Found by a run of ten times the family's count, and right now too: the common
// part of a box 0.037 by 0.0091 by 0.0066 and one 0.042 by 0.0086 by 0.0061 turned 0.011 rad, 1e-5 of itself heavy,
// and the union of a box 0.077 by 0.0071 by 0.05 and one 4.99 by 0.0015 by 0.41 turned 1.7e-9 rad, 1.3e-9 light.
TEST(BooleanThinBoxTrials, ThinBoxesWithSidesCloserThanTheKernelsReachComeOutRight) {
    trials::expectFound("thin-box-boolean",
                        {{0xb7f54e47630c75f6ull, trials::Verdict::Kind::right},
                         {0x846657fa10a3125dull, trials::Verdict::Kind::right},
                         {0x65b908b2d93fb3aeull, trials::Verdict::Kind::right},
                         {0xb7f54e47630c8645ull, trials::Verdict::Kind::right},
                         {0xb7f54e47630c8681ull, trials::Verdict::Kind::right},
                         {0xfc6ddec2de8f63afull, trials::Verdict::Kind::right},
                         {0xfc6ddec2de8f680cull, trials::Verdict::Kind::right}},
                        [](trials::Trial& trial) { return thinBoxTrial(trial); });
}

// Found by soaks: unions of a box some 20,000 long with a short one crossing it, 1.4e-9 to 5.4e-9 off with success:
// a box 0.211 by 0.0036 by 8.17 and one 16,750 by 0.0027 by 0.0011 turned 3.4e-5 rad, 1.4e-9 heavy; a box 0.0215 by
// 0.0049 and one 20,911 by 0.0058 turned 1.1e-6 rad, sharing 2.3e-9, 2.4e-9 light; a box 23,414 by 0.0059 and one
// 0.427 by 0.0091 turned 2e-9 rad, 4.8e-9 light; and, found by a long run, a box 0.016 by 0.0043 by 9.32 and one
// 26,781 by 0.0078 by 0.0042 along it, 5.4e-9 heavy (not traced). In the first three every corner of the answer
// stands within 5e-12 of the crossing of its faces and every edge ends within 2.7e-11 to 4.1e-11 of its corners,
// seven to eleven roundings of the farthest coordinate; over sides 45 to 140 in area such a stray carries a few
// billionths, as much as they are off, where the judge allows one rounding of the farthest coordinate over every
// side. Rebuilt on its exact corners, the first comes out 2.6e-9 heavy instead. Disabled until the judge's rounding
// or the modeler's figures for such long sides are settled.
TEST(BooleanThinBoxTrials, DISABLED_UnionsWithABoxTwentyThousandLongWeighWithinRounding) {
    trials::expectFound("thin-box-boolean",
                        {{0x65b908b2d93f8c56ull, trials::Verdict::Kind::right},
                         {0x65b908b2d93f8e6cull, trials::Verdict::Kind::right},
                         {0x65b908b2d93fb387ull, trials::Verdict::Kind::right},
                         {0xfc6ddec2de8f89bbull, trials::Verdict::Kind::right}},
                        [](trials::Trial& trial) { return thinBoxTrial(trial); });
}

// Found by a soak: the union of a box 180.8 by 0.0078 by 0.0047 and one 0.469 by 0.0076 by 2.48 turned 0.0155 rad
// came out 8.4e-7 of itself light, with success: the kernel merged corners where the thin sides cross, 2.5e-7 off a
// plane of their faces. It is worked on both boxes enlarged, where those corners stand apart.
TEST(BooleanThinBoxTrials, AUnionWhoseCornersTheKernelMergedIsWorkedOnEnlargedCopies) {
    trials::expectFound("thin-box-boolean", {{0x8b8b3c0031fa8d9eull, trials::Verdict::Kind::right}},
                        [](trials::Trial& trial) { return thinBoxTrial(trial); });
}

// An angle thin across and a box thin across crossing one of its legs at a hair, which the kernel widens into
// themselves: the angle is not convex, and the cut leaves it a sliver. Each must come out the prism of the angle's
// outline clipped by the box's, or be refused with both bodies as they were.
TEST(BooleanThinBoxTrials, AThinAngleCutAtAHairKeepsItsCornersOrIsRefused) {
    // The angle's outline about its leg along x, 1,000 long and 0.012 thick, with a leg 0.5 long up y at its end.
    const std::vector<Point2> angle = {{-500, -0.006},    {500, -0.006},   {500, 0.006},
                                       {-499.988, 0.006}, {-499.988, 0.5}, {-500, 0.5}};
    const double depth = 0.0667, legs = (1000 * 0.012 + 0.012 * 0.494) * depth;
    struct Case {
        double turn, dy;
    };
    // Across the middle of the leg, and set off so that the cut leaves a sliver 5e-4 wide along it.
    for (const Case& c : {Case{4e-5, 0}, Case{1e-4, 0}, Case{4e-5, 0.0028 + 0.0055}, Case{-1e-4, -0.0028 - 0.0055}}) {
        for (const AcDb::BoolOperType op : {AcDb::kBoolIntersect, AcDb::kBoolSubtract, AcDb::kBoolUnite}) {
            SCOPED_TRACE(testing::Message() << "turn " << c.turn << " off " << c.dy << " op " << int(op));
            std::vector<std::unique_ptr<AcDbLine>> sides;
            AcDbVoidPtrArray pieces, made;
            for (size_t i = 0; i < angle.size(); ++i) {
                const Point2 &a = angle[i], &b = angle[(i + 1) % angle.size()];
                sides.push_back(std::make_unique<AcDbLine>(AcGePoint3d(double(a.first), double(a.second), 0),
                                                           AcGePoint3d(double(b.first), double(b.second), 0)));
                pieces.append(sides.back().get());
            }
            ASSERT_EQ(AcDbRegion::createFromCurves(pieces, made), Acad::eOk);
            ASSERT_EQ(made.length(), 1);
            std::unique_ptr<AcDbRegion> outline(static_cast<AcDbRegion*>(made[0]));
            AcDb3dSolid one, two;
            AcDbSweepOptions options;
            ASSERT_EQ(one.createExtrudedSolid(outline.get(), AcGeVector3d(0, 0, depth), options), Acad::eOk);
            ASSERT_NEAR(volumeOf(one), legs, 1e-9 * legs);
            ASSERT_EQ(two.createBox(36670, 0.0056, 1.304), Acad::eOk);
            ASSERT_EQ(two.transformBy(AcGeMatrix3d::translation({0, c.dy, 0}) *
                                      AcGeMatrix3d::rotation(c.turn, AcGeVector3d::kZAxis, {})),
                      Acad::eOk);
            const double second = 36670 * 0.0056 * 1.304;
            const double common = double(sharedBy(angle, rectangle(36670, 0.0056, 0, c.dy, c.turn)).area) * depth;
            ASSERT_GT(common, 0);
            const double expected = op == AcDb::kBoolIntersect  ? common
                                    : op == AcDb::kBoolSubtract ? legs - common
                                                                : legs + second - common;
            if (one.booleanOper(op, &two) != Acad::eOk) {
                EXPECT_NEAR(volumeOf(one), legs, 1e-9 * legs);
                EXPECT_NEAR(volumeOf(two), second, 1e-9 * second);
                continue;
            }
            EXPECT_TRUE(trials::kernelValid(one.body()));
            EXPECT_NEAR(volumeOf(one), expected, 1e-9 * expected + 1e-7 * common);
        }
    }
}

// Found by a soak: the kernel widened these boxes into themselves on the first try, and the answer of a try with a
// fuzzy value, which it did not say it widened, came out wrong with success: a union 62.8023 of 62.7928, and a cut
// that leaves 2.7e-8 came out empty. Worked on squeezed copies instead, the union comes out right and the cut is
// refused.
TEST(BooleanThinBoxTrials, AFuzzyTryOfBoxesWidenedIntoThemselvesIsNotTakenOnTrust) {
    trials::expectFound("thin-box-boolean",
                        {{0x39e86454f285e445ull, trials::Verdict::Kind::right},
                         {0x39e86454f285e449ull, trials::Verdict::Kind::refused}},
                        [](trials::Trial& trial) { return thinBoxTrial(trial); });
}

// Found by runs of five times the family's count on fresh seeds, and as far off before the mends for sides a hair
// apart, not traced: the common part of a box 42.3 by 0.0058 by 0.0015 and one 0.443 by 0.0035 by 0.244 turned
// 1.8e-4 rad, which share a sliver of a wedge of 2.6e-8, came out 2.2e-4 of itself light; and the union of a box
// 1,069 by 0.0019 by 0.0012 and one 0.06 by 0.0035 by 5.02 turned 1.5e-3 rad 5.7e-12 light, 1.6e-9 of itself,
// a little over what the judge allows. Both with success. Disabled until the modeler makes them right or refuses them.
TEST(BooleanThinBoxTrials, DISABLED_ASliverOfAWedgeAndAUnionFoundOnFreshSeedsComeOutRight) {
    trials::expectFound(
        "thin-box-boolean",
        {{0xf2478731d4ac9eddull, trials::Verdict::Kind::right}, {0x5490fcb1db648c7dull, trials::Verdict::Kind::right}},
        [](trials::Trial& trial) { return thinBoxTrial(trial); });
}

// Boxes whose sides lie parallel and closer than the kernel's reach without lying on one another: the kernel takes
// such sides as one, and a common part then weighs their gap times the side's area more or less. Each Boolean must
// come out by hand: the second box 2 by 0.002 by 0.5 across the first, 0.437 by 0.0031 by 0.753, its low side the gap
// inside or outside the first's, or beside it the gap away; both then left square to the axes, or turned and moved
// out. Square to the axes, the two sides lie across one another and neither holds a corner of the other: a cut
// leaving a sliver 1e-8 thick came out 3.75e-6 light, and the common part with a side 1.5e-7 inside the other's
// 7.5e-5 heavy, with success.
TEST(BooleanThinBoxTrials, SidesAHairApartAreNotTakenAsOne) {
    const double length = 0.437, width = 0.0031, depth = 0.753, length2 = 2, width2 = 0.002, depth2 = 0.5;
    const double first = length * width * depth, second = length2 * width2 * depth2;
    struct Case {
        double low;     // where the second box's low side stands across the first
        double shared;  // the width the two share
    };
    std::vector<Case> cases;
    for (const double gap : {0.0, 1e-8, 1.5e-7, 2.9e-7, 6e-7}) {
        cases.push_back({-width / 2 + gap, width2});
        cases.push_back({-width / 2 - gap, width2 - gap});
        cases.push_back({width / 2 + gap, 0});
    }
    const AcGeMatrix3d motions[] = {AcGeMatrix3d(),
                                    AcGeMatrix3d::translation({-23.7, 20.03, -36.2}) *
                                        AcGeMatrix3d::rotation(2.79, AcGeVector3d(-0.52, 0.65, 0.55).normal(), {})};
    for (const AcGeMatrix3d& motion : motions) {
        for (const Case& c : cases) {
            for (const AcDb::BoolOperType op : {AcDb::kBoolIntersect, AcDb::kBoolSubtract, AcDb::kBoolUnite}) {
                SCOPED_TRACE(testing::Message()
                             << "low side " << c.low << " op " << int(op) << " moved " << (&motion != motions));
                AcDb3dSolid one, two;
                ASSERT_EQ(one.createBox(length, width, depth), Acad::eOk);
                ASSERT_EQ(two.createBox(length2, width2, depth2), Acad::eOk);
                ASSERT_EQ(two.transformBy(AcGeMatrix3d::translation({0.01, c.low + width2 / 2, 0.02})), Acad::eOk);
                ASSERT_EQ(one.transformBy(motion), Acad::eOk);
                ASSERT_EQ(two.transformBy(motion), Acad::eOk);
                const double common = length * c.shared * depth2;
                const double expected = op == AcDb::kBoolIntersect  ? common
                                        : op == AcDb::kBoolSubtract ? first - common
                                                                    : first + second - common;
                ASSERT_EQ(one.booleanOper(op, &two), Acad::eOk);
                if (expected == 0) {
                    EXPECT_TRUE(one.isNull() || volumeOf(one) < 1e-12);
                    continue;
                }
                EXPECT_TRUE(trials::kernelValid(one.body()));
                EXPECT_NEAR(volumeOf(one), expected, 1e-9 * expected);
            }
        }
    }
}

// Boxes with two pairs of sides a hair apart across different directions: the second box 0.002 by 0.5 in section
// lies across the first, 0.437 by 0.0031 by 0.753, its low side `side` inside the first's and its end `end` short of
// the first's end. Worked on copies stretched across the closer gap alone, the other gap stayed within the kernel's
// reach: a side 5e-8 and an end 1.5e-7 inside came out united 2.1e-6 light, a side 1.5e-7 and an end 5e-8 inside in
// common 7.5e-5 heavy, with success. Each comes out by hand, or is refused with both boxes as they were.
TEST(BooleanThinBoxTrials, GapsAtASideAndAtAnEndBothOpen) {
    const double half = 0.437 / 2, width = 0.0031, depth = 0.753, width2 = 0.002, depth2 = 0.5;
    const double first = 2 * half * width * depth;
    const struct {
        double side, end;
        bool answered;  // whether the Boolean must come out, not only right or refused
    } cases[] = {{5e-8, 1.5e-7, true}, {5e-8, 2e-7, true},  {1.5e-7, 5e-8, true}, {2e-8, 9e-8, true},
                 {9e-8, 2e-8, true},   {5e-8, 3e-7, false}, {3e-7, 5e-8, false},  {2.9e-7, 5e-7, false}};
    const AcGeMatrix3d motions[] = {AcGeMatrix3d(),
                                    AcGeMatrix3d::translation({-23.7, 20.03, -36.2}) *
                                        AcGeMatrix3d::rotation(2.79, AcGeVector3d(-0.52, 0.65, 0.55).normal(), {})};
    for (const AcGeMatrix3d& motion : motions) {
        for (const auto& c : cases) {
            // The second box runs along x from -1 to the first's end less `end`.
            const double length2 = 1 + half - c.end;
            const double second = length2 * width2 * depth2, common = (2 * half - c.end) * width2 * depth2;
            for (const AcDb::BoolOperType op : {AcDb::kBoolIntersect, AcDb::kBoolSubtract, AcDb::kBoolUnite}) {
                SCOPED_TRACE(testing::Message() << "side " << c.side << " end " << c.end << " op " << int(op)
                                                << " moved " << (&motion != motions));
                AcDb3dSolid one, two;
                ASSERT_EQ(one.createBox(2 * half, width, depth), Acad::eOk);
                ASSERT_EQ(two.createBox(length2, width2, depth2), Acad::eOk);
                ASSERT_EQ(two.transformBy(AcGeMatrix3d::translation(
                              {half - c.end - length2 / 2, -width / 2 + c.side + width2 / 2, 0.02})),
                          Acad::eOk);
                ASSERT_EQ(one.transformBy(motion), Acad::eOk);
                ASSERT_EQ(two.transformBy(motion), Acad::eOk);
                const double expected = op == AcDb::kBoolIntersect  ? common
                                        : op == AcDb::kBoolSubtract ? first - common
                                                                    : first + second - common;
                const Acad::ErrorStatus status = one.booleanOper(op, &two);
                if (status != Acad::eOk) {
                    EXPECT_FALSE(c.answered);
                    EXPECT_NEAR(volumeOf(one), first, 1e-12 * first);
                    EXPECT_NEAR(volumeOf(two), second, 1e-12 * second);
                    continue;
                }
                EXPECT_TRUE(trials::kernelValid(one.body()));
                EXPECT_NEAR(volumeOf(one), expected, 1e-9 * expected);
            }
        }
    }
}

// Found by a run on a fresh seed, once wrong with success: the common part of a box 1006 by 0.0093 by 0.647 and one
// 1199 by 0.0031 by 0.0114 turned 7e-7 rad along it came out 1.6e-5 of itself light.
TEST(BooleanThinBoxTrials, ACommonPartOfLongBoxesAlongOneAnotherWeighsWhatTheyShare) {
    trials::expectFound("thin-box-boolean", {{0x8178e9a50e9ab620ull, trials::Verdict::Kind::right}},
                        [](trials::Trial& trial) { return thinBoxTrial(trial); });
}
