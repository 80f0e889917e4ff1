#include <gtest/gtest.h>

#include <cmath>

#include "CopeFixture.h"
#include "host/geometry/AcGePlane.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
const Keys kWideFlangeKeys = {{L"DEPTH", 300}, {L"WIDTH", 150}, {L"TF", 10}, {L"TW", 6}};

double areaOf(const AcDbSurface& surface) {
    double area = -1;
    surface.getArea(area);
    return area;
}

class CopeHelpers : public MemberTest {};

TEST_F(CopeHelpers, TheCopedBodyGrowsUpToTheFarSideOfTheCutter) {
    // The beam ends 50 inside the girder's half width of 75: its body is lengthened to the girder's far side,
    // 75 + 0.01 beyond the axis, by a piece of its own section; the path stays as it was.
    auto b = memberOf(kWideFlange, kWideFlangeKeys, {0, 0, 0}, {1000, 0, 0});
    auto a = memberOf(kWideFlange, kWideFlangeKeys, {500, 600, 0}, {500, 50, 0});
    VantrelSteelComponent* coped = a.get();
    EXPECT_EQ(DbxUtils::ExtendPathExtrudeWhenCoping(coped, b.get(), AcGeVector3d(1, 2, 3)), 1);
    EXPECT_NEAR(massOf(*a).volume, 4680 * (550 + 125.01), 1e-3);
    EXPECT_NEAR(a->getLength(), 550, 1e-9);
    // Reversed, the start is lengthened.
    auto reversed = memberOf(kWideFlange, kWideFlangeKeys, {500, 50, 0}, {500, 600, 0});
    coped = reversed.get();
    EXPECT_EQ(DbxUtils::ExtendPathExtrudeWhenCoping(coped, b.get(), AcGeVector3d()), 0);
    EXPECT_NEAR(massOf(*reversed).volume, 4680 * (550 + 125.01), 1e-3);
}

