#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbEllipse.h"
#include "host/database/AcDbExtents.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"

namespace {

constexpr double kPi = std::numbers::pi;

const AcGeVector3d kSides[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

std::unique_ptr<AcDbRegion> regionOf(AcDbCurve& curve) {
    AcDbVoidPtrArray curves, made;
    curves.append(&curve);
    if (AcDbRegion::createFromCurves(curves, made) != Acad::eOk || made.length() != 1) return nullptr;
    return std::unique_ptr<AcDbRegion>(static_cast<AcDbRegion*>(static_cast<AcDbEntity*>(made[0])));
}

/// How far the box reaches along one of the six world directions.
double boxReach(const AcDbExtents& box, const AcGeVector3d& d) {
    const AcGePoint3d& corner = d.x + d.y + d.z > 0 ? box.maxPoint() : box.minPoint();
    return d.dotProduct(corner.asVector());
}

/// The greatest of cos(t - heading) for t from 0 to `sweep`.
double bestCosine(double heading, double sweep) {
    const double from = std::fmod(heading + 2 * kPi, 2 * kPi);
    if (from <= sweep) return 1;
    return std::max(std::cos(from), std::cos(from - sweep));
}

/// A tube round an axis: an ellipse in the plane of the axis and the direction `out`, its centre `radius` out from
/// `centre`, its semi-axes `across` along `out` and `along` along the axis, turned about the axis by `sweep`.
struct Turned {
    AcGePoint3d centre;
    AcGeVector3d axis, out;
    double radius, across, along, sweep;

    bool build(AcDb3dSolid& solid) const {
        std::unique_ptr<AcDbRegion> section;
        const AcGeVector3d normal = axis.crossProduct(out).normal();
        if (across == along) {
            AcDbCircle tube(centre + out * radius, normal, across);
            section = regionOf(tube);
        } else {
            AcDbEllipse tube(centre + out * radius, normal, axis * along, across / along);
            section = regionOf(tube);
        }
        return section && solid.revolve(section.get(), centre, axis, sweep) == Acad::eOk;
    }
    /// Along a unit d the section turned by t reaches d.centre + radius a + sqrt(across^2 a^2 + along^2 b^2), a being
    /// d's part along the section's outward direction, b along the axis; with radius > across it grows with a.
    double reach(const AcGeVector3d& d) const {
        const double b = d.dotProduct(axis);
        const AcGeVector3d flat = d - axis * b;
        const double heading = out.angleTo(flat, axis);
        const double a = flat.length() * bestCosine(heading, sweep);
        return d.dotProduct(centre.asVector()) + radius * a +
               std::sqrt(across * across * a * a + along * along * b * b);
    }
};

/// Expects each side of the solid's box to lie no nearer than the solid's reach along it, less a hair, and no farther
/// than `slack` past it.
void expectBoxOf(const AcDb3dSolid& solid, const std::function<double(const AcGeVector3d&)>& reach, double slack) {
    AcDbExtents box;
    ASSERT_EQ(solid.getGeomExtents(box), Acad::eOk);
    for (int k = 0; k < 6; ++k) {
        const double gap = boxReach(box, kSides[k]) - reach(kSides[k]);
        EXPECT_GE(gap, -1e-9) << k;
        EXPECT_LE(gap, slack) << k;
    }
}

}  // namespace

// Round and elliptic tubes, R 50 and 5 across, 5 or 8 along the axis, turned about tilted axes by whole and part
// turns from several starts, as built and turned or mirrored into place. Turned and mirrored, the kernel's own bounds
// of such faces, which search their surface for its extremes, fell short of an elliptic tube by up to 0.29 and of a
// torus by up to 0.0064.
TEST(SolidBounds, TurnedTubesAreBoundedByTheirReach) {
    const AcGePoint3d centre(10, -20, 30);
    const AcGeVector3d axes[] = {AcGeVector3d(1, 2, 3).normal(), AcGeVector3d(-0.3, 0.2, 1).normal(),
                                 AcGeVector3d(0.9, -0.1, 0.2).normal(), AcGeVector3d(0, 0, 1)};
    const double sweeps[] = {2 * kPi, 1.75 * kPi, 1.1 * kPi, 100 * kPi / 180, 30 * kPi / 180};
    const double starts[] = {0, 0.7, 2.9, 4.4};
    const AcGeMatrix3d turn = AcGeMatrix3d::rotation(0.7, AcGeVector3d(-2, 1, 0.5).normal(), centre);
    const AcGeMatrix3d mirror = AcGeMatrix3d::mirroring(AcGePlane(centre, AcGeVector3d(0.3, -0.4, 1).normal()));
    const AcGeMatrix3d motions[] = {turn, mirror * turn};
    for (const AcGeVector3d& axis : axes) {
        for (const double sweep : sweeps) {
            for (const double start : starts) {
                for (const double along : {5.0, 8.0}) {
                    const AcGeVector3d out = AcGeVector3d(axis.perpVector()).normal().rotateBy(start, axis);
                    const Turned tube{centre, axis, out, 50, 5, along, sweep};
                    SCOPED_TRACE(testing::Message() << "axis " << axis.x << " " << axis.y << " " << axis.z << " sweep "
                                                    << sweep << " start " << start << " along " << along);
                    AcDb3dSolid solid;
                    ASSERT_TRUE(tube.build(solid));
                    expectBoxOf(
                        solid, [&](const AcGeVector3d& d) { return tube.reach(d); }, 1e-9);
                    for (const AcGeMatrix3d& motion : motions) {
                        AcDb3dSolid moved;
                        ASSERT_TRUE(tube.build(moved));
                        ASSERT_EQ(moved.transformBy(motion), Acad::eOk);
                        const AcGeVector3d movedAxis = AcGeVector3d(axis).transformBy(motion).normal();
                        const AcGeVector3d movedOut = AcGeVector3d(out).transformBy(motion).normal();
                        const bool mirrored = motion.det() < 0;
                        // A mirror turns the sweep the other way about the moved axis.
                        const Turned image{AcGePoint3d(centre).transformBy(motion),
                                           mirrored ? -movedAxis : movedAxis,
                                           movedOut,
                                           50,
                                           5,
                                           along,
                                           sweep};
                        expectBoxOf(
                            moved, [&](const AcGeVector3d& d) { return image.reach(d); }, 1e-9);
                    }
                }
            }
        }
    }
}

// A ball of radius 10 about (3, -4, 5), turned so that its poles lie aslant, sliced by planes that keep caps holding a
// pole, caps across its seam and caps that reach farthest inside: along d the cap reaches d.centre + 10 where that
// point is kept, else d.q + rho sqrt(1 - (d.n)^2) round the circle of the cut, q its centre and rho its radius.
TEST(SolidBounds, SlicedBallsAreBoundedByTheirReach) {
    const AcGePoint3d centre(3, -4, 5);
    const double radius = 10;
    const AcGeMatrix3d turn = AcGeMatrix3d::rotation(0.9, AcGeVector3d(1, -2, 0.4).normal());
    const AcGeVector3d normals[] = {AcGeVector3d(0, 0, 1),
                                    AcGeVector3d(0, 0, -1),
                                    AcGeVector3d(1, 1, 1).normal(),
                                    AcGeVector3d(-1, 0.2, 0.1).normal(),
                                    AcGeVector3d(0.1, -1, 0.3).normal(),
                                    AcGeVector3d(0.3, 0.4, -0.9).normal()};
    for (const AcGeVector3d& n : normals) {
        for (const double height : {-7.0, -2.0, 0.0, 3.0, 8.5}) {
            SCOPED_TRACE(testing::Message() << "normal " << n.x << " " << n.y << " " << n.z << " at " << height);
            AcDb3dSolid solid;
            ASSERT_EQ(solid.createSphere(radius), Acad::eOk);
            ASSERT_EQ(solid.transformBy(AcGeMatrix3d::translation(centre.asVector()) * turn), Acad::eOk);
            AcDb3dSolid* other = nullptr;
            const AcGePoint3d q = centre + n * height;
            ASSERT_EQ(solid.getSlice(AcGePlane(q, n), Adesk::kFalse, other), Acad::eOk);
            const double rho = std::sqrt(radius * radius - height * height);
            expectBoxOf(
                solid,
                [&](const AcGeVector3d& d) {
                    if (n.dotProduct(d) * radius >= height) return d.dotProduct(centre.asVector()) + radius;
                    const double dn = d.dotProduct(n);
                    return d.dotProduct(q.asVector()) + rho * std::sqrt(std::max(0.0, 1 - dn * dn));
                },
                1e-9);
        }
    }
}

// A ball of radius 100 whose pole is tipped from the z axis toward the side by 82 to 97 degrees, then spun about z:
// its box is its centre and the radius along every axis. Its bounds fell short along the axis nearest its pole by up
// to 1.5, where the point farthest along that axis lies near the pole.
TEST(SolidBounds, BallsTippedOverAreBoundedByTheirRadius) {
    const AcGePoint3d centre(30, -40, 50);
    const struct {
        double tip, spin;
    } turns[] = {{86.4058, 279.1566}, {83.6252, 0},        {88.0451, 82.7714},
                 {90.8837, 189.2008}, {96.2583, 275.5009}, {82.4957, 263.4128}};
    for (const auto& turn : turns) {
        SCOPED_TRACE(testing::Message() << "tipped " << turn.tip << ", spun " << turn.spin);
        AcDb3dSolid ball;
        ASSERT_EQ(ball.createSphere(100), Acad::eOk);
        ASSERT_EQ(ball.transformBy(AcGeMatrix3d::translation(centre.asVector()) *
                                   AcGeMatrix3d::rotation(turn.spin * kPi / 180, AcGeVector3d::kZAxis) *
                                   AcGeMatrix3d::rotation(turn.tip * kPi / 180, AcGeVector3d::kXAxis)),
                  Acad::eOk);
        expectBoxOf(
            ball, [&](const AcGeVector3d& d) { return d.dotProduct(centre.asVector()) + 100; }, 1e-9);
    }
}

// A whole torus, R 50 and r 5 about a tilted axis, sliced square to its axis at h from its middle plane: each tube's
// section keeps the part of its disc past h. Along d, with a = |d's part across the axis| and b its part along it,
// the kept part reaches d.centre + R a + r sqrt(a^2 + b^2) where the disc's farthest point is kept, else the farther
// end of the chord, R a + sqrt(r^2 - h^2) a + b h. Its box stands off by up to 2.5e-7 along the cut's edges.
TEST(SolidBounds, ToriSlicedAcrossTheirAxisAreBoundedByTheirReach) {
    const AcGePoint3d centre(10, -20, 30);
    const double bigR = 50, r = 5;
    for (const AcGeVector3d& axis : {AcGeVector3d(1, 2, 3).normal(), AcGeVector3d(0.9, -0.1, 0.2).normal()}) {
        for (const double h : {-4.0, -1.0, 0.5, 3.5}) {
            for (const double sense : {1.0, -1.0}) {
                SCOPED_TRACE(testing::Message() << "axis " << axis.x << " h " << h << " sense " << sense);
                const Turned tube{centre, axis, AcGeVector3d(axis.perpVector()).normal(), bigR, r, r, 2 * kPi};
                AcDb3dSolid solid;
                ASSERT_TRUE(tube.build(solid));
                AcDb3dSolid* other = nullptr;
                const AcGeVector3d up = axis * sense;
                ASSERT_EQ(solid.getSlice(AcGePlane(centre + up * h, up), Adesk::kFalse, other), Acad::eOk);
                expectBoxOf(
                    solid,
                    [&](const AcGeVector3d& d) {
                        const double b = d.dotProduct(up), a = (d - up * b).length(), n = std::hypot(a, b);
                        const double at = d.dotProduct(centre.asVector());
                        if (n > 0 && r * b / n >= h) return at + bigR * a + r * n;
                        return at + bigR * a + std::sqrt(r * r - h * h) * a + b * h;
                    },
                    1e-6);
            }
        }
    }
}
