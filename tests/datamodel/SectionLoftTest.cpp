#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "SectionBar.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/database/AcDbExtents.h"
#include "host/modeler/AcDb3dSolid.h"
#include "trials/KernelCheck.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

/// Stations along a path from the origin up world z, the section of 100 by 200.
void placeOnZ(SteelComponentData& data, double length) {
    data.set_normal(AcGeVector3d::kZAxis);
    data.set_pick_location(4);
    data.set_insertion_point(AcGePoint3d::kOrigin);
    data.set_path_extrude(new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(0, 0, length)));
}

double frustum(double height, double a1, double a2) {
    return height / 3.0 * (a1 + a2 + std::sqrt(a1 * a2));
}

}  // namespace

TEST(SectionLoft, TaperedWideFlangeIsTheFrustumOfItsStations) {
    TestStations taper(kTaperedWideFlange, 100, 200, {{0, 1.0}, {1000, 0.5}});
    placeOnZ(taper, 1000);
    AcDb3dSolid solid;
    solid.setColorIndex(3);
    ASSERT_TRUE(taper.create3DSolid(&solid));
    const Mass mass = massOf(solid);
    EXPECT_NEAR(mass.volume, frustum(1000, 20000, 5000), 1e-3 * mass.volume);
    // The centroid of a frustum of similar ends with ratio 1/2 lies h (1 + 2k + 3k^2) / (4 (1 + k + k^2)) up.
    const double k = 0.5;
    EXPECT_NEAR(mass.centroid.z, 1000 * (1 + 2 * k + 3 * k * k) / (4 * (1 + k + k * k)), 0.5);
    EXPECT_NEAR(mass.centroid.x, 0, 1e-6);
    EXPECT_EQ(solid.colorIndex(), 3);
}

TEST(SectionLoft, MissingStationLoftsOnlyThePairsBesideIt) {
    TestStations haunch(kHaunchWideFlange, 100, 200, {{0, 1}, {100, 1}, {200, 0}, {300, 1}, {400, 1}});
    placeOnZ(haunch, 400);
    AcDb3dSolid solid;
    ASSERT_TRUE(haunch.create3DSolid(&solid));
    const Mass mass = massOf(solid);
    EXPECT_NEAR(mass.volume, 2 * 100 * 20000.0, 1.0);
    EXPECT_NEAR(mass.extents.minPoint().z, 0, 1e-6);
    EXPECT_NEAR(mass.extents.maxPoint().z, 400, 1e-6);
}

TEST(SectionLoft, EntryThatIsNoRegionBreaksTheChainLikeAMissingStation) {
    // Regions at 0, 100 and 200 with a line after the first: only the pair from 100 to 200 is lofted.
    WithStrayLine<TestStations> haunch(1, kHaunchWideFlange, 100, 200,
                                       std::vector<TestStations::Station>{{0, 1}, {100, 1}, {200, 1}});
    placeOnZ(haunch, 200);
    AcDb3dSolid solid;
    ASSERT_TRUE(haunch.create3DSolid(&solid));
    const Mass mass = massOf(solid);
    EXPECT_NEAR(mass.volume, 100 * 20000.0, 1.0);
    EXPECT_NEAR(mass.extents.minPoint().z, 100, 1e-6);
}

TEST(SectionLoft, HollowCircularLoftsTheOuterChainMinusTheInner) {
    // Four stations of a tapered circular member: two outer, then two inner.
    TestStations hollow(kTaperedCircular, 100, 200, {{0, 1}, {500, 1}}, {{0, 0.5}, {500, 0.5}});
    placeOnZ(hollow, 500);
    AcDb3dSolid solid;
    ASSERT_TRUE(hollow.create3DSolid(&solid));
    EXPECT_NEAR(massOf(solid).volume, 500 * (20000.0 - 5000.0), 1.0);

    // Two stations make a solid cone.
    // An inner chain of one station lofts an empty bore, which leaves the outer body whole.
    TestStations single(kTaperedCircular, 100, 200, {{0, 1}, {500, 1}, {0, 0.5}});
    placeOnZ(single, 500);
    AcDb3dSolid bar;
    ASSERT_TRUE(single.create3DSolid(&bar));
    EXPECT_NEAR(massOf(bar).volume, 500 * 20000.0, 1.0);

    TestStations plain(kTaperedCircular, 100, 200, {{0, 1}, {500, 0.5}});
    placeOnZ(plain, 500);
    AcDb3dSolid cone;
    ASSERT_TRUE(plain.create3DSolid(&cone));
    EXPECT_NEAR(massOf(cone).volume, frustum(500, 20000, 5000), 1e-3 * frustum(500, 20000, 5000));
}

