#include <gtest/gtest.h>

#include <numbers>

#include "SolidMeasures.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/modeler/AcDb3dSolid.h"
#include "trials/KernelCheck.h"

// Booleans of a body with a copy of itself, which shares its edges, faces and vertices: where they lie as one, and
// where the copy is moved or turned, near the origin and far from it. A third copy, given to no Boolean, must come
// out of each as it went in.

namespace {

constexpr double kPi = std::numbers::pi;

}  // namespace

TEST(BooleanSharedBodies, ABodyAndItsCopyAreWorkedAndAThirdCopyIsLeftAsItWas) {
    for (const bool round : {false, true}) {
        // A box 100 on a side or a round bar 40 across and 100 long about the z axis, its base at z = 0.
        const double whole = round ? kPi * 400 * 100 : 1e6;
        for (const AcGeVector3d at : {AcGeVector3d(0, 0, 0), AcGeVector3d(3e6, 0, 2e5)}) {
            // The copy moved along z by `shift` (half the length: half of each overlaps), or turned half a turn
            // about the body's own vertical axis (which for both lies on itself).
            const struct {
                AcDb::BoolOperType op;
                double shift;
                bool turn;
                double volume;
            } ops[] = {{AcDb::kBoolUnite, 0, false, whole},          {AcDb::kBoolIntersect, 0, false, whole},
                       {AcDb::kBoolSubtract, 0, false, 0},           {AcDb::kBoolUnite, 50, false, 1.5 * whole},
                       {AcDb::kBoolIntersect, 50, false, whole / 2}, {AcDb::kBoolSubtract, 50, false, whole / 2},
                       {AcDb::kBoolUnite, 0, true, whole},           {AcDb::kBoolIntersect, 0, true, whole}};
            for (const auto& op : ops) {
                SCOPED_TRACE(testing::Message() << "round " << round << " at " << at.x << " op " << int(op.op)
                                                << " shift " << op.shift << " turn " << op.turn);
                AcDb3dSolid a;
                ASSERT_EQ(round ? a.createFrustum(100, 20, 20, 20) : a.createBox(100, 100, 100), Acad::eOk);
                // Both are centred at the origin; bases at z = 0 so that the half-turn keeps each on itself.
                ASSERT_EQ(a.transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 50))), Acad::eOk);
                ASSERT_EQ(a.transformBy(AcGeMatrix3d::translation(at)), Acad::eOk);
                AcDb3dSolid b = a, kept = a;
                const double tolerance = trials::kernelLargestTolerance(kept.body());
                const int faces = trials::kernelFaces(kept.body());
                if (op.shift != 0) {
                    ASSERT_EQ(b.transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, op.shift))), Acad::eOk);
                }
                if (op.turn) {
                    const AcGePoint3d axis(at.x, at.y, at.z);
                    ASSERT_EQ(b.transformBy(AcGeMatrix3d::rotation(kPi, AcGeVector3d::kZAxis, axis)), Acad::eOk);
                }
                ASSERT_EQ(a.booleanOper(op.op, &b), Acad::eOk);
                if (op.volume == 0) {
                    EXPECT_LE(volumeOf(a), 1e-6);
                } else {
                    EXPECT_TRUE(trials::kernelValid(a.body()));
                    EXPECT_NEAR(volumeOf(a), op.volume, 1e-7 * op.volume);
                }
                EXPECT_NEAR(volumeOf(kept), whole, 1e-9 * whole);
                EXPECT_EQ(trials::kernelFaces(kept.body()), faces);
                EXPECT_EQ(trials::kernelLargestTolerance(kept.body()), tolerance);
                EXPECT_TRUE(trials::kernelValid(kept.body()));
            }
        }
    }
}
