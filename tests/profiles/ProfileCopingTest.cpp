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