TEST(SectionLoft, HaunchedCircularSplitsByItsConePlateThickness) {
    const std::vector<TestStations::Station> stations = {{0, 1}, {300, 1}, {0, 0.5}, {300, 0.5}};
    struct Case {
        double thickness;
        double volume;
    };
    // Without a cone plate all four stations are one outer chain: prism, a loft back down to the small square,
    // and the small prism, united into the outer prism.
    for (const Case& c : {Case{5.0, 300 * 15000.0}, Case{0.0, 300 * 20000.0}}) {
        TestStations haunch(kHaunchCircular, 100, 200, stations);
        haunch.SetDoubleValueAtField(L"THK", c.thickness);
        placeOnZ(haunch, 300);
        AcDb3dSolid solid;
        ASSERT_TRUE(haunch.create3DSolid(&solid)) << c.thickness;
        EXPECT_NEAR(massOf(solid).volume, c.volume, 1.0) << c.thickness;
    }
}

TEST(SectionLoft, LinearTaperGrowsFromTheScaledStartToTheFullEnd) {
    struct Case {
        double scale;
        double volume;
    };
    // The bar of 100 by 200 centred on the path: a quarter of its area at the start for scale 0.5, all of it at
    // the end, so a frustum; scale 1 gives the prism.
    for (const Case& c : {Case{0.5, frustum(1000, 5000, 20000)}, Case{1.0, 1000 * 20000.0}}) {
        TestBar bar(100, 200);
        placeOnZ(bar, 1000);
        AcDb3dSolid solid;
        solid.setColorIndex(5);
        double scale = c.scale;
        ASSERT_TRUE(bar.CreateSolidTapered(&solid, scale)) << c.scale;
        const Mass mass = massOf(solid);
        EXPECT_NEAR(mass.volume, c.volume, 1e-3 * c.volume) << c.scale;
        EXPECT_NEAR(mass.extents.minPoint().z, 0, 1e-6);
        EXPECT_NEAR(mass.extents.maxPoint().z, 1000, 1e-6);
        EXPECT_NEAR(mass.extents.maxPoint().x, 50, 1e-6);
        EXPECT_EQ(scale, c.scale);
        EXPECT_EQ(solid.colorIndex(), 5);
    }
}

TEST(SectionLoft, FailedLoftLeavesTheOldBody) {
    AcDb3dSolid solid;
    ASSERT_EQ(solid.createBox(10, 10, 10), Acad::eOk);
    // An outer chain of one station lofts nothing: a hollow member without its outer body is no member.
    TestStations hollow(kHaunchCircular, 100, 200, {{0, 1}, {0, 0.5}});
    hollow.SetDoubleValueAtField(L"THK", 5.0);
    placeOnZ(hollow, 300);
    EXPECT_FALSE(hollow.create3DSolid(&solid));
    TestStations failing(kGrout, 100, 200, {{0, 1}, {100, 1}});
    placeOnZ(failing, 100);
    failing.failRegions = true;
    EXPECT_FALSE(failing.create3DSolid(&solid));
    EXPECT_NEAR(massOf(solid).volume, 1000, 1e-6);

    TestBar bar(100, 200);
    EXPECT_FALSE(bar.create3dSolidForTaperedHaunchWideFlangeMember(&solid));
    EXPECT_FALSE(bar.create3dSolidForTaperedHaunchCircularMember(&solid));
    double scale = 0.5;
    EXPECT_FALSE(bar.CreateSolidTapered(&solid, scale));
    EXPECT_EQ(scale, 0.5);
    EXPECT_NEAR(massOf(solid).volume, 1000, 1e-6);
}

