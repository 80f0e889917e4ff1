#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <numbers>

#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/database/AcDbExtents.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"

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
