#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "host/curves/AcDbSpline.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbLoftOptions.h"
#include "host/modeler/AcDbRegion.h"
#include "trials/KernelCheck.h"
#include "trials/Sections.h"

// Booleans of bodies with tori, spheres and B-spline faces whose answers are several solids that lie side by side,
// touch, or nest in a void, or are thin: each is answered, with its volume by the closed form.

namespace {

constexpr double kPi = std::numbers::pi;

using Maker = std::function<bool(AcDb3dSolid&)>;

bool moved(AcDb3dSolid& solid, const AcGeVector3d& by) {
    return solid.transformBy(AcGeMatrix3d::translation(by)) == Acad::eOk;
}

/// A torus about z through `at`: a tube of radius `tube` round a circle of radius `centre`.
Maker torus(double centre, double tube, const AcGeVector3d& at) {
    return [=](AcDb3dSolid& solid) {
        auto region = trials::makeRegion(trials::circle(tube).moved(centre, 0), {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
        return region && solid.revolve(region.get(), {0, 0, 0}, {0, 0, 1}, 2 * kPi) == Acad::eOk && moved(solid, at);
    };
}

Maker sphere(double radius, const AcGeVector3d& at) {
    return [=](AcDb3dSolid& solid) { return solid.createSphere(radius) == Acad::eOk && moved(solid, at); };
}

Maker box(const AcGePoint3d& low, const AcGePoint3d& high) {
    return [=](AcDb3dSolid& solid) {
        return solid.createBox(high.x - low.x, high.y - low.y, high.z - low.z) == Acad::eOk &&
               moved(solid, (low.asVector() + high.asVector()) / 2);
    };
}

/// A sphere of radius 50 with a void between the radii 20 and 30, which a spherical shell leaves.
bool shell(AcDb3dSolid& solid) {
    AcDb3dSolid core;
    return solid.createSphere(30) == Acad::eOk && core.createSphere(20) == Acad::eOk &&
           solid.booleanOper(AcDb::kBoolSubtract, &core) == Acad::eOk;
}

/// A round bar lofted from radius 50 to 30 along a spline through an arc of radius 1000 and one radian, raised by
/// `up`: by Pappus, pi 50^2 1000 (1 + k + k^2) / 3 with k = 0.6.
Maker splineLoft(double up) {
    return [=](AcDb3dSolid& solid) {
        const double radius = 1000, sweep = 1;
        const auto pointAt = [&](double angle) {
            return AcGePoint3d(radius * std::cos(angle), radius * std::sin(angle), 0);
        };
        AcGePoint3dArray fit;
        for (int i = 0; i <= 24; ++i) fit.append(pointAt(sweep * i / 24));
        AcDbSpline path(fit);
        std::vector<std::unique_ptr<AcDbRegion>> regions;
        AcArray<AcDbEntity*> sections, guides;
        for (const double angle : {0.0, sweep}) {
            const AcGeVector3d out(std::cos(angle), std::sin(angle), 0), tangent(-std::sin(angle), std::cos(angle), 0);
            regions.push_back(trials::makeRegion(trials::circle(angle > 0 ? 30 : 50),
                                                 {pointAt(angle), out, tangent.crossProduct(out)}));
            if (!regions.back()) return false;
            sections.append(regions.back().get());
        }
        AcDbLoftOptions options;
        return solid.createLoftedSolid(sections, guides, &path, options) == Acad::eOk && moved(solid, {0, 0, up});
    };
}

}  // namespace

TEST(BooleanCurvedLumps, AnswersOfSeveralSolidsApartTouchingOrNestedAreWorked) {
    const double torusVolume = 2 * kPi * kPi * 100 * 20 * 20;
    const auto ball = [](double r) { return 4.0 / 3 * kPi * r * r * r; };
    // A slab |z| < t/2 takes pi (r^2 t - t^3 / 12) from a ball of radius r about the origin.
    const double t = 0.01, slab = kPi * (50 * 50 * t - t * t * t / 12);
    const double loft = kPi * 50 * 50 * 1000 * (1 + 0.6 + 0.36) / 3;
    const double far = 3e6;
    const struct {
        const char* name;
        Maker first, second;
        AcDb::BoolOperType operation;
        double volume;
        int solids;
        double tolerance;  // relative
    } cases[] = {
        {"two tori side by side", torus(100, 20, {0, 0, 0}), torus(100, 20, {300, 0, 0}), AcDb::kBoolUnite,
         2 * torusVolume, 2, 1e-7},
        {"two tori touching", torus(100, 20, {0, 0, 0}), torus(100, 20, {240, 0, 0}), AcDb::kBoolUnite, 2 * torusVolume,
         2, 1e-7},
        {"two tori side by side far out", torus(100, 20, {far, 0, 0}), torus(100, 20, {far + 300, 0, 0}),
         AcDb::kBoolUnite, 2 * torusVolume, 2, 1e-7},
        {"two balls touching", sphere(50, {0, 0, 0}), sphere(50, {100, 0, 0}), AcDb::kBoolUnite, 2 * ball(50), 2, 1e-7},
        {"a ball less a shell round its core", sphere(50, {0, 0, 0}), shell, AcDb::kBoolSubtract,
         ball(50) - ball(30) + ball(20), 2, 1e-7},
        {"a ball less a thin slab", sphere(50, {0, 0, 0}), box({-60, -60, -t / 2}, {60, 60, t / 2}),
         AcDb::kBoolSubtract, ball(50) - slab, 2, 1e-7},
        {"a thin slab of a ball", sphere(50, {0, 0, 0}), box({-60, -60, -t / 2}, {60, 60, t / 2}), AcDb::kBoolIntersect,
         slab, 1, 1e-7},
        {"a box less a torus inside it", box({-200, -200, -50}, {200, 200, 50}), torus(100, 20, {0, 0, 0}),
         AcDb::kBoolSubtract, 400.0 * 400 * 100 - torusVolume, 1, 1e-7},
        {"a torus less a box in its hole", torus(100, 20, {0, 0, 0}), box({-50, -50, -30}, {50, 50, 30}),
         AcDb::kBoolSubtract, torusVolume, 1, 1e-7},
        {"two spline lofts one above the other", splineLoft(0), splineLoft(200), AcDb::kBoolUnite, 2 * loft, 2, 1e-6},
        {"a spline loft and a box apart", splineLoft(0), box({0, 0, 500}, {10, 10, 510}), AcDb::kBoolUnite, loft + 1000,
         2, 1e-6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AcDb3dSolid worked, other;
        ASSERT_TRUE(c.first(worked));
        ASSERT_TRUE(c.second(other));
        ASSERT_EQ(worked.booleanOper(c.operation, &other), Acad::eOk);
        EXPECT_TRUE(trials::kernelValid(worked.body()));
        EXPECT_EQ(trials::kernelSolids(worked.body()), c.solids);
        EXPECT_NEAR(trials::kernelVolume(worked.body()), c.volume, c.tolerance * c.volume);
    }
}