TEST(SectionLoft, SphereNodeStandsOnTheInsertionPointAndLeavesTheDataInPlace) {
    TestBar node(0, 100);
    node.set_section_type(kSphere);
    const AcGePoint3d centre(10, 20, 30);
    node.set_insertion_point(centre);
    AcDb3dSolid solid;
    ASSERT_TRUE(node.create3DSolid(&solid));
    const Mass mass = massOf(solid);
    EXPECT_NEAR(mass.volume, 4.0 / 3.0 * kPi * 50 * 50 * 50, 1e-3 * mass.volume);
    expectNear(mass.centroid, centre, 1e-6);
    expectNear(node.get_insertion_point(), centre, 0);
    // A rebuild builds the same body.
    ASSERT_TRUE(node.create3DSolid(&solid));
    expectNear(massOf(solid).centroid, centre, 1e-6);
}

TEST(SectionLoft, LinearTaperStandsItsEndSquareToThePathAndFollowsIt) {
    // The bar of 100 by 200 centred on the path. On a quarter circle of radius 1000 every slice is a scaled copy
    // centred on the arc, so by Pappus the volume is the frustum's along the arc's length; along a polyline with a
    // corner, scale 1 keeps the section, and the mitre adds outside what it takes inside.
    const double arcLength = 1000 * kPi / 2;
    struct Case {
        const char* name;
        std::function<AcDbCurve*()> path;
        AcGeVector3d tangent;
        double scale, volume;
        AcGeVector3d endTangent;
        AcGePoint3d end;
    };
    const Case cases[] = {
        {"arc",
         [] {
             return new AcDbArc({0, 0, 0}, {0, 0, 1}, 1000, 0, kPi / 2);
         },
         {0, 1, 0},
         0.5,
         arcLength / 3 * (5000 + 20000 + 10000),
         {-1, 0, 0},
         {0, 1000, 0}},
        {"polyline",
         [] {
             auto* polyline = new AcDbPolyline;
             polyline->addVertexAt(0, {0, 0});
             polyline->addVertexAt(1, {600, 0});
             polyline->addVertexAt(2, {600, 400});
             return polyline;
         },
         {1, 0, 0},
         1.0,
         1000 * 20000.0,
         {0, 1, 0},
         {600, 400, 0}},
        // A straight leg, then a quarter turn clockwise of radius 300 running on tangent to it.
        {"bulge",
         [] {
             auto* polyline = new AcDbPolyline;
             polyline->addVertexAt(0, {0, 0});
             polyline->addVertexAt(1, {500, 0}, -std::tan(kPi / 8));
             polyline->addVertexAt(2, {800, -300});
             return polyline;
         },
         {1, 0, 0},
         1.0,
         (500 + 300 * kPi / 2) * 20000.0,
         {0, -1, 0},
         {800, -300, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBar bar(100, 200);
        AcDbCurve* path = c.path();
        AcGePoint3d start;
        path->getStartPoint(start);
        bar.set_normal(c.tangent);
        bar.set_pick_location(4);
        bar.set_insertion_point(start);
        bar.set_path_extrude(path);
        AcDb3dSolid solid;
        double scale = c.scale;
        ASSERT_TRUE(bar.CreateSolidTapered(&solid, scale));
        EXPECT_TRUE(trials::kernelValid(solid.body()));
        EXPECT_NEAR(trials::kernelVolume(solid.body()), c.volume, 1e-7 * c.volume);
        // The end face lies in the plane square to the path's end tangent.
        AcDbExtents box;
        ASSERT_EQ(solid.getGeomExtents(box), Acad::eOk);
        const double beyond = std::max((box.minPoint() - c.end).dotProduct(c.endTangent),
                                       (box.maxPoint() - c.end).dotProduct(c.endTangent));
        EXPECT_NEAR(beyond, 0, 1e-6);
    }
}
