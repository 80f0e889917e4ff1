#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "SolidMeasures.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/modeler/AcDb3dSolid.h"
#include "trials/KernelCheck.h"

// A cube 80 on a side cut by a plane a hair off three of its corners, the plane x + y + z = 40 (1 + e) in the cube's
// own frame, both turned together: the cube keeps all but the tetrahedron u + v + w < 80 - 40 e beyond the plane,
// less the three corners of it that stand outside the cube where e < 0. Scaled to that size, both carry tolerances
// of 4e-6, and the kernel took corners 4e-6 to 1.2e-5 off the plane along the edges as on it: its answer was up to
// 1e-7 of itself off, and the cut was refused.
TEST(BooleanCornerCut, APlaneAHairOffThreeCornersOfACubeCutsItRight) {
    const struct {
        double offset, turn;
        AcGeVector3d axis;
    } cases[] = {
        {1e-7, 1.0555931125967986, {-0.48684057687121379, -0.81787473942583344, 0.30670370607612352}},
        {-1e-7, 1.1266749648410386, {-0.54124163837368633, -0.59019828788007356, -0.59893528020479592}},
        {3e-7, 0.43007533277286702, {-0.74077527195856074, -0.46368242092209094, 0.48605617883383545}},
        {-3e-7, -1.1998601197392738, {-0.41327187847695368, 0.80824895725811274, -0.4194519967186992}},
    };
    constexpr double kScale = 40;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        const double e = c.offset;
        const AcGeVector3d n = AcGeVector3d(1, 1, 1).normal();
        const double cutOff = std::pow(2 - e, 3) / 6 + (e < 0 ? e * e * e / 2 : 0);
        const double expected = (8 - cutOff) * kScale * kScale * kScale;
        AcDb3dSolid cube, cutter;
        ASSERT_EQ(cube.createBox(2, 2, 2), Acad::eOk);
        ASSERT_EQ(cutter.createBox(10, 10, 10), Acad::eOk);
        const AcGePoint3d onPlane = AcGePoint3d::kOrigin + n * ((1 + e) / std::sqrt(3.0));
        cutter.transformBy(AcGeMatrix3d::translation((onPlane + n * 5).asVector()) *
                           AcGeMatrix3d::rotation(std::acos(n.z), AcGeVector3d(0, 0, 1).crossProduct(n).normal(),
                                                  AcGePoint3d::kOrigin));
        const AcGeMatrix3d motion = AcGeMatrix3d::rotation(c.turn, c.axis.normal(), AcGePoint3d::kOrigin) *
                                    AcGeMatrix3d::scaling(kScale, AcGePoint3d::kOrigin);
        cube.transformBy(motion);
        cutter.transformBy(motion);
        ASSERT_EQ(cube.booleanOper(AcDb::kBoolSubtract, &cutter), Acad::eOk);
        EXPECT_NEAR(volumeOf(cube), expected, 1e-9 * expected);
        EXPECT_TRUE(trials::kernelValid(cube.body()));
    }
}

namespace {

/// The volume of the part of the unit cube where a . u < c, by inclusion and exclusion over the cube's corners: each
/// corner v with c - a . v > 0 adds or takes (c - a . v)^d / (d! a1 ... ad), d the count of non-zero coefficients.
double unitCubeBelow(const double (&a)[3], double c) {
    double kept[3];
    int d = 0;
    for (const double coefficient : a) {
        if (coefficient < 0) c -= coefficient;
        if (coefficient != 0) kept[d++] = std::abs(coefficient);
    }
    double scale = 1;
    for (int i = 0; i < d; ++i) scale *= kept[i] * (i + 1);
    double sum = 0;
    for (int corner = 0; corner < (1 << d); ++corner) {
        double rest = c;
        int count = 0;
        for (int i = 0; i < d; ++i) {
            if ((corner >> i & 1) == 0) continue;
            rest -= kept[i];
            ++count;
        }
        if (rest > 0) sum += (count % 2 == 0 ? 1 : -1) * std::pow(rest, d);
    }
    return sum / scale;
}

/// A cube `made` across at the origin cut by a box `cutter` times half the cube across, the box's side on the plane
/// a . x = c of the cube's frame scaled to [-1, 1], moved along its normal by `offset` times the cube's side; both
/// then scaled by `scale` about the origin and moved by `motion`. `expected` is the volume below the plane.
struct HairCut {
    Acad::ErrorStatus status = Acad::eOk;
    double volume = 0, expected = 0, whole = 0, side = 0;
    bool valid = false;
};

HairCut cutAHairOff(double made, double scale, double cutter, const AcGeMatrix3d& motion, const double (&a)[3],
                    double c, double offset) {
    HairCut cut;
    const AcGeVector3d normal = AcGeVector3d(a[0], a[1], a[2]).normal();
    const double length = AcGeVector3d(a[0], a[1], a[2]).length(), unit = made / 2;
    cut.side = made * scale;
    // The plane normal . x = along in the cube's frame, x running over [-unit, unit].
    const double along = (c / length + 2 * offset) * unit;
    const double below = (along / unit * length + a[0] + a[1] + a[2]) / 2;
    cut.whole = cut.side * cut.side * cut.side;
    cut.expected = unitCubeBelow(a, below) * cut.whole;
    AcDb3dSolid cube, box;
    if (cube.createBox(made, made, made) != Acad::eOk ||
        box.createBox(cutter * unit, cutter * unit, cutter * unit) != Acad::eOk)
        return {Acad::eInvalidInput};
    AcGeMatrix3d place =
        AcGeMatrix3d::translation((AcGePoint3d::kOrigin + normal * (along + cutter / 2 * unit)).asVector());
    if (std::abs(normal.z) < 1)
        place = place * AcGeMatrix3d::rotation(std::acos(normal.z), AcGeVector3d(0, 0, 1).crossProduct(normal).normal(),
                                               AcGePoint3d::kOrigin);
    const AcGeMatrix3d moved = motion * AcGeMatrix3d::scaling(scale, AcGePoint3d::kOrigin);
    if (box.transformBy(moved * place) != Acad::eOk || cube.transformBy(moved) != Acad::eOk)
        return {Acad::eInvalidInput};
    cut.status = cube.booleanOper(AcDb::kBoolSubtract, &box);
    cut.volume = volumeOf(cube);
    cut.valid = trials::kernelValid(cube.body());
    return cut;
}

/// A turn about an axis in no special direction.
AcGeMatrix3d aTurn() {
    return AcGeMatrix3d::rotation(
        1.0555931125967986, AcGeVector3d(-0.48684057687121379, -0.81787473942583344, 0.30670370607612352).normal(),
        AcGePoint3d::kOrigin);
}

}  // namespace

