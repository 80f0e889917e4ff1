#include <gtest/gtest.h>

#include <cmath>

#include "SolidMeasures.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/modeler/AcDb3dSolid.h"
#include "trials/KernelCheck.h"

// A cube 80 on a side cut by a plane a hair off three of its corners, the plane x + y + z = 40 (1 + e) in the cube's
// own frame, both turned together: the cube keeps all but the tetrahedron u + v + w < 80 - 40 e beyond the plane,
// less the three corners of it that stand outside the cube where e < 0. The kernel takes corners 4e-6 to 1.2e-5
// off the plane as on it, and answers with success a body up to 1e-7 of itself off; the check of its corners then
// finds a vertex standing for several and, with no lean to open, refuses the cut, both bodies kept.
// Disabled until the modeler makes such cuts right.
TEST(BooleanCornerCut, DISABLED_APlaneAHairOffThreeCornersOfACubeCutsItRight) {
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
