#include <gtest/gtest.h>

#include <memory>

#include "ProfileFixture.h"

namespace {

/// An I profile 300 deep, 150 wide (flanges 10, web 6) about the origin, running along +z for 1000.
std::unique_ptr<SteelComponentData> beamAlongZ(int type = kWideFlange) {
    auto beam = profileOf(type, {{L"DEPTH", 300}, {L"WIDTH", 150}, {L"TF", 10}, {L"TW", 6}});
    beam->set_normal({0, 0, 1});
    placeFlat(*beam, 4);
    beam->set_path_extrude(new AcDbLine({0, 0, 0}, {0, 0, 1000}));
    return beam;
}

void expectPlane(const AcGePlane& plane, const AcGePoint3d& point, const AcGeVector3d& normal) {
    const AcGeVector3d actual = plane.normal();
    EXPECT_NEAR(actual.x, normal.x, 1e-9);
    EXPECT_NEAR(actual.y, normal.y, 1e-9);
    EXPECT_NEAR(actual.z, normal.z, 1e-9);
    EXPECT_NEAR((point - plane.pointOnPlane()).dotProduct(actual), 0, 1e-9);
}

TEST(ProfileCoping, CutPlanesFaceAwayFromTheNearerEnd) {
    const struct {
        const char* name;
        AcGePoint3d p1, p2;
        bool nearFirst;
        int planes;
        AcGePoint3d point;
        AcGeVector3d normal;
    } cases[] = {
        {"across the web", {-100, 50, 10}, {200, 50, 10}, true, 1, {0, 0, 0}, {1, 0, 0}},
        {"half-way across the web", {-100, 50, 10}, {100, 50, 10}, true, 1, {0, 0, 0}, {1, 0, 0}},
        {"up through the flanges", {50, -400, 0}, {50, 100, 0}, false, 1, {0, 150, 0}, {0, -1, 0}},
        {"up the web's own plane", {0, -400, 0}, {0, 100, 0}, false, 1, {0, -150, 0}, {0, -1, 0}},
        {"down through the flanges", {50, 100, 0}, {50, -400, 0}, true, 1, {0, 150, 0}, {0, -1, 0}},
        {"along the member", {0, 0, -50}, {0, 0, 500}, false, 0, {}, {}},
    };
    const auto beam = beamAlongZ();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AcArray<AcGePlane> planes = {AcGePlane({9, 9, 9}, {0, 0, 1})};
        bool nearFirst = false;
        beam->GetPlaneCutWhenCoping(c.p1, c.p2, nearFirst, planes);
        EXPECT_EQ(nearFirst, c.nearFirst);
        ASSERT_EQ(planes.length(), 1 + c.planes);
        if (c.planes == 1) expectPlane(planes[1], c.point, c.normal);
    }
    // A diagonal line crosses both the web and the flange plane: the web cut comes first.
    AcArray<AcGePlane> planes;
    bool nearFirst = false;
    beam->GetPlaneCutWhenCoping({-100, -100, 0}, {300, 300, 0}, nearFirst, planes);
    EXPECT_TRUE(nearFirst);
    ASSERT_EQ(planes.length(), 2);
    expectPlane(planes[0], {0, 0, 0}, {1, 0, 0});
    expectPlane(planes[1], {0, -150, 0}, {0, 1, 0});
}

TEST(ProfileCoping, ChannelWebPlaneIsTheInnerFace) {
    auto channel = profileOf(kChannel, {{L"DEPTH", 200}, {L"BF", 80}, {L"TF", 10}, {L"TW", 6}, {L"XBAR", 20}});
    channel->set_normal({0, 0, 1});
    placeFlat(*channel, 4);
    AcArray<AcGePlane> planes;
    bool nearFirst = false;
    channel->GetPlaneCutWhenCoping({-100, 50, 0}, {200, 50, 0}, nearFirst, planes);
    ASSERT_EQ(planes.length(), 1);
    expectPlane(planes[0], {-14, 0, 0}, {1, 0, 0});
}