// A box 2 across made so, scaled to 80 or made 80 across, cut by a plane a.x = c moved along its normal by e times
// the side, its planes holding three corners, two, one, an edge or touching one corner, each turned with the box:
// every cut is right to 1e-9 of the box by the volume below the plane, or, for a plane within the kernel's least
// tolerance of them, to that tolerance over the box's faces, or refused with the box as it was; a plane off its
// corners and edges by a millionth of a unit or more is cut.
TEST(BooleanCornerCut, PlanesAHairOffCornersAndEdgesOfABoxCutItRightOrNotAtAll) {
    const struct {
        const char* name;
        double a[3], c;
    } planes[] = {{"three corners", {1, 1, 1}, 1},
                  {"two corners", {1, 1, 2}, 0},
                  {"one corner", {2, 3, 4}, 1},
                  {"an edge", {1, -2, 0}, -1},
                  {"touching a corner", {1, 2, 3}, 6}};
    const struct {
        const char* name;
        double made, scale;
    } boxes[] = {{"made 2 across", 2, 1}, {"scaled to 80", 2, 40}, {"made 80 across", 80, 1}};
    for (const auto& plane : planes) {
        for (const auto& box : boxes) {
            for (const double offset : {1e-9, -1e-9, 1e-8, -1e-8, 1e-7, -1e-7, 1e-6, -1e-6, 1e-5, -1e-5, 1e-4, -1e-4}) {
                SCOPED_TRACE(testing::Message() << plane.name << ", " << box.name << ", offset " << offset);
                const HairCut cut = cutAHairOff(box.made, box.scale, 10, aTurn(), plane.a, plane.c, offset);
                if (cut.status != Acad::eOk) {
                    EXPECT_NEAR(cut.volume, cut.whole, 1e-12 * cut.whole);
                    EXPECT_LT(std::abs(offset) * cut.side, 1e-6) << "refused";
                    continue;
                }
                // A plane within the kernel's least tolerance of corners may be taken as passing through them, which
                // moves the faces there by no more than that tolerance.
                const bool withinTolerance = std::abs(offset) * cut.side < 1e-7;
                EXPECT_NEAR(cut.volume, cut.expected,
                            withinTolerance ? 1.1e-7 * 6 * cut.side * cut.side : 1e-9 * cut.whole);
                EXPECT_TRUE(cut.valid);
            }
        }
    }
}

// A cube 2 across scaled to 80, cut by a box 800,000 across whose side passes a hair off its corners or an edge: the
// bodies, too large to enlarge a thousandfold, carry the scaled tolerances of 4e-6 that merge the corners, and are
// worked on again with fresh ones, so the cut is right to 1e-9 of the cube by the volume below the plane.
TEST(BooleanCornerCut, AHugeCutterAHairOffCornersOrAnEdgeOfAScaledCubeCutsItRight) {
    const struct {
        const char* name;
        double a[3], c, offset;
    } cases[] = {{"an edge", {1, -2, 0}, -1, 1e-7},   {"an edge", {1, -2, 0}, -1, -1e-7},
                 {"an edge", {1, -2, 0}, -1, 1e-8},   {"two corners", {1, 1, 2}, 0, 1e-8},
                 {"one corner", {2, 3, 4}, 1, -1e-8}, {"three corners", {1, 1, 1}, 1, 1e-8}};
    const AcGeMatrix3d far = AcGeMatrix3d::translation(AcGeVector3d(1e3, -2e3, 700)) * aTurn();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << ", offset " << c.offset);
        const HairCut cut = cutAHairOff(2, 40, 2e4, far, c.a, c.c, c.offset);
        ASSERT_EQ(cut.status, Acad::eOk);
        EXPECT_NEAR(cut.volume, cut.expected, 1e-9 * cut.whole);
        EXPECT_TRUE(cut.valid);
    }
}

// A box 0.002 across, some twenty thousand times the kernel's least tolerance, cut by a plane 2e-7 off one of its
// edges, twice that tolerance: it should come out right to 1e-9 of the box by the volume below the plane, and comes
// out 1.25e-8 of itself heavy with success. Disabled until the modeler cuts bodies so small right so near an edge.
TEST(BooleanCornerCut, DISABLED_APlaneTwiceTheTolerancesOffAnEdgeOfATinyBoxCutsItRight) {
    const double edge[3] = {1, -2, 0};
    const HairCut cut = cutAHairOff(0.002, 1, 10, aTurn(), edge, -1, 1e-4);
    ASSERT_EQ(cut.status, Acad::eOk);
    EXPECT_NEAR(cut.volume, cut.expected, 1e-9 * cut.whole);
}
