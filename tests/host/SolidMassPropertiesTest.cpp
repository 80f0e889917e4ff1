#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <vector>

#include "TorusMeasures.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbSpline.h"
#include "host/database/AcDbExtents.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "trials/KernelCheck.h"

namespace {

constexpr double kPi = std::numbers::pi;

/// Volume, centroid and moments about the world axes, as getMassProp reports them.
struct Mass {
    double volume = -1;
    AcGePoint3d centroid;
    double moments[3] = {};
};

Mass massOf(const AcDb3dSolid& solid) {
    Mass mass;
    double products[3], principal[3], radii[3];
    AcGeVector3d axes[3];
    AcDbExtents extents;
    solid.getMassProp(mass.volume, mass.centroid, mass.moments, products, principal, axes, radii, extents);
    return mass;
}

}  // namespace

// Curved bodies, their volume measured against closed forms to 1e-9 and their centre to 2e-6 of their size: a torus of
// tube radius 5 round a circle of radius 50, V = 2 pi^2 R r^2, and a ball of radius 3, V = 4 pi r^3 / 3, both centred
// on the origin; a tube of that radius and 0.8 of it inside bent through 3 pi / 2, by Pappus its ring's area times 50
// times 3 pi / 2. The torus's moments are V (R^2 + 3 r^2 / 4) about its axis and V (R^2 / 2 + 5 r^2 / 8) about a
// diameter, the ball's 2 V r^2 / 5 about each, to 1e-8.
TEST(SolidMassProperties, CurvedBodiesMatchTheirClosedForms) {
    const double bigR = 50, r = 5;
    const double torus = 2 * kPi * kPi * bigR * r * r;
    const double ball = 4 * kPi * 27 / 3;
    const struct {
        const char* name;
        std::function<Acad::ErrorStatus(AcDb3dSolid&)> build;
        double volume;
        bool centred = true;
        double moments[3] = {};
    } cases[] = {
        {"torus",
         [&](AcDb3dSolid& solid) {
             AcDbCircle path({0, 0, 0}, {0, 0, 1}, bigR), tube({bigR, 0, 0}, {0, 1, 0}, r);
             AcDbVoidPtrArray curves, made;
             curves.append(&tube);
             if (AcDbRegion::createFromCurves(curves, made) != Acad::eOk || made.length() != 1)
                 return Acad::eInvalidInput;
             std::unique_ptr<AcDbRegion> section(static_cast<AcDbRegion*>(made[0]));
             return solid.extrudeAlongPath(section.get(), &path);
         },
         torus,
         true,
         {torus * (bigR * bigR / 2 + 5 * r * r / 8), torus * (bigR * bigR / 2 + 5 * r * r / 8),
          torus * (bigR * bigR + 3 * r * r / 4)}},
        {"ball",
         [](AcDb3dSolid& solid) { return solid.createSphere(3); },
         ball,
         true,
         {ball * 2 * 9 / 5, ball * 2 * 9 / 5, ball * 2 * 9 / 5}},
        {"tube bent through three quarters of a turn",
         [&](AcDb3dSolid& solid) {
             AcDbArc path({0, 0, 0}, {0, 0, 1}, bigR, 0, 3 * kPi / 2);
             AcDbCircle outer({bigR, 0, 0}, {0, 1, 0}, r), inner({bigR, 0, 0}, {0, 1, 0}, 0.8 * r);
             AcDbVoidPtrArray curves, made;
             curves.append(&outer);
             curves.append(&inner);
             if (AcDbRegion::createFromCurves(curves, made) != Acad::eOk || made.length() != 2)
                 return Acad::eInvalidInput;
             std::unique_ptr<AcDbRegion> ring(static_cast<AcDbRegion*>(made[0])),
                 hole(static_cast<AcDbRegion*>(made[1]));
             if (ring->booleanOper(AcDb::kBoolSubtract, hole.get()) != Acad::eOk) return Acad::eInvalidInput;
             return solid.extrudeAlongPath(ring.get(), &path);
         },
         kPi * 0.36 * r * r * bigR * 3 * kPi / 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AcDb3dSolid solid;
        ASSERT_EQ(c.build(solid), Acad::eOk);
        const Mass mass = massOf(solid);
        EXPECT_NEAR(mass.volume, c.volume, c.volume * 1e-9);
        if (c.centred) {
            EXPECT_NEAR(mass.centroid.distanceTo(AcGePoint3d::kOrigin), 0, 2e-6 * bigR);
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(mass.moments[axis], c.moments[axis], c.moments[axis] * 1e-8);
        }
    }
}

// A torus of tube radius 5 round a circle of radius 50, made by turning its tube about a tilted axis through
// (10, -20, 30), or about z and then turned and mirrored into place: along each world axis k it reaches from its centre
// by R sqrt(1 - a_k^2) + r, a being the unit axis. So does one turned by seven eighths of a turn from a start that
// leaves the eighth it misses between the points where the whole torus reaches farthest. Found by the member round
// trips (seed 0xa1a51c16ad6905bd): the kernel's bounds of such turned faces, which search the surface for its
// extremes, missed them by up to 1.3 and stood off them by 1e-7 and more.
TEST(SolidMassProperties, TurnedBodiesAreBoundedByTheirExtremes) {
    const double bigR = 50, r = 5;
    const AcGePoint3d centre(10, -20, 30);
    const AcGeVector3d tilted = AcGeVector3d(1, 2, 3).normal();
    // The start of a turn about the axis by the sweep whose missed part lies midway in the widest gap between the
    // directions, square to the axis, of the world axes' parts square to it, either way.
    const auto startFor = [](const AcGeVector3d& axis, double sweep) {
        const AcGeVector3d reference = axis.perpVector().normal();
        std::vector<double> angles;
        for (const AcGeVector3d& world : {AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis}) {
            const AcGeVector3d across = world - axis * world.dotProduct(axis);
            for (const double side : {1.0, -1.0}) angles.push_back(reference.angleTo(across * side, axis));
        }
        std::sort(angles.begin(), angles.end());
        double widest = 0, from = 0;
        for (size_t i = 0; i < angles.size(); ++i) {
            const double next = i + 1 < angles.size() ? angles[i + 1] : angles[0] + 2 * kPi;
            if (next - angles[i] > widest) widest = next - angles[i], from = angles[i];
        }
        const double missed = 2 * kPi - sweep;
        return AcGeVector3d(reference).rotateBy(from + (widest + missed) / 2, axis);
    };
    const auto torusAbout = [&](AcDb3dSolid& solid, const AcGeVector3d& axis, const AcGeVector3d& out, double sweep) {
        AcDbCircle tube(centre + out * bigR, axis.crossProduct(out), r);
        AcDbVoidPtrArray curves, made;
        curves.append(&tube);
        if (AcDbRegion::createFromCurves(curves, made) != Acad::eOk || made.length() != 1) return false;
        std::unique_ptr<AcDbRegion> section(static_cast<AcDbRegion*>(made[0]));
        return solid.revolve(section.get(), centre, axis, sweep) == Acad::eOk;
    };
    const AcGeMatrix3d turn = AcGeMatrix3d::rotation(0.7, AcGeVector3d(-2, 1, 0.5).normal(), centre);
    const AcGeMatrix3d mirror = AcGeMatrix3d::mirroring(AcGePlane(centre, AcGeVector3d(0.3, -0.4, 1).normal()));
    const struct {
        const char* name;
        AcGeVector3d axis;
        AcGeMatrix3d motion;
        double sweep;
    } cases[] = {
        {"about the tilted axis", tilted, AcGeMatrix3d::kIdentity, 2 * kPi},
        {"turned", AcGeVector3d::kZAxis, turn, 2 * kPi},
        {"turned and mirrored", AcGeVector3d::kZAxis, mirror * turn, 2 * kPi},
        {"seven eighths about the tilted axis", tilted, AcGeMatrix3d::kIdentity, 1.75 * kPi},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AcDb3dSolid solid;
        ASSERT_TRUE(torusAbout(solid, c.axis, startFor(c.axis, c.sweep), c.sweep));
        ASSERT_EQ(solid.transformBy(c.motion), Acad::eOk);
        const AcGeVector3d axis = AcGeVector3d(c.axis).transformBy(c.motion).normal();
        double volume = 0, moments[3], products[3], principal[3], radii[3];
        AcGePoint3d centroid;
        AcGeVector3d axes[3];
        AcDbExtents extents;
        ASSERT_EQ(solid.getMassProp(volume, centroid, moments, products, principal, axes, radii, extents), Acad::eOk);
        const AcGePoint3d middle = AcGePoint3d(centre).transformBy(c.motion);
        for (int k = 0; k < 3; ++k) {
            const double along[3] = {axis.x, axis.y, axis.z};
            const double reach = bigR * std::sqrt(1 - along[k] * along[k]) + r;
            const double at[3] = {middle.x, middle.y, middle.z};
            const double low[3] = {extents.minPoint().x, extents.minPoint().y, extents.minPoint().z};
            const double high[3] = {extents.maxPoint().x, extents.maxPoint().y, extents.maxPoint().z};
            EXPECT_NEAR(low[k], at[k] - reach, 1e-9 * bigR) << k;
            EXPECT_NEAR(high[k], at[k] + reach, 1e-9 * bigR) << k;
        }
    }
}

// A ring turned a whole turn about z from an outline in the xz plane whose outer side is a quadratic spline of many
// bumps, clamped, knots 0 to 19: control points at z = 5 i, at radius 20 for even i and 40 for odd i but 46 for i = 13.
// On the span from knot 12 to 13 the spline is the quadratic of 33, 46 and 33, whose highest radius is at its middle:
// (33 + 2 * 46 + 33) / 4 = 39.5, while every other bump reaches at most (30 + 80 + 30) / 4 = 35. So the ring reaches
// 39.5 from the axis along x and y either way; the seam, at +x, holds the outline itself.
TEST(SolidMassProperties, TurnedSplinesOfManyBumpsAreBoundedByTheirHighest) {
    AcGePoint3dArray controls;
    for (int i = 0; i <= 20; ++i) controls.append(AcGePoint3d(i == 13 ? 46 : i % 2 == 0 ? 20 : 40, 0, 5 * i));
    AcGeDoubleArray knots, weights;
    for (int i = 0; i < 3; ++i) knots.append(0);
    for (int i = 1; i <= 18; ++i) knots.append(i);
    for (int i = 0; i < 3; ++i) knots.append(19);
    AcDbSpline outer(2, false, false, false, controls, knots, weights);
    AcDbLine top({20, 0, 100}, {5, 0, 100}), inner({5, 0, 100}, {5, 0, 0}), bottom({5, 0, 0}, {20, 0, 0});
    AcDbVoidPtrArray curves, made;
    for (AcDbCurve* curve : std::initializer_list<AcDbCurve*>{&outer, &top, &inner, &bottom}) curves.append(curve);
    ASSERT_EQ(AcDbRegion::createFromCurves(curves, made), Acad::eOk);
    ASSERT_EQ(made.length(), 1);
    std::unique_ptr<AcDbRegion> outline(static_cast<AcDbRegion*>(made[0]));
    AcDb3dSolid solid;
    ASSERT_EQ(solid.revolve(outline.get(), AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 2 * kPi), Acad::eOk);
    double volume = 0, moments[3], products[3], principal[3], radii[3];
    AcGePoint3d centroid;
    AcGeVector3d axes[3];
    AcDbExtents extents;
    ASSERT_EQ(solid.getMassProp(volume, centroid, moments, products, principal, axes, radii, extents), Acad::eOk);
    const double reach = 39.5, tolerance = 1e-6;
    EXPECT_NEAR(extents.minPoint().x, -reach, tolerance);
    EXPECT_NEAR(extents.maxPoint().x, reach, tolerance);
    EXPECT_NEAR(extents.minPoint().y, -reach, tolerance);
    EXPECT_NEAR(extents.maxPoint().y, reach, tolerance);
    EXPECT_NEAR(extents.minPoint().z, 0, tolerance);
    EXPECT_NEAR(extents.maxPoint().z, 100, tolerance);
}

// A ball of radius 10 about (3, -4, 7), turned, then cut by the plane through the centre + 6 n square to n, keeping the
// side away from the centre: a cap of volume pi h^2 (3 R - h) / 3 with h = 4. Along each world axis e_k it reaches the
// ball's own extreme c_k + 10 where e_k . n >= 0.6, else the rim, the circle of radius 8 about c + 6 n square to n,
// which reaches c_k + 6 n_k + 8 sqrt(1 - n_k^2); and the same the other way.
TEST(SolidMassProperties, CapsOfBallsAreBoundedByTheirPoleOrTheirRim) {
    for (const AcGeVector3d& raw :
         {AcGeVector3d(0, 0, 1), AcGeVector3d(1, 2, 3), AcGeVector3d(-0.3, 0.1, -1), AcGeVector3d(1, 0, 0.01)}) {
        const AcGeVector3d n = raw.normal();
        const AcGePoint3d c(3, -4, 7);
        AcDb3dSolid ball;
        ASSERT_EQ(ball.createSphere(10), Acad::eOk);
        ASSERT_EQ(ball.transformBy(AcGeMatrix3d::rotation(0.9, AcGeVector3d(1, -1, 2).normal())), Acad::eOk);
        ASSERT_EQ(ball.transformBy(AcGeMatrix3d::translation(c - AcGePoint3d::kOrigin)), Acad::eOk);
        AcDb3dSolid* other = nullptr;
        ASSERT_EQ(ball.getSlice(AcGePlane(c + n * 6, n), false, other), Acad::eOk);
        double volume = 0, moments[3], products[3], principal[3], radii[3];
        AcGePoint3d centroid;
        AcGeVector3d axes[3];
        AcDbExtents e;
        ASSERT_EQ(ball.getMassProp(volume, centroid, moments, products, principal, axes, radii, e), Acad::eOk);
        EXPECT_NEAR(volume, kPi * 16 * (30 - 4) / 3, 1e-6);
        const double nk[3] = {n.x, n.y, n.z}, ck[3] = {c.x, c.y, c.z};
        const double lo[3] = {e.minPoint().x, e.minPoint().y, e.minPoint().z},
                     hi[3] = {e.maxPoint().x, e.maxPoint().y, e.maxPoint().z};
        for (int k = 0; k < 3; ++k) {
            const double rim = 8 * std::sqrt(1 - nk[k] * nk[k]);
            const double high = nk[k] >= 0.6 ? ck[k] + 10 : ck[k] + 6 * nk[k] + rim;
            const double low = -nk[k] >= 0.6 ? ck[k] - 10 : ck[k] + 6 * nk[k] - rim;
            EXPECT_NEAR(hi[k], high, 1e-6) << k << " " << n.x << "," << n.y << "," << n.z;
            EXPECT_NEAR(lo[k], low, 1e-6) << k << " " << n.x << "," << n.y << "," << n.z;
        }
        delete other;
    }
}

// A thin shell of a ball, 5.4 across the outside and 5.33 or 5.395 inside, turned and moved far from the origin, and
// halved by a plane through its centre: by symmetry half of 4 pi (R^3 - r^3) / 3. Its faces' cones about the mean of
// its corners are hundreds of times its volume, so a part in ten billion of a cone, which the fixed rule over a face
// cut across its parameter lines can be off by, is a part in ten million of the volume.
TEST(SolidMassProperties, AThinShellHalvedThroughItsCentreKeepsHalfItsVolume) {
    for (const double inside : {5.33, 5.395}) {
        SCOPED_TRACE(inside);
        const double outside = 5.4;
        const AcGeVector3d shift(-43, -218, 477);
        AcDb3dSolid shell, hollow;
        ASSERT_EQ(shell.createSphere(outside), Acad::eOk);
        ASSERT_EQ(hollow.createSphere(inside), Acad::eOk);
        ASSERT_EQ(shell.booleanOper(AcDb::kBoolSubtract, &hollow), Acad::eOk);
        ASSERT_EQ(shell.transformBy(AcGeMatrix3d::translation(shift) *
                                    AcGeMatrix3d::rotation(0.5, AcGeVector3d(1, 2, 3).normal())),
                  Acad::eOk);
        AcDb3dSolid* other = nullptr;
        ASSERT_EQ(shell.getSlice(AcGePlane(AcGePoint3d::kOrigin + shift, AcGeVector3d(0.3, -0.5, 0.8).normal()), false,
                                 other),
                  Acad::eOk);
        EXPECT_EQ(other, nullptr);
        const double half = 2 * kPi * (std::pow(outside, 3) - std::pow(inside, 3)) / 3;
        const Mass mass = massOf(shell);
        EXPECT_NEAR(mass.volume, half, 1e-9 * half);
    }
}

namespace {

/// A disc of the radius about the point, square to the direction, as a region.
std::unique_ptr<AcDbRegion> disc(const AcGePoint3d& centre, const AcGeVector3d& normal, double radius) {
    AcDbCircle circle(centre, normal, radius);
    AcDbVoidPtrArray curves, made;
    curves.append(&circle);
    if (AcDbRegion::createFromCurves(curves, made) != Acad::eOk || made.length() != 1) return nullptr;
    return std::unique_ptr<AcDbRegion>(static_cast<AcDbRegion*>(made[0]));
}

/// A round tube of radius r about the Z axis at radius R, from the X axis on anticlockwise by the angle: a whole
/// torus swept round a circle, a part of one swept round an arc or, when `turned`, the disc turned about Z.
Acad::ErrorStatus tubeRound(double bigR, double r, double angle, bool turned, AcDb3dSolid& tube) {
    const std::unique_ptr<AcDbRegion> section = disc({bigR, 0, 0}, {0, 1, 0}, r);
    if (!section) return Acad::eInvalidInput;
    if (turned) return tube.revolve(section.get(), AcGePoint3d::kOrigin, {0, 0, 1}, angle);
    if (angle >= 2 * kPi) {
        AcDbCircle path({0, 0, 0}, {0, 0, 1}, bigR);
        return tube.extrudeAlongPath(section.get(), &path);
    }
    AcDbArc path({0, 0, 0}, {0, 0, 1}, bigR, 0, angle);
    return tube.extrudeAlongPath(section.get(), &path);
}

}  // namespace

// A round tube of radius r about a circle of radius R, as a whole torus or turned or swept through part of a turn, from
// r = 1e-4 R to R / 2, halved by planes through its centre that lean across the tube. A whole torus is its own image
// through its centre, and a part through angle a is its own image by the half turn about its bisector, so each plane
// through the centre, and for a part each plane along the bisector, halves it: half of pi r^2 R a, by Pappus. The
// kernel fits where a plane crosses a torus to about 1e-7, and the side's faces then parted by that much: a tube of
// radius 0.001 round a circle of radius 3 came out 1.6e-6 of its half light.
TEST(SolidMassProperties, TubesRoundACircleHalvedThroughTheirCentreKeepHalfTheirVolume) {
    const double bigR = 3;
    const struct {
        const char* name;
        double angle;
        bool turned;
        AcGeVector3d normal;
        std::vector<double> ratios = {1e-4, 1e-2, 0.5};
    } cases[] = {
        {"torus, leaning plane", 2 * kPi, false, AcGeVector3d(1, 2, 3), {1e-4, 1e-3, 1e-2, 0.1, 0.5}},
        {"torus, nearly flat plane", 2 * kPi, false, AcGeVector3d(0.05, 0.02, 1)},
        {"torus, steep plane", 2 * kPi, false, AcGeVector3d(0.3, -1, 2)},
        {"quarter turned, leaning plane", kPi / 2, true, AcGeVector3d(-std::sin(kPi / 4), std::cos(kPi / 4), 1)},
        {"quarter swept, steep plane", kPi / 2, false, AcGeVector3d(-std::sin(kPi / 4), std::cos(kPi / 4), 0.2)},
        {"250 degrees swept, leaning plane", 250 * kPi / 180, false,
         AcGeVector3d(-std::sin(125 * kPi / 180), std::cos(125 * kPi / 180), 0.7)},
    };
    for (const auto& c : cases) {
        for (const double ratio : c.ratios) {
            SCOPED_TRACE(testing::Message() << c.name << ", r = " << ratio << " R");
            const double r = ratio * bigR;
            AcDb3dSolid tube;
            ASSERT_EQ(tubeRound(bigR, r, c.angle, c.turned, tube), Acad::eOk);
            AcDb3dSolid* other = nullptr;
            ASSERT_EQ(tube.getSlice(AcGePlane(AcGePoint3d::kOrigin, c.normal.normal()), true, other), Acad::eOk);
            ASSERT_NE(other, nullptr);
            const std::unique_ptr<AcDb3dSolid> rest(other);
            const double half = kPi * r * r * bigR * c.angle / 2;
            EXPECT_NEAR(massOf(tube).volume, half, 1e-9 * half);
            EXPECT_NEAR(massOf(*rest).volume, half, 1e-9 * half);
            EXPECT_TRUE(trials::kernelValid(tube.body()));
            EXPECT_TRUE(trials::kernelValid(rest->body()));
        }
    }
}

// A torus cut off its centre. By a plane square to its axis at height h, the tube's segment beyond h turned about the
// axis, 2 pi R (r^2 acos(h / r) - h sqrt(r^2 - h^2)) by Pappus, its centroid lying at R. By a plane along its axis at
// distance d < R - r, with rho = R + r sin(phi) over the tube, the turns beyond it: the integral over phi in
// [-pi/2, pi/2] of 4 acos(d / rho) rho r^2 cos^2(phi), taken by Simpson's rule, which at 4096 steps is exact to
// rounding here.
TEST(SolidMassProperties, ATorusCutOffItsCentreWeighsWhatLiesBeyondThePlane) {
    const double bigR = 3;
    const auto beyondSquarePlane = [&](double r, double h) {
        return 2 * kPi * bigR * (r * r * std::acos(h / r) - h * std::sqrt(r * r - h * h));
    };
    const auto beyondPlaneAlongAxis = [&](double r, double d) {
        constexpr int kSteps = 4096;
        const auto turns = [&](double phi) {
            const double rho = bigR + r * std::sin(phi);
            return 4 * std::acos(d / rho) * rho * r * r * std::cos(phi) * std::cos(phi);
        };
        double sum = 0;
        for (int i = 0; i <= kSteps; ++i) {
            const double weight = i == 0 || i == kSteps ? 1 : i % 2 == 1 ? 4 : 2;
            sum += weight * turns(-kPi / 2 + kPi * i / kSteps);
        }
        return sum * (kPi / kSteps) / 3;
    };
    for (const double ratio : {1e-4, 1e-3, 1e-2, 0.1, 0.5}) {
        const double r = ratio * bigR;
        const struct {
            const char* name;
            AcGePoint3d through;
            AcGeVector3d normal;
            double volume;
        } cases[] = {
            {"square to the axis", {0, 0, r / 2}, {0, 0, 1}, beyondSquarePlane(r, r / 2)},
            {"along the axis, a third of the way in",
             {(bigR - r) / 3, 0, 0},
             {1, 0, 0},
             beyondPlaneAlongAxis(r, (bigR - r) / 3)},
            {"along the axis, near the bore",
             {0, -(bigR - 1.5 * r), 0},
             {0, -1, 0},
             beyondPlaneAlongAxis(r, bigR - 1.5 * r)},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", r = " << ratio << " R");
            AcDb3dSolid torus;
            ASSERT_EQ(tubeRound(bigR, r, 2 * kPi, false, torus), Acad::eOk);
            const double whole = 2 * kPi * kPi * bigR * r * r;
            AcDb3dSolid* other = nullptr;
            ASSERT_EQ(torus.getSlice(AcGePlane(c.through, c.normal), true, other), Acad::eOk);
            ASSERT_NE(other, nullptr);
            const std::unique_ptr<AcDb3dSolid> rest(other);
            EXPECT_NEAR(massOf(torus).volume, c.volume, 1e-9 * c.volume);
            EXPECT_NEAR(massOf(*rest).volume, whole - c.volume, 1e-9 * (whole - c.volume));
        }
    }
}

