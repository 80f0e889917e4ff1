#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "CopeFixture.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbPolyline.h"
#include "host/database/AcDbExtents.h"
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

// A flat bar 200 by 20 along X, and round bars 40 across coming toward it along its width, square to it, their ends 50
// from its middle over its face, and their axes 40 or 60 off its middle plane, 10 or 30 clear of its face. The cut
// reaches past the face and took each bar back to the flat bar's edge grown by the gap, 50 of it and the gap, though it
// comes nowhere within the gap of it, with success. Each keeps its whole body.
TEST_F(CopeClearance, AMemberClearOfTheCutterAndItsGapKeepsItsBody) {
    auto b = memberOf(kFlatBar, {{L"WIDTH", 200}, {L"TDES", 20}}, kCutterStart, kCutterEnd);
    AcDbExtents box;
    ASSERT_EQ(b->getGeomExtents(box), Acad::eOk);
    const bool wideAlongY = box.maxPoint().y - box.minPoint().y > box.maxPoint().z - box.minPoint().z;
    const AcGeVector3d wide = wideAlongY ? AcGeVector3d::kYAxis : AcGeVector3d::kZAxis;
    const AcGeVector3d thin = wideAlongY ? AcGeVector3d::kZAxis : AcGeVector3d::kYAxis;
    for (const double off : {40.0, 60.0}) {
        for (const double gap : {0.0, 3.0, 9.0}) {
            SCOPED_TRACE("off " + std::to_string(off) + ", gap " + std::to_string(gap));
            const AcGePoint3d joined = AcGePoint3d(500, 0, 0) + wide * 50 + thin * off;
            auto a = memberOf(kRoundBar, {{L"DEPTH", 40}}, joined, joined + wide * 3000);
            const double before = massOf(*a).volume;
            const CopeResult result = cope(*a, *b, gap, 0);
            if (result.solids.empty()) continue;
            const auto coped = copedBody(*a, result);
            ASSERT_TRUE(coped);
            EXPECT_NEAR(massOf(*coped).volume, before, 1e-9 * before);
        }
    }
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

/// A girder whose path runs 1500 along +y to (2000, 0, 0), then on as the curve gives it.
std::unique_ptr<VantrelSteelComponent> girderOn(AcDbCurve* path) {
    std::unique_ptr<SteelComponentData> data(SteelComponentData::CreateDataFromType(kWideFlange));
    for (const auto& [key, value] : kBeamKeys) data->SetDoubleValueAtField(key, value);
    data->set_normal({0, 1, 0});
    data->set_insertion_point({2000, -1500, 0});
    data->set_pick_location(4);
    data->set_path_extrude(path);
    auto girder = std::make_unique<VantrelSteelComponent>(data.release());
    girder->updateSolid();
    return girder;
}

// A cope solid is the cutting body grown by the gap: a beam meets a girder's straight leg, and the girder's path
// runs on round a mitred corner or into a tangent arc. Where the arc meets the leg at a corner the modeler cannot
// grow the body, and the cope then hands out nothing rather than cut the beam right up to the girder.
TEST_F(CopeClearance, ACopeSolidIsGrownByTheGapOrNotHandedOut) {
    const struct {
        const char* name;
        bool grown;  // the modeler grows this body
        AcDbCurve* (*path)();
    } cases[] = {
        {"a corner", true,
         [] {
             AcGePoint3dArray points;
             points.append({2000, -1500, 0});
             points.append({2000, 0, 0});
             points.append({500, 1500, 0});
             return static_cast<AcDbCurve*>(new AcDb3dPolyline(AcDb::k3dSimplePoly, points, false));
         }},
        {"a tangent arc", true,
         [] {
             auto* path = new AcDbPolyline;
             path->addVertexAt(0, AcGePoint2d(2000, -1500));
             path->addVertexAt(1, AcGePoint2d(2000, 0), std::tan(std::numbers::pi / 8));
             path->addVertexAt(2, AcGePoint2d(500, 1500));
             return static_cast<AcDbCurve*>(path);
         }},
        {"an arc at a corner", false,
         [] {
             auto* path = new AcDbPolyline;
             path->addVertexAt(0, AcGePoint2d(2000, -1500));
             path->addVertexAt(1, AcGePoint2d(2000, 0), 0.2);
             path->addVertexAt(2, AcGePoint2d(1000, 1500));
             return static_cast<AcDbCurve*>(path);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto girder = girderOn(c.path());
        auto beam = memberOf(kWideFlange, kBeamKeys, {2800, -700, 0}, {2000, -700, 0});
        const CopeResult tight = cope(*beam, *girder, 0, 0);
        ASSERT_EQ(tight.solids.size(), 1u);
        const CopeResult clear = cope(*beam, *girder, 5, 0);
        EXPECT_EQ(clear.surfaces.size(), clear.dirs.length());
        if (!c.grown) {
            EXPECT_TRUE(clear.solids.empty());
            EXPECT_TRUE(clear.surfaces.empty());
            continue;
        }
        ASSERT_EQ(clear.solids.size(), 1u);
        EXPECT_GT(massOf(*clear.solids[0]).volume, massOf(*tight.solids[0]).volume + 1);
    }
}

// A tapered girder, 400 deep at its start and 200 at its end, its top flange 200 wide and its bottom flange 150:
// the lofts that cut a beam coming in from its side close on one plane beyond both flanges' tips, so that the
// modeler can grow them by the gap.
TEST_F(CopeClearance, LoftedCopeSolidsAreGrownByTheGap) {
    auto girder = memberOf(kTaperedWideFlange,
                           {{L"DEPTHST", 400},
                            {L"DEPTHEND", 200},
                            {L"BF_TOP", 200},
                            {L"TF_TOP", 20},
                            {L"BF_BOTTOM", 150},
                            {L"TF_BOTOM", 15},
                            {L"TW", 10}},
                           kCutterStart, kCutterEnd);
    for (const double side : {1.0, -1.0}) {
        SCOPED_TRACE(side);
        auto beam = memberOf(kWideFlange, kBeamKeys, {500, 600 * side, 0}, {500, 0, 0});
        const CopeResult tight = cope(*beam, *girder, 0, 0);
        const CopeResult clear = cope(*beam, *girder, 5, 0);
        ASSERT_FALSE(tight.solids.empty());
        ASSERT_EQ(clear.solids.size(), tight.solids.size());
        for (size_t i = 0; i < clear.solids.size(); ++i) {
            EXPECT_GT(massOf(*clear.solids[i]).volume, massOf(*tight.solids[i]).volume + 1);
        }
    }
}

}  // namespace
