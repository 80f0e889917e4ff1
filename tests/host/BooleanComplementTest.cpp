#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbSpline.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbLoftOptions.h"
#include "host/modeler/AcDbRegion.h"
#include "trials/KernelCheck.h"
#include "trials/Sections.h"

// Subtractions and intersections of bodies with faces that close on an axis, whose result is checked against the
// part that the operation leaves out, and lofts of rings whose walls are a small share of their radius.

namespace {

constexpr double kPi = std::numbers::pi;

/// A torus about z: a tube of radius `tube` round a circle of radius `centre`.
bool makeTorus(AcDb3dSolid& solid, double centre, double tube) {
    auto region = trials::makeRegion(trials::circle(tube).moved(centre, 0), {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    return region && solid.revolve(region.get(), {0, 0, 0}, {0, 0, 1}, 2 * kPi) == Acad::eOk;
}

bool makeBox(AcDb3dSolid& solid, const AcGePoint3d& low, const AcGePoint3d& high) {
    return solid.createBox(high.x - low.x, high.y - low.y, high.z - low.z) == Acad::eOk &&
           solid.transformBy(AcGeMatrix3d::translation((low.asVector() + high.asVector()) / 2)) == Acad::eOk;
}

/// The body's volume, 0 when it holds no solid.
double volume(const AcDb3dSolid& solid) {
    return trials::kernelSolids(solid.body()) == 0 ? 0.0 : trials::kernelVolume(solid.body());
}

void expectBody(const AcDb3dSolid& solid, double expected, double scale) {
    if (expected > 0) {
        EXPECT_TRUE(trials::kernelValid(solid.body()));
    }
    EXPECT_NEAR(volume(solid), expected, 1e-7 * scale);
}

/// A loft of the regions along the path; the body is refused or right and sound.
void expectLoftRightOrRefused(const std::vector<AcDbEntity*>& sections, AcDbEntity* path, double expected,
                              double tolerance) {
    AcArray<AcDbEntity*> list, guides;
    for (AcDbEntity* section : sections) list.append(section);
    AcDbLoftOptions options;
    AcDb3dSolid solid;
    if (solid.createLoftedSolid(list, guides, path, options) != Acad::eOk) {
        EXPECT_EQ(trials::kernelSolids(solid.body()), 0);
        return;
    }
    EXPECT_TRUE(trials::kernelValid(solid.body()));
    EXPECT_EQ(trials::kernelSolids(solid.body()), 1);
    EXPECT_NEAR(trials::kernelVolume(solid.body()), expected, tolerance * expected);
}

}  // namespace

// A torus of radii 10 and 2, 2 pi^2 R r^2, against boxes and cylinders that miss it, hold it, touch it along a
// point, a circle or four points, or take a half of it by symmetry: the part the operation leaves out is then
// empty, the whole, or the other half.
TEST(BooleanComplement, TorusAgainstBoxesAndCylinders) {
    const double centre = 10, tube = 2, whole = 2 * kPi * kPi * centre * tube * tube;
    const double corner = (centre - tube) / std::sqrt(2.0);
    const struct {
        const char* name;
        bool cylinder;
        AcGePoint3d low, high;  // a box's corners; a cylinder about z: radius low.x, height high.z
        double subtracted;
    } cases[] = {
        {"missing", false, {20, 20, 20}, {30, 30, 30}, whole},
        {"holding", false, {-13, -13, -3}, {13, 13, 3}, 0},
        {"touching the outer equator", false, {12, -5, -5}, {20, 5, 5}, whole},
        {"touching the top circle", false, {-20, -20, 2}, {20, 20, 5}, whole},
        {"in the hole, touching it at four points", false, {-corner, -corner, -5}, {corner, corner, 5}, whole},
        {"half across the axis", false, {0, -20, -20}, {20, 20, 20}, whole / 2},
        {"the upper half", false, {-20, -20, 0}, {20, 20, 20}, whole / 2},
        {"cylinder filling the hole", true, {centre - tube, 0, 0}, {0, 0, 10}, whole},
        {"cylinder round it, touching", true, {centre + tube, 0, 0}, {0, 0, 4}, 0},
    };
    for (const auto& c : cases) {
        for (const auto operation : {AcDb::kBoolSubtract, AcDb::kBoolIntersect}) {
            SCOPED_TRACE(testing::Message() << c.name << ", operation " << static_cast<int>(operation));
            AcDb3dSolid solid, tool;
            ASSERT_TRUE(makeTorus(solid, centre, tube));
            ASSERT_TRUE(c.cylinder ? tool.createFrustum(c.high.z, c.low.x, c.low.x, c.low.x) == Acad::eOk
                                   : makeBox(tool, c.low, c.high));
            ASSERT_EQ(solid.booleanOper(operation, &tool), Acad::eOk);
            expectBody(solid, operation == AcDb::kBoolSubtract ? c.subtracted : whole - c.subtracted, whole);
        }
    }
}

// Spheres of radius 3 as two lumps of one body, and as a void in a box of 10: a box through one lump's or the
// void's centre takes half of it.
TEST(BooleanComplement, LumpsAndVoidsOfSpheres) {
    const double radius = 3, sphere = 4.0 / 3 * kPi * radius * radius * radius;
    {
        AcDb3dSolid lumps, other, tool;
        ASSERT_EQ(lumps.createSphere(radius), Acad::eOk);
        ASSERT_EQ(other.createSphere(radius), Acad::eOk);
        ASSERT_EQ(other.transformBy(AcGeMatrix3d::translation({20, 0, 0})), Acad::eOk);
        ASSERT_EQ(lumps.booleanOper(AcDb::kBoolUnite, &other), Acad::eOk);
        ASSERT_TRUE(makeBox(tool, {20, -10, -10}, {30, 10, 10}));
        ASSERT_EQ(lumps.booleanOper(AcDb::kBoolSubtract, &tool), Acad::eOk);
        expectBody(lumps, 1.5 * sphere, sphere);
        EXPECT_EQ(trials::kernelSolids(lumps.body()), 2);
    }
    const struct {
        AcDb::BoolOperType operation;
        AcGePoint3d low, high;
        double expected;
    } cases[] = {
        {AcDb::kBoolSubtract, {0, -10, -10}, {10, 10, 10}, (1000 - sphere) / 2},
        {AcDb::kBoolIntersect, {0, -10, -10}, {10, 10, 10}, (1000 - sphere) / 2},
        {AcDb::kBoolSubtract, {-4, -4, -4}, {4, 4, 4}, 1000 - 512},
        {AcDb::kBoolIntersect, {-4, -4, -4}, {4, 4, 4}, 512 - sphere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.operation) << " box to " << c.high.x);
        AcDb3dSolid hollow, bubble, tool;
        ASSERT_TRUE(makeBox(hollow, {-5, -5, -5}, {5, 5, 5}));
        ASSERT_EQ(bubble.createSphere(radius), Acad::eOk);
        ASSERT_EQ(hollow.booleanOper(AcDb::kBoolSubtract, &bubble), Acad::eOk);
        ASSERT_TRUE(makeBox(tool, c.low, c.high));
        ASSERT_EQ(hollow.booleanOper(c.operation, &tool), Acad::eOk);
        expectBody(hollow, c.expected, 1000);
    }
}

// Rings from radius 50 to 80 over 400 along their axis, and with the bore 30 off the axis, their walls from 1e-7 to
// 1e-1 of the radius: the area runs quadratically, so Simpson's rule is exact.
TEST(BooleanComplement, ThinRingsLoftedAlongALine) {
    const double small = 50, large = 80, length = 400;
    for (const double offset : {0.0, 30.0}) {
        for (const double share : {1e-7, 1e-5, 1e-3, 1e-1}) {
            const double wall = small * share;
            SCOPED_TRACE(testing::Message() << "wall " << wall << " offset " << offset);
            auto near = trials::makeRegion(trials::ring(small, small - wall), {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
            auto far = trials::makeRegion(trials::ring(large, large - wall).moved(offset, 0),
                                          {{0, 0, length}, {1, 0, 0}, {0, 1, 0}});
            ASSERT_TRUE(near && far);
            AcDbLine path({0, 0, 0}, {0, 0, length});
            const auto area = [wall](double r) { return kPi * (r * r - (r - wall) * (r - wall)); };
            expectLoftRightOrRefused({near.get(), far.get()}, &path,
                                     length / 6 * (area(small) + 4 * area((small + large) / 2) + area(large)), 1e-6);
        }
    }
}

// Rings scaled by 0.6 along a spline through an arc of radius 1000 and one radian, on the spline and 20 off it
// along the arc's normal: by Pappus V = A R sweep (1 + k + k^2) / 3. The kernel's pipe places each face within its
// sewing tolerance, 2e-7 / wall of the volume.
TEST(BooleanComplement, ThinRingsLoftedAlongASpline) {
    const double radius = 1000, sweep = 1, k = 0.6, outer = 50;
    const auto pointAt = [&](double angle) {
        return AcGePoint3d(radius * std::cos(angle), radius * std::sin(angle), 0);
    };
    AcGePoint3dArray fit;
    for (int i = 0; i <= 24; ++i) fit.append(pointAt(sweep * i / 24));
    AcDbSpline path(fit);
    for (const double offset : {0.0, 20.0}) {
        for (const double share : {1e-7, 1e-4, 1e-2}) {
            const double wall = outer * share, inner = outer - wall;
            SCOPED_TRACE(testing::Message() << "wall " << wall << " offset " << offset);
            std::vector<std::unique_ptr<AcDbRegion>> regions;
            for (const double angle : {0.0, sweep}) {
                const double scale = angle > 0 ? k : 1;
                const AcGeVector3d out(std::cos(angle), std::sin(angle), 0);
                const AcGeVector3d tangent(-std::sin(angle), std::cos(angle), 0);
                regions.push_back(trials::makeRegion(trials::ring(outer * scale, inner * scale).moved(0, offset),
                                                     {pointAt(angle), out, tangent.crossProduct(out)}));
                ASSERT_TRUE(regions.back());
            }
            const double area = kPi * (outer * outer - inner * inner);
            expectLoftRightOrRefused({regions[0].get(), regions[1].get()}, &path,
                                     area * radius * sweep * (1 + k + k * k) / 3, 1e-7 + 2e-7 / (wall * k));
        }
    }
}

// A disc of radius 50 with two holes of radius 20 a hair apart, scaled by 0.7 over 300, on the axis and 30 off it:
// V = A L (1 + k + k^2) / 3 with A = pi (50^2 - 2 20^2).
TEST(BooleanComplement, HolesAHairApartLoftedAlongALine) {
    const double length = 300, k = 0.7;
    for (const double gap : {1e-6, 1e-2}) {
        for (const double offset : {0.0, 30.0}) {
            SCOPED_TRACE(testing::Message() << "gap " << gap << " offset " << offset);
            const auto outline = [&](double scale) {
                trials::Outline shape = trials::circle(50 * scale);
                trials::Loop left, right;
                left.radius = right.radius = 20 * scale;
                left.centre = {-(20 + gap / 2) * scale, 0};
                right.centre = {(20 + gap / 2) * scale, 0};
                shape.holes = {left, right};
                return shape.moved(offset * scale, 0);
            };
            auto near = trials::makeRegion(outline(1), {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
            auto far = trials::makeRegion(outline(k), {{0, 0, length}, {1, 0, 0}, {0, 1, 0}});
            ASSERT_TRUE(near && far);
            AcDbLine path({0, 0, 0}, {0, 0, length});
            expectLoftRightOrRefused({near.get(), far.get()}, &path, kPi * (2500 - 800) * length * (1 + k + k * k) / 3,
                                     1e-7);
        }
    }
}