TEST_F(CopeHelpers, ABodyThatNeedsNoLengthIsLeftAlone) {
    auto b = memberOf(kWideFlange, kWideFlangeKeys, {0, 0, 0}, {1000, 0, 0});
    const struct {
        const char* name;
        AcGePoint3d start, end;
    } cases[] = {
        {"through the girder", {500, 600, 0}, {500, -600, 0}},
        {"short of the girder", {500, 600, 0}, {500, 200, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = memberOf(kWideFlange, kWideFlangeKeys, c.start, c.end);
        const double before = massOf(*a).volume;
        VantrelSteelComponent* coped = a.get();
        EXPECT_EQ(DbxUtils::ExtendPathExtrudeWhenCoping(coped, b.get(), AcGeVector3d()), -1);
        EXPECT_NEAR(massOf(*a).volume, before, 1e-6);
    }
    VantrelSteelComponent* none = nullptr;
    EXPECT_EQ(DbxUtils::ExtendPathExtrudeWhenCoping(none, b.get(), AcGeVector3d()), -1);
}

TEST_F(CopeHelpers, ACopedMemberTakesThePathBetweenItsEndFaces) {
    // The body is cut back to y = 100; the new path runs from the end nearer p1 to the cut face.
    auto a = memberOf(kWideFlange, kWideFlangeKeys, {500, 600, 0}, {500, 0, 0});
    AcDb3dSolid box;
    ASSERT_EQ(box.createBox(400, 200, 400), Acad::eOk);
    box.transformBy(AcGeMatrix3d::translation({500, 0, 0}));
    ASSERT_EQ(a->booleanOper(AcDb::kBoolSubtract, &box), Acad::eOk);
    const AcDbLine guide({500, 900, 0}, {500, 800, 0});
    DbxUtils::ReSetDataForComponentWhenCope(a.get(), {500, 600, 0}, {500, 0, 0}, &guide);
    expectNear(a->getStartPoint(), {500, 600, 0}, 1e-6);
    expectNear(a->getEndPoint(), {500, 100, 0}, 1e-6);
    EXPECT_NEAR(a->getLength(), 500, 1e-6);
}

TEST_F(CopeHelpers, AClearanceCutTakesTheCuttersFullShape) {
    // A pipe of 100 outside diameter crosses the beam's web (6 thick) square to it: a round hole of radius
    // 50 + clearance, not a ring, whether the pipe is given itself or by its id.
    const Keys pipeKeys = {{L"DEPTH", 100}, {L"TDES", 5}};
    for (const double clearance : {0.0, 2.0}) {
        SCOPED_TRACE(clearance);
        auto target = memberOf(kWideFlange, kWideFlangeKeys, {0, 0, 0}, {1000, 0, 0});
        auto pipe = memberOf(kStructuralPipe, pipeKeys, {500, -300, 0}, {500, 300, 0});
        const double before = massOf(*target).volume;
        ASSERT_TRUE(DbxUtils::offsetBodyAndSubtractSolid(pipe.get(), target.get(), clearance));
        const double r = 50 + clearance;
        EXPECT_NEAR(before - massOf(*target).volume, kPi * r * r * 6, 1e-3);

        auto byId = memberOf(kWideFlange, kWideFlangeKeys, {0, 0, 0}, {1000, 0, 0});
        const AcDbObjectId id = append(memberOf(kStructuralPipe, pipeKeys, {500, -300, 0}, {500, 300, 0}).release());
        ASSERT_TRUE(DbxUtils::offsetBodyAndSubtractSolid(id, byId.get(), clearance));
        EXPECT_NEAR(before - massOf(*byId).volume, kPi * r * r * 6, 1e-3);
    }
    auto target = memberOf(kWideFlange, kWideFlangeKeys, {0, 0, 0}, {1000, 0, 0});
    EXPECT_FALSE(DbxUtils::offsetBodyAndSubtractSolid(static_cast<VantrelSteelComponent*>(nullptr), target.get(), 0));
    EXPECT_FALSE(DbxUtils::offsetBodyAndSubtractSolid(AcDbObjectId(), target.get(), 0));
}

TEST_F(CopeHelpers, CuttingSurfacesRunThroughTheSectionAlongTheLengthenedPath) {
    // A girder 1000 long along X: reach 100 makes an edge 400 long, the extension 50 a sweep 1100 long.
    auto girder = memberOf(kWideFlange, kWideFlangeKeys, {0, 0, 0}, {1000, 0, 0});
    AcDbSurface* vertical = nullptr;
    ASSERT_TRUE(DbxUtils::GeVerticalSurfaceByComponent(girder.get(), vertical, 100, 50));
    const std::unique_ptr<AcDbSurface> ownedVertical(vertical);
    EXPECT_NEAR(areaOf(*vertical), 400 * 1100, 1e-3);
    AcDbExtents box;
    ASSERT_EQ(vertical->getGeomExtents(box), Acad::eOk);
    expectNear(box.minPoint(), {-50, 0, -200}, 1e-6);
    expectNear(box.maxPoint(), {1050, 0, 200}, 1e-6);

    AcDbSurface* horizontal = nullptr;
    ASSERT_TRUE(DbxUtils::GetHorizonSurfaceByComponent(girder.get(), nullptr, horizontal, 100, 50));
    const std::unique_ptr<AcDbSurface> ownedHorizontal(horizontal);
    EXPECT_NEAR(areaOf(*horizontal), 400 * 1100, 1e-3);
    ASSERT_EQ(horizontal->getGeomExtents(box), Acad::eOk);
    expectNear(box.minPoint(), {-50, -200, 0}, 1e-6);
    expectNear(box.maxPoint(), {1050, 200, 0}, 1e-6);
}

TEST_F(CopeHelpers, VerticalSurfacesOfChannelsAndAnglesLieInTheirWebs) {
    // Along X, D = -Y and V = +Z, reach 100 and extension 50. The channel's web (8 thick) has its back at y = 20,
    // so its inner face at y = 12; the edge runs 200 past its flanges at z = +-150. The angle's upright leg (10
    // thick) has its back at x-bar, y = 20, so its middle at y = 15; the edge runs from 200 under the heel at
    // z = -(y-bar) = -30 to 200 over the leg's top at z = 70.
    const struct {
        const char* name;
        int type;
        Keys keys;
        double y, zLow, zHigh;
    } cases[] = {
        {"channel", kChannel, {{L"DEPTH", 300}, {L"BF", 90}, {L"TF", 12}, {L"TW", 8}, {L"XBAR", 20}}, 12, -350, 350},
        {"angle", kAngle, {{L"DEPTH", 100}, {L"WIDTH", 80}, {L"TF", 10}, {L"XBAR", 20}, {L"YBAR ", 30}}, 15, -230, 270},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto member = memberOf(c.type, c.keys, {0, 0, 0}, {1000, 0, 0});
        AcDbSurface* surface = nullptr;
        ASSERT_TRUE(DbxUtils::GeVerticalSurfaceByComponent(member.get(), surface, 100, 50));
        const std::unique_ptr<AcDbSurface> owned(surface);
        EXPECT_NEAR(areaOf(*surface), (c.zHigh - c.zLow) * 1100, 1e-3);
        AcDbExtents box;
        ASSERT_EQ(surface->getGeomExtents(box), Acad::eOk);
        expectNear(box.minPoint(), {-50, c.y, c.zLow}, 1e-6);
        expectNear(box.maxPoint(), {1050, c.y, c.zHigh}, 1e-6);
    }
}

TEST_F(CopeHelpers, AnAnglesHorizontalSurfaceRunsThroughTheMiddleOfItsLowerLeg) {
    // The lower leg (10 thick) lies from the heel at y = 20 to the toe at y = 20 - 80 = -60, its underside at
    // z = -(y-bar) = -30: the edge runs at z = -25 from 200 beyond the heel to 200 beyond the toe.
    auto angle = memberOf(kAngle, {{L"DEPTH", 100}, {L"WIDTH", 80}, {L"TF", 10}, {L"XBAR", 20}, {L"YBAR ", 30}},
                          {0, 0, 0}, {1000, 0, 0});
    AcDbSurface* surface = nullptr;
    ASSERT_TRUE(DbxUtils::GetHorizonSurfaceByComponent(angle.get(), nullptr, surface, 100, 50));
    const std::unique_ptr<AcDbSurface> owned(surface);
    EXPECT_NEAR(areaOf(*surface), 480 * 1100, 1e-3);
    AcDbExtents box;
    ASSERT_EQ(surface->getGeomExtents(box), Acad::eOk);
    expectNear(box.minPoint(), {-50, -260, -25}, 1e-6);
    expectNear(box.maxPoint(), {1050, 220, -25}, 1e-6);
}

TEST_F(CopeHelpers, AZShapesHorizontalSurfaceRunsThroughTheMiddleOfTheOtherMember) {
    const Keys zKeys = {{L"DEPTH", 200}, {L"TDES", 3}, {L"LEG1", 75}, {L"LEG2", 65}};
    auto z = memberOf(kZShape, zKeys, {0, 0, 0}, {1000, 0, 0});
    // A hanger through the Z's web at x = 500 meets its flanges 100 above and below the axis.
    auto hanger = memberOf(kWideFlange, kWideFlangeKeys, {500, 0, -600}, {500, 0, 600});
    AcDbSurface* surface = nullptr;
    ASSERT_TRUE(DbxUtils::GetHorizonSurfaceByComponent(z.get(), hanger.get(), surface, 100, 50));
    const std::unique_ptr<AcDbSurface> owned(surface);
    AcDbExtents box;
    ASSERT_EQ(surface->getGeomExtents(box), Acad::eOk);
    EXPECT_NEAR(box.minPoint().z, 0, 1e-6);
    EXPECT_NEAR(box.maxPoint().z, 0, 1e-6);
    EXPECT_NEAR(areaOf(*surface), 400 * 1100, 1e-3);

    // Without the other member, or with one that misses the Z, there is no surface.
    auto away = memberOf(kWideFlange, kWideFlangeKeys, {500, 900, -600}, {500, 900, 600});
    for (VantrelSteelComponent* other : {static_cast<VantrelSteelComponent*>(nullptr), away.get()}) {
        surface = reinterpret_cast<AcDbSurface*>(1);
        EXPECT_FALSE(DbxUtils::GetHorizonSurfaceByComponent(z.get(), other, surface, 100, 50));
        EXPECT_EQ(surface, nullptr);
    }
}

TEST_F(CopeHelpers, SectionsWithoutACuttingLineGiveNoSurface) {
    auto sphere = memberOf(kSphere, {{L"DEPTH", 300}}, {0, 0, 0}, {1000, 0, 0});
    AcDbSurface* surface = reinterpret_cast<AcDbSurface*>(1);
    EXPECT_FALSE(DbxUtils::GeVerticalSurfaceByComponent(sphere.get(), surface, 100, 50));
    EXPECT_EQ(surface, nullptr);
    // The slab is half the extension thick: no extension, no slab.
    auto girder = memberOf(kWideFlange, kWideFlangeKeys, {0, 0, 0}, {1000, 0, 0});
    EXPECT_FALSE(DbxUtils::GeVerticalSurfaceByComponent(girder.get(), surface, 100, 0));
    EXPECT_EQ(surface, nullptr);
    EXPECT_FALSE(DbxUtils::GetHorizonSurfaceByComponent(nullptr, nullptr, surface, 100, 50));
}

TEST_F(CopeHelpers, TheBottomSurfaceLiesUnderTheMemberAndReachesPastIt) {
    // The girder's top is at z = 150 and its depth 300: the surface lies at z = -150, 2 * (10 + 150 + 0.0001)
    // wide.
    const AcDbObjectId id = append(memberOf(kWideFlange, kWideFlangeKeys, {0, 0, 0}, {1000, 0, 0}).release());
    const struct { double extension, length; } cases[] = {{0.0001, 1000}, {20, 1040}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extension);
        AcDbObjectId member = id;
        const std::unique_ptr<AcDbSurface> surface(DbxUtils::CreateBottomSurfaceFromMember(member, c.extension, 10));
        ASSERT_TRUE(surface);
        EXPECT_NEAR(areaOf(*surface), 2 * 160.0001 * c.length, 1e-3);
        AcDbExtents box;
        ASSERT_EQ(surface->getGeomExtents(box), Acad::eOk);
        EXPECT_NEAR(box.minPoint().z, -150, 1e-6);
        EXPECT_NEAR(box.maxPoint().z, -150, 1e-6);
    }
    AcDbObjectId none;
    EXPECT_EQ(DbxUtils::CreateBottomSurfaceFromMember(none, 0, 10), nullptr);
}

}  // namespace
