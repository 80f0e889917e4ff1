#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "host/geometry/AcGeMatrix3d.h"
#include "host/modeler/AcDb3dSolid.h"
#include "trials/KernelCheck.h"
#include "trials/Sections.h"

// Booleans whose crossings the kernel fits as curves, between cylinders at angles down to a few hundredths of a
// radian and between a cone and a cylinder beside its axis: the common part by a quadrature of its sections, and
// the cut and the common part making up the body.

namespace {

constexpr double kPi = std::numbers::pi;

/// The integral of f over [low, high] by 20-point Gauss-Legendre on `pieces` equal pieces.
template <class F>
double integral(F f, double low, double high, int pieces) {
    static const double nodes[10] = {0.0765265211334973, 0.2277858511416451, 0.3737060887154195, 0.5108670019508271,
                                     0.6360536807265150, 0.7463319064601508, 0.8391169718222188, 0.9122344282513259,
                                     0.9639719272779138, 0.9931285991850949};
    static const double weights[10] = {0.1527533871307258, 0.1491729864726037, 0.1420961093183820, 0.1316886384491766,
                                       0.1181945319615184, 0.1019301198172404, 0.0832767415767048, 0.0626720483341091,
                                       0.0406014298003869, 0.0176140071391521};
    double sum = 0;
    const double step = (high - low) / pieces;
    for (int p = 0; p < pieces; ++p) {
        const double middle = low + step * (p + 0.5), half = step / 2;
        for (int i = 0; i < 10; ++i)
            sum += weights[i] * half * (f(middle - half * nodes[i]) + f(middle + half * nodes[i]));
    }
    return sum;
}

/// The area shared by circles of radii a and b whose centres lie d apart, where their rims cross.
double lens(double a, double b, double d) {
    const double alpha = std::acos((d * d + a * a - b * b) / (2 * d * a));
    const double beta = std::acos((d * d + b * b - a * a) / (2 * d * b));
    return a * a * (alpha - std::sin(2 * alpha) / 2) + b * b * (beta - std::sin(2 * beta) / 2);
}

bool cylinder(AcDb3dSolid& solid, double radius, double length) {
    return solid.createFrustum(length, radius, radius, radius) == Acad::eOk;
}

struct Parts {
    double cut = -1, common = -1, body = -1;
    bool valid = false;
};

/// The cut and the common part of `body` by `tool`, each measured closely.
Parts partsOf(const AcDb3dSolid& body, const AcDb3dSolid& tool) {
    Parts parts;
    AcDb3dSolid cut, common, cutter, intersector;
    cut.copyFrom(&body);
    common.copyFrom(&body);
    cutter.copyFrom(&tool);
    intersector.copyFrom(&tool);
    if (cut.booleanOper(AcDb::kBoolSubtract, &cutter) != Acad::eOk) return parts;
    if (common.booleanOper(AcDb::kBoolIntersect, &intersector) != Acad::eOk) return parts;
    parts.valid = trials::kernelValid(cut.body()) && trials::kernelValid(common.body());
    parts.cut = trials::kernelVolumeClosely(cut.body());
    parts.common = trials::kernelVolumeClosely(common.body());
    parts.body = trials::kernelVolumeClosely(body.body());
    return parts;
}

TEST(BooleanCrossingFit, CylindersCrossingAtAnAngleShareTheirSectionsIntegral) {
    // A bar of radius r along z and one of radius R > r + |e| tilted by theta about y and moved e along it: at
    // height y the common part's section is a parallelogram 2 sqrt(r^2 - y^2) by 2 sqrt(R^2 - (y - e)^2) over
    // sin theta.
    const struct {
        double r, big, e, theta;
    } cases[] = {
        {1.0, 1.5, 0.0, kPi / 2}, {1.0, 1.5, 0.3, kPi / 3}, {1.0, 2.0, 0.5, 0.7},  {0.7, 1.0, 0.2, 0.25},
        {1.0, 1.2, 0.1, 0.1},     {1.0, 3.0, 1.5, 0.05},    {1.0, 1.05, 0.0, 1.2}, {2.2, 2.5, -0.25, 0.4},
        {1.0, 1.0, 0.0, kPi / 2}, {1.0, 1.0, 0.0, 0.3},     {1.0, 1.5, 0.2, 0.02}, {0.5, 0.5 + 1e-6, 0.0, 0.9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "r " << c.r << " R " << c.big << " e " << c.e << " theta " << c.theta);
        const double reach = (c.big + c.r) / std::sin(c.theta) + 2;
        AcDb3dSolid body, tool;
        ASSERT_TRUE(cylinder(body, c.r, 2 * reach + 4));
        ASSERT_TRUE(cylinder(tool, c.big, 2 * reach + 4));
        ASSERT_EQ(tool.transformBy(AcGeMatrix3d::rotation(c.theta, {0, 1, 0}, {0, 0, 0})), Acad::eOk);
        ASSERT_EQ(tool.transformBy(AcGeMatrix3d::translation({0, c.e, 0})), Acad::eOk);
        const double expected = integral(
            [&](double phi) {
                const double y = c.r * std::sin(phi);
                return 4 * c.r * std::cos(phi) * c.r * std::cos(phi) *
                       std::sqrt(c.big * c.big - (y - c.e) * (y - c.e)) / std::sin(c.theta);
            },
            -kPi / 2, kPi / 2, 64);
        const Parts parts = partsOf(body, tool);
        EXPECT_TRUE(parts.valid);
        EXPECT_NEAR(parts.common, expected, 1e-8 * expected);
        EXPECT_NEAR(parts.cut + parts.common, parts.body, 1e-8 * parts.body);
    }
}

TEST(BooleanCrossingFit, ACylinderBesideAConesAxisSharesItsSectionsIntegral) {
    // A frustum of height h from radius a to b about z, and a bar of radius r along z at distance d whose rim
    // crosses the frustum's at every height: the common part's section at each height is a lens.
    const struct {
        double h, a, b, r, d;
    } cases[] = {
        {4, 2.0, 1.0, 0.8, 1.6},
        {6, 3.0, 2.5, 0.5, 2.9},
        {3, 1.0, 1.4, 1.0, 0.9},
        {10, 5.0, 4.9, 0.3, 5.05},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "h " << c.h << " a " << c.a << " b " << c.b << " r " << c.r << " d " << c.d);
        AcDb3dSolid body, tool;
        ASSERT_EQ(body.createFrustum(c.h, c.a, c.a, c.b), Acad::eOk);
        ASSERT_TRUE(cylinder(tool, c.r, c.h + 4));
        ASSERT_EQ(tool.transformBy(AcGeMatrix3d::translation({c.d, 0, 0})), Acad::eOk);
        const double expected = integral([&](double z) { return lens(c.a + (c.b - c.a) * (z / c.h + 0.5), c.r, c.d); },
                                         -c.h / 2, c.h / 2, 64);
        const Parts parts = partsOf(body, tool);
        EXPECT_TRUE(parts.valid);
        EXPECT_NEAR(parts.common, expected, 1e-8 * expected);
        EXPECT_NEAR(parts.cut + parts.common, parts.body, 1e-8 * parts.body);
    }
}

