#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "CopeFixture.h"
#include "host/geometry/AcGeMatrix3d.h"

// A cope with a gap keeps that gap between the cut member and the cutter, where the cope solid's sharp offset has
// steps shorter than twice the gap.

namespace {

const AcGePoint3d kCutterStart(0, 0, 0), kCutterEnd(1000, 0, 0);
// 300 deep, flanges 100 x 10 at |z| from 140, web 6 thick.
const Keys kBeamKeys = {{L"DEPTH", 300}, {L"WIDTH", 100}, {L"TF", 10}, {L"TW", 6}};

class CopeClearance : public MemberTest {};

// A channel with flanges only 20 wide: back of the web at y = 5, its inner face at y = -3, toes at y = -15, flanges
// 12 thick at |z| from 138. A beam comes in from its toes and ends at its back. With a gap of 7 the toes move to
// y = -22 and the underside of the flanges to |z| = 131, and the step between them, 12 long, stays 12 long from
// y = -22 to the inner face moved to y = -10: the beam's flanges go from y = -22 (2 * 100 * 10 * 27), its web
// between |z| = 131 and 140 too (2 * 6 * 9 * 27), the rest of its web from y = -10 (6 * 262 * 15).
TEST_F(CopeClearance, IntoAChannelWithShortFlanges) {
    auto b = memberOf(kChannel, {{L"DEPTH", 300}, {L"BF", 20}, {L"TF", 12}, {L"TW", 8}, {L"XBAR", 5}}, kCutterStart,
                      kCutterEnd);
    auto a = memberOf(kWideFlange, kBeamKeys, {500, -600, 0}, {500, 5, 0});
    const double before = massOf(*a).volume;
    const CopeResult result = cope(*a, *b, 7, 0);
    ASSERT_EQ(result.solids.size(), 1u);
    const auto coped = copedBody(*a, result);
    ASSERT_TRUE(coped);
    EXPECT_NEAR(before - massOf(*coped).volume, 2 * 100 * 10 * 27 + 2 * 6 * 9 * 27 + 6 * 262 * 15, 1e-6 * before);
}

/// A round bar of the radius along the cutters' axis, longer than they are.
AcDb3dSolid roundBar(double radius) {
    AcDb3dSolid bar;
    bar.createFrustum(2000, radius, radius, radius);
    bar.transformBy(AcGeMatrix3d::translation({500, 0, 0}) *
                    AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kYAxis));
    return bar;
}

// A round cutter is coped as the half polygon of 12-degree sides about its circle, between a concave corner where it
// meets its straight run and convex ones. Grown by the gap, the side square to a beam coming in from the side
// touches the circle of radius r + gap: that is how near the beam's web comes.
TEST_F(CopeClearance, ToRoundCuttersTheGapIsKept) {
    const struct {
        const char* name;
        int type;
        Keys keys;
        double radius;
    } cases[] = {
        {"round bar", kRoundBar, {{L"DEPTH", 40}}, 20},
        {"pipe", kStructuralPipe, {{L"DEPTH", 40}, {L"TDES", 4}}, 20},
    };
    const double gap = 5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = memberOf(c.type, c.keys, kCutterStart, kCutterEnd);
        auto a = memberOf(kWideFlange, kBeamKeys, {500, 600, 0}, {500, 0, 0});
        const CopeResult result = cope(*a, *b, gap, 0);
        ASSERT_FALSE(result.solids.empty());
        const auto coped = copedBody(*a, result);
        ASSERT_TRUE(coped);
        const double nearest = c.radius + gap;
        EXPECT_LT(sharedVolume(*coped, roundBar(nearest - 0.05)), 1e-9);
        EXPECT_GT(sharedVolume(*coped, roundBar(nearest + 0.05)), 0.1);
    }
}

}  // namespace
