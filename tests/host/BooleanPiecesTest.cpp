#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "SolidMeasures.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbLine.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "host/modeler/AcDbSweepOptions.h"
#include "trials/KernelCheck.h"

// Booleans where the kernel finds the crossing of two bodies and sorts some of the pieces to the wrong side.

namespace {

constexpr double kPi = std::numbers::pi;

std::unique_ptr<AcDbRegion> regionOf(const std::vector<AcDbEntity*>& curves) {
    AcDbVoidPtrArray pieces, made;
    for (AcDbEntity* curve : curves) pieces.append(curve);
    if (AcDbRegion::createFromCurves(pieces, made) != Acad::eOk) return nullptr;
    std::vector<std::unique_ptr<AcDbRegion>> regions;
    for (void* region : made) regions.emplace_back(static_cast<AcDbRegion*>(region));
    if (regions.size() != 1) return nullptr;
    return std::move(regions.front());
}

/// A pipe 403.48 across with a wall 19.43 thick, from `kFrom` to `kTo`: it runs a hair off square to the
/// prisms below, its end at kFrom.
const AcGePoint3d kFrom(-1556.4792705512327, -432.23935398007814, -891.20363947399494);
const AcGePoint3d kTo(-3070.2134199351358, 3286.4713320446913, -890.45077123229828);
constexpr double kOuter = 403.48008620893376 / 2, kInner = kOuter - 19.431665394249482;

bool makePipe(AcDb3dSolid& pipe) {
    const AcGeVector3d along = kTo - kFrom;
    AcDbCircle outside(kFrom, along.normal(), kOuter), inside(kFrom, along.normal(), kInner);
    auto ring = regionOf({&outside});
    auto bore = regionOf({&inside});
    if (!ring || !bore || ring->booleanOper(AcDb::kBoolSubtract, bore.get()) != Acad::eOk) return false;
    AcDbSweepOptions options;
    return pipe.createExtrudedSolid(ring.get(), along, options) == Acad::eOk;
}

/// Corners of a girder's cross-section grown by a gap of 4.4849, and the girder's run. In a frame square to the
/// run, x across the flange's toe face: the pipe's end is at x = 0, its axis through y = 0, and the pipe runs back
/// along -x, 0.024 degrees off. The girder lies on the side x > -4.4849 of its toe face, so the pipe's end stands
/// 4.4849 inside it, and on the side y > 100.7763 of its flange's inner face.
const AcGePoint3d kWebCorner(411.66293305742869, 197.35491585366441, 43.20806727114573);      // x 159.67, y -314.41
const AcGePoint3d kFlangeCorner(205.72318318646273, 113.43502878363742, 393.81815154566578);  // x 159.67, y 100.78
const AcGePoint3d kToeCorner(143.77623613341675, 265.45309299681844, 393.81815154566578);     // x -4.48, y 100.78
const AcGePoint3d kToeEnd(-476.16807193465928, 12.827476255143111, 1449.2662922443149);       // x -4.48, y 1350.62
const AcGeVector3d kRun(-2804.3456371443499, -1142.7632077922403, -1920.72854893607);

bool makePrism(AcDb3dSolid& prism, const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c) {
    AcDbLine ab(a, b), bc(b, c), ca(c, a);
    auto triangle = regionOf({&ab, &bc, &ca});
    AcDbSweepOptions options;
    return triangle && prism.createExtrudedSolid(triangle.get(), kRun, options) == Acad::eOk;
}

double prismVolume(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c) {
    return std::abs((b - a).crossProduct(c - a).dotProduct(kRun)) / 2;
}

}  // namespace

// The pipe's wall beyond the flange's inner face, y > c, between the toe face and the pipe's end: the chord widths
// w(y) = 2 sqrt(R^2 - y^2) - 2 sqrt(r^2 - y^2) (the bore's term only below r) over a depth of 4.4849 less the end's
// lean of 4.3e-5 y along y (its lean along z cancels across each chord), integrated in closed form: 7,598.55 x 4.4849
// - 4.3e-5 x 2/3 ((R^2 - c^2)^1.5 - (r^2 - c^2)^1.5) = 34,026.04. The kernel split both bodies there and kept every
// piece of the pipe: the cut took nothing, the intersection was empty and the union held both bodies whole.
TEST(BooleanPieces, APipeEndingJustInsideAFlangeIsCutUnitedAndIntersectedThere) {
    const double R = kOuter, r = kInner, c = 100.776331, depth = 4.484887, lean = 4.3063202e-5;
    const auto segment = [c](double radius) {
        return radius * radius * std::acos(c / radius) - c * std::sqrt(radius * radius - c * c);
    };
    const auto moment = [c](double radius) { return 2.0 / 3 * std::pow(radius * radius - c * c, 1.5); };
    const double shared = (segment(R) - segment(r)) * depth - lean * (moment(R) - moment(r));
    const double pipeVolume = kPi * (R * R - r * r) * kTo.distanceTo(kFrom);
    const double prism = prismVolume(kFlangeCorner, kToeCorner, kToeEnd);
    const struct {
        AcDb::BoolOperType operation;
        double volume;
    } cases[] = {{AcDb::kBoolSubtract, pipeVolume - shared},
                 {AcDb::kBoolIntersect, shared},
                 {AcDb::kBoolUnite, pipeVolume + prism - shared}};
    for (const auto& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.operation));
        AcDb3dSolid pipe, flange;
        ASSERT_TRUE(makePipe(pipe));
        ASSERT_TRUE(makePrism(flange, kFlangeCorner, kToeCorner, kToeEnd));
        ASSERT_NEAR(volumeOf(pipe), pipeVolume, 1e-9 * pipeVolume);
        ASSERT_NEAR(volumeOf(flange), prism, 1e-9 * prism);
        ASSERT_EQ(pipe.booleanOper(test.operation, &flange), Acad::eOk);
        EXPECT_TRUE(trials::kernelValid(pipe.body()));
        EXPECT_EQ(trials::kernelSolids(pipe.body()), 1);
        // The closed form leaves out the pipe's lean of 0.024 degrees across the depth: 1e-6 of the shared part.
        EXPECT_NEAR(volumeOf(pipe), test.volume, 0.1);
    }
}

// The same pipe against a wedge under the flange: the web's corner and the flange's two corners, so that the wedge
// reaches below the flange's face from the toe's corner, along a side that climbs 164.155 in x over 415.188 in y.
// Its depth into the pipe, 4.4849 - (c - y) 164.155 / 415.188 - 4.3e-5 y - 4.18e-4 z with the end's lean along both
// axes, runs out near y = 89.44; integrated over the chords of the wall, as a parabola in z on each chord where it
// runs out, it gives 1,144.61. The kernel cut one side of the pipe's wall and missed the other, taking 590.
TEST(BooleanPieces, APipeEndingJustInsideAWedgeLosesBothSidesOfItsWall) {
    AcDb3dSolid pipe, wedge;
    ASSERT_TRUE(makePipe(pipe));
    ASSERT_TRUE(makePrism(wedge, kWebCorner, kFlangeCorner, kToeCorner));
    const double before = volumeOf(pipe);
    ASSERT_EQ(pipe.booleanOper(AcDb::kBoolSubtract, &wedge), Acad::eOk);
    EXPECT_TRUE(trials::kernelValid(pipe.body()));
    EXPECT_EQ(trials::kernelSolids(pipe.body()), 1);
    EXPECT_NEAR(before - volumeOf(pipe), 1144.61, 0.05);
}