TEST(BooleanCrossingFit, CurvedBodiesCutByALeaningBarMakeUpTheBody) {
    // A bar of radius 0.6 leaning by `theta` through a cone with its apex, a sphere and a torus: no closed form for
    // the common part, but the parts make up the body.
    const auto cone = [](AcDb3dSolid& solid) { return solid.createFrustum(6, 3, 3, 0) == Acad::eOk; };
    const auto sphere = [](AcDb3dSolid& solid) { return solid.createSphere(2.5) == Acad::eOk; };
    const auto torus = [](AcDb3dSolid& solid) {
        auto region = trials::makeRegion(trials::circle(1.2).moved(4, 0), {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
        return region && solid.revolve(region.get(), {0, 0, 0}, {0, 0, 1}, 2 * kPi) == Acad::eOk;
    };
    const struct {
        const char* name;
        std::function<bool(AcDb3dSolid&)> make;
        AcGeVector3d at;
        double theta;
    } cases[] = {
        {"cone", cone, {0.9, 0.2, 0}, 0.3},    {"cone through its apex", cone, {0.1, 0, 0}, 0.05},
        {"cone", cone, {2.2, 0.0, 0}, 1.1},    {"sphere", sphere, {1.0, 0.3, 0}, 0.02},
        {"sphere", sphere, {1.95, 0, 0}, 0.7}, {"torus", torus, {4.0, 0.5, 0}, 0.2},
        {"torus", torus, {4.9, 0, 0}, 1.3},    {"torus", torus, {3.0, 0.1, 0}, 0.01},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << " at " << c.at.x << ", " << c.at.y << " theta " << c.theta);
        AcDb3dSolid body, tool;
        ASSERT_TRUE(c.make(body));
        ASSERT_TRUE(cylinder(tool, 0.6, 40));
        ASSERT_EQ(tool.transformBy(AcGeMatrix3d::rotation(c.theta, {0, 1, 0}, {0, 0, 0})), Acad::eOk);
        ASSERT_EQ(tool.transformBy(AcGeMatrix3d::translation(c.at)), Acad::eOk);
        const Parts parts = partsOf(body, tool);
        EXPECT_TRUE(parts.valid);
        EXPECT_NEAR(parts.cut + parts.common, parts.body, 1e-8 * parts.body);
    }
}

}  // namespace
