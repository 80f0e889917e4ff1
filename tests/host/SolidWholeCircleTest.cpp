#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "SolidMeasures.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbPolyline.h"
#include "host/modeler/AcDb3dSolid.h"
#include "trials/KernelCheck.h"
#include "trials/Sections.h"

namespace {

constexpr double kPi = std::numbers::pi;

}  // namespace

// A section swept round a whole circle, given as a circle or as a closed polyline of two half circles, and round a
// closed rectangle: by Pappus, and with the mitres' wedges cancelling, the area times the length. A ring's body has a
// bore all round that no end face reaches: its outside and its bore are two closed shells of one solid.
TEST(SolidWholeCircle, SectionsWithAndWithoutABoreCloseOnThemselves) {
    const double radius = 40;
    AcDbPolyline halves;
    halves.addVertexAt(0, {radius, 0}, 1);
    halves.addVertexAt(1, {-radius, 0}, 1);
    halves.setClosed(true);
    AcDbPolyline rectangle;
    rectangle.addVertexAt(0, {radius, -30});
    rectangle.addVertexAt(1, {radius, 30});
    rectangle.addVertexAt(2, {-radius, 30});
    rectangle.addVertexAt(3, {-radius, -30});
    rectangle.setClosed(true);
    const AcDbCircle circle({0, 0, 0}, {0, 0, 1}, radius);
    const struct {
        const char* name;
        const AcDbCurve* path;
        double length;
    } paths[] = {
        {"circle", &circle, 2 * kPi * radius},
        {"two half circles", &halves, 2 * kPi * radius},
        {"rectangle", &rectangle, 2 * (2 * radius + 60)},
    };
    const trials::Outline sections[] = {trials::ring(8, 6), trials::circle(8), trials::withHoles(14, 10).centred()};
    for (const auto& path : paths) {
        for (const trials::Outline& section : sections) {
            SCOPED_TRACE(testing::Message() << section.name << " round a " << path.name);
            const auto region = trials::makeRegion(section, {{radius, 0, 0}, {1, 0, 0}, {0, 0, 1}});
            ASSERT_NE(region, nullptr);
            AcDb3dSolid solid;
            ASSERT_EQ(solid.extrudeAlongPath(region.get(), path.path), Acad::eOk);
            EXPECT_TRUE(trials::kernelValid(solid.body()));
            EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
            const double expected = section.area() * path.length;
            EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, 1e-9 * expected);
            EXPECT_NEAR(volumeOf(solid), expected, 1e-9 * expected);
        }
    }
}

// Sections whose centre of area, and bores, lie off the path, swept round a whole circle and round a closed polyline
// with a corner turning in: by Pappus the area times the length of the path that the centre of area follows. The
// polyline runs anticlockwise round 340 with five corners turning out and one turning in; the u axis points out of
// it, so that the centre's path is 340 + 2u(5 tan 45° - tan 45°) = 340 + 8u long.
TEST(SolidWholeCircle, SectionsOffThePathFollowTheirCentreOfArea) {
    const double radius = 40;
    const AcDbCircle circle({0, 0, 0}, {0, 0, 1}, radius);
    AcDbPolyline stepped;
    const AcGePoint2d corners[] = {{radius, -30}, {radius, 60}, {0, 60}, {0, 10}, {-radius, 10}, {-radius, -30}};
    for (int i = 0; i < 6; ++i) stepped.addVertexAt(i, corners[i]);
    stepped.setClosed(true);
    trials::Outline holed;
    holed.name = "disc with a bore off its centre";
    holed.outer.radius = 8;
    trials::Loop bore;
    bore.centre = {3, 1.5};
    bore.radius = 2.5;
    holed.holes.push_back(bore);
    const trials::Outline sections[] = {trials::withHoles(14, 10), trials::ring(8, 6).moved(3, 2), holed,
                                        holed.moved(-2, 4)};
    for (const trials::Outline& section : sections) {
        const double u = section.centroid().u;
        const struct {
            const char* name;
            const AcDbCurve* path;
            double length;
        } paths[] = {{"circle", &circle, 2 * kPi * (radius + u)}, {"stepped polyline", &stepped, 340 + 8 * u}};
        for (const auto& path : paths) {
            SCOPED_TRACE(testing::Message() << section.name << " (centre at u " << u << ") round a " << path.name);
            const auto region = trials::makeRegion(section, {{radius, 0, 0}, {1, 0, 0}, {0, 0, 1}});
            ASSERT_NE(region, nullptr);
            AcDb3dSolid solid;
            ASSERT_EQ(solid.extrudeAlongPath(region.get(), path.path), Acad::eOk);
            EXPECT_TRUE(trials::kernelValid(solid.body()));
            EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
            const double expected = section.area() * path.length;
            EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, 1e-9 * expected);
            EXPECT_NEAR(volumeOf(solid), expected, 1e-9 * expected);
        }
    }
}