TEST(ProfileCoping, LineMeetsTheFirstFaceOfRealSteel) {
    const struct {
        const char* name;
        AcGePoint3d p1, p2;
        AcGePoint3d point;
        AcGeVector3d normal;
    } cases[] = {
        {"through the web", {-500, 100, 500}, {500, 100, 500}, {-3, 100, 500}, {-1, 0, 0}},
        {"through the web from the right", {500, 100, 500}, {-500, 100, 500}, {3, 100, 500}, {1, 0, 0}},
        {"down through a flange", {50, 500, 500}, {50, -500, 500}, {50, 150, 500}, {0, 1, 0}},
    };
    const auto beam = beamAlongZ();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AcGePlane plane;
        AcGePoint3d hit;
        ASSERT_TRUE(beam->GetPlaneIntersectWithLine(c.p1, c.p2, plane, hit));
        expectNear(hit, c.point, 1e-6);
        expectPlane(plane, c.point, c.normal);
    }
}

TEST(ProfileCoping, AngleFacesLieWhereItsLegsAre) {
    // Legs 10 thick, B 20 from the back of the vertical leg and 30 above the underside: the vertical leg spans
    // x -20 to -10, the horizontal one y -30 to -20.
    auto angle = profileOf(kAngle, {{L"DEPTH", 100}, {L"WIDTH", 80}, {L"TF", 10}, {L"XBAR", 20}, {L"YBAR ", 30}});
    angle->set_normal({0, 0, 1});
    placeFlat(*angle, 4);
    angle->set_path_extrude(new AcDbLine({0, 0, 0}, {0, 0, 1000}));
    const struct {
        const char* name;
        AcGePoint3d p1, p2;
        AcGePoint3d point;
        AcGeVector3d normal;
    } cases[] = {
        {"down onto the horizontal leg", {30, 500, 500}, {30, -500, 500}, {30, -20, 500}, {0, 1, 0}},
        {"up into the horizontal leg", {30, -500, 500}, {30, 500, 500}, {30, -30, 500}, {0, -1, 0}},
        {"into the back of the vertical leg", {-500, 50, 500}, {500, 50, 500}, {-20, 50, 500}, {-1, 0, 0}},
        {"into the inner face of the vertical leg", {500, 0, 500}, {-500, 0, 500}, {-10, 0, 500}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AcGePlane plane;
        AcGePoint3d hit;
        ASSERT_TRUE(angle->GetPlaneIntersectWithLine(c.p1, c.p2, plane, hit));
        expectNear(hit, c.point, 1e-6);
        expectPlane(plane, c.point, c.normal);
    }
}

/// A profile with the keys about an insertion point at the origin, running along +z for 1000.
std::unique_ptr<SteelComponentData> alongZ(int type, const Keys& keys, int flag, int pick) {
    auto data = profileOf(type, keys);
    data->set_normal({0, 0, 1});
    placeFlat(*data, pick);
    data->set_neutral_axis_flag(flag);
    data->set_path_extrude(new AcDbLine({0, 0, 0}, {0, 0, 1000}));
    return data;
}

const Keys kTeeKeys = {{L"DEPTH", 200}, {L"WIDTH", 100}, {L"TF", 10}, {L"TW", 8}, {L"YBAR ", 50}};
const Keys kLippedAngleKeys = {{L"DEPTH", 100}, {L"WIDTH", 60}, {L"TDES", 2},
                               {L"LIP1", 15},   {L"XBAR", 20},  {L"YBAR ", 40}};
const Keys kLippedChannelKeys = {{L"DEPTH", 200}, {L"WIDTH", 75}, {L"TF", 2}, {L"LIP1", 20}, {L"XBAR", 25}};

TEST(ProfileCoping, EachClassCutsAtItsOwnWebAndFacePoints) {
    const struct {
        const char* name;
        int type;
        Keys keys;
        int flag;
        AcGePoint3d p1, p2;
        AcGePoint3d point;
        AcGeVector3d normal;
    } cases[] = {
        // The tee's top face point is "YBAR " above B as stored, with no fallback for 0.
        {"tee, up through the flange", kTee, kTeeKeys, 10, {30, -400, 0}, {30, 100, 0}, {0, 50, 0}, {0, -1, 0}},
        {"tee without YBAR",
         kTee,
         {{L"DEPTH", 200}, {L"WIDTH", 100}},
         10,
         {30, -400, 0},
         {30, 100, 0},
         {0, 0, 0},
         {0, -1, 0}},
        {"tee, nearer end below", kTee, kTeeKeys, 10, {-30, 400, 0}, {-30, -100, 0}, {0, -150, 0}, {0, 1, 0}},
        // The lipped sections' web planes stand on the inner face for the plain "XBAR", whatever the flag.
        {"lipped angle about its middle",
         kAngleLip,
         kLippedAngleKeys,
         11,
         {-100, 0, 10},
         {200, 0, 10},
         {-18, 0, 0},
         {1, 0, 0}},
        {"lipped channel", kChannelLip, kLippedChannelKeys, 10, {-100, 0, 10}, {200, 0, 10}, {-23, 0, 0}, {1, 0, 0}},
        {"Z",
         kZShape,
         {{L"DEPTH", 200}, {L"TDES", 3}, {L"LEG1", 75}, {L"LEG2", 65}},
         10,
         {30, -400, 0},
         {30, 100, 0},
         {0, 100, 0},
         {0, -1, 0}},
        {"flat bar",
         kFlatBar,
         {{L"WIDTH", 100}, {L"TDES", 10}},
         10,
         {30, -400, 0},
         {30, 100, 0},
         {0, 50, 0},
         {0, -1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto data = alongZ(c.type, c.keys, c.flag, 4);
        AcArray<AcGePlane> planes;
        bool nearFirst = false;
        data->GetPlaneCutWhenCoping(c.p1, c.p2, nearFirst, planes);
        ASSERT_EQ(planes.length(), 1);
        expectPlane(planes[0], c.point, c.normal);
    }
}

TEST(ProfileCoping, EachClassMeetsItsOwnFaces) {
    const struct {
        const char* name;
        int type;
        Keys keys;
        int flag, pick;
        AcGePoint3d p1, p2;
        AcGePoint3d point;
        AcGeVector3d normal;
    } cases[] = {
        {"channel's inner web face",
         kChannel,
         {{L"DEPTH", 200}, {L"BF", 80}, {L"TF", 10}, {L"TW", 6}, {L"XBAR", 20}},
         10,
         4,
         {500, 0, 500},
         {-500, 0, 500},
         {-14, 0, 500},
         {1, 0, 0}},
        // The tee's flange top lies "YBAR " above B, its underside the flange thickness below that.
        {"tee's flange top", kTee, kTeeKeys, 10, 4, {30, 500, 500}, {30, -500, 500}, {30, 50, 500}, {0, 1, 0}},
        {"tee's flange underside", kTee, kTeeKeys, 10, 4, {30, -500, 500}, {30, 500, 500}, {30, 40, 500}, {0, -1, 0}},
        {"tee's stem", kTee, kTeeKeys, 10, 4, {-500, -100, 500}, {500, -100, 500}, {-4, -100, 500}, {-1, 0, 0}},
        // About its middle, the lipped angle's leg 1 spans x -30 to -28 and its leg 2 tops out at y 50.
        {"lipped angle's back about its middle",
         kAngleLip,
         kLippedAngleKeys,
         11,
         4,
         {-500, 0, 500},
         {500, 0, 500},
         {-30, 0, 500},
         {-1, 0, 0}},
        {"lipped angle's top about its middle",
         kAngleLip,
         kLippedAngleKeys,
         11,
         4,
         {0, 500, 500},
         {0, -500, 500},
         {0, 50, 500},
         {0, 1, 0}},
        {"lipped channel's back at half the width",
         kChannelLip,
         {{L"DEPTH", 200}, {L"WIDTH", 75}, {L"TF", 2}, {L"LIP1", 20}},
         10,
         4,
         {-500, 0, 500},
         {500, 0, 500},
         {-37.5, 0, 500},
         {-1, 0, 0}},
        // Only the bottom flange stands under x 30; the top one points the other way.
        {"Z's bottom flange",
         kZShape,
         {{L"DEPTH", 200}, {L"TDES", 3}, {L"LEG1", 75}, {L"LEG2", 65}},
         10,
         4,
         {30, 500, 500},
         {30, -500, 500},
         {30, -100, 500},
         {0, -1, 0}},
        {"Z's web",
         kZShape,
         {{L"DEPTH", 200}, {L"TDES", 3}, {L"LEG1", 75}, {L"LEG2", 65}},
         10,
         4,
         {500, 0, 500},
         {-500, 0, 500},
         {1.5, 0, 500},
         {1, 0, 0}},
        // Picked at its bottom left corner, the bar spans x 0 to 10 and y 0 to 100.
        {"flat bar's side",
         kFlatBar,
         {{L"WIDTH", 100}, {L"TDES", 10}},
         10,
         0,
         {-500, 30, 500},
         {500, 30, 500},
         {0, 30, 500},
         {-1, 0, 0}},
        {"flat bar's top",
         kFlatBar,
         {{L"WIDTH", 100}, {L"TDES", 10}},
         10,
         0,
         {5, 500, 500},
         {5, -500, 500},
         {5, 100, 500},
         {0, 1, 0}},
        // Through the top left edge: the top and the side are met at one point, and the top is listed first.
        {"flat bar's edge",
         kFlatBar,
         {{L"WIDTH", 100}, {L"TDES", 10}},
         10,
         0,
         {-100, 200, 500},
         {100, 0, 500},
         {0, 100, 500},
         {0, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto data = alongZ(c.type, c.keys, c.flag, c.pick);
        AcGePlane plane;
        AcGePoint3d hit;
        ASSERT_TRUE(data->GetPlaneIntersectWithLine(c.p1, c.p2, plane, hit));
        expectNear(hit, c.point, 1e-6);
        expectPlane(plane, c.point, c.normal);
    }
}

TEST(ProfileCoping, LippedChannelWebFacesStayAtHalfTheWidth) {
    // With "XBAR" 25 the web spans x -25 to -23, but its face planes stand at -35.5 and -37.5, in the air.
    const auto channel = alongZ(kChannelLip, kLippedChannelKeys, 10, 4);
    AcGePlane plane;
    AcGePoint3d hit;
    EXPECT_FALSE(channel->GetPlaneIntersectWithLine({-500, 0, 500}, {500, 0, 500}, plane, hit));
}

TEST(ProfileCoping, PlanesFollowASkewTurnedAndMirroredFrame) {
    const AcGePoint3d start(10, 20, 30), end(40, 60, 150);
    auto beam = profileOf(kWideFlange, {{L"DEPTH", 300}, {L"WIDTH", 150}, {L"TF", 10}, {L"TW", 6}});
    beam->set_normal((end - start).normal());
    beam->set_rotate_angle(0.7);
    beam->set_is_mirror(true);
    beam->set_insertion_point(start);
    beam->set_pick_location(2);
    beam->set_path_extrude(new AcDbLine(start, end));
    const AcGeVector3d x = beam->getDirection(), y = beam->getVertical(), n = beam->get_normal();
    // Picked at the bottom right corner: B lies half the width back along X and half the depth up.
    const AcGePoint3d base = start - x * 75 + y * 150;
    const AcGePoint3d level = base + y * 100 + n * 65;

    AcGePlane plane;
    AcGePoint3d hit;
    ASSERT_TRUE(beam->GetPlaneIntersectWithLine(level + x * 500, level - x * 500, plane, hit));
    expectNear(hit, level + x * 3, 1e-6);
    expectPlane(plane, level + x * 3, x);

    AcArray<AcGePlane> planes;
    bool nearFirst = false;
    beam->GetPlaneCutWhenCoping(level + x * 200, level - x * 500, nearFirst, planes);
    EXPECT_TRUE(nearFirst);
    ASSERT_EQ(planes.length(), 1);
    expectPlane(planes[0], base, -x);
}

TEST(ProfileCoping, LineThatMissesTheSteelLeavesPlaneAndHit) {
    const auto beam = beamAlongZ();
    const AcGePlane marker({7, 7, 7}, {0, 0, 1});
    AcGePlane plane = marker;
    AcGePoint3d hit(1, 2, 3);
    // Above the section: it meets the web planes in the air, and runs parallel to the flange faces.
    EXPECT_FALSE(beam->GetPlaneIntersectWithLine({-500, 200, 500}, {500, 200, 500}, plane, hit));
    // Past the end of the member.
    EXPECT_FALSE(beam->GetPlaneIntersectWithLine({-500, 100, 1500}, {500, 100, 1500}, plane, hit));
    expectNear(hit, {1, 2, 3}, 0);
    expectPlane(plane, {7, 7, 7}, {0, 0, 1});
    // Two equal points make no line.
    EXPECT_FALSE(beam->GetPlaneIntersectWithLine({0, 100, 500}, {0, 100, 500}, plane, hit));
    AcArray<AcGePlane> planes;
    bool nearFirst = false;
    beam->GetPlaneCutWhenCoping({0, 100, 500}, {0, 100, 500}, nearFirst, planes);
    EXPECT_TRUE(planes.isEmpty());
    EXPECT_FALSE(nearFirst);
    // Without a path there is no steel to meet.
    beam->set_path_extrude(nullptr);
    EXPECT_FALSE(beam->GetPlaneIntersectWithLine({-500, 100, 500}, {500, 100, 500}, plane, hit));
}

}  // namespace