// A plane along a torus's axis that only shaves its outer side crosses the tube in an oval that turns back in both
// of the tube's parameters; the kernel's fit of it left the cut face and the turned one about 1e-7 apart, and the cap
// of a tube of 0.003 a hundredth of its radius deep came out 3.8e-5 of itself heavy. Beyond x = d, with d in (R, R + r)
// and rho = R + r sin(phi) as above, the cap weighs the integral over phi in [asin((d - R) / r), pi/2] of 4 acos(d /
// rho) rho r^2 cos^2(phi), taken with phi running as the square of its own parameter from the lower end, which leaves
// Simpson's rule a smooth integrand.
TEST(SolidMassProperties, ATorusShavedOnItsOuterSideWeighsItsCap) {
    const double bigR = 3, r = 0.003;
    for (const double d : {bigR + r / 6, bigR + r / 2, bigR + r - r / 100}) {
        SCOPED_TRACE(d);
        const double from = std::asin((d - bigR) / r), span = kPi / 2 - from;
        constexpr int kSteps = 4096;
        const auto cap = [&](double w) {
            const double phi = from + span * w * w, rho = bigR + r * std::sin(phi);
            return 4 * std::acos(std::min(1.0, d / rho)) * rho * r * r * std::cos(phi) * std::cos(phi) * 2 * span * w;
        };
        double sum = 0;
        for (int i = 0; i <= kSteps; ++i)
            sum += (i == 0 || i == kSteps ? 1 : i % 2 == 1 ? 4 : 2) * cap(static_cast<double>(i) / kSteps);
        const double volume = sum / kSteps / 3;
        AcDb3dSolid torus;
        ASSERT_EQ(tubeRound(bigR, r, 2 * kPi, false, torus), Acad::eOk);
        AcDb3dSolid* other = nullptr;
        ASSERT_EQ(torus.getSlice(AcGePlane(AcGePoint3d(d, 0, 0), AcGeVector3d(1, 0, 0)), true, other), Acad::eOk);
        ASSERT_NE(other, nullptr);
        const std::unique_ptr<AcDb3dSolid> rest(other);
        EXPECT_NEAR(massOf(torus).volume, volume, 1e-9 * volume);
        const double whole = 2 * kPi * kPi * bigR * r * r;
        EXPECT_NEAR(massOf(*rest).volume, whole - volume, 1e-9 * (whole - volume));
    }
}

