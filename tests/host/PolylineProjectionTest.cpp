/*
 * Projects a four-corner polyline, closed and open, along z onto two planes and checks that the
 * result is still a polyline with the same closed flag and vertex count.
 */
#include <gtest/gtest.h>

#include <memory>

#include "host/curves/AcDbPolyline.h"
#include "host/geometry/AcGePlane.h"

namespace {

TEST(PolylineProjection, AProjectedPolylineKeepsItsClosedFlag) {
    for (const bool closed : {true, false}) {
        AcDbPolyline square;
        const AcGePoint2d corners[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
        for (unsigned int i = 0; i < 4; ++i) square.addVertexAt(i, corners[i]);
        square.setClosed(closed);
        // Onto a parallel plane and onto a slanted one.
        for (const AcGeVector3d& normal : {AcGeVector3d(0, 0, 1), AcGeVector3d(-1, 0, 1)}) {
            AcDbCurve* projected = nullptr;
            // The slanted plane is z = x + 2, so there the corner (4, 0) lands at (4, 0, 6).
            ASSERT_EQ(
                square.getProjectedCurve(AcGePlane(AcGePoint3d(0, 0, 2), normal), AcGeVector3d::kZAxis, projected),
                Acad::eOk);
            // Owned before the next assertion, which returns from the test when it fails.
            const std::unique_ptr<AcDbCurve> owned(projected);
            ASSERT_NE(AcDbPolyline::cast(projected), nullptr);
            EXPECT_EQ(projected->isClosed(), closed);
            EXPECT_EQ(AcDbPolyline::cast(projected)->numVerts(), 4u);
        }
    }
}

}  // namespace
