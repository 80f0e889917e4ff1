#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "SolidMeasures.h"
#include "host/curves/AcDbCircle.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "trials/KernelCheck.h"

// Booleans of simple bodies whose faces meet, touch or nearly coincide, near the origin and far out, at small and
// large sizes: the pieces of their faces lie on the other body's boundary or a hair off it, and none of these is
// a Boolean to refuse or ask again. Each answer is worked out by hand.

namespace {

std::string named(const char* what, double size, double far, double gap) {
    std::ostringstream name;
    name << what << " size " << size << " far " << far << " gap " << gap;
    return name.str();
}

constexpr double kPi = std::numbers::pi;

bool moved(AcDb3dSolid& solid, const AcGeVector3d& by) {
    return solid.transformBy(AcGeMatrix3d::translation(by)) == Acad::eOk;
}

bool box(AcDb3dSolid& solid, double x, double y, double z, const AcGeVector3d& centre) {
    return solid.createBox(x, y, z) == Acad::eOk && moved(solid, centre);
}

/// A torus about the z axis through `centre`: its tube of radius r round a circle of radius big.
bool torus(AcDb3dSolid& solid, double big, double r, const AcGeVector3d& centre) {
    AcDbCircle circle(AcGePoint3d(big, 0, 0), AcGeVector3d(0, 1, 0), r);
    AcDbVoidPtrArray curves, made;
    curves.append(&circle);
    if (AcDbRegion::createFromCurves(curves, made) != Acad::eOk || made.length() != 1) return false;
    std::unique_ptr<AcDbRegion> region(static_cast<AcDbRegion*>(made[0]));
    return solid.revolve(region.get(), AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 2 * kPi) == Acad::eOk &&
           moved(solid, centre);
}

struct Case {
    std::string name;
    std::function<bool(AcDb3dSolid&, AcDb3dSolid&)> make;
    AcDb::BoolOperType operation;
    double volume;
    double far;   // from the origin
    double area;  // of the faces that meet
};

}  // namespace

TEST(BooleanNearFaces, TouchingCoincidentAndNearlyCoincidentFacesGiveTheirVolumes) {
    std::vector<Case> cases;
    const AcDb::BoolOperType operations[] = {AcDb::kBoolSubtract, AcDb::kBoolIntersect, AcDb::kBoolUnite};
    for (const double size : {1e-3, 1.0, 1e7})
        for (const double far : {0.0, 1e6, 1e8})
            for (const double gap : {0.0, 1e-8, 1e-7, 1e-6, 1e-5}) {
                // Two cubes of side a, the second moved by (a/2, a/2, gap): they share a/2 x a/2 x (a - gap).
                const double a = size, shared = a / 2 * a / 2 * (a - gap);
                const AcGeVector3d at(far, far, far);
                for (const auto operation : operations) {
                    const double v = operation == AcDb::kBoolSubtract    ? a * a * a - shared
                                     : operation == AcDb::kBoolIntersect ? shared
                                                                         : 2 * a * a * a - shared;
                    cases.push_back({named("cubes", a, far, gap),
                                     [=](AcDb3dSolid& p, AcDb3dSolid& q) {
                                         return box(p, a, a, a, at) &&
                                                box(q, a, a, a, at + AcGeVector3d(a / 2, a / 2, gap));
                                     },
                                     operation, v, far, a * a});
                }
            }
    for (const double far : {0.0, 1e6})
        for (const double gap : {0.0, 1e-7, 1e-6, 3e-6}) {
            const AcGeVector3d at(far, -far, far);
            const double r = 50, h = 200;
            // A cylinder and a block over its half x > 0, the block's top face `gap` above the cylinder's top.
            const auto cylinderAndBlock = [=](AcDb3dSolid& p, AcDb3dSolid& q) {
                return p.createFrustum(h, r, r, r) == Acad::eOk && moved(p, at) &&
                       box(q, 2 * r, 4 * r, h + 10 + gap, at + AcGeVector3d(r, 0, gap / 2 - 5));
            };
            cases.push_back({named("cylinder half", 50, far, gap), cylinderAndBlock, AcDb::kBoolSubtract,
                             kPi * r * r * h / 2, far, 4e4});
            cases.push_back({named("cylinder half", 50, far, gap), cylinderAndBlock, AcDb::kBoolIntersect,
                             kPi * r * r * h / 2, far, 4e4});
            // A block beside the cylinder, `gap` off its side (0: touching along a line).
            const auto besideBlock = [=](AcDb3dSolid& p, AcDb3dSolid& q) {
                return p.createFrustum(h, r, r, r) == Acad::eOk && moved(p, at) &&
                       box(q, 20, 4 * r, h, at + AcGeVector3d(r + gap + 10, 0, 0));
            };
            cases.push_back(
                {named("cylinder beside", 50, far, gap), besideBlock, AcDb::kBoolSubtract, kPi * r * r * h, far, 4e4});
            cases.push_back({named("cylinder beside", 50, far, gap), besideBlock, AcDb::kBoolUnite,
                             kPi * r * r * h + 20 * 4 * r * h, far, 4e4});
            // A cone cut at half its height by a block whose bottom face is there: 7/8 of the cone stays.
            const auto coneAndBlock = [=](AcDb3dSolid& p, AcDb3dSolid& q) {
                return p.createFrustum(h, r, r, 0) == Acad::eOk && moved(p, at) &&
                       box(q, 4 * r, 4 * r, h, at + AcGeVector3d(0, 0, h / 2 + gap));
            };
            cases.push_back({named("cone", 50, far, gap), coneAndBlock, AcDb::kBoolSubtract,
                             kPi * r * r * h / 3 * (1 - std::pow(0.5 - gap / h, 3)), far, 4e4});
            // A torus cut through its axis by a block over x > 0, the block's face `gap` off the axis.
            const double big = 100, tube = 20;
            const auto torusAndBlock = [=](AcDb3dSolid& p, AcDb3dSolid& q) {
                return torus(p, big, tube, at) &&
                       box(q, 2 * (big + tube), 4 * (big + tube), 4 * tube, at + AcGeVector3d(big + tube + gap, 0, 0));
            };
            // The block's face `gap` past the axis leaves the half torus and a slab of its two cross-sections, discs
            // of area pi tube^2, `gap` thick.
            cases.push_back({named("torus", 50, far, gap), torusAndBlock, AcDb::kBoolSubtract,
                             kPi * tube * tube * kPi * big + 2 * kPi * tube * tube * gap, far, 4e4});
            cases.push_back({named("torus", 50, far, gap), torusAndBlock, AcDb::kBoolIntersect,
                             kPi * tube * tube * kPi * big - 2 * kPi * tube * tube * gap, far, 4e4});
        }
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name + " op " + std::to_string(static_cast<int>(test.operation)));
        AcDb3dSolid p, q;
        ASSERT_TRUE(test.make(p, q));
        const double before = volumeOf(p), otherBefore = volumeOf(q);
        const Acad::ErrorStatus status = p.booleanOper(test.operation, &q);
        EXPECT_EQ(status, Acad::eOk);
        if (status != Acad::eOk) {
            EXPECT_DOUBLE_EQ(volumeOf(p), before);
            EXPECT_DOUBLE_EQ(volumeOf(q), otherBefore);
            continue;
        }
        EXPECT_TRUE(trials::kernelValid(p.body()));
        // A gap within the kernel's precision, 1e-7, may close, and far out a coordinate holds about 3e-16 of its
        // distance from the origin.
        EXPECT_NEAR(volumeOf(p), test.volume, 1e-7 * test.volume + test.area * (1.1e-7 + 3e-16 * test.far));
    }
}