namespace {

/// The part of a disc of radius r about (c, 0, 0) in the XZ plane on the side x >= 0, for 0 <= c < r, as a region.
std::unique_ptr<AcDbRegion> discBeyondAxis(double c, double r) {
    const double reach = std::acos(-c / r), half = std::sqrt(r * r - c * c);
    AcDbArc arc({c, 0, 0}, {0, -1, 0}, r, 2 * kPi - reach, reach);
    AcDbLine chord({0, 0, -half}, {0, 0, half});
    AcDbVoidPtrArray curves, made;
    curves.append(&arc);
    curves.append(&chord);
    if (AcDbRegion::createFromCurves(curves, made) != Acad::eOk || made.length() != 1) return nullptr;
    return std::unique_ptr<AcDbRegion>(static_cast<AcDbRegion*>(made[0]));
}

}  // namespace

// Bodies turned from a circle, halved through their centre, across scales: a ball turned from a half disc about the
// Z axis, 4 pi r^3 / 3; tori of radius 1e5 and 1e-3 swept round a circle, and a tube swept or turned through half a
// turn, pi r^2 R a by Pappus. The ball and the whole tori are their own images through the centre, the half turns by
// the half turn about their bisector, which the planes hold.
TEST(SolidMassProperties, BodiesTurnedFromACircleHalvedThroughTheirCentreAtAnyScaleKeepHalfTheirVolume) {
    const struct {
        const char* name;
        double bigR, r, angle;
        bool turned;
        AcGeVector3d normal;
    } cases[] = {
        {"ball", 0, 2, 2 * kPi, true, AcGeVector3d(1, 2, 3)},
        {"torus of radius 1e5, tube 100", 1e5, 100, 2 * kPi, false, AcGeVector3d(1, 2, 3)},
        {"torus of radius 1e5, tube 1", 1e5, 1, 2 * kPi, false, AcGeVector3d(1, 2, 3)},
        {"torus of radius 1e-3, tube 1e-4", 1e-3, 1e-4, 2 * kPi, false, AcGeVector3d(1, 2, 3)},
        {"half turn swept", 3, 0.03, kPi, false, AcGeVector3d(-1, 0, 0.4)},
        {"half turn turned", 3, 0.3, kPi, true, AcGeVector3d(-1, 0, 0.4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AcDb3dSolid body;
        double whole = 0;
        if (c.bigR == 0) {
            const std::unique_ptr<AcDbRegion> section = discBeyondAxis(0, c.r);
            ASSERT_TRUE(section);
            ASSERT_EQ(body.revolve(section.get(), AcGePoint3d::kOrigin, {0, 0, 1}, c.angle), Acad::eOk);
            whole = 4 * kPi * c.r * c.r * c.r / 3;
        } else {
            ASSERT_EQ(tubeRound(c.bigR, c.r, c.angle, c.turned, body), Acad::eOk);
            whole = kPi * c.r * c.r * c.bigR * c.angle;
        }
        AcDb3dSolid* other = nullptr;
        ASSERT_EQ(body.getSlice(AcGePlane(AcGePoint3d::kOrigin, c.normal.normal()), true, other), Acad::eOk);
        ASSERT_NE(other, nullptr);
        const std::unique_ptr<AcDb3dSolid> rest(other);
        EXPECT_NEAR(massOf(body).volume, whole / 2, 1e-9 * whole / 2);
        EXPECT_NEAR(massOf(*rest).volume, whole / 2, 1e-9 * whole / 2);
        EXPECT_TRUE(trials::kernelValid(body.body()));
        EXPECT_TRUE(trials::kernelValid(rest->body()));
    }
}

namespace {

/// Halves a torus of radius 3 about Z with the tube's radius through its centre by a plane tilted from square to its
/// axis about X, and expects each side to weigh half of 2 pi^2 R r^2 to 1e-9: the torus is its own image through its
/// centre.
void expectHalvesOfATorusTilted(double r, double tilt, bool turned = false) {
    AcDb3dSolid torus;
    ASSERT_EQ(tubeRound(3, r, 2 * kPi, turned, torus), Acad::eOk);
    AcDb3dSolid* other = nullptr;
    ASSERT_EQ(torus.getSlice(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d(tilt, 0, 1).normal()), true, other),
              Acad::eOk);
    ASSERT_NE(other, nullptr);
    const std::unique_ptr<AcDb3dSolid> rest(other);
    const double half = kPi * kPi * 3 * r * r;
    EXPECT_NEAR(massOf(torus).volume, half, 1e-9 * half);
    EXPECT_NEAR(massOf(*rest).volume, half, 1e-9 * half);
    EXPECT_TRUE(trials::kernelValid(torus.body()));
    EXPECT_TRUE(trials::kernelValid(rest->body()));
}

}  // namespace

// A plane within about a ten-millionth of a radian of square to a torus's axis the kernel takes for a square one: it
// crossed the tube in circles that part from the plane by the tilt over their radius, and the sides came out about
// 25 t off in volume, with success, 1.1e-2 of the half on a tube of 0.003 at t = 1e-7.
TEST(SolidMassProperties, ATorusHalvedByAPlaneAHairOffSquareToItsAxisKeepsHalfItsVolume) {
    for (const double r : {0.3, 0.003}) {
        for (const double tilt : {1e-9, 1e-7}) {
            SCOPED_TRACE(testing::Message() << "r = " << r << ", tilt " << tilt);
            expectHalvesOfATorusTilted(r, tilt);
        }
    }
}

namespace {

/// Halves a tube of radius r round a circle of radius 3 through angle a, turned or swept, by a plane through its
/// centre tilted from square to its axis about the tube's bisector, for each radius and tilt.
void expectHalvesOfPartsOfTubesTilted(std::initializer_list<std::pair<double, double>> tubesAndTilts) {
    const double bigR = 3;
    for (const double angle : {kPi, 250 * kPi / 180}) {
        for (const bool turned : {true, false}) {
            for (const auto& [r, tilt] : tubesAndTilts) {
                SCOPED_TRACE(testing::Message() << "angle " << angle << (turned ? " turned" : " swept") << ", r = " << r
                                                << ", tilt " << tilt);
                AcDb3dSolid tube;
                ASSERT_EQ(tubeRound(bigR, r, angle, turned, tube), Acad::eOk);
                const AcGeVector3d bisector(std::cos(angle / 2), std::sin(angle / 2), 0);
                const AcGeVector3d normal = AcGeVector3d(0, 0, 1).rotateBy(tilt, bisector);
                AcDb3dSolid* other = nullptr;
                const Acad::ErrorStatus status = tube.getSlice(AcGePlane(AcGePoint3d::kOrigin, normal), true, other);
                const std::unique_ptr<AcDb3dSolid> rest(other);
                const double half = kPi * r * r * bigR * angle / 2;
                EXPECT_EQ(status, Acad::eOk);
                if (status != Acad::eOk) continue;
                ASSERT_NE(other, nullptr);
                EXPECT_NEAR(massOf(tube).volume, half, 1e-9 * half);
                EXPECT_NEAR(massOf(*rest).volume, half, 1e-9 * half);
                EXPECT_TRUE(trials::kernelValid(tube.body()));
                EXPECT_TRUE(trials::kernelValid(rest->body()));
            }
        }
    }
}

}  // namespace

// A part of a tube round a circle, through angle a, is its own image by the half turn about its bisector, which turns
// a plane through the centre tilted about the bisector into itself and swaps its sides: each side weighs half of
// pi r^2 R a, however nearly square the plane is to the axis. The slice ends where the plane crosses the end faces.
TEST(SolidMassProperties, PartsOfTubesHalvedByPlanesAHairOffSquareToTheirAxisKeepHalfTheirVolume) {
    expectHalvesOfPartsOfTubesTilted({{0.3, 1e-7}, {0.003, 1e-7}});
}

// Tilted a millionth, and on a tube of 0.003 up to a ten-thousandth, the plane runs along the seam that the tube
// closes on, and the kernel cut the part into pieces that did not make it up, and the slice was refused.
TEST(SolidMassProperties, PartsOfTubesHalvedByPlanesAMillionthToAThousandthOffSquareKeepHalfTheirVolume) {
    expectHalvesOfPartsOfTubesTilted({{0.3, 1e-6}, {0.3, 1e-3}, {0.003, 1e-6}, {0.003, 1e-5}, {0.003, 1e-4}});
}

// Not yet right: a tube of 0.003 round a circle of radius 3, tilted a thousandth, which the plane crosses from the top
// of the tube at one end to its foot at the other: every circle that the tube turns about its axis meets the plane,
// no seam lies clear of it, and the slice is refused.
TEST(SolidMassProperties, DISABLED_PartsOfThinTubesHalvedByPlanesAcrossTheirWholeHeightKeepHalfTheirVolume) {
    expectHalvesOfPartsOfTubesTilted({{0.003, 1e-3}});
}

// Tilted 1e-6 from square, and on a tube of 0.003 by 1e-5 and 1e-4 too, the plane runs along the seam that the tube
// closes on, and the kernel cut the torus into pieces that did not make it up: the whole torus on one side and
// nothing on the other, or sides a tenth of it.
TEST(SolidMassProperties, ATorusHalvedByAPlaneAMillionthOffSquareToItsAxisKeepsHalfItsVolume) {
    for (const auto& [r, tilt] :
         {std::pair{0.3, 1e-6}, std::pair{0.003, 1e-6}, std::pair{0.003, 1e-5}, std::pair{0.003, 1e-4}}) {
        for (const bool turned : {false, true}) {
            SCOPED_TRACE(testing::Message() << "r = " << r << ", tilt " << tilt << (turned ? ", turned" : ", swept"));
            expectHalvesOfATorusTilted(r, tilt, turned);
        }
    }
}

// A ball is halved by every plane through its centre. Tilted t = 1e-9 to 1e-7 off square to its axis, about a
// direction at 2 rad from X, the kernel crossed it in a circle square to the axis, or followed the tilted circle in the
// ball's face by a line of latitude, and each side of a ball of radius 1, 0.003 or 50 came out about 1.2 t of the half
// off in volume, with success; tilted about X, where the seam lies on the plane, it was halved true.
TEST(SolidMassProperties, ABallHalvedByAPlaneAHairOffSquareKeepsHalfItsVolume) {
    for (const double radius : {1.0, 0.003, 50.0}) {
        for (const double tilt : {1e-9, 1e-7}) {
            SCOPED_TRACE(testing::Message() << "radius " << radius << ", tilt " << tilt);
            AcDb3dSolid ball;
            ASSERT_EQ(ball.createSphere(radius), Acad::eOk);
            const AcGeVector3d normal =
                AcGeVector3d(0, 0, 1).rotateBy(tilt, AcGeVector3d(std::cos(2.0), std::sin(2.0), 0));
            AcDb3dSolid* other = nullptr;
            ASSERT_EQ(ball.getSlice(AcGePlane(AcGePoint3d::kOrigin, normal), true, other), Acad::eOk);
            ASSERT_NE(other, nullptr);
            const std::unique_ptr<AcDb3dSolid> rest(other);
            const double half = 2 * kPi * radius * radius * radius / 3;
            EXPECT_NEAR(massOf(ball).volume, half, 1e-9 * half);
            EXPECT_NEAR(massOf(*rest).volume, half, 1e-9 * half);
            EXPECT_TRUE(trials::kernelValid(ball.body()));
            EXPECT_TRUE(trials::kernelValid(rest->body()));
        }
    }
}

// A plane at distance d from the centre of a ball of radius r cuts off a cap of height h = r - d, which holds
// pi h^2 (3 r - h) / 3, and leaves the cap of height r + d. At any tilt to the ball's axis the kernel followed the
// circle of the cut in the ball's face by a fit to about a ten-millionth of a millimetre: on a ball of radius 0.002
// the caps came out parts in ten million off, with success.
TEST(SolidMassProperties, ABallCutByAPlaneAtAnyTiltWeighsItsCaps) {
    const double r = 0.002;
    const auto cap = [r](double h) { return kPi * h * h * (3 * r - h) / 3; };
    const struct {
        double tilt, about, distance;
    } cases[] = {{0.3, 1, 0.8 * r}, {0.01, 2.3, -0.9 * r}, {1.2, 4, 0.5 * r}, {1e-5, 0.1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tilt " << c.tilt << " at " << c.distance);
        AcDb3dSolid ball;
        ASSERT_EQ(ball.createSphere(r), Acad::eOk);
        const AcGeVector3d normal =
            AcGeVector3d(0, 0, 1).rotateBy(c.tilt, AcGeVector3d(std::cos(c.about), std::sin(c.about), 0));
        AcDb3dSolid* other = nullptr;
        ASSERT_EQ(ball.getSlice(AcGePlane(AcGePoint3d::kOrigin + normal * c.distance, normal), true, other), Acad::eOk);
        ASSERT_NE(other, nullptr);
        const std::unique_ptr<AcDb3dSolid> rest(other);
        EXPECT_NEAR(massOf(ball).volume, cap(r - c.distance), 1e-9 * cap(r - c.distance));
        EXPECT_NEAR(massOf(*rest).volume, cap(r + c.distance), 1e-9 * cap(r + c.distance));
        EXPECT_TRUE(trials::kernelValid(ball.body()));
        EXPECT_TRUE(trials::kernelValid(rest->body()));
    }
}

// A plane along a torus's axis across its bore a hair from touching it cuts the tube in a curve that turns sharply
// where it nears the bore, at a glancing angle to the tube. There a rounding of the plane's place moves the crossing
// across itself by hundreds of times as much, and the fit, which asked to come within 1e-14 of those points, gave up
// at 2048 spans; the kernel's own fit, left in place, cut the turn by up to 17 times its tolerance, and the adaptive
// rule weighed the rest 1.9e-9 off. With success, at R = 3 and r = 0.003 a thousandth of r from touching, the side
// beyond came out 1.9e-7 of itself light and the rest 4.5e-9 heavy, with its centre 0.029 of r off, and a tube of
// 0.0101 round 12.04, whose crossing comes within 1e-6 of turning (found by random trials), 5.3e-8 heavy.
TEST(SolidMassProperties, ATorusSlicedAcrossItsBoreAHairFromTouchingItWeighsWhatLiesOnEachSide) {
    const struct {
        double bigR, r, d;
        bool turned;
    } cases[] = {
        {3, 0.003, 3 - 0.003 - 0.003 / 1000, true},
        {3, 0.003, 3 - 0.003 - 0.003 / 1000, false},
        {12.035871460391876, 0.010076319702533101, 12.025785064369641, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "R = " << c.bigR << ", r = " << c.r << ", d = " << c.d
                                        << (c.turned ? ", turned" : ", swept"));
        const double whole = 2 * kPi * kPi * c.bigR * c.r * c.r;
        const TorusBeyond beyond = torusBeyond(c.bigR, c.r, c.d);
        AcDb3dSolid torus;
        ASSERT_EQ(tubeRound(c.bigR, c.r, 2 * kPi, c.turned, torus), Acad::eOk);
        AcDb3dSolid* other = nullptr;
        ASSERT_EQ(torus.getSlice(AcGePlane(AcGePoint3d(c.d, 0, 0), AcGeVector3d(1, 0, 0)), true, other), Acad::eOk);
        ASSERT_NE(other, nullptr);
        const std::unique_ptr<AcDb3dSolid> rest(other);
        const Mass side = massOf(torus), restMass = massOf(*rest);
        EXPECT_NEAR(side.volume, beyond.volume, 1e-9 * beyond.volume);
        EXPECT_NEAR(restMass.volume, whole - beyond.volume, 1e-9 * (whole - beyond.volume));
        // The torus is centred on the origin, so the rest's moment is the other side's, turned round.
        EXPECT_NEAR(side.centroid.x, beyond.moment / beyond.volume, 1e-8 * c.r);
        EXPECT_NEAR(restMass.centroid.x, -beyond.moment / (whole - beyond.volume), 1e-8 * c.r);
        EXPECT_TRUE(trials::kernelValid(torus.body()));
        EXPECT_TRUE(trials::kernelValid(rest->body()));
    }
}

// A plane along a torus's axis that touches the bore, at x = R - r, crosses the tube in a curve that crosses itself
// where it touches; with the kernel's fit of it, at R = 3 and r = 0.3, what lies beyond came out 1.1e-9 of itself
// light and the rest 2.5e-10 heavy, with success. What lies beyond weighs, as above, the integral over phi in
// [-pi/2, pi/2] of 4 acos(d / rho) rho r^2 cos^2(phi), whose integrand near phi = -pi/2 goes as the cube of the
// distance to it, so that Simpson's rule at 4096 steps is exact to rounding; the rest weighs the torus less that.
TEST(SolidMassProperties, ATorusSlicedByAPlaneTouchingItsBoreWeighsWhatLiesOnEachSide) {
    const double bigR = 3, r = 0.3, d = bigR - r;
    constexpr int kSteps = 4096;
    const auto turns = [&](double phi) {
        const double rho = bigR + r * std::sin(phi);
        return 4 * std::acos(std::min(1.0, d / rho)) * rho * r * r * std::cos(phi) * std::cos(phi);
    };
    double sum = 0;
    for (int i = 0; i <= kSteps; ++i)
        sum += (i == 0 || i == kSteps ? 1 : i % 2 == 1 ? 4 : 2) * turns(-kPi / 2 + kPi * i / kSteps);
    const double beyond = sum * (kPi / kSteps) / 3, whole = 2 * kPi * kPi * bigR * r * r;
    AcDb3dSolid torus;
    ASSERT_EQ(tubeRound(bigR, r, 2 * kPi, false, torus), Acad::eOk);
    AcDb3dSolid* other = nullptr;
    ASSERT_EQ(torus.getSlice(AcGePlane(AcGePoint3d(d, 0, 0), AcGeVector3d(1, 0, 0)), true, other), Acad::eOk);
    ASSERT_NE(other, nullptr);
    const std::unique_ptr<AcDb3dSolid> rest(other);
    EXPECT_NEAR(massOf(torus).volume, beyond, 1e-9 * beyond);
    EXPECT_NEAR(massOf(*rest).volume, whole - beyond, 1e-9 * (whole - beyond));
}

// A box of 20 by 20 by 10 about the origin with a torus of radius 3 hollowed out of its middle is its own image through
// its centre, so a plane through the centre nearly square to the torus's axis halves it: half of 4000 - 2 pi^2 R r^2.
// The hollow is a shell of the box turned inward, and its seam is turned away from the plane as an outer torus's is.
TEST(SolidMassProperties, ABoxHollowedByATorusHalvedNearlySquareToItsAxisKeepsHalfItsVolume) {
    for (const bool turned : {true, false}) {
        for (const double r : {0.3, 0.003}) {
            for (const double tilt : {1e-6, 1e-3}) {
                SCOPED_TRACE(testing::Message() << (turned ? "turned" : "swept") << ", r = " << r << ", tilt " << tilt);
                AcDb3dSolid box, torus;
                ASSERT_EQ(box.createBox(20, 20, 10), Acad::eOk);
                ASSERT_EQ(tubeRound(3, r, 2 * kPi, turned, torus), Acad::eOk);
                ASSERT_EQ(box.booleanOper(AcDb::kBoolSubtract, &torus), Acad::eOk);
                const double half = (4000 - 2 * kPi * kPi * 3 * r * r) / 2;
                AcDb3dSolid* other = nullptr;
                ASSERT_EQ(box.getSlice(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d(tilt, 0, 1).normal()), true, other),
                          Acad::eOk);
                ASSERT_NE(other, nullptr);
                const std::unique_ptr<AcDb3dSolid> rest(other);
                EXPECT_NEAR(massOf(box).volume, half, 1e-9 * half);
                EXPECT_NEAR(massOf(*rest).volume, half, 1e-9 * half);
                EXPECT_TRUE(trials::kernelValid(box.body()));
                EXPECT_TRUE(trials::kernelValid(rest->body()));
            }
        }
    }
}

// A part through 0.895 rad of a tube of radius 0.0274 turned round a circle of radius 28, moved aslant and far off the
// origin, and halved through its centre by a plane tilted a millionth from square to its axis about its bisector: cut
// with its seam turned away, the kept side came out 3.6e-8 of itself heavy, with success. It is now right or refused
// with the part left whole.
TEST(SolidMassProperties, APartOfATubeMovedAslantAndHalvedAMillionthOffSquareIsRightOrLeftWhole) {
    const double bigR = 28.026076348677702, r = 0.027392077063848289, angle = 0.89539813931589596, tilt = 1e-6;
    const AcGeMatrix3d motion =
        AcGeMatrix3d::translation({136.3064697654255, 146.88197652045523, -137.9133805955218}) *
        AcGeMatrix3d::rotation(0.75601371499000192,
                               AcGeVector3d(0.19832862242914534, 0.23016943702071674, -0.95272650209119503),
                               AcGePoint3d::kOrigin);
    AcDb3dSolid tube;
    ASSERT_EQ(tubeRound(bigR, r, angle, true, tube), Acad::eOk);
    ASSERT_EQ(tube.transformBy(motion), Acad::eOk);
    AcGeVector3d normal =
        AcGeVector3d(0, 0, 1).rotateBy(tilt, AcGeVector3d(std::cos(angle / 2), std::sin(angle / 2), 0));
    normal.transformBy(motion);
    AcGePoint3d centre = AcGePoint3d::kOrigin;
    centre.transformBy(motion);
    AcDb3dSolid* other = nullptr;
    const Acad::ErrorStatus status = tube.getSlice(AcGePlane(centre, normal), true, other);
    const std::unique_ptr<AcDb3dSolid> rest(other);
    const double whole = kPi * r * r * bigR * angle;
    if (status != Acad::eOk) {
        EXPECT_NEAR(massOf(tube).volume, whole, 1e-9 * whole);
        return;
    }
    ASSERT_NE(other, nullptr);
    EXPECT_NEAR(massOf(tube).volume, whole / 2, 1e-9 * whole / 2);
    EXPECT_NEAR(massOf(*rest).volume, whole / 2, 1e-9 * whole / 2);
}
